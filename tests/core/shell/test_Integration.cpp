#include "core/AppSettings.h"
#include "core/Startup.h"
#include "core/shell/FileManagerActions.h"
#include "core/shell/Integration.h"
#include "core/shell/RegistryStore.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace ShellIntegration;

namespace {

// Each test has data and configuration folders of its own.
class IntegrationTest : public ::testing::Test {
  protected:
    std::optional<QString> Default(const QString &key) {
        const auto data = RegistryStore::Value(HKEY_CLASSES_ROOT, key, QString());
        if (!data)
            return std::nullopt;
        EXPECT_TRUE(data->endsWith('\0')); // stored with its terminator
        return QString::fromLocal8Bit(data->left(data->size() - 1));
    }
    QStringList DataFiles() const {
        QStringList files;
        QDir data(home.data());
        for (const QString &path : FileManagerActions::Paths())
            if (QFileInfo::exists(path))
                files << data.relativeFilePath(path);
        return files;
    }

    AppSettings settings;
    ScriptedDialogs dialogs;
    UserFolders home;
};

TEST_F(IntegrationTest, IntegrateWritesTheVerbAndItsCommand) {
    Install(dialogs);
    Install(dialogs); // twice: the same two values
    EXPECT_EQ(Default("Directory\\shell\\ZipZorple Directory"), "&ZipZorple Directory");
    EXPECT_EQ(Default("Directory\\shell\\ZipZorple Directory\\command"),
              "\"" + QCoreApplication::applicationFilePath() + "\" \"%1\"");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(DataFiles().size(), 5);
}

TEST_F(IntegrationTest, RemoveLeavesNoKeyAndNoFile) {
    Remove(dialogs); // nothing installed: nothing happens, nothing is said
    EXPECT_TRUE(dialogs.messages.empty());

    Install(dialogs);
    Remove(dialogs);
    EXPECT_FALSE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, CommandKey));
    EXPECT_FALSE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(IntegrationTest, RemovalDeletesOnlyOurOwnFiles) {
    const QString foreign = FileManagerActions::Paths().first();
    QDir().mkpath(QFileInfo(foreign).path());
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nName=Someone else's\n");
    file.close();
    Remove(dialogs);
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST_F(IntegrationTest, FailuresAreToldInOneMessage) {
    // A file where the data folder should be: nothing can be written.
    QFile blocker(home.data());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Install(dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be installed"));
    EXPECT_TRUE(dialogs.messages[0].text.contains("ZipZorple Directory"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
}

TEST(RegistryStoreRules, KeysWithSubkeysStayAndPartsCompareWithoutCase) {
    UserFolders home;
    EXPECT_EQ(RegistryStore::CreateKey(HKEY_CLASSES_ROOT, "A\\B\\C", 0, KEY_WRITE), 0);
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, "a\\b"));
    EXPECT_NE(RegistryStore::DeleteKey(HKEY_CLASSES_ROOT, "A\\B"), 0);
    EXPECT_EQ(RegistryStore::DeleteKey(HKEY_CLASSES_ROOT, "A\\B\\C"), 0);
    EXPECT_EQ(RegistryStore::DeleteKey(HKEY_CLASSES_ROOT, "A\\B"), 0);
    EXPECT_EQ(RegistryStore::DeleteKey(HKEY_CLASSES_ROOT, "A\\B"), RegistryStore::FileNotFound);
}

// --- the menus start the program with the folder, whatever the names -------

// A stand-in program, in a folder whose name is as awkward as names get,
// that records its arguments.
class MenuLaunchTest : public IntegrationTest {
  protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        // (No "%": GLib cannot load an entry whose program path holds one.)
        const QString folder = home.root() + "/My \"Zorpler\" $HOME `x` \\ 'q'";
        ASSERT_TRUE(QDir().mkpath(folder));
        program = folder + "/zipzorpler";
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Written whole, then renamed, so a reader never sees half of it.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                     "mv \"$0.part\" \"$0.args\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        target = home.root() + "/Down loads; $(touch injected) 'x'";
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(FileManagerActions::Install(program).isEmpty());
    }
    QString Arguments() {
        QFile args(program + ".args");
        for (int i = 0; i < 100 && !args.exists(); ++i)
            QThread::msleep(50);
        args.open(QIODevice::ReadOnly);
        return QString::fromUtf8(args.readAll());
    }
    QString program, target;
};

TEST_F(MenuLaunchTest, DesktopEntryPassesTheFolderAsOneArgument) {
    if (QStandardPaths::findExecutable("gio").isEmpty())
        GTEST_SKIP() << "gio is not installed";
    QProcess gio;
    gio.start("gio", {"launch", FileManagerActions::Paths().at(0), target});
    ASSERT_TRUE(gio.waitForFinished(20000));
    EXPECT_EQ(Arguments(), target + "\n") << gio.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/injected"));
}

TEST_F(MenuLaunchTest, NautilusScriptPassesTheFolderAsOneArgument) {
    const QString script = FileManagerActions::Paths().at(3);
    EXPECT_TRUE(QFileInfo(script).isExecutable());
    QProcess run;
    run.setWorkingDirectory(home.root());
    run.start(script, {QFileInfo(target).fileName()}); // relative, as Nautilus gives it
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(Arguments(), target + "\n");
    EXPECT_FALSE(QFileInfo::exists(home.root() + "/injected"));
}

TEST_F(MenuLaunchTest, EveryMenuNamesTheCommandAndQuotesTheProgram) {
    for (const QString &path : FileManagerActions::Paths()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (!path.contains("nautilus")) {
            EXPECT_TRUE(text.contains("Name=ZipZorple Directory")) << path.toStdString();
        }
        EXPECT_TRUE(text.contains("X-ZipZorpler-Integration=true"));
    }
    EXPECT_EQ(FileManagerActions::DesktopExecArgument("/a b/\"q\"$`\\%"),
              "\"/a b/\\\\\"q\\\\\"\\\\$\\\\`\\\\\\\\%%\"");
    EXPECT_EQ(FileManagerActions::ShellQuote("it's"), "'it'\\''s'");
}

// --- start-up keeps the command true to the program -----------------------

// The command as an earlier copy of the program wrote it: a real executable,
// copied into a folder of its own, which is then moved away or deleted.
enum class Before { Nothing, Current, Removed, Moved, OneFileMissing };

struct RepairCase {
    const char *label;
    Before before;
    bool registered;
    Startup::IntegrationRepair expected;
    bool presentAfter;
};

void PrintTo(const RepairCase &c, std::ostream *os) {
    *os << c.label;
}

class Repair : public IntegrationTest, public ::testing::WithParamInterface<RepairCase> {
  protected:
    // Writes the whole command for `program`, as its Install did.
    void InstallFor(const QString &program) {
        ASSERT_TRUE(FileManagerActions::Install(program).isEmpty());
        QByteArray command = ("\"" + program + "\" \"%1\"").toLocal8Bit();
        command.append('\0');
        QByteArray text = MenuText.toLocal8Bit();
        text.append('\0');
        ASSERT_EQ(RegistryStore::SetValue(HKEY_CLASSES_ROOT, CommandKey, KEY_READ_SET_CREATE, "",
                                          REG_SZ, command),
                  RegistryStore::Success);
        ASSERT_EQ(RegistryStore::SetValue(HKEY_CLASSES_ROOT, VerbKey, KEY_READ_SET_CREATE, "",
                                          REG_SZ, text),
                  RegistryStore::Success);
    }
    QString AllText() const {
        QString all;
        for (const QString &path : FileManagerActions::Paths()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all + QString::fromLocal8Bit(
                         RegistryStore::Value(HKEY_CLASSES_ROOT, CommandKey, "").value_or(""));
    }
};

TEST_P(Repair, FollowsTheSettingsAndTheRunningProgram) {
    const RepairCase &c = GetParam();
    const QString running = ProgramPath();
    const QString oldFolder = home.root() + "/old copy";
    const QString oldProgram = oldFolder + "/zipzorpler";
    ASSERT_TRUE(QDir().mkpath(oldFolder));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), oldProgram));

    switch (c.before) {
    case Before::Nothing:
        break;
    case Before::Current:
        Install(dialogs);
        break;
    case Before::Removed:
        InstallFor(oldProgram);
        ASSERT_TRUE(QFile::remove(oldProgram));
        break;
    case Before::Moved:
        InstallFor(oldProgram);
        ASSERT_TRUE(QDir().rename(oldFolder, home.root() + "/moved"));
        break;
    case Before::OneFileMissing:
        Install(dialogs);
        ASSERT_TRUE(QFile::remove(FileManagerActions::Paths().at(3)));
        break;
    }
    const bool wasCurrent = c.before == Before::Current;
    EXPECT_EQ(Current(), wasCurrent);
    if (c.before == Before::Removed || c.before == Before::Moved) {
        EXPECT_EQ(FileManagerActions::Outdated(running), FileManagerActions::Paths());
        EXPECT_TRUE(FileManagerActions::Outdated(oldProgram).isEmpty());
    }

    settings.Registered = c.registered;
    EXPECT_EQ(Startup::RepairIntegration(dialogs, settings), c.expected);
    EXPECT_EQ(Present(), c.presentAfter);
    EXPECT_EQ(Current(), c.presentAfter);
    if (c.presentAfter) {
        EXPECT_EQ(DataFiles().size(), 5);
        EXPECT_FALSE(AllText().contains(oldFolder));
        EXPECT_TRUE(AllText().contains(FileManagerActions::DesktopExecArgument(running)));
        EXPECT_TRUE(QFileInfo(FileManagerActions::Paths().at(3)).isExecutable());
    } else {
        EXPECT_TRUE(DataFiles().isEmpty());
        EXPECT_FALSE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Once put right, the next start has nothing to do.
    EXPECT_EQ(Startup::RepairIntegration(dialogs, settings), Startup::IntegrationRepair::None);
}

