#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/Extract.h"
#include "engine/TestFolder.h"
#include "engine/ZipCrypto.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path().toStdString();
        archive = root + "/a.zip";
        dest = root + "/out";
    }

    // Every file, folder and link below the temporary folder, relative to it.
    QStringList Tree() const {
        QStringList all;
        QDirIterator it(tmp.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << QDir(tmp.path()).relativeFilePath(it.next());
        all.sort();
        return all;
    }
    std::optional<std::string> Out(const std::string &relative) const {
        return ReadWholeFile(dest + "/" + relative);
    }
    EngineRun Extract(const ZipBuilder &zip, const EngineOptions &o = {}, EngineScript s = {}) {
        EXPECT_TRUE(zip.Save(archive));
        return RunEngine(archive, dest, o, std::move(s));
    }

    QTemporaryDir tmp;
    std::string root, archive, dest;
};

// --- methods and encryption -------------------------------------------------

struct MethodCase {
    const char *fixture;
    const char *password;
    bool withData; // holds data.bin besides hello.txt
};

void PrintTo(const MethodCase &c, std::ostream *os) {
    *os << c.fixture;
}

class Methods : public EngineTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(Methods, ExtractByteIdentical) {
    const MethodCase &c = GetParam();
    EngineScript script;
    if (c.password)
        script.passwords.push_back(std::string(c.password));
    const EngineRun run = RunEngine(FixturePath(c.fixture), dest, {}, script);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("hello.txt"), FixtureHello());
    if (c.withData) {
        EXPECT_EQ(Out("data.bin"), FixtureData());
    }
    // One password, asked once, serves every entry of the archive.
    EXPECT_EQ(run.passwordQuestions.size(), c.password ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Methods,
    ::testing::Values(MethodCase{"archives/method-BZip2.zip", nullptr, true},
                      MethodCase{"archives/method-Deflate64.zip", nullptr, true},
                      MethodCase{"archives/method-LZMA.zip", nullptr, true},
                      MethodCase{"archives/method-PPMd.zip", nullptr, true},
                      MethodCase{"archives/method-xz.zip", nullptr, true},
                      MethodCase{"archives/zipcrypto-zip.zip", "Secret", true},
                      MethodCase{"archives/zipcrypto-7z.zip", "Secret", true},
                      MethodCase{"archives/zipcrypto-utf8-password.zip",
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e",
                                 false},
                      MethodCase{"archives/aes128.zip", "Secret", true},
                      MethodCase{"archives/aes256.zip", "Secret", true},
                      MethodCase{"archives/aes256-bzip2.zip", "Secret", true}));

TEST_F(EngineTest, StoredDeflatedAndDescriptorEntriesFromCode) {
    const std::string big(3 << 20, 'z'); // streamed in several writes
    ZipBuilderEntry descriptor;
    descriptor.name = "dd.txt";
    descriptor.data = "sizes after the data";
    descriptor.dataDescriptor = true;
    ZipBuilder zip;
    zip.Add("stored.txt", "plain", false).Add("big.txt", big).Add(descriptor).Add("empty", "");
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("stored.txt"), "plain");
    EXPECT_EQ(Out("big.txt"), big);
    EXPECT_EQ(Out("dd.txt"), "sizes after the data");
    EXPECT_EQ(Out("empty"), "");
    EXPECT_NE(run.printed.find(" extracting: stored.txt\n"), std::string::npos);
    EXPECT_NE(run.printed.find("  inflating: big.txt\n"), std::string::npos);
}

struct PublicCase {
    const char *fixture;
    const char *password;
    std::int32_t result;
    // Where the destination ignores case, when that changes the result.
    std::optional<std::int32_t> caseBlindResult = std::nullopt;
};

// Whether the file system of `folder` ignores the case of names (exFAT,
// FAT, case-folding folders): a file made there is found under upper case.
bool IgnoresCase(const std::string &folder) {
    const QString probe = QString::fromStdString(folder) + "/case-probe";
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    const bool found = QFileInfo::exists(QString::fromStdString(folder) + "/CASE-PROBE");
    QFile::remove(probe);
    return found;
}

void PrintTo(const PublicCase &c, std::ostream *os) {
    *os << c.fixture;
}

class PublicArchives : public EngineTest, public ::testing::WithParamInterface<PublicCase> {};

TEST_P(PublicArchives, GiveTheirResult) {
    EngineScript script;
    if (GetParam().password)
        script.passwords.push_back(std::string(GetParam().password));
    const EngineRun run = RunEngine(FixturePath(GetParam().fixture), dest, {}, script);
    const std::int32_t expected = GetParam().caseBlindResult && IgnoresCase(root)
                                      ? *GetParam().caseBlindResult
                                      : GetParam().result;
    EXPECT_EQ(run.result, expected) << run.printed;
}

INSTANTIATE_TEST_SUITE_P(
    Libarchive, PublicArchives,
    ::testing::Values(
        PublicCase{"libarchive/test_read_format_zip_zstd.zipx", nullptr, UzOk},
        PublicCase{"libarchive/test_read_format_zip_xz_multi.zipx", nullptr, UzOk},
        PublicCase{"libarchive/test_read_format_zip_winzip_aes128.zip", "password", UzOk},
        PublicCase{"libarchive/test_read_format_zip_traditional_encryption_data.zip", "12345678",
                   UzOk},
        PublicCase{"libarchive/test_read_format_zip_zip64a.zip", nullptr, UzOk},
        PublicCase{"libarchive/test_read_format_zip_zip64b.zip", nullptr, UzOk},
        PublicCase{"libarchive/test_read_format_zip_length_at_end.zip", nullptr, UzOk},
        PublicCase{"libarchive/test_read_format_zip_msdos.zip", nullptr, UzOk},
        // ПРИВЕТ and привет: one name where case is ignored, so the second
        // is given a name of its own, with a warning.
        PublicCase{"libarchive/test_read_format_zip_filename_cp866.zip", nullptr, UzOk, UzWarning},
        // Bytes before the archive: extracted, with a warning.
        PublicCase{"libarchive/test_read_format_zip_padded1.zip", nullptr, UzWarning},
        // PKWARE strong encryption, AES-256.
        PublicCase{"libarchive/test_read_format_zip_encryption_data.zip", "12345678", UzOk},
        PublicCase{"libarchive/test_read_format_zip_encryption_data.zip", nullptr, UzNoPassword},
        PublicCase{"libarchive/test_read_format_zip_malformed1.zip", nullptr, UzNotAZip}));

TEST_F(EngineTest, UnsupportedMethodIsNamed) {
    ZipBuilderEntry wavPack;
    wavPack.name = "hello.txt";
    wavPack.data = FixtureHello();
    wavPack.packed = ZipBuilderPacked{97, "not really WavPack", 0};
    ZipBuilder zip;
    zip.Add(wavPack);
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzUnsupported) << run.printed;
    EXPECT_NE(run.printed.find("unsupported compression method 97 (WavPack)"), std::string::npos);
    EXPECT_FALSE(Out("hello.txt"));
}

TEST_F(EngineTest, NamesAreDecodedToValidUtf8) {
    ZipBuilderEntry flagged;
    flagged.name = "caf\xC3\xA9.txt";
    flagged.utf8Flag = true;
    ZipBuilderEntry cp437;
    cp437.name = "na\x8Fve.txt"; // 0x8F is Å in code page 437
    ZipBuilderEntry unicodePath;
    unicodePath.name = "old-name.txt";
    unicodePath.centralExtra = UnicodePathExtra("old-name.txt", "\xE2\x82\xAC.txt");
    ZipBuilderEntry staleUnicodePath; // its checksum belongs to another name
    staleUnicodePath.name = "kept.txt";
    staleUnicodePath.centralExtra = UnicodePathExtra("other", "ignored.txt");
    ZipBuilderEntry broken;
    broken.name = "bad\xFF\xFE.txt";
    broken.utf8Flag = true;
    ZipBuilder zip;
    for (ZipBuilderEntry *e : {&flagged, &cp437, &unicodePath, &staleUnicodePath, &broken}) {
        e->data = e->name;
        zip.Add(*e);
    }
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_TRUE(Out("caf\xC3\xA9.txt"));
    EXPECT_TRUE(Out("na\xC3\x85ve.txt"));
    EXPECT_TRUE(Out("\xE2\x82\xAC.txt"));
    EXPECT_TRUE(Out("kept.txt"));
    EXPECT_TRUE(Out("bad\xEF\xBF\xBD\xEF\xBF\xBD.txt"));
}

// --- passwords ----------------------------------------------------------------

