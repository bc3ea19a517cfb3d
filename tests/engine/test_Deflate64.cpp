// Deflate64 (method 9): archives from 7-Zip and from elsewhere, streams
// written here that use what only Deflate64 can say, and damaged data.

#include "engine/EngineHarness.h"
#include "engine/MethodTest.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint16_t MethodDeflate64 = 9;

using Deflate64Test = MethodTest;

// The bytes make-fixtures.sh generates, an LCG's top bytes.
std::string Noise(std::uint32_t seed, std::size_t size, unsigned mask = 0xFF) {
    std::string out(size, '\0');
    for (char &c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>((seed >> 24) & mask);
    }
    return out;
}

// The contents of deflate64-7z.zip, as make-fixtures.sh writes them.
std::vector<std::pair<std::string, std::string>> Deflate64Contents() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "Deflate64 by 7-Zip\n";
    const std::string block = Noise(1, 40 << 10, 0x0F);
    return {{"run.bin", std::string(200 << 10, 'z')},
            {"repeat.bin", block + block + block},
            {"mixed.bin", text + Noise(2, 16 << 10) + text}};
}

TEST_F(Deflate64Test, ArchivesFrom7ZipExtractByteIdentical) {
    const EngineRun run = RunEngine(FixturePath("archives/deflate64-7z.zip"), dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    for (const auto &[name, contents] : Deflate64Contents())
        EXPECT_EQ(Out(name), contents) << name;

    const EngineRun small =
        RunEngine(FixturePath("archives/method-Deflate64.zip"), dest + "/small");
    EXPECT_EQ(small.result, UzOk) << small.printed;
    EXPECT_EQ(Out("small/hello.txt"), FixtureHello());
    EXPECT_EQ(Out("small/data.bin"), FixtureData());
}

// zip-rs's test archive: a 2.6 MB video in 234 dynamic blocks, beside stored
// entries. Too large to keep with the fixtures; its CRCs in the central
// directory were checked against 7-Zip's extraction.
TEST_F(Deflate64Test, PublicArchiveExtractsByteIdentical) {
    const std::string path = "/work/shared/testdata/zip-rs/deflate64.zip";
    if (!QFileInfo::exists(QString::fromStdString(path)))
        GTEST_SKIP() << path << " is not here";
    const EngineRun run = RunEngine(path, dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    struct Expected {
        const char *name;
        std::size_t size;
        std::uint32_t crc;
    };
    for (const Expected &e :
         {Expected{"binary.wmv", 2703788, 0x2c1e17a6}, Expected{"first.txt", 34, 0xe4b73979},
          Expected{"notempty/second.txt", 34, 0xd1d2844e}, Expected{"empty.file", 0, 0}}) {
        const std::optional<std::string> bytes = Out(e.name);
        ASSERT_TRUE(bytes) << e.name;
        EXPECT_EQ(bytes->size(), e.size) << e.name;
        EXPECT_EQ(Crc32(*bytes), e.crc) << e.name;
    }
    EXPECT_EQ(Out("first.txt"), "The answer is blowin' in the wind.");
}

// --- streams written here -------------------------------------------------------

// Literals, then a match if `length` is not 0. `longCode` sends the length
// with code 285 (base 3, 16 extra bits) even where a shorter code would do.
struct Piece {
    std::string literals;
    unsigned length = 0;
    unsigned distance = 0;
    bool longCode = false;
};

struct Block {
    bool stored = false; // else fixed Huffman codes
    std::vector<Piece> pieces;
};

class BitWriter {
  public:
    void Bits(std::uint32_t value, unsigned count) { // first bit lowest
        for (unsigned i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, unsigned length) { // first bit highest
        for (unsigned i = length; i-- > 0;)
            Bit((code >> i) & 1);
    }
    void AlignToByte() {
        while (m_used != 0)
            Bit(0);
    }
    std::string bytes;

  private:
    void Bit(unsigned bit) {
        if (m_used == 0)
            bytes += '\0';
        bytes.back() = static_cast<char>(bytes.back() | (bit << m_used));
        m_used = (m_used + 1) % 8;
    }
    unsigned m_used = 0;
};

void FixedLitlen(BitWriter &w, unsigned symbol) {
    if (symbol < 144)
        w.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.Code(symbol - 256, 7);
    else
        w.Code(0xC0 + symbol - 280, 8);
}

void Length(BitWriter &w, unsigned length, bool longCode) {
    static constexpr unsigned base[] = {3,  4,  5,  6,   7,   8,   9,   10, 11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43, 51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227};
    static constexpr unsigned extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                         2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    if (longCode || length > 258) {
        FixedLitlen(w, 285);
        w.Bits(length - 3, 16);
        return;
    }
    unsigned code = 27;
    while (base[code] > length)
        --code;
    FixedLitlen(w, 257 + code);
    w.Bits(length - base[code], extra[code]);
}

void Distance(BitWriter &w, unsigned distance) {
    unsigned code = 31, base = 0, extra = 0;
    for (;; --code) {
        extra = code < 4 ? 0 : code / 2 - 1;
        base = 1;
        for (unsigned c = 0; c < code; ++c)
            base += 1u << (c < 4 ? 0 : c / 2 - 1);
        if (base <= distance)
            break;
    }
    w.Code(code, 5);
    w.Bits(distance - base, extra);
}

// The stream for `blocks`, and what it decodes to.
std::pair<std::string, std::string> Encode(const std::vector<Block> &blocks) {
    BitWriter w;
    std::string out;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block &block = blocks[b];
        w.Bits(b + 1 == blocks.size(), 1);
        if (block.stored) {
            const std::string &bytes = block.pieces.at(0).literals;
            w.Bits(0, 2);
            w.AlignToByte();
            w.Bits(static_cast<std::uint32_t>(bytes.size()), 16);
            w.Bits(static_cast<std::uint32_t>(~bytes.size() & 0xFFFF), 16);
            w.bytes += bytes;
            out += bytes;
            continue;
        }
        w.Bits(1, 2);
        for (const Piece &p : block.pieces) {
            for (const char c : p.literals)
                FixedLitlen(w, static_cast<unsigned char>(c));
            out += p.literals;
            if (p.length == 0)
                continue;
            Length(w, p.length, p.longCode);
            Distance(w, p.distance);
            for (unsigned i = 0; i < p.length; ++i) // the reference: one byte at a time
                out += p.distance <= out.size() ? out[out.size() - p.distance] : '?';
        }
        FixedLitlen(w, 256);
    }
    return {w.bytes, out};
}

struct StreamCase {
    const char *name;
    std::vector<Block> blocks;
};

void PrintTo(const StreamCase &c, std::ostream *os) {
    *os << c.name;
}

class Deflate64Streams : public Deflate64Test, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(Deflate64Streams, DecodeToTheReference) {
    const auto [stream, contents] = Encode(GetParam().blocks);
    ExpectWritten(ExtractOne(PackedEntry(MethodDeflate64, "out.bin", stream, contents)), "out.bin",
                  contents);
}

std::vector<Piece> ShortPeriods() {
    std::vector<Piece> pieces{{"0123456789abcdefghij", 0, 0}};
    for (unsigned d = 1; d <= 20; ++d)
        pieces.push_back({std::string(1, static_cast<char>('A' + d)), 3 + d * 7, d});
    return pieces;
}

INSTANTIATE_TEST_SUITE_P(Written, Deflate64Streams,
                         ::testing::Values(
                             // 65538 is the longest match; several in a row cross the points
                             // where the output is handed on and the window slides.
                             StreamCase{"LongestMatches",
                                        {{false,
                                          {{"a", 65538, 1},
                                           {"", 65538, 1},
                                           {"bc", 259, 2},
                                           {"", 10, 3, true},
                                           {"", 300000 % 65536, 1}}},
                                         {false, {{"", 65538, 65536}}}}},
                             // Distance codes 30 and 31, at both ends of their ranges, after
                             // stored blocks that fill the window.
                             StreamCase{"FarDistances",
                                        {{true, {{Noise(3, 40000)}}},
                                         {true, {{Noise(4, 30000)}}},
                                         {false,
                                          {{"", 300, 65536},
                                           {"", 1000, 49153},
                                           {"x", 258, 32769},
                                           {"", 5, 49152},
                                           {"", 3, 40000},
                                           {"", 65538, 65536}}},
                                         {true, {{""}}},
                                         {true, {{Noise(5, 65535)}}},
                                         {false, {{"tail", 40, 65536}}}}},
                             // Every short period, which are copied differently.
                             StreamCase{"ShortPeriods", {{false, ShortPeriods()}}}),
                         [](const auto &param) { return std::string(param.param.name); });

// --- damaged data --------------------------------------------------------------

struct DamageCase {
    const char *name;
    std::string stream;
    std::string contents;
    const char *detail;
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.name;
}

class Deflate64Damage : public Deflate64Test, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Deflate64Damage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    ExpectFailedClean(ExtractOne(PackedEntry(MethodDeflate64, "bad.bin", c.stream, c.contents)),
                      "bad.bin", c.detail);
}

std::vector<DamageCase> DamageCases() {
    const auto [good, contents] =
        Encode({{true, {{Noise(6, 20000)}}}, {false, {{"abc", 60000, 3}, {"", 40000, 20003}}}});
    std::string flipped = good;
    for (std::size_t i = 20010; i < 20014; ++i) // in the fixed block's codes
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    std::string badStoredLength = good;
    badStoredLength[3] = static_cast<char>(badStoredLength[3] ^ 1);
    const std::string tooFarBack = Encode({{false, {{"abc", 10, 4}}}}).first;
    return {
        DamageCase{"Truncated", good.substr(0, good.size() - 3), contents,
                   "less data than declared"},
        DamageCase{"CutInTheStoredBlock", good.substr(0, 9000), contents,
                   "less data than declared"},
        DamageCase{"Empty", "", "x", "less data than declared"},
        DamageCase{"FlippedBytes", flipped, contents, ""},
        DamageCase{"StoredLengthWithoutItsComplement", badStoredLength, contents,
                   "damaged Deflate64 data"},
        DamageCase{"ReservedBlockType", std::string(1, '\x07'), "x", "damaged Deflate64 data"},
        DamageCase{"DistanceBeforeTheStart", tooFarBack, "abcabcabcabcd", "damaged Deflate64 data"},
        DamageCase{"LongerThanDeclared", good, contents.substr(0, 1000), "more data than declared"},
        DamageCase{"ShorterThanDeclared", good, contents + "more", "less data than declared"},
    };
}

INSTANTIATE_TEST_SUITE_P(Streams, Deflate64Damage, ::testing::ValuesIn(DamageCases()),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
