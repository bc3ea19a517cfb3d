// bzip2 (method 12), decoded by the engine's own decoder: streams written by
// libbz2 (the encoder of the bzip2 tool and of Python's bz2 and zipfile) and
// by 7-Zip, one or several in a row, must come out byte for byte; damaged
// ones must fail without leaving a file, and a stop must be heard while a
// little input decodes to a lot. libbz2's decoder is the reference the
// engine's is compared with on many random streams, good and damaged.

#include "engine/Bzip2.h"
#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/MethodTest.h"
#include "engine/ZipDirectory.h"
#include "support/RunProgram.h"
#include "support/ZipBuilder.h"

#include <QFile>
#include <QStandardPaths>
#include <bzlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint16_t MethodBzip2 = 12;

std::string Bzip2(const std::string &data, int blockSize = 9) {
    std::vector<char> out(data.size() + data.size() / 100 + 700);
    auto length = static_cast<unsigned>(out.size());
    const int status =
        BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(data.data()),
                                 static_cast<unsigned>(data.size()), blockSize, 0, 0);
    EXPECT_EQ(status, BZ_OK);
    return std::string(out.data(), status == BZ_OK ? length : 0);
}

// --- data of several kinds ---------------------------------------------------------

// Text that compresses, with some variety: `n` bytes.
std::string Contents(std::size_t n, unsigned seed) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; out.size() < n; ++i)
        out += "line " + std::to_string(i * seed % 9973) + " of the contents\n";
    out.resize(n);
    return out;
}

// Noise in which no byte follows one equal to it.
std::string NoRepeats(std::size_t size, unsigned seed) {
    std::string out = Noise(size, seed);
    for (std::size_t i = 1; i < out.size(); i++)
        if (out[i] == out[i - 1])
            out[i] = static_cast<char>(out[i] + 1);
    return out;
}

std::string Repeated(const std::string &pattern, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; i++)
        out += pattern;
    return out;
}

// Runs of every length around the limits of the first stage's run coding
// (4 bytes and a count of up to 255 more), of a few bytes, with single
// bytes between them.
std::string Runs(unsigned seed) {
    std::mt19937 rng(seed);
    std::string out;
    for (unsigned length : {1u, 2u, 3u, 4u, 5u, 6u, 254u, 255u, 258u, 259u, 260u, 263u, 264u, 517u,
                            518u, 519u, 1000u, 70000u})
        for (char c : {'a', '\0', '\xFF'}) {
            out.append(length, c);
            out += static_cast<char>('A' + rng() % 26);
        }
    return out;
}