using R = Startup::IntegrationRepair;
INSTANTIATE_TEST_SUITE_P(
    Starts, Repair,
    ::testing::Values(RepairCase{"currentStays", Before::Current, true, R::None, true},
                      RepairCase{"removedIsRepointed", Before::Removed, true, R::Reinstalled, true},
                      RepairCase{"movedIsRepointed", Before::Moved, true, R::Reinstalled, true},
                      RepairCase{"missingFileIsWritten", Before::OneFileMissing, true,
                                 R::Reinstalled, true},
                      RepairCase{"lostIsWritten", Before::Nothing, true, R::Reinstalled, true},
                      RepairCase{"removedWhenTurnedOff", Before::Removed, false, R::Removed, false},
                      RepairCase{"currentWhenTurnedOff", Before::Current, false, R::Removed, false},
                      RepairCase{"nothingWhenOff", Before::Nothing, false, R::None, false}));

TEST_F(IntegrationTest, RepairLeavesOtherFilesAlone) {
    const QString foreign = FileManagerActions::Paths().at(4);
    QDir().mkpath(QFileInfo(foreign).path());
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Nemo Action]\nName=Someone else's\n");
    file.close();
    settings.Registered = false;
    EXPECT_EQ(Startup::RepairIntegration(dialogs, settings), Startup::IntegrationRepair::None);
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