ZipBuilderEntry Encrypted(const std::string &name, const std::string &password, bool deflate) {
    ZipBuilderEntry e;
    e.name = name;
    e.data = "secret contents of " + name;
    e.password = password;
    e.deflate = deflate;
    return e;
}

TEST_F(EngineTest, WrongPasswordIsAskedAgainAndTheGoodOneIsReused) {
    ZipBuilder zip;
    zip.Add(Encrypted("one.txt", "right", true)).Add(Encrypted("two.txt", "right", false));
    EngineScript script;
    script.passwords = {std::string("wrong"), std::string("right")};
    const EngineRun run = Extract(zip, {}, script);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("one.txt"), "secret contents of one.txt");
    EXPECT_EQ(Out("two.txt"), "secret contents of two.txt");
    EXPECT_EQ(run.passwordQuestions, (std::vector<std::string>{"one.txt", "one.txt"}));
}

TEST_F(EngineTest, NoPasswordSkipsTheEntry) {
    ZipBuilder zip;
    zip.Add(Encrypted("one.txt", "right", true));
    EngineScript script;
    script.passwords = {std::nullopt};
    const EngineRun run = Extract(zip, {}, script);
    EXPECT_EQ(run.result, UzNoPassword);
    // Lines about an entry name its archive first.
    EXPECT_NE(run.printed.find("skipping: " + archive + ": one.txt: no password given"),
              std::string::npos)
        << run.printed;
    EXPECT_FALSE(Out("one.txt"));

    // With another file extracted, the archive still fails: an entry was not written.
    zip.Add("plain.txt", "plain");
    script.passwords = {std::nullopt};
    EXPECT_EQ(Extract(zip, {}, script).result, UzNoPassword);
    EXPECT_EQ(Out("plain.txt"), "plain");
}

// A wrong password passes the traditional header check about once in 256
// tries; it must still fail on the CRC and leave the existing file alone.
TEST_F(EngineTest, WrongPasswordPassingTheHeaderCheckFailsOnTheCrc) {
    ZipBuilderEntry entry = Encrypted("file.txt", "right", false);
    const std::uint32_t crc = Crc32(entry.data);
    ZipBuilder zip;
    zip.Add(entry);
    ASSERT_TRUE(zip.Save(archive));
    const std::string bytes = ZipBuilder(zip).Build();
    std::string slipping;
    for (int i = 0; slipping.empty() && i < 100000; ++i) {
        const std::string candidate = "wrong" + std::to_string(i);
        zz::ZipCrypto crypto(candidate);
        unsigned char header[12];
        std::memcpy(header, bytes.data() + 30 + entry.name.size(), 12);
        if (crypto.CheckHeader(header, static_cast<unsigned char>(crc >> 24)))
            slipping = candidate;
    }
    ASSERT_FALSE(slipping.empty());

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(WriteWholeFile(dest + "/file.txt", "old"));
    EngineScript script;
    script.passwords = {slipping};
    const EngineRun run = RunEngine(archive, dest, {}, script);
    EXPECT_EQ(run.result, UzError);
    EXPECT_NE(run.printed.find("file.txt: bad CRC"), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find("incorrect password?"), std::string::npos);
    EXPECT_EQ(Out("file.txt"), "old");
    EXPECT_EQ(Tree(), QStringList({"a.zip", "out", "out/file.txt"}));
}

// --- hostile names -------------------------------------------------------------

struct NameCase {
    const char *name;
    const char *writtenAs; // relative to the destination; null: nothing written
};

void PrintTo(const NameCase &c, std::ostream *os) {
    *os << c.name;
}

class HostileNames : public EngineTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HostileNames, NeverLeaveTheDestination) {
    ZipBuilder zip;
    zip.Add(GetParam().name, "payload");
    const EngineRun run = Extract(zip);
    QStringList expected = {"a.zip", "out"};
    if (GetParam().writtenAs) {
        const QString written = QString::fromUtf8(GetParam().writtenAs);
        for (QString part = QFileInfo(written).path(); part != QStringLiteral(".");
             part = QFileInfo(part).path())
            expected << QStringLiteral("out/") + part;
        expected << QStringLiteral("out/") + written;
        EXPECT_EQ(Out(GetParam().writtenAs), "payload");
    }
    expected.sort();
    EXPECT_EQ(Tree(), expected) << run.printed;
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    EXPECT_NE(run.printed.find("warning: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileNames,
    ::testing::Values(
        NameCase{"../evil.txt", "evil.txt"}, NameCase{"a/../../evil.txt", "a/evil.txt"},
        NameCase{"/etc/evil.txt", "etc/evil.txt"},
        NameCase{"C:\\Windows\\evil.txt", "Windows/evil.txt"}, NameCase{"C:evil.txt", "evil.txt"},
        NameCase{"\\\\server\\share\\evil.txt", "server/share/evil.txt"},
        NameCase{"\\\\?\\C:\\evil.txt", "evil.txt"}, NameCase{"..\\..\\evil.txt", "evil.txt"},
        NameCase{"bell\x07name.txt", "bell_name.txt"}, NameCase{"../..", nullptr}));

struct BackslashCase {
    unsigned host;
    const char *name;
    const char *writtenAs;
    bool cleaned;
};

void PrintTo(const BackslashCase &c, std::ostream *os) {
    *os << "host " << c.host << ": " << c.name;
}

class Backslashes : public EngineTest, public ::testing::WithParamInterface<BackslashCase> {};

// A backslash separates folders only in names made on DOS, Windows or OS/2.
TEST_P(Backslashes, SeparateOnlyWhereTheHostUsesThem) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(backslashNames, "names with backslashes");
    ZipBuilderEntry e;
    e.name = GetParam().name;
    e.data = "x";
    e.madeOnHost = GetParam().host;
    ZipBuilder zip;
    zip.Add(e);
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, GetParam().cleaned ? UzWarning : UzOk) << run.printed;
    EXPECT_EQ(Out(GetParam().writtenAs), "x");
    EXPECT_TRUE(Tree().filter(QStringLiteral("out/")).size() >= 1);
    for (const QString &path : Tree())
        EXPECT_TRUE(path == QStringLiteral("a.zip") || path.startsWith(QStringLiteral("out")))
            << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Backslashes,
    ::testing::Values(BackslashCase{0, "dir\\sub\\file.txt", "dir/sub/file.txt", false},
                      BackslashCase{10, "dir\\file.txt", "dir/file.txt", false},
                      BackslashCase{14, "..\\..\\evil.txt", "evil.txt", true},
                      BackslashCase{3, "dir\\file.txt", "dir\\file.txt", false},
                      BackslashCase{3, "..\\..\\evil.txt", "..\\..\\evil.txt", false},
                      BackslashCase{19, "a\\b/c.txt", "a\\b/c.txt", false}));

// A name is read up to a NUL byte, as other tools read it; an entry with no
// name (or nothing before the NUL) takes the archive's name without its
// extension. Either way it warns, and a name another entry has takes
// "name (2)": nothing overwrites another entry's file, nothing escapes.
struct MadeUpNameCase {
    const char *label;
    std::vector<std::pair<std::string, std::string>> entries; // name, data
    std::vector<std::pair<std::string, std::string>> files;   // as written
};

void PrintTo(const MadeUpNameCase &c, std::ostream *os) {
    *os << c.label;
}

class MadeUpNames : public EngineTest, public ::testing::WithParamInterface<MadeUpNameCase> {};

TEST_P(MadeUpNames, WarnAndTakeNoOtherEntrysFile) {
    ZipBuilder zip;
    for (const auto &[name, data] : GetParam().entries)
        zip.Add(name, data);
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    QStringList tree{"a.zip", "out"};
    for (const auto &[name, data] : GetParam().files) {
        EXPECT_EQ(Out(name), data) << name;
        tree << QString::fromStdString("out/" + name);
    }
    tree.sort();
    EXPECT_EQ(Tree(), tree);
    EXPECT_NE(run.printed.find("warning"), std::string::npos) << run.printed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MadeUpNames,
    ::testing::Values(
        MadeUpNameCase{"nul", {{std::string("a.txt\0../x", 10), "evil"}}, {{"a.txt", "evil"}}},
        MadeUpNameCase{"nulClash",
                       {{"a.txt", "first"}, {std::string("a.txt\0../x", 10), "evil"}},
                       {{"a.txt", "first"}, {"a (2).txt", "evil"}}},
        MadeUpNameCase{"nulFirstClash",
                       {{std::string("a.txt\0../x", 10), "evil"}, {"a.txt", "first"}},
                       {{"a.txt", "first"}, {"a (2).txt", "evil"}}},
        MadeUpNameCase{"empty", {{"", "from standard input"}}, {{"a", "from standard input"}}},
        MadeUpNameCase{"emptyClash",
                       {{"", "nameless"}, {"a", "named"}},
                       {{"a", "named"}, {"a (2)", "nameless"}}},
        MadeUpNameCase{"nulOnly", {{std::string("\0secret", 7), "nameless"}}, {{"a", "nameless"}}}),
    [](const auto &row) { return std::string(row.param.label); });

