#include "core/EngineBinding.h"
#include "core/ExtractionJob.h"
#include "core/RunContext.h"
#include "core/RuntimeError.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

// An engine that records what it was given and says a scripted text.
struct Recorded {
    int calls = 0;
    std::array<std::int32_t, 15> fields{};
    std::string zip, dir;
    std::string toSay;
    std::int32_t result = 0;
};
Recorded recorded;

zz::ArchiveReport FakeEngine(const UzOptions &options, zz::ExtractObserver &observer) {
    ++recorded.calls;
    for (int i = 0; i < 15; ++i)
        recorded.fields[static_cast<std::size_t>(i)] = options.*UzOptionFields[i];
    recorded.zip = options.ZipFileName;
    recorded.dir = options.ExtractDir;
    if (!recorded.toSay.empty())
        observer.Said(zz::Verbosity::Always, recorded.toSay);
    zz::ArchiveReport report;
    report.status = static_cast<zz::ArchiveStatus>(recorded.result);
    return report;
}

// Nobody to ask: these tests raise no question.
class NoDialogs final : public UserDialogs {
  public:
    MsgAnswer ShowMessage(const MessageRequest &) override { return MsgAnswer::Unavailable; }
    PasswordReply AskPassword(const PasswordRequest &) override { return {}; }
    std::optional<QString> PickFolder(const QString &, bool *) override { return std::nullopt; }
    IntegrationReply AskIntegration() override { return {}; }
};

// A run's context, and its binding.
struct TestRun {
    AppSettings settings;
    RunState state;
    NoDialogs dialogs;
    RunContext context{settings, state, dialogs, nullptr, {}};
    EngineBinding binding{context};
};

class BindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recorded = Recorded();
        binding.SetEngineEntry(&FakeEngine);
    }
    TestRun run;
    EngineBinding &binding = run.binding;
};

TEST_F(BindingTest, NewJobSendsTheDefaults) {
    ExtractionJob job(binding);
    job.Options().zipFileName = QStringLiteral("/in/a.zip");
    job.Options().extractDir = QStringLiteral("/out/Ünï");
    EXPECT_EQ(job.UnZip(QString(), QString()), 0);
    // Fields 1..15: MessageLevel (4) is 2; HonorDirectories, OverWriteFiles
    // and CaseSensitive (10, 11, 14) are 1; every other field is 0.
    EXPECT_EQ(recorded.fields,
              (std::array<std::int32_t, 15>{0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(recorded.zip, "/in/a.zip");
    EXPECT_EQ(recorded.dir, "/out/\xC3\x9Cn\xC3\xAF");
}

TEST_F(BindingTest, EachPropertyFillsItsField) {
    struct Case {
        void (*set)(ExtractionJob &);
        int field; // 1-based
        std::int32_t value;
    };
    const Case cases[] = {
        {[](ExtractionJob &j) { j.Options().extractOnlyNewer = true; }, 1, 1},
        {[](ExtractionJob &j) { j.Options().spaceToUnderscore = true; }, 2, 1},
        {[](ExtractionJob &j) { j.Options().promptOverwrite = true; }, 3, 1},
        {[](ExtractionJob &j) { j.Options().messageLevel = -1; }, 4, -1},
        {[](ExtractionJob &j) { j.Options().writeToStdOut = true; }, 5, 1},
        {[](ExtractionJob &j) { j.Options().testZip = true; }, 6, 1},
        {[](ExtractionJob &j) { j.Options().extractList = 1; }, 7, 1},
        {[](ExtractionJob &j) { j.Options().extractNewer = true; }, 8, 1},
        {[](ExtractionJob &j) { j.Options().displayComment = true; }, 9, 1},
        {[](ExtractionJob &j) { j.Options().honorDirectories = false; }, 10, 0},
        {[](ExtractionJob &j) { j.Options().overwriteFiles = false; }, 11, 0},
        {[](ExtractionJob &j) { j.Options().convertCrToCrLf = true; }, 12, 1},
        {[](ExtractionJob &j) { j.Options().verbose = true; }, 13, 1},
        {[](ExtractionJob &j) { j.Options().caseSensitive = false; }, 14, 0},
        {[](ExtractionJob &j) { j.Options().privilege = -32768; }, 15, -32768},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ExtractionJob job(binding);
        c.set(job);
        job.UnZip(QStringLiteral("a.zip"), QStringLiteral("out"));
        EXPECT_EQ(recorded.fields[static_cast<std::size_t>(c.field - 1)], c.value);
    }
}

TEST_F(BindingTest, FlagsReadBackAndArgumentsReplaceOnlyWhenGiven) {
    ExtractionJob job(binding);
    job.Options().promptOverwrite = true;
    EXPECT_TRUE(job.Options().promptOverwrite);
    job.Options().promptOverwrite = false;
    EXPECT_FALSE(job.Options().promptOverwrite);

    job.Options().zipFileName = QStringLiteral("set.zip");
    job.Options().extractDir = QStringLiteral("set-dir");
    job.UnZip(QString(), QStringLiteral("given-dir"));
    EXPECT_EQ(recorded.zip, "set.zip");
    EXPECT_EQ(recorded.dir, "given-dir");
    EXPECT_EQ(job.Options().extractDir, QStringLiteral("given-dir"));
}

TEST_F(BindingTest, ResultAndPrintedTextComeBack) {
    recorded.toSay = "error: something";
    recorded.result = 81;
    ExtractionJob job(binding);
    EXPECT_EQ(job.UnZip(QStringLiteral("a.zip"), QStringLiteral("out")), 81);
    EXPECT_EQ(job.GetLastMessage(), QStringLiteral("error: something\n"));

    // A call that prints nothing leaves nothing of the earlier text.
    recorded.toSay.clear();
    recorded.result = 0;
    ExtractionJob second(binding);
    EXPECT_EQ(second.UnZip(QStringLiteral("b.zip"), QStringLiteral("out")), 0);
    EXPECT_EQ(second.GetLastMessage(), QString());
}

TEST_F(BindingTest, OutOfRangeNumbersOverflowBeforeTheEngineIsCalled) {
    recorded.toSay = "kept";
    ExtractionJob first(binding);
    first.UnZip(QStringLiteral("a.zip"), QStringLiteral("out"));
    ASSERT_EQ(recorded.calls, 1);

    for (auto set : {+[](ExtractionJob &j) { j.Options().messageLevel = 32768; },
                     +[](ExtractionJob &j) { j.Options().extractList = -32769; },
                     +[](ExtractionJob &j) { j.Options().privilege = INT_MAX; }}) {
        ExtractionJob job(binding);
        set(job);
        try {
            job.UnZip(QStringLiteral("a.zip"), QStringLiteral("out"));
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.number(), ErrorNumbers::Overflow);
            EXPECT_EQ(error.source(), QStringLiteral("CGUnZipFiles::Unzip"));
        }
    }
    EXPECT_EQ(recorded.calls, 1);
    EXPECT_EQ(ExtractionJob(binding).GetLastMessage(), QStringLiteral("kept\n"));
}

TEST_F(BindingTest, EngineFailuresAreRaisedAgainWithTheirSource) {
    binding.SetEngineEntry([](const UzOptions &, zz::ExtractObserver &) -> zz::ArchiveReport {
        throw RuntimeError(ErrorNumbers::EngineUnavailable, QStringLiteral("File not found"));
    });
    try {
        binding.Call(QStringLiteral("a.zip"), QStringLiteral("out"),
                     {0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0});
        ADD_FAILURE() << "nothing raised";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.source(), QStringLiteral("CodeModule::VBUnzip"));
        EXPECT_EQ(error.number(), ErrorNumbers::EngineUnavailable);
    }
    try {
        ExtractionJob(binding).UnZip(QStringLiteral("a.zip"), QStringLiteral("out"));
        ADD_FAILURE() << "nothing raised";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.source(), QStringLiteral("CGUnZipFiles::Unzip"));
        EXPECT_EQ(error.description(), QStringLiteral("File not found"));
    }
}

