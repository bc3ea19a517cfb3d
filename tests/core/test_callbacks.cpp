#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "core/ExtractionJob.h"
#include "core/RunContext.h"
#include "core/RunState.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/ZipBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CallbackTest : public ::testing::Test {
  protected:
    void SetUp() override { StartCall(); }
    // What every engine call does first.
    void StartCall() { binding.StartCall(QStringLiteral("/some/where/secret.zip"), QString(), {}); }
    PasswordReply Reply(PasswordReply::Closed closed, const QString &text = QString(),
                        bool mask = false) {
        PasswordReply r;
        r.closedBy = closed;
        r.text = text;
        r.mask = mask;
        return r;
    }
    AppSettings settings;
    RunState state;
    ScriptedDialogs dialogs;
    RunContext context{settings, state, dialogs, nullptr, {}};
    EngineBinding binding{context};
};

struct ReplaceCase {
    MsgAnswer answer;
    std::int32_t result;
};

TEST_F(CallbackTest, ReplaceAsksAndMapsTheAnswer) {
    for (const ReplaceCase c :
         {ReplaceCase{MsgAnswer::Yes, 102}, ReplaceCase{MsgAnswer::No, 100},
          ReplaceCase{MsgAnswer::Cancel, 104}, ReplaceCase{MsgAnswer::Unavailable, 100}}) {
        dialogs.messageAnswers = {c.answer};
        EXPECT_EQ(binding.Replace("dir/file.txt"), c.result);
    }
    const MessageRequest &asked = dialogs.messages.back();
    EXPECT_EQ(asked.text, "Overwrite dir/file.txt?");
    EXPECT_EQ(asked.title, "Zip Zorpler - File Already Exists!");
    EXPECT_EQ(asked.icon, MsgIcon::Exclamation);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNoAllNoneCancel);
    EXPECT_EQ(asked.defaultButton, MsgAnswer::Yes);
}

