// Shrink, Reduce and Implode: archives from PKZIP itself (zip-rs's test
// data), archives from our own encoders (fixtures/legacy-encoders.py) for
// the variants PKZIP's do not show, and damaged data.

#include "engine/EngineHarness.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

class LegacyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dest = tmp.path().toStdString() + "/out";
    }
    std::optional<std::string> Out(const std::string &relative) const {
        return ReadWholeFile(dest + "/" + relative);
    }

    QTemporaryDir tmp;
    std::string dest;
};

// The same 1092 bytes, compressed by PKZIP with each method.
TEST_F(LegacyTest, PkzipArchivesExtract) {
    struct Case {
        const char *fixture;
        const char *name;
    };
    std::optional<std::string> first;
    int run = 0;
    for (const Case &c : {Case{"zip-rs/legacy_shrink.zip", "FIRST.TXT"},
                          Case{"zip-rs/legacy_reduce.zip", "first.txt"},
                          Case{"zip-rs/legacy_implode.zip", "first.txt"}}) {
        SCOPED_TRACE(c.fixture);
        const std::string out = dest + std::to_string(++run);
        const EngineRun result = RunEngine(FixturePath(c.fixture), out);
        EXPECT_EQ(result.result, UzOk) << result.printed;
        const std::optional<std::string> text = ReadWholeFile(out + "/" + c.name);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), 1092u);
        EXPECT_EQ(text->rfind("The play of Hamlet is above all others", 0), 0u);
        if (!first)
            first = text;
        EXPECT_EQ(text, first);
    }
}

class LegacyFixtures : public LegacyTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(LegacyFixtures, ExtractByteIdentical) {
    const EngineRun run = RunEngine(FixturePath(GetParam()), dest);
    EXPECT_EQ(run.result, UzOk) << run.printed;
    EXPECT_EQ(Out("hello.txt"), FixtureHello());
    EXPECT_EQ(Out("data.bin"), FixtureData());
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, LegacyFixtures,
    ::testing::Values("archives/legacy-shrink.zip", "archives/legacy-shrink-clears.zip",
                      "archives/legacy-reduce-1.zip", "archives/legacy-reduce-2.zip",
                      "archives/legacy-reduce-3.zip", "archives/legacy-reduce-4.zip",
                      "archives/legacy-implode-4k-2.zip", "archives/legacy-implode-4k-3.zip",
                      "archives/legacy-implode-8k-2.zip", "archives/legacy-implode-8k-3.zip"));

struct DamageCase {
    const char *label;
    const char *fixture;                     // hello.txt's data from here...
    std::function<void(std::string &)> harm; // ...harmed so
    const char *detail;                      // in the message, when it is certain
};

void PrintTo(const DamageCase &c, std::ostream *os) {
    *os << c.label;
}

class LegacyDamage : public LegacyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LegacyDamage, FailsAndLeavesNoFile) {
    const DamageCase &c = GetParam();
    const std::optional<std::string> archive = ReadWholeFile(FixturePath(c.fixture));
    ASSERT_TRUE(archive);
    ZipBuilderEntry entry;
    entry.name = "hello.txt";
    entry.data = FixtureHello();
    entry.packed = FirstEntryPacked(*archive);
    c.harm(entry.packed->bytes);
    ZipBuilder zip;
    zip.Add(entry);
    const std::string path = tmp.path().toStdString() + "/damaged.zip";
    ASSERT_TRUE(zip.Save(path));
    const EngineRun run = RunEngine(path, dest);
    EXPECT_EQ(run.result, UzError) << run.printed;
    EXPECT_NE(run.printed.find(c.detail), std::string::npos) << run.printed;
    EXPECT_FALSE(Out("hello.txt"));
}

auto Truncate = [](std::string &bytes) { bytes.resize(bytes.size() / 2); };
auto Scramble = [](std::string &bytes) {
    for (std::size_t i = bytes.size() / 3; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
};
auto Replace(std::string with) {
    return [with](std::string &bytes) { bytes = with; };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyDamage,
    ::testing::Values(
        DamageCase{"ShrinkTruncated", "archives/legacy-shrink-clears.zip", Truncate,
                   "damaged Shrink data"},
        DamageCase{"ReduceTruncated", "archives/legacy-reduce-2.zip", Truncate,
                   "damaged Reduce data"},
        DamageCase{"ImplodeTruncated", "archives/legacy-implode-8k-3.zip", Truncate,
                   "damaged Implode data"},
        DamageCase{"ShrinkScrambled", "archives/legacy-shrink.zip", Scramble, "hello.txt"},
        DamageCase{"ReduceScrambled", "archives/legacy-reduce-4.zip", Scramble, "hello.txt"},
        DamageCase{"ImplodeScrambled", "archives/legacy-implode-4k-2.zip", Scramble, "hello.txt"},
        // 9-bit codes: 256 then 3, a command that does not exist.
        DamageCase{"ShrinkUnknownCommand", "archives/legacy-shrink.zip",
                   Replace(std::string("\x00\x07\x00\x00", 4)), "damaged Shrink data"},
        // A first code that names no string yet (300).
        DamageCase{"ShrinkUndefinedCode", "archives/legacy-shrink.zip",
                   Replace(std::string("\x2C\x01\x00\x00", 4)), "damaged Shrink data"},
        // A follower set of 63 bytes, where 32 is the most.
        DamageCase{"ReduceFollowerSetTooLarge", "archives/legacy-reduce-1.zip",
                   Replace(std::string(64, '\xFF')), "damaged Reduce data"},
        // A length tree of 16 codes instead of 64.
        DamageCase{"ImplodeTreeTooSmall", "archives/legacy-implode-4k-2.zip",
                   Replace(std::string("\x00\xF5", 2) + std::string(64, '\0')),
                   "damaged Implode data"},
        // Two codes of one bit beside 62 longer ones: more codes than
        // the bits allow for.
        DamageCase{"ImplodeTreeOversubscribed", "archives/legacy-implode-4k-2.zip",
                   Replace(std::string("\x04\x10\xFF\xFF\xFF\xDF", 6) + std::string(64, '\0')),
                   "damaged Implode data"}),
    [](const ::testing::TestParamInfo<DamageCase> &c) { return c.param.label; });

} // namespace
