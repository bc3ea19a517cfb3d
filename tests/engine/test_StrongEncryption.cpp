// PKWARE strong encryption: entries encrypted with every algorithm the
// engine reads, written here the way the application note describes the
// encrypting side; real archives from PKZIP; wrong passwords, tampered data
// and certificates; an encrypted central directory.

#include "engine/EntryDecoder.h"
#include "engine/Extract.h"
#include "engine/MethodTest.h"
#include "engine/StrongEncryption.h"
#include "engine/ZipDirectory.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nettle/aes.h>
#include <nettle/arcfour.h>
#include <nettle/arctwo.h>
#include <nettle/blowfish.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/sha1.h>
#include <nettle/twofish.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

namespace Alg = zz::StrongAlgorithm;
using zz::EntryOutcome;
using zz::Reason;

std::string Sha1(const std::string &data) {
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, data.size(), reinterpret_cast<const std::uint8_t *>(data.data()));
    std::string digest(SHA1_DIGEST_SIZE, '\0');
    sha1_digest(&sha, digest.size(), reinterpret_cast<std::uint8_t *>(digest.data()));
    return digest;
}

std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

// The encrypting side of one algorithm.
struct Encrypter {
    std::uint16_t algorithm;
    std::uint16_t bits;

    std::size_t Block() const {
        switch (algorithm) {
        case Alg::Aes128:
        case Alg::Aes192:
        case Alg::Aes256:
        case Alg::Twofish:
            return 16;
        case Alg::Rc4:
            return 1;
        default:
            return 8;
        }
    }
    std::size_t KeyBytes() const {
        switch (algorithm) {
        case Alg::TripleDes168:
            return 24;
        case Alg::TripleDes112:
            return 16;
        case Alg::Des:
            return 8;
        default:
            return bits / 8u;
        }
    }
    // The key from a hash: for AES and 3DES the hash padded with 0x36 and
    // with 0x5C, each hashed again; for the others the hash itself.
    std::string Derive(const std::string &hash) const {
        const bool extended = algorithm == Alg::Aes128 || algorithm == Alg::Aes192 ||
                              algorithm == Alg::Aes256 || algorithm == Alg::TripleDes168 ||
                              algorithm == Alg::TripleDes112 || KeyBytes() > hash.size();
        if (!extended)
            return hash.substr(0, KeyBytes());
        std::string inner(64, '\x36');
        std::string outer(64, '\x5C');
        for (std::size_t i = 0; i < hash.size(); ++i) {
            inner[i] = static_cast<char>(inner[i] ^ hash[i]);
            outer[i] = static_cast<char>(outer[i] ^ hash[i]);
        }
        return (Sha1(inner) + Sha1(outer)).substr(0, KeyBytes());
    }
    // Encrypts with `key` from `iv` on, after padding to whole blocks.
    std::string Encrypt(const std::string &key, const std::string &iv, std::string data) const {
        const std::size_t block = Block();
        if (block > 1) {
            const std::size_t pad = block - data.size() % block;
            data.append(pad, static_cast<char>(pad));
        }
        auto *d = reinterpret_cast<std::uint8_t *>(data.data());
        const auto *k = reinterpret_cast<const std::uint8_t *>(key.data());
        std::uint8_t chain[16] = {};
        std::memcpy(chain, iv.data(), std::min(iv.size(), block));
        const auto cbc = [&](const void *ctx, nettle_cipher_func *f) {
            cbc_encrypt(ctx, f, block, chain, data.size(), d, d);
        };
        switch (algorithm) {
        case Alg::Aes128: {
            aes128_ctx c;
            aes128_set_encrypt_key(&c, k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                aes128_encrypt(static_cast<const aes128_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Aes192: {
            aes192_ctx c;
            aes192_set_encrypt_key(&c, k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                aes192_encrypt(static_cast<const aes192_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Aes256: {
            aes256_ctx c;
            aes256_set_encrypt_key(&c, k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                aes256_encrypt(static_cast<const aes256_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::TripleDes168:
        case Alg::TripleDes112: {
            std::string full =
                key.substr(0, 16) + (key.size() == 24 ? key.substr(16) : key.substr(0, 8));
            des3_ctx c;
            des3_set_key(&c, reinterpret_cast<const std::uint8_t *>(full.data()));
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                des3_encrypt(static_cast<const des3_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Des: {
            des_ctx c;
            des_set_key(&c, k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                des_encrypt(static_cast<const des_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Rc2: {
            arctwo_ctx c;
            arctwo_set_key_ekb(&c, key.size(), k, static_cast<unsigned>(key.size() * 8));
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                arctwo_encrypt(const_cast<arctwo_ctx *>(static_cast<const arctwo_ctx *>(x)), n, o,
                               i);
            });
            break;
        }
        case Alg::Blowfish: {
            blowfish_ctx c;
            blowfish_set_key(&c, key.size(), k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                blowfish_encrypt(static_cast<const blowfish_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Twofish: {
            twofish_ctx c;
            twofish_set_key(&c, key.size(), k);
            cbc(&c, [](const void *x, std::size_t n, std::uint8_t *o, const std::uint8_t *i) {
                twofish_encrypt(static_cast<const twofish_ctx *>(x), n, o, i);
            });
            break;
        }
        case Alg::Rc4: {
            arcfour_ctx c;
            arcfour_set_key(&c, key.size(), k);
            arcfour_crypt(&c, data.size(), d, d);
            break;
        }
        }
        return data;
    }
};

struct SealOptions {
    bool storeIv = true;
    std::uint16_t flags = zz::StrongFlags::Password;
};

// The decryption header and the encrypted stream of one entry: a master key
// from the password opens the random data; the random data and the IV make
// the file's key, which encrypts the validation data, its CRC and the file.
std::string Seal(const Encrypter &cipher, const std::string &password, const std::string &packed,
                 std::uint32_t crc, std::uint64_t size, const SealOptions &options = {}) {
    std::mt19937 random(crc ^ cipher.algorithm);
    const auto bytes = [&random](std::size_t n) {
        std::string out(n, '\0');
        for (char &c : out)
            c = static_cast<char>(random());
        return out;
    };
    const std::string iv = options.storeIv ? bytes(16) : Le(crc, 4) + Le(size, 8);
    const std::string randomData = bytes(40);
    const std::string masterKey = cipher.Derive(Sha1(password));
    const std::string encryptedRandom = cipher.Encrypt(masterKey, iv, randomData);
    const std::string fileKey = cipher.Derive(Sha1(iv + randomData));
    const std::string validation = bytes(12);
    const std::string stream =
        cipher.Encrypt(fileKey, iv, validation + Le(Crc32(validation), 4) + packed);
    std::string record = Le(3, 2) + Le(cipher.algorithm, 2) + Le(cipher.bits, 2) +
                         Le(options.flags, 2) + Le(encryptedRandom.size(), 2) + encryptedRandom +
                         Le(0, 4) + Le(16, 2);
    const std::string header = Le(options.storeIv ? 16 : 0, 2) + (options.storeIv ? iv : "") +
                               Le(record.size() + 16, 4) + record;
    return header + stream;
}

ZipBuilderEntry SealedEntry(const std::string &name, const std::string &data, bool deflate,
                            const Encrypter &cipher, const std::string &password,
                            const SealOptions &options = {}) {
    ZipBuilderEntry entry;
    entry.name = name;
    entry.data = data;
    const std::string packed = deflate ? Deflate(data) : data;
    entry.packed =
        ZipBuilderPacked{static_cast<std::uint16_t>(deflate ? 8 : 0),
                         Seal(cipher, password, packed, Crc32(data), data.size(), options),
                         zz::GeneralFlag::Encrypted | zz::GeneralFlag::StrongEncryption};
    return entry;
}

class NoAnswers final : public zz::ExtractObserver {};

class StrongTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        options.archive = tmp.path().toStdString() + "/a.zip";
        options.destination = tmp.path().toStdString() + "/out";
        ASSERT_TRUE(QDir().mkpath(tmp.path() + "/out"));
    }
    zz::ArchiveReport Extract(const ZipBuilder &zip) {
        EXPECT_TRUE(zip.Save(options.archive));
        return zz::ExtractArchive(options, observer);
    }
    std::optional<std::string> Out(const std::string &name) const {
        return ReadWholeFile(options.destination + "/" + name);
    }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const QString &name : QDir(QString::fromStdString(options.destination))
                                       .entryList(QDir::Files | QDir::Hidden | QDir::System))
            names.push_back(name.toStdString());
        return names;
    }

    QTemporaryDir tmp;
    zz::ExtractOptions options;
    NoAnswers observer;
};

std::string Text() {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i) + " of a text that compresses well\n";
    return text;
}

struct AlgorithmCase {
    const char *label;
    Encrypter cipher;
};

void PrintTo(const AlgorithmCase &c, std::ostream *os) {
    *os << c.label;
}

class Algorithms : public StrongTest, public ::testing::WithParamInterface<AlgorithmCase> {};

// Stored and deflated, with the right password and with a wrong one only.
TEST_P(Algorithms, OpenWithTheRightPasswordOnly) {
    const Encrypter &cipher = GetParam().cipher;
    const std::string text = Text();
    const std::string odd = text.substr(0, 1001); // no whole number of blocks
    ZipBuilder zip;
    zip.Add(SealedEntry("deflated.txt", text, true, cipher, "s3cret"));
    zip.Add(SealedEntry("stored.txt", odd, false, cipher, "s3cret"));

    options.passwords = {"wrong", "s3cret"};
    zz::ArchiveReport report = Extract(zip);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(Out("deflated.txt"), text);
    EXPECT_EQ(Out("stored.txt"), odd);

    ASSERT_TRUE(QDir(QString::fromStdString(options.destination)).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(options.destination)));
    options.passwords = {"S3cret", "s3cre"};
    report = Extract(zip);
    EXPECT_EQ(report.status, zz::ArchiveStatus::NoPassword);
    ASSERT_EQ(report.entries.size(), 2u);
    for (const zz::EntryReport &entry : report.entries) {
        EXPECT_EQ(entry.outcome, EntryOutcome::Skipped) << entry.name;
        EXPECT_EQ(entry.reason, Reason::WrongPassword) << entry.name;
    }
    EXPECT_TRUE(Written().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Algorithms,
                         ::testing::Values(AlgorithmCase{"aes128", {Alg::Aes128, 128}},
                                           AlgorithmCase{"aes192", {Alg::Aes192, 192}},
                                           AlgorithmCase{"aes256", {Alg::Aes256, 256}},
                                           AlgorithmCase{"tripledes168", {Alg::TripleDes168, 168}},
                                           AlgorithmCase{"tripledes112", {Alg::TripleDes112, 112}},
                                           AlgorithmCase{"des", {Alg::Des, 56}},
                                           AlgorithmCase{"rc2", {Alg::Rc2, 128}},
                                           AlgorithmCase{"rc4", {Alg::Rc4, 128}},
                                           AlgorithmCase{"blowfish", {Alg::Blowfish, 128}},
                                           AlgorithmCase{"twofish", {Alg::Twofish, 256}}),
                         [](const auto &row) { return std::string(row.param.label); });

TEST_F(StrongTest, AnIvNotStoredComesFromTheCrcAndSize) {
    SealOptions noIv;
    noIv.storeIv = false;
    ZipBuilder zip;
    zip.Add(SealedEntry("a.txt", Text(), true, {Alg::Aes256, 256}, "pw", noIv));
    options.passwords = {"pw"};
    EXPECT_EQ(Extract(zip).status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(Out("a.txt"), Text());
}

// Flipped bits in the data are found by the CRC: the entry fails, nothing of
// it is left, and an existing file is kept.
TEST_F(StrongTest, TamperedDataFailsAndLeavesNothing) {
    const std::string text = Text();
    for (const bool deflate : {false, true}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        ZipBuilderEntry entry = SealedEntry("a.txt", text, deflate, {Alg::Aes128, 128}, "pw");
        std::string &sealed = entry.packed->bytes;
        sealed[sealed.size() - 100] = static_cast<char>(sealed[sealed.size() - 100] ^ 0x20);
        ZipBuilder zip;
        zip.Add(entry);
        ASSERT_TRUE(WriteWholeFile(options.destination + "/a.txt", "kept"));
        options.passwords = {"pw"};
        const zz::ArchiveReport report = Extract(zip);
        EXPECT_EQ(report.status, zz::ArchiveStatus::Error);
        ASSERT_EQ(report.entries.size(), 1u);
        EXPECT_EQ(report.entries[0].outcome, EntryOutcome::Failed);
        EXPECT_EQ(Out("a.txt"), "kept");
        EXPECT_EQ(Written(), std::vector<std::string>{"a.txt"});
    }
}

// What cannot be opened with a password says why.
TEST_F(StrongTest, CertificatesAndUnknownAlgorithmsAreNamed) {
    struct Case {
        Encrypter cipher;
        std::uint16_t flags;
        const char *said;
    };
    for (const Case &c : {Case{{Alg::Aes256, 256}, zz::StrongFlags::Certificates, "certificate"},
                          Case{{0x6611, 256}, zz::StrongFlags::Password, "algorithm 0x6611"}}) {
        SealOptions sealOptions;
        sealOptions.flags = c.flags;
        Encrypter sealing = c.cipher;
        if (sealing.algorithm == 0x6611)
            sealing.algorithm = Alg::Aes256; // encrypted alike, labelled otherwise
        ZipBuilderEntry entry = SealedEntry("a.txt", "text", false, sealing, "pw", sealOptions);
        if (c.cipher.algorithm == 0x6611) {
            std::string &bytes = entry.packed->bytes;
            const std::size_t at = 2 + 16 + 4 + 2; // IV size, IV, record size, format
            bytes[at] = 0x11;
        }
        ZipBuilder zip;
        zip.Add(entry);
        options.passwords = {"pw"};
        const zz::ArchiveReport report = Extract(zip);
        EXPECT_EQ(report.status, zz::ArchiveStatus::Unsupported) << c.said;
        ASSERT_EQ(report.entries.size(), 1u);
        EXPECT_EQ(report.entries[0].reason, Reason::Unsupported);
        EXPECT_NE(report.entries[0].message.find(c.said), std::string::npos)
            << report.entries[0].message;
        EXPECT_TRUE(Written().empty());
    }
}

// Of a file that may be missing.
std::string Sha256Of(const std::optional<std::string> &data) {
    return data ? Sha256(*data) : "missing";
}

constexpr const char *LoremSha256 =
    "ce58a77a173174f448453d859ea9ebfed4d0f2ea284ab47f2c839b14f2643dea";

// Archives from PKZIP: AES-128 over Deflate, AES-256 stored, and one whose
// central directory is encrypted too (its names are hidden).
TEST_F(StrongTest, RealArchivesOpen) {
    for (const char *name : {"zipjs/lorem-secure-aes128.zip", "zipjs/lorem-secure-store.zip",
                             "zipjs/lorem-secure-full-small.zip"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QDir(QString::fromStdString(options.destination)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(options.destination)));
        options.archive = FixturePath(name);
        options.passwords = {"not it", "lorem.txt"};
        const zz::ArchiveReport report = zz::ExtractArchive(options, observer);
        EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
        EXPECT_EQ(Sha256Of(Out("lorem.txt")), LoremSha256);
        EXPECT_EQ(Written(), std::vector<std::string>{"lorem.txt"});
    }
}

// The directory's password is asked for once, and opens the entries too;
// without it nothing is recovered from the masked local headers.
TEST_F(StrongTest, AnEncryptedDirectoryAsksOnce) {
    class Answers final : public zz::ExtractObserver {
      public:
        std::vector<std::string> answers;
        std::vector<std::string> asked;
        std::optional<std::string> AskPassword(const zz::PasswordQuestion &question) override {
            asked.push_back(question.entryName);
            if (answers.empty())
                return std::nullopt;
            std::string answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
    };
    options.archive = FixturePath("zipjs/lorem-secure-full-small.zip");
    Answers answers;
    answers.answers = {"wrong", "lorem.txt"};
    zz::ArchiveReport report = zz::ExtractArchive(options, answers);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(Sha256Of(Out("lorem.txt")), LoremSha256);

    for (const bool wrong : {false, true}) {
        ASSERT_TRUE(QDir(QString::fromStdString(options.destination)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(options.destination)));
        Answers none;
        if (wrong)
            none.answers = {"wrong"};
        report = zz::ExtractArchive(options, none);
        EXPECT_EQ(report.status, zz::ArchiveStatus::NoPassword);
        ASSERT_NE(report.FirstArchiveProblem(), nullptr);
        EXPECT_EQ(report.FirstArchiveProblem()->reason,
                  wrong ? Reason::WrongPassword : Reason::NoPassword);
        EXPECT_TRUE(report.entries.empty());
        EXPECT_TRUE(Written().empty());
    }
}

} // namespace