TEST_F(EngineTest, OverlappingEntriesAreRefusedBeforeAnythingIsWritten) {
    ZipBuilderEntry overlap;
    overlap.name = "first.txt"; // same local header, same name: a zip bomb's trick
    overlap.data = "aaaa";
    overlap.sameLocalAs = 0;
    ZipBuilder bomb;
    bomb.Add("first.txt", "aaaa").Add(overlap);

    const EngineRun overlapping = Extract(bomb);
    EXPECT_EQ(overlapping.result, UzOverlapping);
    EXPECT_NE(overlapping.printed.find("overlap"), std::string::npos);
    EXPECT_EQ(Tree(), QStringList({"a.zip"}));
}

// A symbolic link entry, as made on Unix.
ZipBuilderEntry Link(const std::string &name, const std::string &target) {
    ZipBuilderEntry e;
    e.name = name;
    e.data = target;
    e.deflate = false;
    e.unixMode = 0120777;
    return e;
}

TEST_F(EngineTest, SymlinksStayInsideAndAreNeverWrittenThrough) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(links, "links");
    ZipBuilder zip;
    zip.Add("dir/file.txt", "inside")
        .Add(Link("dir/ok", "file.txt"))
        .Add(Link("up", "dir/file.txt"))
        .Add(Link("escape", "../../etc"))
        .Add(Link("absolute", "/etc/passwd"))
        .Add(Link("sneaky", "dir/../../x"))
        .Add("escape/passwd", "written through?");
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    EXPECT_EQ(QFileInfo(QString::fromStdString(dest + "/dir/ok")).symLinkTarget(),
              QString::fromStdString(dest + "/dir/file.txt"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dest + "/up")).isSymLink());
    for (const char *refused : {"escape", "absolute", "sneaky"})
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dest + "/" + refused)) &&
                     QFileInfo(QString::fromStdString(dest + "/" + refused)).isSymLink())
            << refused;
    // "escape" was refused as a link, so escape/passwd is an ordinary folder.
    EXPECT_EQ(Out("escape/passwd"), "written through?");
}

TEST_F(EngineTest, AFolderThatIsALinkIsNotFollowed) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(links, "links");
    QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(QFile::link(outside.path(), QString::fromStdString(dest + "/linked")));
    ZipBuilder zip;
    zip.Add("linked/file.txt", "x");
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzError);
    EXPECT_NE(run.printed.find("a file or link is in the way"), std::string::npos);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// --- damaged data ----------------------------------------------------------------

struct MemoryCase {
    const char *label;
    std::uint16_t method;
    std::string bytes;
    const char *says;
};

void PrintTo(const MemoryCase &c, std::ostream *os) {
    *os << c.label;
}

std::string XzWithHugeDictionary() {
    // Stream header (CRC-32 check), then a block header whose LZMA2 filter
    // asks for a 4 GiB dictionary, each with its CRC.
    std::string flags("\x00\x01", 2);
    std::string out = std::string("\xFD"
                                  "7zXZ\x00",
                                  6) +
                      flags;
    const std::uint32_t flagsCrc = Crc32(flags);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(flagsCrc >> (8 * i));
    std::string block("\x02\x00\x21\x01\x28\x00\x00\x00", 8);
    const std::uint32_t blockCrc = Crc32(block);
    out += block;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(blockCrc >> (8 * i));
    return out + std::string(64, '\x5A');
}

class DecoderMemory : public EngineTest, public ::testing::WithParamInterface<MemoryCase> {};

// An entry whose header asks for more decoder memory than the limit is
// refused, before anything is allocated, with a message that says so.
TEST_P(DecoderMemory, IsBoundedByTheLimit) {
    ZipBuilderEntry e;
    e.name = "big.bin";
    e.data = "x";
    e.declaredSize = 0xF0000000u;
    e.packed = ZipBuilderPacked{GetParam().method, GetParam().bytes, 0};
    ZipBuilder zip;
    zip.Add(e);
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzUnsupported) << run.printed;
    EXPECT_NE(run.printed.find(GetParam().says), std::string::npos) << run.printed;
    EXPECT_FALSE(Out("big.bin"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecoderMemory,
    ::testing::Values(
        MemoryCase{"lzma", 14,
                   std::string("\x09\x14\x05\x00\x5D\xFF\xFF\xFF\xFF", 9) + std::string(32, '\0'),
                   "LZMA dictionary needs 3840 MiB, more than the limit of 1024 MiB"},
        MemoryCase{"xz", 95, XzWithHugeDictionary(), "xz dictionary needs"},
        // A frame that names a 2 GiB window, then one raw byte.
        MemoryCase{"zstd", 93, std::string("\x28\xB5\x2F\xFD\x00\xA8\x09\x00\x00x", 10),
                   "Zstandard window larger than the limit of 128 MiB"}));

// Tampered AES data is caught by its authentication code before any of it
// is decrypted and decompressed: the sink never sees a byte.
TEST_F(EngineTest, TamperedAesDataIsRefusedBeforeDecoding) {
    // A stored entry: without the check first, its decrypted bytes would
    // flow to the sink until the code was found wrong at the end.
    std::optional<std::string> bytes =
        ReadWholeFile(FixturePath("libarchive/test_read_format_zip_winzip_aes256_stored.zip"));
    ASSERT_TRUE(bytes);
    (*bytes)[165] ^= 0x55; // inside the entry's encrypted data
    ASSERT_TRUE(WriteWholeFile(archive, *bytes));
    const int fd = ::open(archive.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    zz::ZipDirectory directory;
    ASSERT_TRUE(zz::ReadZipDirectory(fd, bytes->size(), directory).ok());
    struct Counting final : zz::ByteSink {
        std::size_t received = 0;
        bool Write(const unsigned char *, std::size_t length) override {
            received += length;
            return true;
        }
    } sink;
    zz::PooledBuffers buffers;
    const zz::DecodeResult result =
        zz::DecodeEntry(fd, directory.entries.at(0), "password", sink, *buffers);
    ::close(fd);
    EXPECT_EQ(result.status, zz::DecodeStatus::BadCrc);
    EXPECT_NE(result.detail.find("authentication code mismatch"), std::string::npos);
    EXPECT_EQ(sink.received, 0u);
}

TEST_F(EngineTest, DamagedOrOversizedEntriesLeaveNoFileAndKeepTheOldOne) {
    ZipBuilderEntry damaged;
    damaged.name = "damaged.txt";
    damaged.data = std::string(5000, 'q') + "tail";
    damaged.corruptData = true;
    ZipBuilderEntry longer; // more data than it declares, and a CRC that does not match
    longer.name = "longer.txt";
    longer.data = std::string(100, 'l');
    longer.declaredSize = 10;
    longer.declaredCrc = 0x12345678;
    ZipBuilderEntry storedLonger = longer;
    storedLonger.name = "stored-longer.txt";
    storedLonger.deflate = false;
    ZipBuilderEntry shorter;
    shorter.name = "shorter.txt";
    shorter.data = "short";
    shorter.declaredSize = 50;
    ZipBuilder zip;
    zip.Add(damaged).Add(longer).Add(storedLonger).Add(shorter).Add("fine.txt", "fine");

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(WriteWholeFile(dest + "/damaged.txt", "old"));
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzError);
    EXPECT_EQ(Out("damaged.txt"), "old");
    EXPECT_NE(run.printed.find(": longer.txt: more data than declared"), std::string::npos)
        << run.printed;
    EXPECT_NE(run.printed.find(": stored-longer.txt: more data than declared"), std::string::npos);
    EXPECT_NE(run.printed.find(": shorter.txt: less data than declared"), std::string::npos);
    EXPECT_EQ(Out("fine.txt"), "fine");
    EXPECT_EQ(Tree(), QStringList({"a.zip", "out", "out/damaged.txt", "out/fine.txt"}));
}

// Data that holds more than its entry declares, ends cleanly and matches the
// stored CRC is what the writer meant: written whole, with a warning that
// gives both sizes.
TEST_F(EngineTest, ALyingSizeWithAMatchingCrcIsWrittenWhole) {
    ZipBuilder zip;
    for (const bool deflate : {true, false}) {
        ZipBuilderEntry longer;
        longer.name = deflate ? "deflated.txt" : "stored.txt";
        longer.data = std::string(59, 'x');
        longer.declaredSize = 50;
        longer.deflate = deflate;
        zip.Add(longer);
    }
    ZipBuilderEntry large = DeflatedZeros("large.bin", 20u << 20); // past the whole-entry limit
    large.declaredSize = 1000;
    zip.Add(large);
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    EXPECT_EQ(Out("deflated.txt"), std::string(59, 'x'));
    EXPECT_EQ(Out("stored.txt"), std::string(59, 'x'));
    EXPECT_EQ(QFileInfo(QString::fromStdString(dest + "/large.bin")).size(), 20 << 20);
    EXPECT_NE(run.printed.find("stored.txt: it declares 50 bytes, its data holds 59"),
              std::string::npos)
        << run.printed;
}

// When the headers name different methods, the directory's is tried first;
// where it fails and the local header's gives data with a matching CRC, that
// one is used, with a warning.
TEST_F(EngineTest, TheCrcDecidesBetweenHeadersThatDisagreeOnTheMethod) {
    struct Case {
        const char *label;
        bool deflate;          // how the data is stored
        std::uint16_t central; // what the directory says
        std::uint16_t local;   // what the local header says
        std::int32_t result;
    };
    const std::string text = FixtureHello();
    for (const Case &c : {Case{"shrink said, stored", false, 1, 0, UzWarning},
                          Case{"stored said, deflated", true, 0, 8, UzWarning},
                          Case{"local header wrong", true, 8, 0, UzOk},
                          Case{"both wrong", false, 8, 12, UzError}}) {
        SCOPED_TRACE(c.label);
        ZipBuilderEntry entry;
        entry.name = "a.txt";
        entry.data = text;
        entry.deflate = c.deflate;
        std::string bytes = ZipBuilder().Add(entry).Build();
        const auto setMethod = [&bytes](const char *signature, std::size_t at,
                                        std::uint16_t method) {
            const std::size_t header = bytes.find(signature, 0, 4);
            ASSERT_NE(header, std::string::npos);
            bytes[header + at] = static_cast<char>(method);
            bytes[header + at + 1] = 0;
        };
        setMethod("PK\x01\x02", 10, c.central);
        setMethod("PK\x03\x04", 8, c.local);
        ASSERT_TRUE(WriteWholeFile(archive, bytes));
        for (const ArchiveReading reading : BothReadings) {
            SCOPED_TRACE(Name(reading));
            const ReadArchives readArchives(reading);
            QDir(QString::fromStdString(dest)).removeRecursively();
            const EngineRun run = RunEngine(archive, dest);
            EXPECT_EQ(run.result, c.result) << run.printed;
            if (c.result == UzError) {
                EXPECT_FALSE(Out("a.txt"));
                continue;
            }
            EXPECT_EQ(Out("a.txt"), text);
            EXPECT_EQ(run.printed.find("the local header") != std::string::npos,
                      c.result == UzWarning)
                << run.printed;
        }
    }
}

TEST_F(EngineTest, PublicArchivesWithLyingSizes) {
    struct Case {
        const char *name;
        std::int32_t result;
    };
    for (const Case &c :
         {Case{"libarchive/test_read_format_zip_size_exceeds_declared_deflate.zip", UzWarning},
          Case{"libarchive/test_read_format_zip_size_exceeds_declared_stored.zip", UzWarning},
          Case{"libarchive/test_read_format_zip_uncompressed_size_off_by_4gib.zip", UzError}}) {
        SCOPED_TRACE(c.name);
        const EngineRun run =
            RunEngine(FixturePath(c.name), dest + "/" + QFileInfo(c.name).baseName().toStdString());
        EXPECT_EQ(run.result, c.result) << run.printed;
    }
    // No file grew past what its data holds.
    QDirIterator it(QString::fromStdString(dest), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_LT(QFileInfo(it.next()).size(), 1 << 20);
}

TEST_F(EngineTest, NotAnArchiveMissingOrEmpty) {
    ASSERT_TRUE(WriteWholeFile(archive, "this is not a zip file at all, just text"));
    EngineRun run = RunEngine(archive, dest);
    EXPECT_EQ(run.result, UzNotAZip);
    EXPECT_NE(run.printed.find("not a ZIP archive"), std::string::npos);

    run = RunEngine(root + "/missing.zip", dest);
    EXPECT_EQ(run.result, UzNotAZip);
    EXPECT_NE(run.printed.find("cannot find or open"), std::string::npos);

    // A file that only starts like an archive: nothing complete to recover.
    const std::string full = ZipBuilder().Add("x", std::string(1000, 'x')).Build();
    ASSERT_TRUE(WriteWholeFile(archive, full.substr(0, 40)));
    EXPECT_EQ(RunEngine(archive, dest).result, UzNotAZip);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dest + "/x")));
}