// Yes to All and No to All answer every later question of the run; the
// next run asks again.
TEST_F(CallbackTest, ToAllAnswersHoldForTheRun) {
    for (const ReplaceCase c :
         {ReplaceCase{MsgAnswer::YesToAll, 102}, ReplaceCase{MsgAnswer::NoToAll, 100}}) {
        state.ResetForRun();
        dialogs.messages.clear();
        dialogs.messageAnswers = {c.answer};
        for (int i = 0; i < 3; ++i) {
            StartCall(); // a later archive of the same run, too
            EXPECT_EQ(binding.Replace("file.txt"), c.result);
        }
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
}

// The question names the archive and both files' sizes and dates.
TEST_F(CallbackTest, ReplaceShowsBothFiles) {
    zz::ReplaceQuestion question;
    question.shownName = "docs/a.txt";
    question.existingSize = 12;
    question.existingModified = QDateTime(QDate(2026, 12, 1), QTime(10, 0)).toSecsSinceEpoch();
    question.entrySize = 3456;
    question.entryModified = QDateTime(QDate(2021, 6, 15), QTime(12, 34, 56)).toSecsSinceEpoch();
    dialogs.messageAnswers = {MsgAnswer::No};
    EXPECT_EQ(binding.Replace(question), 100);
    const QString text = dialogs.messages.back().text;
    EXPECT_TRUE(text.startsWith("Overwrite docs/a.txt?\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("In the folder: 12 bytes, 2026-12-01 10:00:00"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("In secret.zip: 3.4 kB, 2021-06-15 12:34:56")) << text.toStdString();
}

TEST_F(CallbackTest, ReplaceCutsTheNameAt256Bytes) {
    binding.Replace(std::string(300, 'n').c_str());
    EXPECT_EQ(dialogs.messages.back().text, "Overwrite " + QString(256, 'n') + "?");
    // Never inside a character: 255 bytes, then a two-byte letter.
    binding.Replace((std::string(255, 'n') + "\xC3\xA4tail").c_str());
    EXPECT_EQ(dialogs.messages.back().text, "Overwrite " + QString(255, 'n') + "?");
}

TEST_F(CallbackTest, PasswordGivenFillsTheBufferAndIsKeptForTheRun) {
    settings.MaskInput = false;
    state.Password = "earlier";
    dialogs.passwordReplies = {Reply(PasswordReply::Closed::Ok, "Grüße", true)};
    char buffer[257];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(binding.Password(buffer, sizeof buffer, "prompt", "entry"), 0);
    EXPECT_STREQ(buffer, "Gr\xC3\xBC\xC3\x9F"
                         "e");
    EXPECT_EQ(state.Password, "Grüße");

    ASSERT_EQ(dialogs.passwordRequests.size(), 1u);
    EXPECT_EQ(dialogs.passwordRequests[0].archiveFileName, "secret.zip");
    EXPECT_EQ(dialogs.passwordRequests[0].prefill, "earlier");
    EXPECT_FALSE(dialogs.passwordRequests[0].mask);
    // OK stores the mask box at once.
    EXPECT_TRUE(settings.MaskInput);
    EXPECT_TRUE(SettingsStore::ForThisProgram().ReadBool(OptionsSection, "MaskInput", false));
    EXPECT_EQ(state.Outcome, RunOutcome::Completed);
}

struct CutCase {
    const char *password;
    std::int32_t size;
    const char *written;
};

TEST_F(CallbackTest, LongPasswordsAreCutToTheBufferBetweenCharacters) {
    for (const CutCase c : {CutCase{"abcdefghij", 8, "abcdefg"},
                            CutCase{"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 6, "\xC3\xA4\xC3\xA4"},
                            CutCase{"ab", 2, "a"}}) {
        StartCall();
        dialogs.passwordReplies = {Reply(PasswordReply::Closed::Ok, QString::fromUtf8(c.password))};
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(binding.Password(buffer, c.size, "", ""), 0);
        EXPECT_EQ(std::string(buffer, std::strlen(c.written) + 1), std::string(c.written) + '\0')
            << c.password;
        EXPECT_EQ(buffer[c.size], 'x'); // nothing past the buffer
    }
}

TEST_F(CallbackTest, RefusingEndsThisArchivesQuestions) {
    struct Case {
        PasswordReply reply;
        QString prefill;
        std::int32_t result;
    };
    const Case cases[] = {
        {Reply(PasswordReply::Closed::Cancel), "earlier", 1},
        {Reply(PasswordReply::Closed::Ok, ""), "earlier", 1},   // OK on an empty box
        {Reply(PasswordReply::Closed::CloseBox), "", 1},        // nothing to keep
        {Reply(PasswordReply::Closed::CloseBox), "earlier", 0}, // keeps the pre-fill
        {Reply(PasswordReply::Closed::Unavailable), "earlier", 1},
    };
    for (const Case &c : cases) {
        StartCall();
        state.Outcome = RunOutcome::Completed;
        state.Password = c.prefill;
        dialogs.passwordReplies = {c.reply};
        char buffer[64] = {};
        EXPECT_EQ(binding.Password(buffer, sizeof buffer, "", ""), c.result);
        if (c.result == 1) {
            EXPECT_EQ(state.Outcome, RunOutcome::WrongPassword);
            EXPECT_TRUE(binding.PasswordAbandoned());
            // Later requests of the same call are refused without a dialog.
            const std::size_t asked = dialogs.passwordRequests.size();
            EXPECT_EQ(binding.Password(buffer, sizeof buffer, "", ""), 1);
            EXPECT_EQ(dialogs.passwordRequests.size(), asked);
        } else {
            EXPECT_STREQ(buffer, "earlier");
        }
    }
}

// --- with the engine ------------------------------------------------------------

class PasswordRunTest : public CallbackTest {
  protected:
    void SetUp() override {
        CallbackTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
    }
    std::int32_t Extract(const std::string &archive) {
        ExtractionJob job(binding);
        job.Options().zipFileName = QString::fromStdString(archive);
        job.Options().extractDir = tmp.path() + "/out";
        return job.UnZip(QString(), QString());
    }
    std::string TwoPasswords() {
        ZipBuilder zip;
        for (const char *pw : {"one", "two"}) {
            ZipBuilderEntry e;
            e.name = std::string(pw) + ".txt";
            e.data = "locked by " + std::string(pw);
            e.password = pw;
            zip.Add(e);
        }
        const std::string path = tmp.path().toStdString() + "/two.zip";
        EXPECT_TRUE(zip.Save(path));
        return path;
    }
    QTemporaryDir tmp;
};

TEST_F(PasswordRunTest, SecondRequestOfARunIsPrefilledAndANewRunStartsEmpty) {
    const std::string archive = TwoPasswords();
    dialogs.passwordReplies = {Reply(PasswordReply::Closed::Ok, "one"),
                               Reply(PasswordReply::Closed::Ok, "two")};
    EXPECT_EQ(Extract(archive), 0);
    ASSERT_EQ(dialogs.passwordRequests.size(), 2u);
    EXPECT_EQ(dialogs.passwordRequests[0].prefill, "");
    EXPECT_EQ(dialogs.passwordRequests[1].prefill, "one");
    EXPECT_EQ(dialogs.passwordRequests[1].archiveFileName, "two.zip");

    state.ResetForRun();
    dialogs.passwordRequests.clear();
    dialogs.passwordReplies = {Reply(PasswordReply::Closed::Cancel)};
    Extract(archive);
    ASSERT_FALSE(dialogs.passwordRequests.empty());
    EXPECT_EQ(dialogs.passwordRequests[0].prefill, "");
}

TEST_F(PasswordRunTest, RefusedFirstRequestAnswersTheSecondWithoutADialog) {
    dialogs.passwordReplies = {Reply(PasswordReply::Closed::Cancel)};
    EXPECT_EQ(Extract(TwoPasswords()), 82);
    EXPECT_EQ(dialogs.passwordRequests.size(), 1u);
    EXPECT_EQ(static_cast<int>(state.Outcome), 3);
    // The next archive's call asks again.
    dialogs.passwordReplies = {Reply(PasswordReply::Closed::Ok, "one"),
                               Reply(PasswordReply::Closed::Ok, "two")};
    EXPECT_EQ(Extract(TwoPasswords()), 0);
}

TEST_F(PasswordRunTest, RealArchivesOpenWithTheirPasswords) {
    struct Case {
        const char *fixture;
        const char *password;
    };
    for (const Case c :
         {Case{"archives/zipcrypto-utf8-password.zip", "Grüße"},
          Case{"archives/aes256.zip", "Secret"}, Case{"archives/zipcrypto-7z.zip", "Secret"}}) {
        state.ResetForRun();
        dialogs.passwordReplies = {Reply(PasswordReply::Closed::Ok, QString::fromUtf8(c.password))};
        EXPECT_EQ(Extract(FixturePath(c.fixture)), 0) << c.fixture;
        EXPECT_EQ(ReadWholeFile(tmp.path().toStdString() + "/out/hello.txt"), FixtureHello());
    }
}

TEST_F(PasswordRunTest, OverwriteAnswersReachTheEngine) {
    ZipBuilder zip;
    zip.Add("a.txt", "new").Add("b.txt", "new").Add("c.txt", "new");
    const std::string archive = tmp.path().toStdString() + "/ow.zip";
    ASSERT_TRUE(zip.Save(archive));
    QDir().mkpath(tmp.path() + "/out");
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        WriteWholeFile(tmp.path().toStdString() + "/out/" + name, "old");
    dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    ExtractionJob job(binding);
    job.Options().overwriteFiles = false;
    job.Options().promptOverwrite = true;
    EXPECT_EQ(job.UnZip(QString::fromStdString(archive), tmp.path() + "/out"), 0);
    EXPECT_EQ(dialogs.messages.size(), 2u); // Cancel: no further question
    EXPECT_EQ(ReadWholeFile(tmp.path().toStdString() + "/out/a.txt"), "new");
    EXPECT_EQ(ReadWholeFile(tmp.path().toStdString() + "/out/b.txt"), "old");
    EXPECT_EQ(ReadWholeFile(tmp.path().toStdString() + "/out/c.txt"), "old");
}

} // namespace
