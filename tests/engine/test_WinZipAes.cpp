// WinZip AES: entries of every key strength and of many sizes, around the
// cipher's 16-byte blocks and the key stream made many blocks at a time, come
// out byte for byte, with the password asked once for the whole archive.

#include "engine/EngineHarness.h"
#include "engine/MethodTest.h"
#include "engine/WinZipAes.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Text(std::size_t size) {
    std::string out;
    while (out.size() < size)
        out += "the quick brown zorpler zips over the lazy archive " + std::to_string(out.size()) +
               "\n";
    out.resize(size);
    return out;
}

// Around one block, one batch of key stream (64 blocks) and the limit
// above which Deflate is streamed.
const std::size_t Sizes[] = {0, 1, 15, 16, 17, 1023, 1024, 1025, 3 * 1024 + 5, 70001, 600000};

struct AesCase {
    const char *name;
    const char *strength; // 7-Zip's -mem value
    const char *method;   // 7-Zip's -mm value
};

void PrintTo(const AesCase &c, std::ostream *os) {
    *os << c.name;
}

class WinZipAesEntries : public MethodTest, public ::testing::WithParamInterface<AesCase> {};

TEST_P(WinZipAesEntries, ExtractByteIdenticalWithOnePassword) {
    const std::string sevenZip = SevenZip();
    if (sevenZip.empty())
        GTEST_SKIP() << "7zz (7-Zip) is not installed: it writes the AES entries these tests read";
    const AesCase &c = GetParam();
    const std::string source = tmp.path().toStdString() + "/src";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source)));
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t size : Sizes) {
        files.emplace_back("noise" + std::to_string(size),
                           Noise(size, static_cast<unsigned>(size)));
        files.emplace_back("text" + std::to_string(size), Text(size));
    }
    std::vector<std::string> words = {sevenZip,
                                      "a",
                                      "-tzip",
                                      "-pSecret",
                                      std::string("-mem=") + c.strength,
                                      std::string("-mm=") + c.method,
                                      archive};
    for (const auto &[name, contents] : files) {
        ASSERT_TRUE(WriteWholeFile(source + "/" + name, contents));
        words.push_back(source + "/" + name);
    }
    ASSERT_TRUE(RunProgram(words));

    EngineScript script;
    script.passwords = {std::string("Secret")};
    const EngineRun run = RunEngine(archive, dest, {}, script);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(run.passwordQuestions.size(), 1u);
    for (const auto &[name, contents] : files) {
        const std::optional<std::string> got = Out(name);
        ASSERT_TRUE(got) << name;
        EXPECT_TRUE(*got == contents) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(, WinZipAesEntries,
                         ::testing::Values(AesCase{"Aes128Stored", "AES128", "Copy"},
                                           AesCase{"Aes192Deflate", "AES192", "Deflate"},
                                           AesCase{"Aes256Stored", "AES256", "Copy"},
                                           AesCase{"Aes256Deflate", "AES256", "Deflate"}),
                         [](const auto &param) { return std::string(param.param.name); });

// Decrypting in pieces of any size gives what decrypting at once gives: the
// key stream carries on across calls and across its batches.
TEST(WinZipAesStream, PiecesOfAnySizeMatchOneCall) {
    zz::WinZipAesKeys keys;
    keys.strength = zz::AesExtra::Strength256;
    for (std::size_t i = 0; i < sizeof keys.bytes; ++i)
        keys.bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    const unsigned char *verifier = keys.bytes + 2 * zz::WinZipAesKeys::KeyLength(keys.strength);
    const std::string data = Noise(5000, 1);

    zz::WinZipAes whole;
    ASSERT_TRUE(whole.Init(keys, verifier));
    std::string once = data;
    whole.Decrypt(reinterpret_cast<unsigned char *>(once.data()), once.size());
    EXPECT_NE(once, data);

    for (const std::size_t step : {1u, 3u, 16u, 17u, 1023u, 1024u, 1500u}) {
        zz::WinZipAes pieces;
        ASSERT_TRUE(pieces.Init(keys, verifier));
        std::string out = data;
        for (std::size_t at = 0; at < out.size(); at += step)
            pieces.Decrypt(reinterpret_cast<unsigned char *>(out.data()) + at,
                           std::min(step, out.size() - at));
        EXPECT_EQ(out, once) << "pieces of " << step;
    }
}

} // namespace