TEST_F(EngineTest, EntryRunningPastTheArchiveIsAnUnexpectedEnd) {
    ZipBuilder zip;
    zip.Add("x.txt", std::string(1000, 'x'), false);
    std::string bytes = zip.Build();
    // The compressed size in the central record (offset 20 in it) and in the
    // local header (offset 18) now claims more bytes than the archive has.
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[central + 20 + 2] = '\x7f';
    bytes[18 + 2] = '\x7f';
    ASSERT_TRUE(WriteWholeFile(archive, bytes));
    for (const ArchiveReading reading : BothReadings) {
        SCOPED_TRACE(Name(reading));
        const ReadArchives readArchives(reading);
        const EngineRun run = RunEngine(archive, dest);
        EXPECT_EQ(run.result, UzUnexpectedEnd) << run.printed;
        EXPECT_EQ(Tree(), QStringList({"a.zip"}));
    }
}

// --- overwriting ------------------------------------------------------------------

struct OverwriteCase {
    const char *label;
    int overwrite;
    int prompt;
    std::vector<std::int32_t> answers;
    std::vector<const char *> replaced; // of a.txt, b.txt, c.txt
    std::size_t questions;
};

void PrintTo(const OverwriteCase &c, std::ostream *os) {
    *os << c.label;
}

class Overwrite : public EngineTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, FollowsTheOptionsAndAnswers) {
    const OverwriteCase &c = GetParam();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(WriteWholeFile(dest + "/" + name, "old"));
    ZipBuilder zip;
    zip.Add("a.txt", "new").Add("b.txt", "new").Add("new.txt", "new").Add("c.txt", "new");
    EngineOptions options;
    options.overwrite = c.overwrite;
    options.prompt = c.prompt;
    EngineScript script;
    script.replaceAnswers.assign(c.answers.begin(), c.answers.end());
    const EngineRun run = Extract(zip, options, script);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("new.txt"), "new");
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        const bool replaced = std::find_if(c.replaced.begin(), c.replaced.end(), [&](auto r) {
                                  return std::string(r) == name;
                              }) != c.replaced.end();
        EXPECT_EQ(Out(name), replaced ? "new" : "old") << name;
    }
    EXPECT_EQ(run.replaceQuestions.size(), c.questions);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Overwrite,
    ::testing::Values(OverwriteCase{"overwrite", 1, 0, {}, {"a.txt", "b.txt", "c.txt"}, 0},
                      OverwriteCase{
                          "overwriteWinsOverPrompt", 1, 1, {}, {"a.txt", "b.txt", "c.txt"}, 0},
                      OverwriteCase{"neverTouch", 0, 0, {}, {}, 0},
                      OverwriteCase{"yesNoYes", 0, 1, {102, 100, 102}, {"a.txt", "c.txt"}, 3},
                      OverwriteCase{"yesThenNoneFurther", 0, 1, {102, 104}, {"a.txt"}, 2}));

// Options beyond those the program sets: freshen (only newer versions of
// files already there) and update (those, and new files).
TEST_F(EngineTest, FreshenAndUpdateCompareTimes) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(WriteWholeFile(dest + "/older.txt", "old"));
    ASSERT_TRUE(WriteWholeFile(dest + "/newer.txt", "mine"));
    const timespec times[2] = {{0, UTIME_NOW}, {std::time_t(1000000000), 0}}; // 2001
    ASSERT_EQ(::utimensat(AT_FDCWD, (dest + "/older.txt").c_str(), times, 0), 0);
    ZipBuilder zip; // entries dated 2021
    zip.Add("older.txt", "new").Add("newer.txt", "new").Add("missing.txt", "new");
    ASSERT_TRUE(zip.Save(archive));

    EngineOptions freshen;
    freshen.overwrite = 0;
    freshen.freshen = 1;
    EXPECT_EQ(RunEngine(archive, dest, freshen).result, UzOk);
    EXPECT_EQ(Out("older.txt"), "new");
    EXPECT_EQ(Out("newer.txt"), "mine");
    EXPECT_FALSE(Out("missing.txt"));

    EngineOptions update;
    update.overwrite = 0;
    update.update = 1;
    EXPECT_EQ(RunEngine(archive, dest, update).result, UzOk);
    EXPECT_EQ(Out("newer.txt"), "mine");
    EXPECT_EQ(Out("missing.txt"), "new");
}

