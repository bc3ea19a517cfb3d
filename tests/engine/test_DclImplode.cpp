// DCL Implode (method 10): an archive from PKZIP, streams from the small
// encoder below (both literal codings, all three windows, with and without
// matches, and what only a hand-made stream says), and damaged data.

#include "engine/EngineHarness.h"
#include "engine/MethodTest.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t MethodDclImploded = 10;

using DclTest = MethodTest;

// zip.js's test archive, made by PKZIP: coded literals, a 1 KiB window.
TEST_F(DclTest, PkzipArchiveExtractsAndTests) {
    const std::string fixture = FixturePath("zipjs/lorem-dcl-implode-a1.zip");
    const EngineRun run = RunEngine(fixture, dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    const std::optional<std::string> text = Out("lorem.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 1162u);
    EXPECT_EQ(text->rfind("Lorem ipsum dolor sit amet", 0), 0u);
    EXPECT_EQ(Sha256(*text), "ce58a77a173174f448453d859ea9ebfed4d0f2ea284ab47f2c839b14f2643dea");

    EngineOptions testOnly;
    testOnly.testOnly = 1;
    const EngineRun tested = RunEngine(fixture, tmp.path().toStdString() + "/unused", testOnly);
    EXPECT_EQ(tested.result, UzOk) << tested.printed;
}

// --- an encoder ------------------------------------------------------------------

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

// The code lengths of the coded literals, listed by length here (the
// decoder lists them by byte): the bytes of each length, 12 for the rest.
std::vector<unsigned> LiteralLengths() {
    std::vector<unsigned> lengths(256, 12);
    auto set = [&](unsigned length, const std::string &bytes) {
        for (const char c : bytes)
            lengths[static_cast<unsigned char>(c)] = length;
    };
    auto range = [](unsigned from, unsigned to) {
        std::string bytes;
        for (unsigned c = from; c <= to; ++c)
            bytes += static_cast<char>(c);
        return bytes;
    };
    set(4, " ");
    set(5, "Eaeilnorstu");
    set(6, "-1ACDILNORSTbcdfghmp");
    set(7, "\n\r(),.0234578=BFMPUkw");
    set(8, "\t\"'*/69:GHW[_vxy");
    set(9, "+>KVXY]");
    set(10, "!$&qz");
    set(11, std::string("\0<?JQZ\\j{|", 10));
    set(13, "\x1A" + range(0x80, 0xAF) +
                "\xE0\xE2\xE3\xE4\xE6\xE7\xE8\xEA\xEB\xEC\xED\xEF\xF0\xF1" + range(0xF5, 0xFF));
    return lengths;
}

// A canonical code: by length, then by symbol, counting up.
struct Code {
    explicit Code(std::vector<unsigned> codeLengths) : lengths(std::move(codeLengths)) {
        codes.resize(lengths.size());
        std::uint32_t next = 0;
        for (unsigned length = 1; length <= 13; ++length, next <<= 1)
            for (std::size_t s = 0; s < lengths.size(); ++s)
                if (lengths[s] == length)
                    codes[s] = next++;
    }
    // The data holds each code inverted.
    void Put(BitWriter &w, unsigned symbol) const {
        w.Code(~codes.at(symbol) & ((1u << lengths[symbol]) - 1), lengths[symbol]);
    }
    std::vector<unsigned> lengths;
    std::vector<std::uint32_t> codes;
};

const Code &Literals() {
    static const Code code(LiteralLengths());
    return code;
}
const Code &Lengths() {
    static const Code code({3, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7});
    return code;
}
const Code &Distances() {
    static const Code code([] {
        std::vector<unsigned> lengths{2, 4, 4};
        lengths.resize(7, 5);
        lengths.resize(22, 6);
        lengths.resize(48, 7);
        lengths.resize(64, 8);
        return lengths;
    }());
    return code;
}

constexpr unsigned LengthBase[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264, 520};
constexpr unsigned LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr unsigned EndOfData = 519;

void PutLength(BitWriter &w, unsigned length) {
    unsigned code = 0;
    while (LengthBase[code + 1] <= length)
        ++code;
    Lengths().Put(w, code);
    w.Bits(length - LengthBase[code], LengthExtra[code]);
}

// Literals, then a match if `length` is not 0.
struct Piece {
    std::string literals;
    unsigned length = 0;
    unsigned distance = 0;
};

struct Stream {
    bool coded = false;  // literals coded, else plain bytes
    unsigned window = 6; // 4, 5 or 6: a window of 1, 2 or 4 KiB
    std::vector<Piece> pieces;
    bool endMark = true;
};

// The bytes for `s`, and what they decode to.
std::pair<std::string, std::string> Encode(const Stream &s) {
    BitWriter w;
    w.Bits(s.coded ? 1 : 0, 8);
    w.Bits(s.window, 8);
    std::string out;
    for (const Piece &p : s.pieces) {
        for (const char c : p.literals) {
            w.Bits(0, 1);
            if (s.coded)
                Literals().Put(w, static_cast<unsigned char>(c));
            else
                w.Bits(static_cast<unsigned char>(c), 8);
        }
        out += p.literals;
        if (p.length == 0)
            continue;
        w.Bits(1, 1);
        PutLength(w, p.length);
        const unsigned low = p.length == 2 ? 2 : s.window;
        const unsigned d = p.distance - 1;
        Distances().Put(w, d >> low);
        w.Bits(d & ((1u << low) - 1), low);
        for (unsigned i = 0; i < p.length; ++i) // the reference: one byte at a time
            out += p.distance <= out.size() ? out[out.size() - p.distance] : '?';
    }
    if (s.endMark) {
        w.Bits(1, 1);
        PutLength(w, EndOfData);
    }
    return {w.bytes, out};
}

// Pieces for `data`: the longest match at each place, as far back as the
// window reaches (a match of 2 reaches back 256 bytes at most).
std::vector<Piece> Greedy(const std::string &data, unsigned window) {
    std::vector<Piece> pieces{{}};
    const std::size_t reach = std::size_t{64} << window;
    for (std::size_t at = 0; at < data.size();) {
        unsigned best = 0, bestDistance = 0;
        const std::size_t most = std::min<std::size_t>(518, data.size() - at);
        for (std::size_t d = 1; d <= std::min(at, reach) && best < most; ++d) {
            unsigned n = 0;
            while (n < most && data[at + n] == data[at + n - d])
                ++n;
            if (n > best && (n > 2 || d <= 256)) {
                best = n;
                bestDistance = static_cast<unsigned>(d);
            }
        }
        if (best < 2) {
            pieces.back().literals += data[at++];
            continue;
        }
        pieces.back().length = best;
        pieces.back().distance = bestDistance;
        pieces.push_back({});
        at += best;
    }
    return pieces;
}

// The bytes make-fixtures.sh generates for Deflate64, an LCG's top bytes.
std::string Noise(std::uint32_t seed, std::size_t size, unsigned mask = 0xFF) {
    std::string out(size, '\0');
    for (char &c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>((seed >> 24) & mask);
    }
    return out;
}

// Text, every byte value, noise, and the text again about 3 KiB later: only
// the largest window reaches back that far.
std::string Mixed() {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "Line " + std::to_string(i * 37) +
                ": The quick brown fox jumps over (the) lazy "
                "dog; \"DCL\" said PKWARE's {implode}!\r\n";
    std::string bytes;
    for (unsigned c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return text + bytes + Noise(7, 2000) + text + FixtureData();
}

struct StreamCase {
    std::string name;
    Stream stream;
};

void PrintTo(const StreamCase &c, std::ostream *os) {
    *os << c.name;
}

class DclStreams : public DclTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(DclStreams, DecodeToTheReference) {
    const auto [stream, contents] = Encode(GetParam().stream);
    ExpectWritten(ExtractOne(PackedEntry(MethodDclImploded, "out.bin", stream, contents)),
                  "out.bin", contents);
}

// Both literal codings and every window, with literals only and with the
// longest matches found.
std::vector<StreamCase> EncodedCases() {
    const std::string data = Mixed();
    std::vector<StreamCase> cases;
    for (const bool coded : {false, true})
        for (const unsigned window : {4u, 5u, 6u})
            for (const bool matches : {false, true}) {
                Stream s{coded, window, {{data}}};
                if (matches)
                    s.pieces = Greedy(data, window);
                cases.push_back({std::string(coded ? "Coded" : "Plain") + "Literals" +
                                     std::to_string(1u << (window - 4)) + "KiB" +
                                     (matches ? "WithMatches" : "Only"),
                                 s});
            }
    return cases;
}

// What the encoder does not find by itself.
std::vector<StreamCase> WrittenCases() {
    // Every length code, at both ends of its range.
    std::vector<Piece> lengths{{"ab"}};
    for (std::size_t code = 0; code < 16; ++code)
        for (const unsigned length :
             {LengthBase[code], std::min(LengthBase[code + 1] - 1, EndOfData - 1)})
            lengths.push_back({"c", length, 2});
    // A window of noise, then matches that reach back as far as each window
    // allows, and the two-byte ones as far as they can.
    auto farthest = [](unsigned window) {
        const unsigned reach = 64u << window;
        return Stream{window == 5,
                      window,
                      {{Noise(window, reach)},
                       {"", 3, reach},
                       {"", 518, reach},
                       {"", 2, 256},
                       {"x", 2, 1},
                       {"", 10, reach - 1}}};
    };
    // Longer than the decoder's buffer, with matches across each point where
    // it hands bytes on.
    std::string periodic;
    for (int i = 0; i < 40; ++i)
        periodic += Noise(9, 3000);
    return {
        {"EveryLength", Stream{false, 6, lengths}},
        {"FarthestIn1KiB", farthest(4)},
        {"FarthestIn2KiB", farthest(5)},
        {"FarthestIn4KiB", farthest(6)},
        {"BackToTheFirstByte", Stream{true, 4, {{"abc", 3, 3}, {"d", 7, 7}}}},
        {"Empty", Stream{false, 6, {}}},
        {"LongerThanTheBuffer", Stream{true, 6, Greedy(periodic, 6)}},
    };
}

INSTANTIATE_TEST_SUITE_P(Encoded, DclStreams, ::testing::ValuesIn(EncodedCases()),
                         [](const auto &param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Written, DclStreams, ::testing::ValuesIn(WrittenCases()),
                         [](const auto &param) { return param.param.name; });

// The encoder's own check: its greedy pieces spell the data out again.
TEST(DclEncoder, GreedyPiecesDecodeToTheirData) {
    const std::string data = Mixed();
    for (const unsigned window : {4u, 5u, 6u})
        EXPECT_TRUE(Encode(Stream{true, window, Greedy(data, window)}).second == data) << window;
}

// --- damaged data ----------------------------------------------------------------

struct DamageCase {
    std::string name;
    std::string stream;
    std::string contents;
    std::string detail; // in the message after the name; "" when not certain
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.name;
}

class DclDamage : public DclTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DclDamage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    ExpectFailedClean(ExtractOne(PackedEntry(MethodDclImploded, "bad.bin", c.stream, c.contents)),
                      "bad.bin", c.detail);
}

std::vector<DamageCase> DamageCases() {
    const std::string corrupt = "corrupt DCL imploded data";
    const std::string data = Mixed();
    const std::string good = Encode(Stream{true, 6, Greedy(data, 6)}).first;
    Stream unended{false, 5, {{"no end"}}};
    unended.endMark = false;
    std::string flipped = good;
    for (std::size_t i = good.size() / 3; i < good.size(); i += 5)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);

    std::vector<DamageCase> cases{
        {"Truncated", good.substr(0, good.size() / 2), data, corrupt},
        {"CutInTheEndMark", good.substr(0, good.size() - 1), data, corrupt},
        {"WithoutEndMark", Encode(unended).first, "no end", corrupt},
        {"Empty", "", "x", corrupt},
        {"HeaderOnly", std::string("\x00\x06", 2), "x", corrupt},
        {"LiteralCodingTwo", std::string("\x02\x06\x00\x00", 4), "x", corrupt},
        {"WindowOf512Bytes", std::string("\x00\x03\x00\x00", 4), "x", corrupt},
        {"WindowOf8KiB", std::string("\x01\x07\x00\x00", 4), "x", corrupt},
        {"DistanceBeforeTheStart", Encode(Stream{true, 4, {{"ab", 3, 3}}}).first, "ab???", corrupt},
        {"FlippedBytes", flipped, data, ""},
        {"LongerThanDeclared", good, data.substr(0, 1000), "more data than declared"},
        {"LiteralPastTheDeclaredSize", Encode(Stream{false, 6, {{"abcdef"}}}).first, "abc",
         "more data than declared"},
        {"ShorterThanDeclared", good, data + "more", "less data than declared"},
    };
    // PKZIP's entry, harmed.
    const std::optional<std::string> fixture =
        ReadWholeFile(FixturePath("zipjs/lorem-dcl-implode-a1.zip"));
    if (fixture) {
        const std::string lorem = FirstEntryPacked(*fixture).bytes;
        cases.push_back(
            {"PkzipTruncated", lorem.substr(0, lorem.size() / 2), std::string(1162, 'x'), corrupt});
        cases.push_back({"PkzipWithItsLastByteGone", lorem.substr(0, lorem.size() - 1),
                         std::string(1162, 'x'), corrupt});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Streams, DclDamage, ::testing::ValuesIn(DamageCases()),
                         [](const auto &param) { return param.param.name; });

} // namespace