TEST(PrintCallback, CollectsPiecesWithItsRules) {
    TestRun run;
    EngineBinding &binding = run.binding;
    struct Case {
        std::string bytes;
        std::uint32_t length;
        const char *adds;
    };
    const Case cases[] = {
        {"plain", 5, "plain"},
        {"\n", 1, "\r\n"},                   // a lone line feed
        {"\nmore text", 10, "\r\n"},         // the whole piece becomes CR LF
        {std::string("\0x", 2), 2, ""},      // first byte zero
        {"ignored", 0, ""},                  // length 0
        {"cut here", 3, "cut"},              // never past the length
        {std::string("ab\0cd", 5), 5, "ab"}, // up to the first zero
    };
    QString expected;
    for (const Case &c : cases) {
        EXPECT_EQ(binding.Print(c.bytes.data(), c.length), 0);
        expected += QString::fromUtf8(c.adds);
        EXPECT_EQ(binding.PrintedText(), expected) << c.bytes;
        EXPECT_EQ(binding.LastMessage(), binding.PrintedText());
    }

    binding.StartCall(QString(), QString(), {});
    const std::string huge(40000, 'h');
    binding.Print(huge.data(), static_cast<std::uint32_t>(huge.size()));
    EXPECT_EQ(binding.PrintedText().size(), 32801);
}

TEST(BindingWithEngine, ExtractsAnArchiveThroughTheJob) {
    TestRun run;
    EngineBinding &binding = run.binding;
    QTemporaryDir out;
    ExtractionJob job(binding);
    job.Options().zipFileName = QString::fromStdString(FixturePath("archives/method-LZMA.zip"));
    job.Options().extractDir = out.path() + QStringLiteral("/dest");
    EXPECT_EQ(job.UnZip(QString(), QString()), 0) << job.GetLastMessage().toStdString();
    EXPECT_EQ(ReadWholeFile(out.path().toStdString() + "/dest/hello.txt"), FixtureHello());
    EXPECT_TRUE(job.GetLastMessage().contains(QStringLiteral("inflating: hello.txt")));

    job.Options().zipFileName = out.path() + QStringLiteral("/missing.zip");
    EXPECT_EQ(job.UnZip(QString(), QString()), 9);
    EXPECT_TRUE(job.GetLastMessage().contains(QStringLiteral("cannot find or open")));
    EXPECT_FALSE(job.GetLastMessage().contains(QStringLiteral("inflating")));
}

} // namespace
