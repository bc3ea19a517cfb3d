// PPMd (method 98), decoded by the engine's own PPMd var. I decoder: entries
// 7-Zip writes with every kind of model (orders 2 to 16, 1 to 256 MiB, the
// model restarted or cut down when its memory runs out) must come out byte
// for byte, a stop must be heard while a little input decodes to a lot, and
// damaged data must fail without leaving a file.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/MethodTest.h"
#include "engine/ZipDirectory.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"
#include "support/ZipBuilder.h"

#include <QFile>
#include <QIODevice>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint16_t MethodPpmd = 98;

// --- data of several kinds ---------------------------------------------------------

std::string Text(std::size_t size, unsigned seed) {
    static const char *const words[] = {"zip",     "zorpler", "archive", "model",  "context",
                                        "escape",  "symbol",  "order",   "memory", "restart",
                                        "cut-off", "range",   "coder",   "the",    "a"};
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        const unsigned n = 3 + rng() % 10;
        for (unsigned i = 0; i < n; i++) {
            out += words[rng() % std::size(words)];
            out += i + 1 < n ? ' ' : '\n';
        }
    }
    out.resize(size);
    return out;
}

// Half noise, half a pattern taken from it: compresses somewhat, like
// machine code.
std::string Binary(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        const std::string chunk = Noise(128, rng());
        out += chunk;
        for (std::size_t i = 0; i < chunk.size(); i++)
            out += chunk[i % 7];
    }
    out.resize(size);
    return out;
}

// Text, noise and short repeating patterns in turn: many contexts, which
// fill a small model again and again.
std::string Varied(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        switch (rng() % 3) {
        case 0:
            out += Text(1000 + rng() % 20000, rng());
            break;
        case 1:
            out += Noise(100 + rng() % 5000, rng());
            break;
        default: {
            const std::string pattern = Noise(1 + rng() % 64, rng());
            for (std::size_t n = 500 + rng() % 8000; n > 0; n--)
                out += pattern[n % pattern.size()];
        }
        }
    }
    out.resize(size);
    return out;
}

// --- 7-Zip ---------------------------------------------------------------------------

// Has 7-Zip write `contents` as the PPMd entry `name` of `archive`, with
// the options given. Read from a pipe, the data are compressed with PPMd
// whatever they are, in a model of the size asked for; from a file, 7-Zip
// would store data that does not shrink, and fit the model to the file.
bool SevenZipPpmd(const std::string &archive, const std::string &name, const std::string &contents,
                  const std::vector<std::string> &options) {
    std::vector<std::string> words = {SevenZip(), "a", "-tzip", "-mm=PPMd", "-si" + name};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(archive);
    return RunProgram(std::move(words), contents);
}

// The entry's compressed bytes.
std::string PackedBytes(const std::string &archive, const zz::ZipEntry &entry) {
    const std::optional<std::string> bytes = ReadWholeFile(archive);
    if (!bytes || entry.dataOffset + entry.compressedSize > bytes->size())
        return {};
    return bytes->substr(static_cast<std::size_t>(entry.dataOffset),
                         static_cast<std::size_t>(entry.compressedSize));
}

// What the two bytes before the model's data say.
struct PpmdHeader {
    unsigned order = 0, megabytes = 0, restoration = 0;
};

PpmdHeader ReadHeader(const std::string &stream) {
    if (stream.size() < 2)
        return {};
    const unsigned v = static_cast<unsigned char>(stream[0]) |
                       static_cast<unsigned>(static_cast<unsigned char>(stream[1])) << 8;
    return {(v & 0xF) + 1, ((v >> 4) & 0xFF) + 1, v >> 12};
}

class PpmdTest : public MethodTest {
  protected:
    void SetUp() override {
        MethodTest::SetUp();
        if (SevenZip().empty())
            GTEST_SKIP() << "7zz (7-Zip) is not installed: it writes the PPMd entries "
                            "these tests read";
    }
    // An archive of 7-Zip's, holding `contents` as `name`; its entry's
    // compressed bytes.
    std::string Made(const std::string &name, const std::string &contents,
                     const std::vector<std::string> &options) {
        const std::string made = tmp.path().toStdString() + "/7z.zip";
        QFile::remove(QString::fromStdString(made));
        EXPECT_TRUE(SevenZipPpmd(made, name, contents, options));
        const std::optional<zz::ZipEntry> entry = OnlyEntry(made);
        EXPECT_TRUE(entry);
        if (!entry)
            return {};
        EXPECT_EQ(entry->method, MethodPpmd);
        return PackedBytes(made, *entry);
    }
};

// --- 7-Zip's entries extract byte for byte -------------------------------------------

struct SevenZipCase {
    std::string name;
    std::string (*data)();
    std::vector<std::string> options;
    PpmdHeader header; // what 7-Zip is expected to write
};

void PrintTo(const SevenZipCase &c, std::ostream *os) {
    *os << c.name;
}