TEST_F(EngineTest, OverwriteQuestionNamesTheFile) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest + "/sub")));
    ASSERT_TRUE(WriteWholeFile(dest + "/sub/a.txt", "old"));
    ZipBuilder zip;
    zip.Add("sub/a.txt", "new");
    EngineOptions options;
    options.overwrite = 0;
    options.prompt = 1;
    const EngineRun run = Extract(zip, options);
    EXPECT_EQ(run.replaceQuestions, std::vector<std::string>{"sub/a.txt"});
}

TEST_F(EngineTest, DuplicateAndJunkedNamesGoThroughTheOverwriteRules) {
    ZipBuilder zip;
    zip.Add("x/same.txt", "first").Add("y/same.txt", "second");
    EngineOptions flat;
    flat.honorDirectories = 0;
    flat.overwrite = 0;
    EXPECT_EQ(Extract(zip, flat).result, UzOk);
    EXPECT_EQ(Out("same.txt"), "first");
    EXPECT_EQ(Tree(), QStringList({"a.zip", "out", "out/same.txt"}));
}

// Many entries are written by several writers at once; a later entry for the
// same file still comes after the earlier one.
TEST_F(EngineTest, ManyEntriesAndLateDuplicatesKeepTheirOrder) {
    ZipBuilder zip;
    for (int i = 0; i < 300; ++i)
        zip.Add("dir" + std::to_string(i % 7) + "/f" + std::to_string(i),
                std::string(static_cast<std::size_t>(i * 97 % 5000), char('a' + i % 26)), i % 3);
    zip.Add("dir0/f0", "the last word", true);
    for (int overwrite : {1, 0}) {
        SCOPED_TRACE(overwrite);
        QDir(QString::fromStdString(dest)).removeRecursively();
        EngineOptions options;
        options.overwrite = overwrite;
        const EngineRun run = Extract(zip, options);
        EXPECT_EQ(run.result, UzOk) << run.printed;
        EXPECT_EQ(Out("dir0/f0"), overwrite ? "the last word" : "");
        EXPECT_EQ(Out("dir6/f293"), std::string(293 * 97 % 5000, char('a' + 293 % 26)));
        EXPECT_EQ(Tree().size(), 2 + 7 + 300);
        // Lines come in entry order.
        EXPECT_LT(run.printed.find("dir1/f1\n"), run.printed.find("dir2/f2\n"));
    }
}

// --- folders, metadata, leftovers ---------------------------------------------------

TEST_F(EngineTest, HonorDirectoriesRecreatesOrFlattensFolders) {
    ZipBuilderEntry folder;
    folder.name = "docs/";
    folder.deflate = false;
    ZipBuilder zip;
    zip.Add(folder).Add("docs/a/b.txt", "b").Add("top.txt", "t");
    dest = root + "/new/deeper/out"; // created with its parents
    EXPECT_EQ(Extract(zip).result, UzOk);
    EXPECT_EQ(Out("docs/a/b.txt"), "b");
    EXPECT_EQ(Out("top.txt"), "t");

    dest = root + "/flat";
    EngineOptions flat;
    flat.honorDirectories = 0;
    EXPECT_EQ(Extract(zip, flat).result, UzOk);
    EXPECT_EQ(QDir(QString::fromStdString(dest)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"b.txt", "top.txt"}));
}

TEST_F(EngineTest, TimesAndPermissionBitsAreRestoredButNoSpecialBits) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(permissionBits, "permission bits");
    ZipBuilderEntry script;
    script.name = "run.sh";
    script.data = "#!/bin/sh\n";
    script.unixMode = 0104755; // setuid is never restored
    ZipBuilderEntry plain;
    plain.name = "plain.txt";
    plain.data = "x";
    ZipBuilder zip;
    zip.Add(script).Add(plain);
    EXPECT_EQ(Extract(zip).result, UzOk);
    struct stat st {};
    ASSERT_EQ(::stat((dest + "/run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    std::tm tm{};
    tm.tm_year = 121, tm.tm_mon = 5, tm.tm_mday = 15, tm.tm_hour = 12, tm.tm_min = 34,
    tm.tm_sec = 56, tm.tm_isdst = -1;
    EXPECT_EQ(st.st_mtime, std::mktime(&tm));
}

struct CollisionCase {
    const char *label;
    std::vector<std::pair<std::string, std::string>> entries; // name, content
    std::vector<std::pair<std::string, std::string>> files;   // as written
};

void PrintTo(const CollisionCase &c, std::ostream *os) {
    *os << c.label;
}

class Collisions : public EngineTest, public ::testing::WithParamInterface<CollisionCase> {};

// A name made safe never takes the file of another entry of the archive: the
// entry whose name was changed gets a name of its own.
TEST_P(Collisions, GiveTheChangedNameItsOwnFile) {
    ZipBuilder zip;
    for (const auto &[name, content] : GetParam().entries)
        zip.Add(name, content);
    const EngineRun run = Extract(zip);
    QStringList expected = {"a.zip", "out"};
    for (const auto &[name, content] : GetParam().files) {
        EXPECT_EQ(Out(name), content) << name << "\n" << run.printed;
        expected << QString::fromStdString("out/" + name);
    }
    expected.sort();
    EXPECT_EQ(Tree(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Collisions,
    ::testing::Values(
        CollisionCase{
            "drive first", {{"a:b", "drive"}, {"b", "real"}}, {{"b", "real"}, {"b (2)", "drive"}}},
        CollisionCase{
            "drive last", {{"b", "real"}, {"a:b", "drive"}}, {{"b", "real"}, {"b (2)", "drive"}}},
        CollisionCase{"climbing",
                      {{"../x.txt", "up"}, {"x.txt", "real"}, {"x (2).txt", "taken"}},
                      {{"x.txt", "real"}, {"x (2).txt", "taken"}, {"x (3).txt", "up"}}},
        // The same name twice is the same file: the later one replaces it.
        CollisionCase{"same name", {{"../x", "one"}, {"../x", "two"}}, {{"x", "two"}}}));

// Temporary files have names of their own: a file that merely looks like
// one, in the archive or already on disk, is an ordinary file.
TEST_F(EngineTest, FilesThatLookLikeTemporariesAreOrdinaryFiles) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(WriteWholeFile(dest + "/.notes.txt.zzpart", "mine"));
    ZipBuilder zip;
    zip.Add("notes.txt", "notes").Add("x", "x").Add(".x.zzpart", "not x");
    EXPECT_EQ(Extract(zip).result, UzOk);
    EXPECT_EQ(Out(".notes.txt.zzpart"), "mine");
    EXPECT_EQ(Out("notes.txt"), "notes");
    EXPECT_EQ(Out("x"), "x");
    EXPECT_EQ(Out(".x.zzpart"), "not x");
    EXPECT_EQ(Tree(), QStringList({"a.zip", "out", "out/.notes.txt.zzpart", "out/.x.zzpart",
                                   "out/notes.txt", "out/x"}));
}

// Two processes extract into the same folder at once, again and again: each
// file always holds one archive's whole content, and no temporary is left.
TEST_F(EngineTest, TwoRunsAtOnceNeverMixTheirFiles) {
    const std::string a = std::string(3 << 20, 'a'), b = std::string(3 << 20, 'b');
    ZipBuilder zipA, zipB;
    zipA.Add("big.bin", a, false).Add("small.txt", "from a");
    zipB.Add("big.bin", b, false).Add("small.txt", "from b");
    ASSERT_TRUE(zipA.Save(root + "/a1.zip"));
    ASSERT_TRUE(zipB.Save(root + "/b1.zip"));
    const auto runner = [&](const std::string &archivePath) {
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 0; i < 15; ++i)
                if (RunEngine(archivePath, dest, {}).result != UzOk)
                    _exit(1);
            _exit(0);
        }
        return child;
    };
    const pid_t first = runner(root + "/a1.zip");
    const pid_t second = runner(root + "/b1.zip");
    for (const pid_t child : {first, second}) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::optional<std::string> big = Out("big.bin");
    ASSERT_TRUE(big);
    EXPECT_TRUE(*big == a || *big == b);
    EXPECT_TRUE(Out("small.txt") == "from a" || Out("small.txt") == "from b");
    EXPECT_EQ(Tree(), QStringList({"a1.zip", "b1.zip", "out", "out/big.bin", "out/small.txt"}));
}

// Killed while writing, the process leaves no temporary file behind where
// files can be written nameless; and a file it was replacing is the old one
// or the whole new one, also when the files of several archives wait to be
// placed together.
TEST_F(EngineTest, AKilledRunLeavesNoTemporary) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(namelessFiles, "nameless files, so named temporaries");
    if (std::getenv("ZIPZORPLER_NO_O_TMPFILE"))
        GTEST_SKIP() << "named temporaries cannot outlive a killed process unseen";
    struct Case {
        const char *what;
        int archives; // of 40 files between them
        bool replacing;
    };
    const Case cases[] = {
        {"new files", 1, false},
        {"replacing, archives batched", 4, true},
    };
    constexpr std::size_t Size = 4 << 20;
    const auto content = [](int i) { return std::string(Size, static_cast<char>('a' + i % 26)); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> archives;
        for (int a = 0; a < c.archives; ++a) {
            ZipBuilder zip;
            for (int i = a; i < 40; i += c.archives)
                zip.Add("f" + std::to_string(i) + ".bin", content(i));
            archives.push_back(root + "/" + std::string(1, char('a' + a)) + ".zip");
            ASSERT_TRUE(zip.Save(archives.back()));
        }
        for (const int delayMs : {5, 30, 80, 200}) {
            SCOPED_TRACE(delayMs);
            QDir(QString::fromStdString(dest)).removeRecursively();
            if (c.replacing) {
                ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
                for (int i = 0; i < 40; ++i)
                    ASSERT_TRUE(WriteWholeFile(dest + "/f" + std::to_string(i) + ".bin", "old"));
            }
            const pid_t child = fork();
            if (child == 0 && !c.replacing) {
                RunEngine(archives[0], dest);
                _exit(0);
            }
            if (child == 0) {
                // One run over every archive, as the program makes it.
                zz::ReplacementBatch batch;
                zz::ExtractObserver quiet;
                for (const std::string &path : archives) {
                    zz::ExtractOptions options;
                    options.archive = path;
                    options.destination = dest;
                    options.replacements = &batch;
                    zz::ExtractArchive(options, quiet);
                }
                batch.Flush();
                _exit(0);
            }
            usleep(delayMs * 1000);
            kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            for (const QString &path : Tree()) {
                if (path.endsWith(".zip") || path == "out")
                    continue;
                const QRegularExpressionMatch name =
                    QRegularExpression("^out/f(\\d+)\\.bin$").match(path);
                ASSERT_TRUE(name.hasMatch()) << path.toStdString();
                const std::optional<std::string> left =
                    ReadWholeFile(root + "/" + path.toStdString());
                ASSERT_TRUE(left);
                EXPECT_TRUE(*left == content(name.captured(1).toInt()) ||
                            (c.replacing && *left == "old"))
                    << path.toStdString() << ": " << left->size() << " bytes";
            }
        }
    }
}

