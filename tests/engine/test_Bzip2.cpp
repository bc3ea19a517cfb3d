// bzip2 (method 12) through libbz2: streams made here by libbz2, one or
// several in a row, and damaged ones.

#include "engine/EngineHarness.h"
#include "engine/MethodTest.h"
#include "support/ZipBuilder.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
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

// Text that compresses, with some variety: `n` bytes.
std::string Contents(std::size_t n, unsigned seed) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; out.size() < n; ++i)
        out += "line " + std::to_string(i * seed % 9973) + " of the contents\n";
    out.resize(n);
    return out;
}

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

} // namespace