class PpmdFromSevenZip : public PpmdTest, public ::testing::WithParamInterface<SevenZipCase> {};

TEST_P(PpmdFromSevenZip, ExtractsByteIdentical) {
    const SevenZipCase &c = GetParam();
    const std::string contents = c.data();
    const std::string stream = Made("data.bin", contents, c.options);
    const PpmdHeader header = ReadHeader(stream);
    EXPECT_EQ(header.order, c.header.order);
    EXPECT_EQ(header.megabytes, c.header.megabytes);
    EXPECT_EQ(header.restoration, c.header.restoration);
    ExpectWritten(ExtractOne(PackedEntry(MethodPpmd, "data.bin", stream, contents)), "data.bin",
                  contents);
}

// -mx=9 makes 7-Zip cut the model down when its memory runs out (restoration
// method 1); below that it restarts the model (0).
INSTANTIATE_TEST_SUITE_P(
    Table, PpmdFromSevenZip,
    ::testing::Values(
        SevenZipCase{"Empty", [] { return std::string(); }, {"-mo=6", "-mmem=1m"}, {6, 1, 0}},
        SevenZipCase{"OneByte", [] { return std::string("A"); }, {"-mo=6", "-mmem=1m"}, {6, 1, 0}},
        SevenZipCase{
            "TextOrder2", [] { return Text(200000, 1); }, {"-mo=2", "-mmem=1m"}, {2, 1, 0}},
        SevenZipCase{
            "TextOrder6", [] { return Text(300000, 2); }, {"-mo=6", "-mmem=8m"}, {6, 8, 0}},
        SevenZipCase{
            "TextOrder16", [] { return Text(300000, 3); }, {"-mo=16", "-mmem=16m"}, {16, 16, 0}},
        SevenZipCase{
            "BinaryOrder8", [] { return Binary(300000, 4); }, {"-mo=8", "-mmem=16m"}, {8, 16, 0}},
        SevenZipCase{"Noise", [] { return Noise(100000, 5); }, {"-mo=4", "-mmem=1m"}, {4, 1, 0}},
        SevenZipCase{"Zeros", [] { return std::string(3u << 20, '\0'); }, {}, {8, 16, 0}},
        SevenZipCase{"Model256MiB",
                     [] { return Text(100000, 6) + Binary(100000, 7); },
                     {"-mo=8", "-mmem=256m"},
                     {8, 256, 0}},
        SevenZipCase{
            "RestartsOrder3", [] { return Varied(1500000, 8); }, {"-mo=3", "-mmem=1m"}, {3, 1, 0}},
        SevenZipCase{"RestartsOrder16",
                     [] { return Varied(1500000, 9); },
                     {"-mo=16", "-mmem=1m"},
                     {16, 1, 0}},
        SevenZipCase{"CutOffOrder4",
                     [] { return Varied(1500000, 10); },
                     {"-mx=9", "-mo=4", "-mmem=1m"},
                     {4, 1, 1}},
        SevenZipCase{"CutOffOrder12",
                     [] { return Varied(2000000, 11); },
                     {"-mx=9", "-mo=12", "-mmem=1m"},
                     {12, 1, 1}},
        SevenZipCase{"CutOffOrder16Text",
                     [] { return Text(1500000, 12); },
                     {"-mx=9", "-mo=16", "-mmem=1m"},
                     {16, 1, 1}},
        SevenZipCase{"CutOffOrder2",
                     [] { return Varied(1000000, 13); },
                     {"-mx=9", "-mo=2", "-mmem=1m"},
                     {2, 1, 1}}),
    [](const auto &row) { return row.param.name; });

// 7-Zip's own archive, made from files: entries it compressed, and one it
// stored for being empty.
TEST_F(PpmdTest, ArchiveFromSevenZipExtracts) {
    const EngineRun run = RunEngine(FixturePath("archives/method-PPMd.zip"), dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("hello.txt"), FixtureHello());
    EXPECT_EQ(Out("data.bin"), FixtureData());
}