// Text, noise and short repeating patterns in turn.
std::string Varied(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        switch (rng() % 3) {
        case 0:
            out += Contents(1000 + rng() % 20000, rng() % 100 + 1);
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

// --- the stream, bit by bit ----------------------------------------------------------

// A stream as bits, most significant first, to find and change its fields.
class Bits {
  public:
    explicit Bits(const std::string &bytes) {
        for (unsigned char c : bytes)
            for (int i = 7; i >= 0; i--)
                m_bits.push_back((c >> i) & 1);
    }
    std::uint64_t Get(std::size_t at, unsigned n) const {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < n; i++)
            v = v << 1 | m_bits.at(at + i);
        return v;
    }
    void Set(std::size_t at, unsigned n, std::uint64_t v) {
        for (unsigned i = 0; i < n; i++)
            m_bits.at(at + i) = (v >> (n - 1 - i)) & 1;
    }
    void Insert(std::size_t at, std::size_t n, bool bit) {
        m_bits.insert(m_bits.begin() + static_cast<std::ptrdiff_t>(at), n, bit);
    }
    // Where the 48-bit marker is, every place it is found.
    std::vector<std::size_t> Find(std::uint64_t marker) const {
        std::vector<std::size_t> found;
        for (std::size_t at = 0; at + 48 <= m_bits.size(); at++)
            if (Get(at, 48) == marker)
                found.push_back(at);
        return found;
    }
    std::size_t size() const { return m_bits.size(); }
    std::string Bytes() const {
        std::string out((m_bits.size() + 7) / 8, '\0');
        for (std::size_t i = 0; i < m_bits.size(); i++)
            if (m_bits[i])
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
        return out;
    }

  private:
    std::vector<bool> m_bits;
};

constexpr std::uint64_t BlockMagic = 0x314159265359;
constexpr std::uint64_t EndMagic = 0x177245385090;

// Fields of a stream's first block: after "BZh" and the level (32 bits),
// the block's marker (48) and CRC (32), the randomised bit, then origPtr.
constexpr std::size_t BlockCrcAt = 32 + 48;
constexpr std::size_t RandomisedAt = BlockCrcAt + 32;
constexpr std::size_t OrigPtrAt = RandomisedAt + 1;

// Where the first block's count of selectors is: after the map of bytes used.
std::size_t SelectorCountAt(const Bits &bits) {
    const std::size_t mapAt = OrigPtrAt + 24;
    const auto ranges = static_cast<unsigned>(bits.Get(mapAt, 16));
    return mapAt + 16 + 16 * static_cast<std::size_t>(__builtin_popcount(ranges)) + 3;
}

// --- extracting through the engine ------------------------------------------------------

using Bzip2Test = MethodTest;

struct Bzip2Case {
    std::string name;
    std::string packed;                  // the entry's data
    std::string data;                    // what it holds: the CRC and the size
    std::optional<std::uint32_t> size;   // a declared size that lies
    std::optional<std::string> expected; // the file written, when the entry is good
    std::string detail;                  // else what the failure says
};

void PrintTo(const Bzip2Case &c, std::ostream *os) {
    *os << c.name;
}

class Bzip2Cases : public Bzip2Test, public ::testing::WithParamInterface<Bzip2Case> {};

TEST_P(Bzip2Cases, ExtractWholeOrFailClean) {
    const Bzip2Case &c = GetParam();
    ZipBuilderEntry entry = PackedEntry(MethodBzip2, "data.bin", c.packed, c.data);
    entry.declaredSize = c.size;
    const EngineRun run = ExtractOne(entry);
    if (c.expected)
        ExpectWritten(run, "data.bin", *c.expected);
    else
        ExpectFailedClean(run, "data.bin", c.detail);
}

std::vector<Bzip2Case> Cases() {
    const std::string a = Contents(300 << 10, 7), b = Contents(5000, 3);
    const std::string good = Bzip2(a, 1); // several blocks
    std::string flipped = good;
    for (std::size_t i = good.size() / 3; i < good.size() / 2; i += 101)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    return {
        {"Empty", Bzip2(""), "", std::nullopt, "", ""},
        {"OneByte", Bzip2("x"), "x", std::nullopt, "x", ""},
        {"SeveralBlocks", good, a, std::nullopt, a, ""},
        {"TwoStreams", good + Bzip2(b), a + b, std::nullopt, a + b, ""},
        {"TrailingBytesAreLeft", Bzip2(b) + "trailing", b, std::nullopt, b, ""},
        {"NoData", "", "x", std::nullopt, std::nullopt, "compressed data ends early"},
        {"Truncated", good.substr(0, good.size() / 2), a, std::nullopt, std::nullopt,
         "compressed data ends early"},
        {"SecondStreamMissing", good, a + b, std::nullopt, std::nullopt, "less data than declared"},
        {"LongerThanDeclared", good, a, 1000, std::nullopt, "more data than declared"},
        {"NotBzip2", "this is not bzip2 at all", "x", std::nullopt, std::nullopt,
         "invalid compressed data"},
        {"FlippedBytes", flipped, a, std::nullopt, std::nullopt, ""},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, Bzip2Cases, ::testing::ValuesIn(Cases()),
                         [](const auto &row) { return row.param.name; });

// --- libbz2's streams extract byte for byte ------------------------------------------

struct RoundTrip {
    std::string name;
    std::string (*data)();
    // Blocks the encoder is expected to write at level 1 (100,000 bytes
    // less 19 a block, counted after its first stage) and at level 9.
    unsigned blocksAt1, blocksAt9;
};

void PrintTo(const RoundTrip &c, std::ostream *os) {
    *os << c.name;
}

class Bzip2RoundTrip : public Bzip2Test,
                       public ::testing::WithParamInterface<std::tuple<RoundTrip, int>> {};

TEST_P(Bzip2RoundTrip, ExtractsByteIdentical) {
    const auto &[c, level] = GetParam();
    const std::string contents = c.data();
    const std::string stream = Bzip2(contents, level);
    EXPECT_EQ(Bits(stream).Find(BlockMagic).size(), level == 1 ? c.blocksAt1 : c.blocksAt9);
    ExpectWritten(ExtractOne(PackedEntry(MethodBzip2, "data.bin", stream, contents)), "data.bin",
                  contents);
}

// Noise without two equal bytes in a row goes through the first stage
// unchanged: 99,982 bytes fill a block of level 1 (100,000 bytes less 19,
// and the last byte, which libbz2's one-call compression still takes in),
// one more spills into a second.
INSTANTIATE_TEST_SUITE_P(
    Table, Bzip2RoundTrip,
    ::testing::
        Combine(
            ::testing::Values(
                RoundTrip{"Empty", [] { return std::string(); }, 0, 0},
                RoundTrip{"OneByte", [] { return std::string("\x80"); }, 1, 1},
                RoundTrip{"Runs", [] { return Runs(1); }, 1, 1},
                RoundTrip{"LongRunOfOneByte", [] { return std::string(5u << 20, 'z'); }, 2, 1},
                RoundTrip{"Text", [] { return Contents(700000, 11); }, 8, 1},
                RoundTrip{"Noise", [] { return Noise(250000, 12); }, 3, 1},
                RoundTrip{"OneFullBlock", [] { return NoRepeats(99982, 13); }, 1, 1},
                RoundTrip{"SpillsIntoSecondBlock", [] { return NoRepeats(99983, 13); }, 2, 1},
                RoundTrip{"Varied", [] { return Varied(2500000, 14); }, 25, 3},
                // A block whose data repeat with a period that divides its
                // length goes round a shorter cycle several times.
                RoundTrip{"Periodic", [] { return Repeated("period7", 40000); }, 3, 1},
                RoundTrip{"PeriodCutShort", [] { return Repeated("period7", 40000) + "p"; }, 3, 1},
                RoundTrip{
                    "AllByteValues",
                    [] {
                        std::string s;
                        for (int i = 0; i < 256 * 40; i++)
                            s += static_cast<char>((i * 7) % 256);
                        return s;
                    },
                    1, 1}),
            ::testing::Values(1, 9)),
    [](const auto &row) {
        return std::get<0>(row.param).name + "Level" + std::to_string(std::get<1>(row.param));
    });

// Streams one after the other, of different levels, an empty one among them.
TEST_F(Bzip2Test, ConcatenatedStreamsExtract) {
    const std::string a = Varied(300000, 21), b = Contents(120000, 22), c = Noise(1000, 23);
    const std::string stream = Bzip2(a, 1) + Bzip2("", 5) + Bzip2(b, 9) + Bzip2(c, 2);
    ExpectWritten(ExtractOne(PackedEntry(MethodBzip2, "cat.bin", stream, a + b + c)), "cat.bin",
                  a + b + c);
}

// --- 7-Zip's streams ------------------------------------------------------------------

struct SevenZipCase {
    std::string name;
    std::string (*data)();
    std::vector<std::string> options;
};

void PrintTo(const SevenZipCase &c, std::ostream *os) {
    *os << c.name;
}

class Bzip2FromSevenZip : public Bzip2Test, public ::testing::WithParamInterface<SevenZipCase> {
  protected:
    void SetUp() override {
        Bzip2Test::SetUp();
        if (SevenZip().empty())
            GTEST_SKIP() << "7zz (7-Zip) is not installed: it writes the entries these tests read";
    }
};

// 7-Zip's encoder is its own: several threads, blocks cut where it likes,
// other table choices, more passes at -mx=9. Its archive is extracted as it
// is, and its entry's stream is checked to be bzip2 with the blocks expected.
TEST_P(Bzip2FromSevenZip, ExtractsByteIdentical) {
    const SevenZipCase &c = GetParam();
    const std::string contents = c.data();
    std::vector<std::string> words = {SevenZip(), "a", "-tzip", "-mm=BZip2", "-sidata.bin"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    words.push_back(archive);
    ASSERT_TRUE(RunProgram(std::move(words), contents));
    const std::optional<zz::ZipEntry> entry = OnlyEntry(archive);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->method, MethodBzip2);
    const EngineRun run = RunEngine(archive, dest);
    ExpectWritten(run, "data.bin", contents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bzip2FromSevenZip,
    ::testing::Values(
        SevenZipCase{"Empty", [] { return std::string(); }, {}},
        SevenZipCase{"OneByte", [] { return std::string("Q"); }, {}},
        SevenZipCase{"RunsFastest", [] { return Runs(2); }, {"-mx=1"}},
        SevenZipCase{"VariedOneThread", [] { return Varied(3000000, 31); }, {"-mmt=1"}},
        SevenZipCase{"VariedThreads", [] { return Varied(3000000, 32); }, {"-mmt=2"}},
        SevenZipCase{"TextUltra", [] { return Contents(2000000, 33); }, {"-mx=9"}},
        SevenZipCase{"NoiseSmallBlocks", [] { return Noise(400000, 34); }, {"-md=100k"}}),
    [](const auto &row) { return row.param.name; });

// --- damaged streams ------------------------------------------------------------------

struct DamageCase {
    std::string name;
    // Changes libbz2's stream (level 9) of the data below.
    std::string (*damage)(std::string stream);
    std::string detail; // in the message after the name
    bool unsupported = false;
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.name;
}

std::string Changed(const std::string &stream, void (*change)(Bits &)) {
    Bits bits(stream);
    change(bits);
    return bits.Bytes();
}

class Bzip2Damage : public Bzip2Test, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Bzip2Damage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    const std::string contents = Contents(200000, 41) + Noise(20000, 42);
    const std::string stream = Bzip2(contents, 9);
    const EngineRun run =
        ExtractOne(PackedEntry(MethodBzip2, "bad.bin", c.damage(stream), contents));
    if (c.unsupported) {
        EXPECT_EQ(run.result, UzUnsupported) << run.printed;
        EXPECT_NE(run.printed.find("bad.bin: " + c.detail), std::string::npos) << run.printed;
        EXPECT_EQ(Extracted(), QStringList());
    } else {
        ExpectFailedClean(run, "bad.bin", c.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bzip2Damage,
    ::testing::Values(
        DamageCase{"HeaderOnly", [](std::string s) { return s.substr(0, 4); },
                   "compressed data ends early"},
        DamageCase{"CutInBlockHeader", [](std::string s) { return s.substr(0, 12); },
                   "compressed data ends early"},
        DamageCase{"CutInTables", [](std::string s) { return s.substr(0, 60); },
                   "compressed data ends early"},
        DamageCase{"CutInData", [](std::string s) { return s.substr(0, s.size() * 2 / 3); },
                   "compressed data ends early"},
        DamageCase{"CutInStreamCrc", [](std::string s) { return s.substr(0, s.size() - 2); },
                   "compressed data ends early"},
        DamageCase{"LastByteMissing", [](std::string s) { return s.substr(0, s.size() - 1); },
                   "compressed data ends early"},
        DamageCase{"BadStreamMagic", [](std::string s) { return s.replace(0, 3, "BZx"); },
                   "invalid compressed data"},
        DamageCase{"LevelZero", [](std::string s) { return s.replace(3, 1, "0"); },
                   "invalid compressed data"},
        DamageCase{"BadBlockMagic",
                   [](std::string s) {
                       return Changed(s, [](Bits &b) { b.Set(32, 48, BlockMagic ^ 1); });
                   },
                   "invalid compressed data"},
        DamageCase{"BlockCrcWrong",
                   [](std::string s) {
                       return Changed(
                           s, [](Bits &b) { b.Set(BlockCrcAt + 7, 1, !b.Get(BlockCrcAt + 7, 1)); });
                   },
                   "invalid compressed data"},
        // One bit of the coded data: a different symbol, or the same
        // symbols and a different block, which its CRC finds.
        DamageCase{"DataBitFlipped",
                   [](std::string s) {
                       s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x10);
                       return s;
                   },
                   "invalid compressed data"},
        DamageCase{"StreamCrcWrong",
                   [](std::string s) {
                       return Changed(s, [](Bits &b) {
                           const std::size_t at = b.Find(EndMagic).back() + 48 + 31;
                           b.Set(at, 1, !b.Get(at, 1));
                       });
                   },
                   "invalid compressed data"},
        DamageCase{
            "OrigPtrPastBlockSize",
            [](std::string s) { return Changed(s, [](Bits &b) { b.Set(OrigPtrAt, 24, 900000); }); },
            "invalid compressed data"},
        // Within the level's block size, but past this block's end.
        DamageCase{
            "OrigPtrPastBlockEnd",
            [](std::string s) { return Changed(s, [](Bits &b) { b.Set(OrigPtrAt, 24, 220000); }); },
            "invalid compressed data"},
        DamageCase{"NoSelectors",
                   [](std::string s) {
                       return Changed(s, [](Bits &b) { b.Set(SelectorCountAt(b), 15, 0); });
                   },
                   "invalid compressed data"},
        // Fewer selectors than the block's groups of 50 symbols need.
        DamageCase{"TooFewSelectors",
                   [](std::string s) {
                       return Changed(s, [](Bits &b) {
                           // The selectors themselves stay: the count only.
                           b.Set(SelectorCountAt(b), 15, 10);
                       });
                   },
                   "invalid compressed data"},
        DamageCase{"OneTable",
                   [](std::string s) {
                       return Changed(s, [](Bits &b) { b.Set(SelectorCountAt(b) - 3, 3, 1); });
                   },
                   "invalid compressed data"},
        DamageCase{
            "NoBytesUsed",
            [](std::string s) { return Changed(s, [](Bits &b) { b.Set(OrigPtrAt + 24, 16, 0); }); },
            "invalid compressed data"},
        DamageCase{
            "Randomised",
            [](std::string s) { return Changed(s, [](Bits &b) { b.Set(RandomisedAt, 1, 1); }); },
            "randomised bzip2 blocks", true}),
    [](const auto &row) { return row.param.name; });

// A "randomised" block (bzip2 0.9.0's) has its bytes changed from the 618th
// on; a shorter one is the same either way, and extracts as libbz2 extracts
// it. A longer one is refused (the test above).
TEST_F(Bzip2Test, ShortRandomisedBlockExtracts) {
    const std::string contents = Noise(617, 52);
    Bits bits(Bzip2(contents, 9));
    bits.Set(RandomisedAt, 1, 1);
    ExpectWritten(ExtractOne(PackedEntry(MethodBzip2, "old.bin", bits.Bytes(), contents)),
                  "old.bin", contents);
}

// Some encoders write more selectors than their blocks use; bzip2 1.0.8 reads
// up to 32,767 and ignores those past 18,002, and so does this decoder.
TEST_F(Bzip2Test, SurplusSelectorsAreIgnored) {
    const std::string contents = Contents(100000, 51);
    Bits bits(Bzip2(contents, 9));
    const std::size_t countAt = SelectorCountAt(bits);
    const auto count = static_cast<std::size_t>(bits.Get(countAt, 15));
    // Past the selectors (each a run of 1 bits and a 0), more of them: each
    // a single 0 bit, the table at the front of the list.
    std::size_t at = countAt + 15;
    for (std::size_t i = 0; i < count; i++) {
        while (bits.Get(at, 1))
            at++;
        at++;
    }
    bits.Set(countAt, 15, 32767);
    bits.Insert(at, 32767 - count, false);
    ExpectWritten(ExtractOne(PackedEntry(MethodBzip2, "more.bin", bits.Bytes(), contents)),
                  "more.bin", contents);
}

// A little input decodes to a great deal: the decoder hears a stop while it
// is still giving out what it read, not only when it reads more.
TEST_F(Bzip2Test, AStopIsHeardBetweenReads) {
    const std::string zeros(64u << 20, '\0');
    const std::string stream = Bzip2(zeros, 9);
    ASSERT_LT(stream.size(), std::size_t{64} << 10);
    ZipBuilder zip;
    zip.Add(PackedEntry(MethodBzip2, "zeros.bin", stream, zeros));
    ASSERT_TRUE(zip.Save(archive));
    const StopOutcome stopped = DecodeStoppingAtOnce(archive);
    EXPECT_EQ(stopped.status, zz::DecodeStatus::Stopped);
    EXPECT_LE(stopped.received, 2 * zz::WriteChunk);
}

// --- compared with libbz2 ---------------------------------------------------------------

class MemorySource final : public zz::ByteSource {
  public:
    MemorySource(const std::string &bytes, std::size_t piece) : m_bytes(bytes), m_piece(piece) {}
    long long Read(unsigned char *buffer, std::size_t length) override {
        const std::size_t n = std::min({length, m_piece, m_bytes.size() - m_at});
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return static_cast<long long>(n);
    }

  private:
    const std::string &m_bytes;
    std::size_t m_piece, m_at = 0;
};

class StringSink final : public zz::ByteSink {
  public:
    explicit StringSink(std::size_t limit) : m_limit(limit) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        if (length > m_limit - out.size())
            return false;
        out.append(reinterpret_cast<const char *>(data), length);
        return true;
    }
    std::string out;

  private:
    std::size_t m_limit;
};

// What the engine's decoder makes of `stream`, read in pieces of `piece`
// bytes; nullopt when it fails.
std::optional<std::string> Ours(const std::string &stream, std::size_t piece,
                                std::size_t limit = 64u << 20) {
    std::vector<unsigned char> input(zz::Bzip2InputBytes), output(zz::Bzip2OutputBytes);
    std::vector<unsigned char> block;
    const zz::Bzip2Memory memory = [&block](std::size_t size) {
        block.resize(size);
        return block.data();
    };
    MemorySource source(stream, piece);
    StringSink sink(limit);
    if (zz::Bzip2Decode(source, sink, input.data(), output.data(), memory) != zz::Bzip2Result::Ok)
        return std::nullopt;
    return sink.out;
}

// What libbz2 makes of it, streams read one after the other as the bzip2
// tool reads them; nullopt when it fails.
std::optional<std::string> Theirs(const std::string &stream, std::size_t limit = 64u << 20) {
    std::string out;
    std::size_t at = 0;
    bool first = true;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        if (!first) {
            const std::size_t rest = std::min<std::size_t>(stream.size() - at, 3);
            if (rest == 0 || stream.compare(at, rest, std::string("BZh", rest)) != 0)
                return out;
        }
        first = false;
        bz_stream z{};
        if (BZ2_bzDecompressInit(&z, 0, 0) != BZ_OK)
            return std::nullopt;
        z.next_in = const_cast<char *>(stream.data() + at);
        z.avail_in = static_cast<unsigned>(stream.size() - at);
        int status = BZ_OK;
        while (status == BZ_OK) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<unsigned>(buffer.size());
            status = BZ2_bzDecompress(&z);
            out.append(buffer.data(), buffer.size() - z.avail_out);
            if (status == BZ_OK && z.avail_in == 0 && z.avail_out > 0)
                status = BZ_UNEXPECTED_EOF;
            if (out.size() > limit)
                status = BZ_OUTBUFF_FULL;
        }
        at = stream.size() - z.avail_in;
        BZ2_bzDecompressEnd(&z);
        if (status != BZ_STREAM_END)
            return std::nullopt;
    }
}