TEST_F(EngineTest, MessageLevelTestAndListModes) {
    ZipBuilder zip;
    zip.Add("a.txt", "a").Add("b.txt", "b");
    EngineOptions quiet;
    quiet.messageLevel = 0;
    EngineRun run = Extract(zip, quiet);
    EXPECT_EQ(run.result, UzOk);
    EXPECT_EQ(run.printed, "");

    EngineOptions test;
    test.testOnly = 1;
    dest = root + "/tested";
    run = Extract(zip, test);
    EXPECT_EQ(run.result, UzOk);
    EXPECT_NE(run.printed.find("testing: a.txt"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dest)));
}

// The disk fills up: a file-size limit makes writes fail as on a full disk.
TEST_F(EngineTest, DiskFullFailsTheEntryAndKeepsTheOldFile) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    ASSERT_TRUE(WriteWholeFile(dest + "/big.bin", "old"));
    ZipBuilder zip;
    zip.Add("big.bin", std::string(256 * 1024, 'b')).Add("small.txt", "s");
    ASSERT_TRUE(zip.Save(archive));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const EngineRun run = RunEngine(archive, dest);
        const bool said = run.printed.find(": big.bin: disk full") != std::string::npos;
        _exit(said ? run.result : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), UzDiskFull);
    EXPECT_EQ(Out("big.bin"), "old");
    EXPECT_EQ(Out("small.txt"), "s");
    EXPECT_EQ(Tree(), QStringList({"a.zip", "out", "out/big.bin", "out/small.txt"}));
}

// --- archives that other tools wrote --------------------------------------------

struct NameCase2 {
    const char *label;
    std::string raw;
    bool flag;
    const char *decoded;
};

void PrintTo(const NameCase2 &c, std::ostream *os) {
    *os << c.label;
}

class LegacyNames : public EngineTest, public ::testing::WithParamInterface<NameCase2> {};

// Names without the UTF-8 flag: UTF-8 when they are valid UTF-8, else the
// code page that all of the archive's such names are written in.
TEST_P(LegacyNames, AreDecodedAsTheirWriterMeantThem) {
    const NameCase2 &c = GetParam();
    // Three names in the same code page, as one folder of a real archive.
    ZipBuilder zip;
    for (const char *suffix : {"", "-2", "-3"}) {
        ZipBuilderEntry e;
        e.name = c.raw + suffix + ".txt";
        e.utf8Flag = c.flag;
        e.data = suffix;
        zip.Add(e);
    }
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    for (const char *suffix : {"", "-2", "-3"})
        EXPECT_EQ(Out(std::string(c.decoded) + suffix + ".txt"), suffix) << run.printed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LegacyNames,
    ::testing::Values(
        // 世界/你好 written by zip on Linux: UTF-8, no flag.
        NameCase2{"utf8-unflagged", "\xE4\xB8\x96\xE7\x95\x8C/\xE4\xBD\xA0\xE5\xA5\xBD", false,
                  "\xE4\xB8\x96\xE7\x95\x8C/\xE4\xBD\xA0\xE5\xA5\xBD"},
        // Отчёт о работе (CP866), from a Russian Windows.
        NameCase2{"cp866", "\x8E\xE2\xE7\xF1\xE2 \xAE \xE0\xA0\xA1\xAE\xE2\xA5", false,
                  "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 \xD0\xBE "
                  "\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB5"},
        // 表示/ソフト一覧 (CP932): 表 and ソ end in 0x5C, which is no separator here.
        NameCase2{"cp932", "\x95\x5C\x8E\xA6/\x83\x5C\x83\x74\x83\x67\x88\xEA\x97\x97", false,
                  "\xE8\xA1\xA8\xE7\xA4\xBA/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88"
                  "\xE4\xB8\x80\xE8\xA6\xA7"},
        // 表 alone: too short to detect, and its second byte is still no separator.
        NameCase2{"cp932-short", "\x95\x5C", false, "\xE8\xA1\xA8"},
        // café crème (CP437), from DOS.
        NameCase2{"cp437", "caf\x82 cr\x8Ame", false, "caf\xC3\xA9 cr\xC3\xA8me"}));

struct StoredNamesCase {
    const char *label;
    unsigned host;                   // "version made by" host
    std::vector<std::string> stored; // the names' bytes; a folder's end in '/'
    QStringList extracted;           // below out/
};

void PrintTo(const StoredNamesCase &c, std::ostream *os) {
    *os << c.label;
}

class StoredNames : public EngineTest, public ::testing::WithParamInterface<StoredNamesCase> {};