// Several PPMd entries in one run share the model's memory: each starts from
// a clean model whatever the one before left in it.
TEST_F(PpmdTest, EntriesOfOneRunDoNotSeeEachOther) {
    ZipBuilder zip;
    const std::vector<std::pair<std::string, std::vector<std::string>>> made = {
        {Varied(600000, 20), {"-mo=16", "-mmem=1m", "-mx=9"}},
        {Text(200000, 21), {"-mo=4", "-mmem=1m"}},
        {Binary(200000, 22), {"-mo=8", "-mmem=2m"}},
        {Text(100000, 23), {"-mo=2", "-mmem=1m"}}};
    for (std::size_t i = 0; i < made.size(); i++)
        zip.Add(PackedEntry(MethodPpmd, "f" + std::to_string(i),
                            Made("f", made[i].first, made[i].second), made[i].first));
    ASSERT_TRUE(zip.Save(archive));
    const EngineRun run = RunEngine(archive, dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    for (std::size_t i = 0; i < made.size(); i++) {
        const std::optional<std::string> got = Out("f" + std::to_string(i));
        ASSERT_TRUE(got);
        EXPECT_TRUE(*got == made[i].first) << i;
    }
}

// A little input decodes to a great deal: the decoder hears a stop while it
// is still giving out what it read, not only when it reads more.
TEST_F(PpmdTest, AStopIsHeardBetweenReads) {
    const std::string zeros(16u << 20, '\0');
    const std::string stream = Made("zeros.bin", zeros, {"-mo=6", "-mmem=1m"});
    ASSERT_LT(stream.size(), std::size_t{64} << 10);
    ZipBuilder zip;
    zip.Add(PackedEntry(MethodPpmd, "zeros.bin", stream, zeros));
    ASSERT_TRUE(zip.Save(archive));
    const StopOutcome stopped = DecodeStoppingAtOnce(archive);
    EXPECT_EQ(stopped.status, zz::DecodeStatus::Stopped);
    EXPECT_LE(stopped.received, 2 * zz::WriteChunk);
}

// --- damaged data ----------------------------------------------------------------------

struct DamageCase {
    std::string name;
    // Changes 7-Zip's stream of the text below.
    std::string (*damage)(std::string stream);
    std::string detail; // in the message after the name
    std::optional<std::uint32_t> declaredSize = std::nullopt;
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.name;
}

std::string WithHeader(std::string stream, unsigned order, unsigned megabytes,
                       unsigned restoration) {
    const unsigned v = (order - 1) | (megabytes - 1) << 4 | restoration << 12;
    stream[0] = static_cast<char>(v & 0xFF);
    stream[1] = static_cast<char>(v >> 8);
    return stream;
}

class PpmdDamage : public PpmdTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PpmdDamage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    const std::string contents = Text(200000, 30);
    const std::string stream = Made("bad.txt", contents, {"-mo=6", "-mmem=4m"});
    ASSERT_GT(stream.size(), 1000u);
    ZipBuilderEntry e = PackedEntry(MethodPpmd, "bad.txt", c.damage(stream), contents);
    e.declaredSize = c.declaredSize;
    ExpectFailedClean(ExtractOne(e), "bad.txt", c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PpmdDamage,
    ::testing::Values(
        DamageCase{"Nothing", [](std::string) { return std::string(); },
                   "compressed data ends early"},
        DamageCase{"HeaderOnly", [](std::string s) { return s.substr(0, 2); },
                   "compressed data ends early"},
        DamageCase{"CutShort", [](std::string s) { return s.substr(0, s.size() / 2); },
                   "compressed data ends early"},
        // (The last byte or two the encoder flushed may not be needed.)
        DamageCase{"TailMissing", [](std::string s) { return s.substr(0, s.size() - 16); },
                   "compressed data ends early"},
        DamageCase{"OrderOne", [](std::string s) { return WithHeader(s, 1, 4, 0); },
                   "invalid PPMd header"},
        DamageCase{"RestorationUnknown", [](std::string s) { return WithHeader(s, 6, 4, 7); },
                   "invalid PPMd header"},
        // The first four bytes of the range coder may not all be 0xFF.
        DamageCase{"CoderCannotStart",
                   [](std::string s) { return s.replace(2, 4, "\xFF\xFF\xFF\xFF"); },
                   "damaged PPMd data"},
        // Another model than the encoder's reads the bytes differently: here
        // it meets an end marker early.
        DamageCase{"OtherOrder", [](std::string s) { return WithHeader(s, 7, 4, 0); },
                   "less data than declared"},
        DamageCase{"BytesFlipped",
                   [](std::string s) {
                       for (std::size_t i = s.size() / 3; i < s.size() / 3 + 16; i++)
                           s[i] = static_cast<char>(~s[i]);
                       return s;
                   },
                   "damaged PPMd data"},
        // The end marker comes before the size the entry declares.
        DamageCase{"DeclaresMore", [](std::string s) { return s; }, "less data than declared",
                   200001},
        // Noise after a good header.
        DamageCase{"Noise", [](std::string s) { return s.substr(0, 2) + Noise(s.size(), 31); },
                   "damaged PPMd data"}),
    [](const auto &row) { return row.param.name; });

// Restoration method 2 ("freeze") is part of PPMd var. I, but no ZIP writer
// uses it, and this engine does not read it.
TEST_F(PpmdTest, FreezeIsRefusedAsUnsupported) {
    const std::string contents = Text(20000, 32);
    const std::string stream =
        WithHeader(Made("frozen.txt", contents, {"-mo=6", "-mmem=4m"}), 6, 4, 2);
    const EngineRun run = ExtractOne(PackedEntry(MethodPpmd, "frozen.txt", stream, contents));
    EXPECT_EQ(run.result, UzUnsupported) << run.printed;
    EXPECT_NE(run.printed.find("frozen.txt: PPMd restoration method 2 (freeze)"), std::string::npos)
        << run.printed;
    EXPECT_EQ(Extracted(), QStringList());
}

} // namespace