// --- the start-up prompt ---------------------------------------------------

struct PromptCase {
    const char *label;
    IntegrationReply reply;
    bool registered, dontBother, installed, stored;
};

void PrintTo(const PromptCase &c, std::ostream *os) {
    *os << c.label;
}

class Prompt : public IntegrationTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, StoresWhatTheAnswerSays) {
    const PromptCase &c = GetParam();
    settings.Version = "3.0";
    settings.DontBother = false;
    dialogs.integrationReplies = {c.reply};
    Startup::ShowIntegrationPrompt(dialogs, settings);

    EXPECT_EQ(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey), c.installed);
    const SettingsStore store = SettingsStore::ForThisProgram();
    const QString stored = store.ReadText(OptionsSection, "Version", "<absent>");
    EXPECT_EQ(stored, c.stored ? "3.0" : "<absent>");
    if (c.stored) {
        LoadSettings(settings);
        EXPECT_EQ(settings.Registered, c.registered);
        EXPECT_EQ(settings.DontBother, c.dontBother);
        EXPECT_EQ(Startup::NeedsIntegrationPrompt(settings, "3.0"), !c.registered && !c.dontBother);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Prompt,
    ::testing::Values(
        PromptCase{"yes", {IntegrationReply::Answer::Yes, false}, true, false, true, true},
        PromptCase{"yesTicked", {IntegrationReply::Answer::Yes, true}, true, false, true, true},
        PromptCase{"noTicked", {IntegrationReply::Answer::No, true}, false, true, false, true},
        PromptCase{"noUnticked", {IntegrationReply::Answer::No, false}, false, false, false, true},
        PromptCase{
            "closeBox", {IntegrationReply::Answer::CloseBox, false}, false, false, false, false}));

} // namespace