// Archives whose names were once extracted misread: the files land under the names
// their authors gave them, and under no other.
TEST_P(StoredNames, AreExtractedUnderTheirAuthorsNames) {
    const StoredNamesCase &c = GetParam();
    ZipBuilder zip;
    for (const std::string &name : c.stored) {
        ZipBuilderEntry e;
        e.name = name;
        e.madeOnHost = c.host;
        if (c.host == 3)
            e.unixMode = name.back() == '/' ? 040755 : 0100644;
        e.data = name.back() == '/' ? "" : "x";
        zip.Add(e);
    }
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    QStringList expected{"a.zip", "out"};
    for (const QString &path : c.extracted)
        expected << "out/" + path;
    expected.sort();
    EXPECT_EQ(Tree(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredNames,
    ::testing::Values(
        // Java's ZipOutputStream given GBK: no UTF-8 flag, host MS-DOS.
        StoredNamesCase{
            "JavaGbk",
            0,
            {"\xCE\xC4\xBC\xFE\xBC\xD0/", "\xB2\xE2\xCA\xD4.txt", "\xD6\xD0\xCE\xC4.txt"},
            {"文件夹", "测试.txt", "中文.txt"}},
        // 7-Zip on a Chinese Windows: the OEM code page, GBK.
        StoredNamesCase{"SevenZipGbkCopy", 0, {"fff - \xB8\xB1\xB1\xBE.txt"}, {"fff - 副本.txt"}},
        // Info-ZIP's zip on a Latin-1 Unix system: the file system's bytes.
        StoredNamesCase{"InfoZipLatin1", 3, {"caf\xE9.txt"}, {"café.txt"}}),
    [](const ::testing::TestParamInfo<StoredNamesCase> &row) { return row.param.label; });

TEST_F(EngineTest, NameEncodingCanBeGivenAndMustBeKnown) {
    // KOI8-R bytes that detection could take for another code page.
    ZipBuilderEntry e;
    e.name = "\xF0\xD2\xC9\xD7\xC5\xD4.txt"; // Привет
    e.data = "x";
    ZipBuilder zip;
    zip.Add(e);
    ASSERT_TRUE(zip.Save(archive));
    const auto run = [&](const char *encoding) {
        EngineRun result;
        currentRun = &result;
        EngineScript script;
        currentScript = &script;
        UzOptions options{};
        options.MessageLevel = 1;
        options.HonorDirectories = 1;
        options.OverwriteFiles = 1;
        options.ZipFileName = archive.c_str();
        options.ExtractDir = dest.c_str();
        options.NameEncoding = encoding;
        UzCallbacks callbacks{};
        callbacks.print = HarnessPrint;
        result.result = Wiz_SingleEntryUnzip(0, nullptr, 0, nullptr, &options, &callbacks);
        currentRun = nullptr;
        currentScript = nullptr;
        return result;
    };
    EXPECT_EQ(run("KOI8-R").result, UzOk);
    EXPECT_EQ(Out("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt"), "x");
    const EngineRun unknown = run("NO-SUCH-CODE-PAGE");
    EXPECT_EQ(unknown.result, UzBadOptions);
    EXPECT_NE(unknown.printed.find("unknown name encoding"), std::string::npos);
}

TEST_F(EngineTest, LinksInUnflaggedUtf8ArchivesPointAtTheirFiles) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(links, "links");
    ZipBuilderEntry file;
    file.name = "\xE4\xB8\x96\xE7\x95\x8C.txt"; // 世界.txt
    file.data = "world";
    file.unixMode = 0100644;
    ZipBuilderEntry link;
    link.name = "link";
    link.data = file.name;
    link.deflate = false;
    link.unixMode = 0120777;
    ZipBuilder zip;
    zip.Add(file).Add(link);
    EXPECT_EQ(Extract(zip).result, UzOk);
    EXPECT_EQ(Out("link"), "world");
}

struct LocalNameCase {
    const char *label;
    std::string central;
    std::string local;
    std::string unicodePath; // for the central name, when not empty
    const char *writtenAs;
    bool warned;
};

void PrintTo(const LocalNameCase &c, std::ostream *os) {
    *os << c.label;
}

class LocalNames : public EngineTest, public ::testing::WithParamInterface<LocalNameCase> {};

// The directory's name is the one every check was made on: it is used, and a
// local name that still differs once decoded is only a warning.
TEST_P(LocalNames, TheCentralNameIsUsed) {
    const LocalNameCase &c = GetParam();
    ZipBuilderEntry e;
    e.name = c.central;
    e.localName = c.local;
    if (!c.unicodePath.empty())
        e.centralExtra = UnicodePathExtra(c.central, c.unicodePath);
    e.data = "x";
    ZipBuilder zip;
    zip.Add("first.txt", "first").Add(e);
    for (const ArchiveReading reading : BothReadings) {
        SCOPED_TRACE(Name(reading));
        const ReadArchives readArchives(reading);
        QDir(QString::fromStdString(dest)).removeRecursively();
        const EngineRun run = Extract(zip);
        EXPECT_EQ(run.result, c.warned ? UzWarning : UzOk) << run.printed;
        EXPECT_EQ(run.printed.find("the local header names it") != std::string::npos, c.warned);
        EXPECT_EQ(Out(c.writtenAs), "x");
        EXPECT_EQ(Out("first.txt"), "first");
        EXPECT_EQ(Tree().filter(QStringLiteral("evil")), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalNames,
    ::testing::Values(
        // IZArc: one header with '\', the other with '/'.
        LocalNameCase{"separators", "dir/a.txt", "dir\\a.txt", "", "dir/a.txt", false},
        // Windows tools: placeholders in the local header, the real name in
        // the directory's Unicode path field.
        LocalNameCase{"placeholder", "????.txt", "????.txt", "\xC3\x9C\x62\x65r.txt",
                      "\xC3\x9C\x62\x65r.txt", false},
        LocalNameCase{"placeholder-local", "\x9A\x62\x65r.txt", "_ber.txt", "\xC3\x9C\x62\x65r.txt",
                      "\xC3\x9C\x62\x65r.txt", false},
        // One placeholder for each UTF-8 byte of ö.
        LocalNameCase{"placeholder-bytes", "File - \x94.txt", "File - xx.txt",
                      "File - \xC3\xB6.txt", "File - \xC3\xB6.txt", false},
        LocalNameCase{"placeholder-other", "\x9A\x62\x65r.txt", "_bex.txt", "\xC3\x9C\x62\x65r.txt",
                      "\xC3\x9C\x62\x65r.txt", true},
        LocalNameCase{"different", "good.txt", "../evil.txt", "", "good.txt", true}));

struct WarningCase {
    const char *label;
    std::function<std::string()> archive;
    const char *warning;
    std::vector<const char *> written;
    bool needsLinks = false; // the warning is about a link the folder could hold
};

void PrintTo(const WarningCase &c, std::ostream *os) {
    *os << c.label;
}

class Warnings : public EngineTest, public ::testing::WithParamInterface<WarningCase> {};

// Warnings leave the archive extracted: the result is UzWarning, not a failure.
TEST_P(Warnings, AreNoFailures) {
    if (GetParam().needsLinks)
        ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(links, "links");
    ASSERT_TRUE(WriteWholeFile(archive, GetParam().archive()));
    const EngineRun run = RunEngine(archive, dest);
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    EXPECT_NE(run.printed.find(GetParam().warning), std::string::npos) << run.printed;
    EXPECT_EQ(run.printed.find("error"), std::string::npos) << run.printed;
    for (const char *file : GetParam().written)
        EXPECT_TRUE(Out(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Warnings,
    ::testing::Values(
        WarningCase{"prefix",
                    [] { return std::string(1000, 'M') + ZipBuilder().Add("a.txt", "a").Build(); },
                    "1000 extra bytes at the beginning",
                    {"a.txt"}},
        WarningCase{"empty", [] { return ZipBuilder().Build(); }, "the archive is empty", {}},
        WarningCase{"cleaned",
                    [] { return ZipBuilder().Add("../a.txt", "a").Build(); },
                    "unsafe path parts removed",
                    {"a.txt"}},
        WarningCase{"link refused",
                    [] { return ZipBuilder().Add("a.txt", "a").Add(Link("l", "../x")).Build(); },
                    "leaves the extraction folder",
                    {"a.txt"},
                    true},
        // The end record counts one entry fewer than the directory holds.
        WarningCase{"count",
                    [] {
                        ZipBuilder zip;
                        zip.Add("a.txt", "a").Add("b.txt", "b").Add("c.txt", "c");
                        zip.endRecordCount = 2;
                        return zip.Build();
                    },
                    "the end record counts 2 entries, the central directory holds 3",
                    {"a.txt", "b.txt", "c.txt"}},
        // A comment length that runs past the end: an archive stored as an
        // entry must not be taken for the archive.
        WarningCase{"comment length",
                    [] {
                        ZipBuilder zip;
                        zip.Add("inner.zip", ZipBuilder().Add("inner.txt", "i").Build(), false)
                            .Add("outer.txt", "o");
                        zip.endRecordCommentLength = 200;
                        return zip.Build();
                    },
                    "comment runs past the end of the file",
                    {"inner.zip", "outer.txt"}},
        // The same, with an archive stored in the comment that was cut short.
        WarningCase{"comment cut short",
                    [] {
                        ZipBuilder zip;
                        zip.Add("outer.txt", "o");
                        zip.comment = ZipBuilder().Add("inner.txt", "i").Build();
                        std::string bytes = zip.Build();
                        return bytes.substr(0, bytes.size() - 1);
                    },
                    "comment runs past the end of the file",
                    {"outer.txt"}}));

// Bytes that look like a ZIP64 locator before the end record, and an archive
// stored in the comment, do not mislead the reader.
TEST_F(EngineTest, LookalikeRecordsAreIgnored) {
    std::string locator = "PK\x06\x07";
    locator += std::string("\0\0\0\0\x10\0\0\0\0\0\0\0\x01\0\0\0", 16);
    ZipBuilderEntry last;
    last.name = "last.txt";
    last.data = "l";
    last.centralExtra = locator; // ends right before the end record
    ZipBuilder zip;
    zip.Add("a.txt", "a").Add(last);
    EXPECT_EQ(Extract(zip).result, UzOk);
    EXPECT_EQ(Out("last.txt"), "l");

    ZipBuilder carrier;
    carrier.Add("outer.txt", "o");
    carrier.comment = ZipBuilder().Add("inner.txt", "i").Build();
    const EngineRun run = Extract(carrier);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("outer.txt"), "o");
    EXPECT_FALSE(Out("inner.txt"));
}

struct DamageCase {
    const char *label;
    std::function<std::string(std::string)> damage; // of the archive's bytes
    std::vector<const char *> recovered;
    bool allFound = false; // every entry the end record counts, each checked whole
    std::size_t found = 0; // entries recovered, where not each of them is written
    const char *why = "";  // what the directory's reading found wrong
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.label;
}

class DamagedDirectory : public EngineTest, public ::testing::WithParamInterface<DamageCase> {};

// Without a usable directory, the complete entries are recovered from their
// local headers. The archive counts as failed, unless every entry the end
// record counts was recovered and checked whole: then it is a warning.
TEST_P(DamagedDirectory, RecoversTheCompleteEntries) {
    ZipBuilderEntry descriptor;
    descriptor.name = "described.txt";
    descriptor.data = std::string(3000, 'd') + "PK\x07\x08 inside the data";
    descriptor.dataDescriptor = true;
    ZipBuilderEntry script;
    script.name = "bin/run.sh";
    script.data = "#!/bin/sh\n";
    script.unixMode = 0100755;
    ZipBuilder zip;
    zip.Add("first.txt", std::string(2000, 'f'))
        .Add(descriptor)
        .Add(script)
        .Add("../last.txt", "last");
    ASSERT_TRUE(WriteWholeFile(archive, GetParam().damage(zip.Build())));
    // The same, whether the archive is read whole or in pieces.
    for (const ArchiveReading reading : BothReadings) {
        SCOPED_TRACE(Name(reading));
        const ReadArchives readArchives(reading);
        QDir(QString::fromStdString(dest)).removeRecursively();
        const EngineRun run = RunEngine(archive, dest);
        const std::string count =
            std::to_string(GetParam().found ? GetParam().found : GetParam().recovered.size());
        if (GetParam().allFound) {
            EXPECT_EQ(run.result, UzWarning) << run.printed;
            EXPECT_NE(run.printed.find("the central directory is damaged; all " + count +
                                       " entries were recovered"),
                      std::string::npos)
                << run.printed;
        } else {
            EXPECT_EQ(run.result, UzBadArchive) << run.printed;
            EXPECT_NE(run.printed.find("the archive is damaged"), std::string::npos) << run.printed;
            EXPECT_NE(run.printed.find(count + " entries recovered"), std::string::npos)
                << run.printed;
        }
        EXPECT_NE(run.printed.find(GetParam().why), std::string::npos) << run.printed;
        QStringList expected = {"a.zip", "out"};
        for (const char *file : GetParam().recovered) {
            EXPECT_TRUE(Out(file)) << file;
            expected << QStringLiteral("out/") + QString::fromUtf8(file);
            if (QString::fromUtf8(file).contains(QLatin1Char('/')))
                expected << QStringLiteral("out/") + QFileInfo(QString::fromUtf8(file)).path();
        }
        expected.removeDuplicates();
        expected.sort();
        EXPECT_EQ(Tree(), expected);
        if (Out("described.txt")) {
            EXPECT_EQ(Out("described.txt"), descriptor.data);
        }
    }
}

std::size_t Find(const std::string &bytes, const char *what, std::size_t nth = 0) {
    std::size_t at = bytes.find(what);
    while (nth-- > 0)
        at = bytes.find(what, at + 1);
    return at;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDirectory,
    ::testing::Values(
        // A download cut off in the third entry.
        DamageCase{"truncated",
                   [](std::string b) { return b.substr(0, Find(b, "PK\x03\x04", 2) + 40); },
                   {"first.txt", "described.txt"}},
        // A download cut off in the directory: the Unix mode is still found.
        DamageCase{"truncated directory",
                   [](std::string b) { return b.substr(0, Find(b, "PK\x01\x02", 3) + 10); },
                   {"first.txt", "described.txt", "bin/run.sh", "last.txt"}},
        // A wrong directory offset in the end record.
        DamageCase{"wrong offset",
                   [](std::string b) {
                       b[Find(b, "PK\x05\x06") + 16] ^= 0x40;
                       return b;
                   },
                   {"first.txt", "described.txt", "bin/run.sh", "last.txt"},
                   true},
        // A directory size larger than the archive.
        DamageCase{"oversized directory",
                   [](std::string b) {
                       b[Find(b, "PK\x05\x06") + 15] = 0x7F;
                       return b;
                   },
                   {"first.txt", "described.txt", "bin/run.sh", "last.txt"},
                   true},
        // As above, with an entry whose CRC fails: something is lost.
        DamageCase{"oversized directory, a bad entry",
                   [](std::string b) {
                       b[Find(b, "PK\x05\x06") + 15] = 0x7F;
                       b[Find(b, "PK\x03\x04", 3) + 14] ^= 0x01;
                       return b;
                   },
                   {"first.txt", "described.txt", "bin/run.sh"},
                   false,
                   4},
        // A local header that is not one: the entries before it are
        // recovered.
        DamageCase{"bad local header",
                   [](std::string b) {
                       b[Find(b, "PK\x03\x04", 2) + 3] = 0x05;
                       return b;
                   },
                   {"first.txt", "described.txt"},
                   false,
                   0,
                   "bin/run.sh: bad local header"},
        // The last entry's data runs past the end, as both its headers tell.
        DamageCase{"data past the end",
                   [](std::string b) {
                       b[Find(b, "PK\x03\x04", 3) + 21] = 0x7F;
                       b[Find(b, "PK\x01\x02", 3) + 23] = 0x7F;
                       return b;
                   },
                   {"first.txt", "described.txt", "bin/run.sh"},
                   false,
                   0,
                   "../last.txt: entry data runs past the end of the archive"},
        // The same, as only the local header's name length tells.
        DamageCase{"local name past the end",
                   [](std::string b) {
                       b[Find(b, "PK\x03\x04", 3) + 27] = 0x7F;
                       return b;
                   },
                   {"first.txt", "described.txt", "bin/run.sh"},
                   false,
                   0,
                   "../last.txt: the archive is truncated"}));

TEST_F(EngineTest, RecoveredEntriesKeepTheirModeWhenTheDirectoryIsFound) {
    ZipBuilderEntry script;
    script.name = "run.sh";
    script.data = "#!/bin/sh\n";
    script.unixMode = 0100755;
    ZipBuilder zip;
    zip.Add(script);
    std::string bytes = zip.Build();
    bytes[Find(bytes, "PK\x05\x06") + 16] ^= 0x40;
    ASSERT_TRUE(WriteWholeFile(archive, bytes));
    EXPECT_EQ(RunEngine(archive, dest).result, UzWarning);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dest + "/run.sh")).isExecutable());
}

// A link's target is judged by where it resolves, not by its text.
TEST_F(EngineTest, LinkTargetsAreResolvedPartByPart) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(links, "links");
    ZipBuilder zip;
    zip.Add("X/g", "g")
        .Add(Link("X/back", "../X/./a/b/c/../../../g"))
        .Add(Link("here", "."))
        .Add(Link("through", "here/../outside"))
        .Add(Link("X/out", "../X/a/../../.."));
    const EngineRun run = Extract(zip);
    EXPECT_EQ(run.result, UzWarning) << run.printed;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dest + "/X/back")).isSymLink());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dest + "/here")).isSymLink());
    for (const char *refused : {"through", "X/out"})
        EXPECT_FALSE(QFileInfo(QString::fromStdString(dest + "/" + refused)).isSymLink())
            << refused;
}

// Printed names never carry control characters or a NUL to the terminal.
TEST_F(EngineTest, HostileNamesArePrintedEscaped) {
    ZipBuilder zip;
    zip.Add(std::string("te\0st", 5), "x").Add("../clear\x1b[2J\nscreen", "y");
    const EngineRun run = Extract(zip);
    EXPECT_NE(run.printed.find("the name holds a NUL byte (stored as te\\x00st)"),
              std::string::npos)
        << run.printed;
    EXPECT_NE(run.printed.find("../clear\\x1b[2J\\x0ascreen"), std::string::npos) << run.printed;
    for (const char c : run.printed)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
}

} // namespace
