// Zstandard (method 93), decoded by libzstd: entries of sizes on both sides
// of the decoder's 128 KiB output buffer, frames that do and do not record
// their size, many frames and skippable ones, a stop heard inside an entry,
// and damaged data.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/MethodTest.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <zstd.h>

namespace {

constexpr std::uint16_t MethodZstandard = 93;

using ZstdTest = MethodTest;

// How a frame is written.
enum class Framing {
    Whole,    // in one call: the frame records the content size
    Streamed, // in pieces, the size not known: the frame names a window instead
};

struct FreeCCtx {
    void operator()(ZSTD_CCtx *c) const { ZSTD_freeCCtx(c); }
};

// One frame holding `data`, with a checksum.
std::string Frame(const std::string &data, Framing framing = Framing::Whole) {
    const std::unique_ptr<ZSTD_CCtx, FreeCCtx> c(ZSTD_createCCtx());
    ZSTD_CCtx_setParameter(c.get(), ZSTD_c_compressionLevel, 3);
    ZSTD_CCtx_setParameter(c.get(), ZSTD_c_checksumFlag, 1);
    std::string out(ZSTD_compressBound(data.size()) + 64, '\0');
    if (framing == Framing::Whole) {
        const std::size_t n =
            ZSTD_compress2(c.get(), out.data(), out.size(), data.data(), data.size());
        EXPECT_FALSE(ZSTD_isError(n));
        out.resize(ZSTD_isError(n) ? 0 : n);
        return out;
    }
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    constexpr std::size_t Piece = 10000;
    for (std::size_t at = 0;; at += Piece) {
        const bool last = at + Piece >= data.size();
        ZSTD_inBuffer input{data.data() + std::min(at, data.size()),
                            std::min(Piece, data.size() - std::min(at, data.size())), 0};
        std::size_t left = 0;
        do {
            left =
                ZSTD_compressStream2(c.get(), &output, &input, last ? ZSTD_e_end : ZSTD_e_continue);
            EXPECT_FALSE(ZSTD_isError(left));
        } while (!ZSTD_isError(left) && (input.pos < input.size || (last && left != 0)));
        if (last)
            break;
    }
    out.resize(output.pos);
    return out;
}

// A skippable frame: what any reader passes over.
std::string Skippable(const std::string &payload) {
    std::string out("\x50\x2A\x4D\x18", 4);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(payload.size() >> (8 * i));
    return out + payload;
}

// A frame made by hand: no content size, a window of 2^windowLog bytes, and
// `blocks` blocks of 128 KiB, each one byte repeated (zeros).
std::string RepeatedBlocks(unsigned windowLog, std::size_t blocks) {
    std::string out("\x28\xB5\x2F\xFD\x00", 5);
    out += static_cast<char>((windowLog - 10) << 3);
    for (std::size_t i = 0; i < blocks; ++i) {
        const std::uint32_t header =
            (i + 1 == blocks ? 1u : 0u) | 1u << 1 | (std::uint32_t{128} << 10) << 3;
        for (int b = 0; b < 3; ++b)
            out += static_cast<char>(header >> (8 * b));
        out += '\0';
    }
    return out;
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

// Text and noise: some of it compresses, some not.
std::string Contents(std::size_t size, std::uint32_t seed = 1) {
    std::string out;
    while (out.size() < size)
        out += "Zstandard at " + std::to_string(out.size()) + "\n" + Noise(seed++, 300, 0x3F);
    out.resize(size);
    return out;
}

// --- sizes around the buffer ------------------------------------------------------

class ZstdSizes : public ZstdTest,
                  public ::testing::WithParamInterface<std::tuple<std::size_t, Framing>> {};

// libarchive lost the end of entries whose size is a multiple of 128 KiB.
TEST_P(ZstdSizes, ExtractByteIdentical) {
    const auto [size, framing] = GetParam();
    const std::string contents = Contents(size);
    ExpectWritten(
        ExtractOne(PackedEntry(MethodZstandard, "out.bin", Frame(contents, framing), contents)),
        "out.bin", contents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZstdSizes,
    ::testing::Combine(::testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{128} << 10,
                                         std::size_t{256} << 10, 3 * (std::size_t{128} << 10) + 1),
                       ::testing::Values(Framing::Whole, Framing::Streamed)),
    [](const auto &param) {
        return std::string(std::get<1>(param.param) == Framing::Whole ? "Whole" : "Streamed") +
               std::to_string(std::get<0>(param.param));
    });

// --- many frames ----------------------------------------------------------------

struct FramesCase {
    std::string name;
    std::string stream;
    std::string contents;
};

void PrintTo(const FramesCase &c, std::ostream *os) {
    *os << c.name;
}

class ZstdFrames : public ZstdTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ZstdFrames, ExtractAsTheirConcatenation) {
    const FramesCase &c = GetParam();
    ExpectWritten(ExtractOne(PackedEntry(MethodZstandard, "out.bin", c.stream, c.contents)),
                  "out.bin", c.contents);
}

std::vector<FramesCase> FramesCases() {
    const std::string a = Contents(100 << 10, 1), b = Contents(128 << 10, 2), c = Contents(5000, 3);
    return {
        {"ThreeFrames", Frame(a) + Frame(b, Framing::Streamed) + Frame(c), a + b + c},
        {"AnEmptyFrameBetween", Frame(a) + Frame("") + Frame(c), a + c},
        {"SkippableFirstBetweenAndLast",
         Skippable("first") + Frame(a) + Skippable(std::string(70000, 's')) + Frame(b) +
             Skippable(""),
         a + b},
        {"NothingButAnEmptyFrameAndASkippable", Skippable("x") + Frame(""), ""},
        // 128 MiB, the largest window read: refused beyond it (see
        // DecoderMemory in test_engine.cpp).
        {"WindowAtTheLimit", RepeatedBlocks(27, 2), std::string(256 << 10, '\0')},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, ZstdFrames, ::testing::ValuesIn(FramesCases()),
                         [](const auto &param) { return param.param.name; });

// make-fixtures.sh's archive, from the zstd tool: each entry two frames with
// a skippable one between them.
TEST_F(ZstdTest, ArchiveFromTheZstdToolExtracts) {
    const EngineRun run = RunEngine(FixturePath("archives/method-Zstandard.zip"), dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("hello.txt"), FixtureHello());
    EXPECT_EQ(Out("data.bin"), FixtureData());
}

// A little input can decode to a great deal: the decoder hears a stop while
// it is still giving out what it read, not only when it reads more.
TEST_F(ZstdTest, AStopIsHeardBetweenReads) {
    constexpr std::uint32_t size = 1u << 30;
    ZipBuilderEntry e =
        PackedEntry(MethodZstandard, "zeros.bin", RepeatedBlocks(17, size / (128 << 10)), "");
    e.declaredSize = size;
    ZipBuilder zip;
    zip.Add(e);
    ASSERT_TRUE(zip.Save(archive));
    const int fd = ::open(archive.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    zz::ZipDirectory directory;
    const std::optional<std::string> bytes = ReadWholeFile(archive);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(zz::ReadZipDirectory(fd, bytes->size(), directory).ok());
    ASSERT_LT(directory.entries.at(0).compressedSize, std::uint64_t{zz::WriteChunk});

    struct StopAtOnce final : zz::ByteSink {
        std::atomic<bool> stop{false};
        std::uint64_t received = 0;
        bool Write(const unsigned char *, std::size_t length) override {
            received += length;
            stop = true;
            return true;
        }
    } sink;
    zz::PooledBuffers buffers;
    const zz::DecodeResult result =
        zz::DecodeEntry(fd, directory.entries.at(0), "", sink, *buffers, &sink.stop);
    ::close(fd);
    EXPECT_EQ(result.status, zz::DecodeStatus::Stopped);
    // All of the input came in one read; the stop cut the rest short.
    EXPECT_LE(sink.received, 2 * zz::WriteChunk);
}

// --- damaged data ----------------------------------------------------------------

struct DamageCase {
    std::string name;
    std::string stream;
    std::string contents;
    std::optional<std::uint32_t> declaredSize; // a size that lies
    std::string detail;                        // in the message after the name
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.name;
}

class ZstdDamage : public ZstdTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZstdDamage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    ZipBuilderEntry e = PackedEntry(MethodZstandard, "bad.bin", c.stream, c.contents);
    e.declaredSize = c.declaredSize;
    ExpectFailedClean(ExtractOne(e), "bad.bin", c.detail);
}

std::vector<DamageCase> DamageCases() {
    const std::string a = Contents(200 << 10, 4), b = Contents(3000, 5);
    const std::string good = Frame(a);
    std::string flipped = good, badChecksum = good;
    for (std::size_t i = good.size() / 3; i < good.size() / 2; i += 101)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    badChecksum[good.size() - 2] = static_cast<char>(badChecksum[good.size() - 2] ^ 1);
    const std::string endsEarly = "compressed data ends early";
    return {
        {"Empty", "", "x", std::nullopt, endsEarly},
        {"Truncated", good.substr(0, good.size() / 2), a, std::nullopt, endsEarly},
        {"CutInTheChecksum", good.substr(0, good.size() - 2), a, std::nullopt, endsEarly},
        {"StreamedAndTruncated", Frame(a, Framing::Streamed).substr(0, 1000), a, std::nullopt,
         endsEarly},
        {"SecondFrameMissing", good, a + b, std::nullopt, "less data than declared"},
        {"LongerThanDeclared", good, a, 1000, "more data than declared"},
        {"AFrameMoreThanDeclared", good + Frame(b), a + b, static_cast<std::uint32_t>(a.size()),
         "more data than declared"},
        {"TrailingBytes", good + "trailing", a, std::nullopt,
         "invalid compressed data (Unknown frame descriptor)"},
        {"ChecksumMismatch", badChecksum, a, std::nullopt,
         "invalid compressed data (Restored data doesn't match checksum)"},
        {"FlippedBytes", flipped, a, std::nullopt, ""},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, ZstdDamage, ::testing::ValuesIn(DamageCases()),
                         [](const auto &param) { return param.param.name; });

} // namespace
