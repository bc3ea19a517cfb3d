#include "core/Startup.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, IsMajorDotMinor) {
    EXPECT_EQ(Startup::VersionText(), QStringLiteral("3.0"));
}

struct PromptCase {
    const char *storedVersion;
    bool registered;
    bool dontBother;
    bool expected;
};

void PrintTo(const PromptCase &c, std::ostream *os) {
    *os << "version '" << c.storedVersion << "' registered " << c.registered << " dontBother "
        << c.dontBother;
}

class IntegrationPromptDecision : public ::testing::TestWithParam<PromptCase> {};

TEST_P(IntegrationPromptDecision, FollowsVersionAndAnswers) {
    const PromptCase &c = GetParam();
    AppSettings settings;
    settings.Version = QString::fromUtf8(c.storedVersion);
    settings.Registered = c.registered;
    settings.DontBother = c.dontBother;
    EXPECT_EQ(Startup::NeedsIntegrationPrompt(settings, QStringLiteral("3.0")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegrationPromptDecision,
    ::testing::Values(PromptCase{"", false, false, true},    // first start
                      PromptCase{"", false, true, true},     // no version recorded yet
                      PromptCase{"2.1", true, false, true},  // new version, integrated
                      PromptCase{"2.1", false, true, true},  // new version, told not to ask
                      PromptCase{"3.0", true, false, false}, // integrated
                      PromptCase{"3.0", false, true, false}, // told not to ask
                      PromptCase{"3.0", true, true, false},
                      PromptCase{"3.0", false, false, true},   // never answered
                      PromptCase{"3.00", true, false, true})); // exact comparison

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("My Archives/sub")));
        root = dir.path();
    }
    QString Source(const QStringList &args) {
        return Startup::SourceFolderFromArguments(args, root);
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(CommandLine, EmptyGivesNoSource) {
    EXPECT_EQ(Source({}), QString());
}

TEST_F(CommandLine, QuotesAreRemovedOnlyWhenTheyEncloseTheArgument) {
    const QString folder = root + QStringLiteral("/My Archives");
    EXPECT_EQ(Source({QLatin1Char('"') + folder + QLatin1Char('"')}), folder);
    // Unquoted, as a shell hands it over: no character is lost.
    EXPECT_EQ(Source({folder}), folder);
}

TEST_F(CommandLine, PiecesOfAnUnquotedPathAreJoined) {
    EXPECT_EQ(Source({root + QStringLiteral("/My"), QStringLiteral("Archives")}),
              root + QStringLiteral("/My Archives"));
}

TEST_F(CommandLine, RelativePathBecomesAbsolute) {
    EXPECT_EQ(Source({QStringLiteral("My Archives/sub")}),
              root + QStringLiteral("/My Archives/sub"));
    EXPECT_EQ(Source({QStringLiteral("./My Archives/../My Archives")}),
              root + QStringLiteral("/My Archives"));
}

TEST_F(CommandLine, OneCharacterArgumentsAreHandled) {
    EXPECT_EQ(Source({QStringLiteral("\"")}), QString());
    EXPECT_EQ(Source({QStringLiteral("x")}), root + QStringLiteral("/x"));
    EXPECT_EQ(Source({QStringLiteral("\"\"")}), QString());
}

} // namespace