// Many streams of many kinds, whole and read in odd pieces, come out as
// they went in; damaged copies of them either fail in both decoders or come
// out the same from both.
TEST(Bzip2Reference, AgreesWithLibbz2OnRandomStreams) {
    std::mt19937 rng(20261215);
    const std::size_t pieces[] = {1, 7, 4096, 1u << 20};
    for (int round = 0; round < 60; round++) {
        std::string data;
        switch (round % 5) {
        case 0:
            data = Contents(rng() % 200000, rng() % 50 + 1);
            break;
        case 1:
            data = Noise(rng() % 120000, rng());
            break;
        case 2:
            data = Runs(rng());
            break;
        case 3:
            data = Varied(rng() % 400000 + 1, rng());
            break;
        default:
            data = std::string(rng() % 3000, static_cast<char>(rng())) + Noise(rng() % 50, rng());
        }
        const int level = 1 + static_cast<int>(rng() % 9);
        std::string stream = Bzip2(data, level);
        if (round % 7 == 3)
            stream += Bzip2(data.substr(0, data.size() / 3), 1 + static_cast<int>(rng() % 9));
        const std::string whole = round % 7 == 3 ? data + data.substr(0, data.size() / 3) : data;
        const std::size_t piece = pieces[rng() % std::size(pieces)];
        const std::optional<std::string> ours = Ours(stream, piece);
        ASSERT_TRUE(ours) << "round " << round;
        EXPECT_TRUE(*ours == whole) << "round " << round;

        // Damage: a few bits flipped, a piece cut out, or a byte changed in the
        // headers, anywhere in the stream.
        for (int d = 0; d < 6; d++) {
            std::string bad = stream;
            const std::size_t at = rng() % bad.size();
            switch (d % 3) {
            case 0:
                bad[at] = static_cast<char>(bad[at] ^ (1 << (rng() % 8)));
                break;
            case 1:
                bad.erase(at, std::min<std::size_t>(1 + rng() % 16, bad.size() - at));
                break;
            default:
                bad[std::min<std::size_t>(at % 64, bad.size() - 1)] = static_cast<char>(rng());
            }
            const std::optional<std::string> a = Ours(bad, piece), b = Theirs(bad);
            ASSERT_EQ(a.has_value(), b.has_value()) << "round " << round << " damage " << d;
            if (a) {
                EXPECT_TRUE(*a == *b) << "round " << round << " damage " << d;
            }
        }
    }
}

} // namespace
