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
using FileManagerActions::PathOf;
using FileManagerActions::UserFile;

namespace {

// What a program run from a build folder writes when the command is on.
const QStringList BuildTreeFiles = {"data/kservices5/ServiceMenus/zipzorpler.desktop",
                                    "data/kio/servicemenus/zipzorpler.desktop",
                                    "data/nemo/actions/zipzorpler.nemo_action",
                                    "data/nautilus/scripts/ZipZorple Directory",
                                    "config/caja/scripts/ZipZorple Directory",
                                    "data/zipzorpler/zipzorple-directory",
                                    "config/Thunar/uca.xml"};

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
    // Our files that are there, relative to the test's home; and uca.xml
    // when it holds our action.
    QStringList DataFiles() const {
        QStringList files;
        QDir root(home.root());
        for (const QString &path : FileManagerActions::Paths())
            if (QFileInfo::exists(path))
                files << root.relativeFilePath(path);
        if (Text(FileManagerActions::ThunarActionsPath())
                .contains(FileManagerActions::ThunarActionId))
            files << root.relativeFilePath(FileManagerActions::ThunarActionsPath());
        return files;
    }
    static QString Text(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void WriteText(const QString &path, const QByteArray &text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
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
    EXPECT_EQ(DataFiles(), BuildTreeFiles);
    // No entry of ours makes the program a folder opener.
    EXPECT_FALSE(QFileInfo::exists(PathOf(UserFile::FolderEntry)));
    for (const QString &path : FileManagerActions::Paths())
        if (!path.contains("servicemenu", Qt::CaseInsensitive)) {
            EXPECT_FALSE(Text(path).contains("inode/directory")) << path.toStdString();
        }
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
    const QStringList foreign = {PathOf(UserFile::Dolphin5), PathOf(UserFile::FolderEntry),
                                 PathOf(UserFile::Caja)};
    for (const QString &path : foreign)
        WriteText(path, "[Desktop Entry]\nName=Someone else's\n");
    Remove(dialogs);
    for (const QString &path : foreign)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(Present());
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

// Thunar puts the quoted path in place of %f and splits the line like a
// shell; so does this, with the command as uca.xml holds it.
TEST_F(MenuLaunchTest, ThunarActionPassesTheFolderAsOneArgument) {
    const QString uca = Text(FileManagerActions::ThunarActionsPath());
    const qsizetype from = uca.indexOf("<command>") + 9;
    QString command = uca.mid(from, uca.indexOf("</command>") - from);
    ASSERT_FALSE(command.isEmpty());
    command.replace("&apos;", "'")
        .replace("&quot;", "\"")
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&amp;", "&");
    ASSERT_TRUE(command.endsWith(" %f")) << command.toStdString();
    command.chop(2);
    command = command.replace("%%", "%") + FileManagerActions::ShellQuote(target);
    QProcess run;
    run.setWorkingDirectory(home.root());
    run.start("/bin/sh", {"-c", command});
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(Arguments(), target + "\n") << run.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.root() + "/injected"));
}

TEST_F(MenuLaunchTest, ScriptsPassTheFolderAsOneArgument) {
    // Nautilus and Caja give the name relative to the folder they run the
    // script in; Thunar's action gives the whole path.
    for (UserFile file : {UserFile::Nautilus, UserFile::Caja, UserFile::Launcher}) {
        for (const bool relative : {true, false}) {
            QFile::remove(program + ".args");
            const QString script = PathOf(file);
            EXPECT_TRUE(QFileInfo(script).isExecutable()) << script.toStdString();
            QProcess run;
            run.setWorkingDirectory(home.root());
            run.start(script, {relative ? QFileInfo(target).fileName() : target});
            ASSERT_TRUE(run.waitForFinished(20000));
            EXPECT_EQ(Arguments(), target + "\n") << script.toStdString() << relative;
            EXPECT_FALSE(QFileInfo::exists(home.root() + "/injected"));
        }
    }
}

TEST_F(MenuLaunchTest, EveryMenuNamesTheCommandAndQuotesTheProgram) {
    for (UserFile file : {UserFile::Dolphin5, UserFile::Dolphin6, UserFile::Nemo}) {
        const QString text = Text(PathOf(file));
        EXPECT_TRUE(text.contains("Name=ZipZorple Directory")) << PathOf(file).toStdString();
        EXPECT_TRUE(text.contains("X-ZipZorpler-Integration=true"));
    }
    for (UserFile file : {UserFile::Nautilus, UserFile::Caja, UserFile::Launcher})
        EXPECT_TRUE(Text(PathOf(file)).contains("# X-ZipZorpler-Integration=true"));
    EXPECT_TRUE(QFileInfo(PathOf(UserFile::Dolphin6)).isExecutable());
    EXPECT_EQ(FileManagerActions::DesktopExecArgument("/a b/\"q\"$`\\%"),
              "\"/a b/\\\\\"q\\\\\"\\\\$\\\\`\\\\\\\\%%\"");
    EXPECT_EQ(FileManagerActions::ShellQuote("it's"), "'it'\\''s'");
}

// When the program is gone, a script left behind says so and stops, by the
// first of the desktop's means it finds, else on its error output.
TEST_F(MenuLaunchTest, ScriptsSayWhenTheProgramIsGone) {
    ASSERT_TRUE(QFile::remove(program));
    const QString bin = home.root() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    struct Case {
        const char *tool; // put on the PATH, recording its arguments; or none
        UserFile script;
        QString removal; // how it tells to be rid of the command
    };
    const QString deleteScript = "delete " + PathOf(UserFile::Nautilus) + " to remove";
    const QString thunarAction =
        "remove \"ZipZorple Directory\" from Thunar's custom actions (Edit, Configure custom "
        "actions)";
    for (const Case &c : {Case{"notify-send", UserFile::Nautilus, deleteScript},
                          Case{"zenity", UserFile::Nautilus, deleteScript},
                          Case{"kdialog", UserFile::Nautilus, deleteScript},
                          Case{"gdbus", UserFile::Nautilus, deleteScript},
                          Case{nullptr, UserFile::Nautilus, deleteScript},
                          Case{"notify-send", UserFile::Launcher, thunarAction},
                          Case{nullptr, UserFile::Launcher, thunarAction}}) {
        QDir(bin).removeRecursively();
        QDir().mkpath(bin);
        const QString record = home.root() + "/told";
        QFile::remove(record);
        if (c.tool) {
            const QString tool = bin + "/" + c.tool;
            WriteText(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n");
            QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcessEnvironment env;
        env.insert("PATH", bin);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(home.root());
        run.start("/bin/sh", {PathOf(c.script), QFileInfo(target).fileName()});
        ASSERT_TRUE(run.waitForFinished(20000));
        const QString label = c.tool ? c.tool : "stderr";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1) << label.toStdString();
        const QString told = c.tool ? Text(record) : QString::fromUtf8(run.readAllStandardError());
        EXPECT_TRUE(told.contains("Zip Zorpler is not installed")) << label.toStdString();
        EXPECT_TRUE(told.contains(program + " is missing")) << told.toStdString();
        EXPECT_TRUE(told.contains(c.removal)) << told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(program + ".args"));
    }
}

// --- start-up keeps the command true to the program -----------------------

// The command as an earlier copy of the program wrote it: a real executable,
// copied into a folder of its own, which is then moved away or deleted.
// Or the desktop entry for folders an earlier version wrote beside it.
enum class Before { Nothing, Current, Removed, Moved, OneFileMissing, FolderEntryLeft };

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
        ASSERT_TRUE(QFile::remove(PathOf(UserFile::Nautilus)));
        break;
    case Before::FolderEntryLeft:
        InstallFor(oldProgram);
        WriteText(PathOf(UserFile::FolderEntry),
                  "[Desktop Entry]\nType=Application\nName=ZipZorple Directory\nExec=\"" +
                      oldProgram.toUtf8() +
                      "\" %f\nMimeType=inode/directory;\nNoDisplay=true\n"
                      "X-ZipZorpler-Integration=true\n");
        ASSERT_TRUE(QFile::remove(oldProgram));
        break;
    }
    const bool wasCurrent = c.before == Before::Current;
    EXPECT_EQ(Current(), wasCurrent);
    if (c.before == Before::Removed || c.before == Before::Moved) {
        // Every file that names the program; Thunar's action starts the
        // script beside them, which is written again.
        QStringList naming = FileManagerActions::Paths();
        naming.removeLast(); // the folder entry, never written
        EXPECT_EQ(FileManagerActions::Outdated(running), naming);
        EXPECT_TRUE(FileManagerActions::Outdated(oldProgram).isEmpty());
    }

    settings.Registered = c.registered;
    EXPECT_EQ(Startup::RepairIntegration(dialogs, settings), c.expected);
    EXPECT_EQ(Present(), c.presentAfter);
    EXPECT_EQ(Current(), c.presentAfter);
    if (c.presentAfter) {
        EXPECT_EQ(DataFiles(), BuildTreeFiles);
        EXPECT_FALSE(AllText().contains(oldFolder));
        EXPECT_TRUE(AllText().contains(FileManagerActions::DesktopExecArgument(running)));
        EXPECT_TRUE(QFileInfo(PathOf(UserFile::Nautilus)).isExecutable());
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
    ::testing::Values(
        RepairCase{"currentStays", Before::Current, true, R::None, true},
        RepairCase{"removedIsRepointed", Before::Removed, true, R::Reinstalled, true},
        RepairCase{"movedIsRepointed", Before::Moved, true, R::Reinstalled, true},
        RepairCase{"missingFileIsWritten", Before::OneFileMissing, true, R::Reinstalled, true},
        RepairCase{"lostIsWritten", Before::Nothing, true, R::Reinstalled, true},
        RepairCase{"removedWhenTurnedOff", Before::Removed, false, R::Removed, false},
        RepairCase{"currentWhenTurnedOff", Before::Current, false, R::Removed, false},
        RepairCase{"nothingWhenOff", Before::Nothing, false, R::None, false},
        RepairCase{"folderEntryGoesWhenOn", Before::FolderEntryLeft, true, R::Reinstalled, true},
        RepairCase{"folderEntryGoesWhenOff", Before::FolderEntryLeft, false, R::Removed, false}));

TEST_F(IntegrationTest, RepairLeavesOtherFilesAlone) {
    const QString foreign = PathOf(UserFile::Nemo);
    WriteText(foreign, "[Nemo Action]\nName=Someone else's\n");
    settings.Registered = false;
    EXPECT_EQ(Startup::RepairIntegration(dialogs, settings), Startup::IntegrationRepair::None);
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

// --- the packaged program and the menus of its package -------------------

// An installation as the package makes it: the program in <prefix>/bin and
// our menus for all users in <prefix>/share.
class Installation {
  public:
    explicit Installation(const QString &prefix, bool withMenus = true) : m_prefix(prefix) {
        program = prefix + "/bin/zipzorpler";
        EXPECT_TRUE(QDir().mkpath(prefix + "/bin"));
        EXPECT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
        if (!withMenus)
            return;
        for (const QString &menu : FileManagerActions::SystemMenus())
            Write(menu, menu.endsWith(".nemo_action") ? FileManagerActions::NemoAction(program)
                                                      : FileManagerActions::DolphinMenu(program));
    }
    void Write(const QString &menu, const QString &text) const {
        const QString path = share() + "/" + menu;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString share() const { return m_prefix + "/share"; }
    QString program;

  private:
    QString m_prefix;
};

TEST_F(IntegrationTest, OnlyAProgramBesideItsPackagesMenusIsPackaged) {
    const QString root = home.root();
    const Installation packaged(root + "/system/usr");
    EXPECT_EQ(FileManagerActions::SystemShare(packaged.program), root + "/system/usr/share");
    // Through a link to its folder (/bin -> usr/bin), it is the same program.
    ASSERT_TRUE(QFile::link(root + "/system/usr/bin", root + "/system/bin"));
    EXPECT_EQ(FileManagerActions::SystemShare(root + "/system/bin/zipzorpler"),
              root + "/system/usr/share");

    struct Case {
        const char *label;
        QString program;
    };
    const Installation withoutMenus(root + "/opt", false);
    const Installation foreignMenus(root + "/other");
    for (const QString &menu : FileManagerActions::SystemMenus())
        foreignMenus.Write(menu, "[Desktop Entry]\nName=Someone else's\n");
    const Installation oneMenuMissing(root + "/partly");
    ASSERT_TRUE(QFile::remove(oneMenuMissing.share() + "/" + FileManagerActions::SystemMenus()[0]));
    // A copy in ~/.local/bin, beside the user's own menus of a build.
    ASSERT_TRUE(FileManagerActions::Install(QCoreApplication::applicationFilePath()).isEmpty());
    const QString local = QFileInfo(home.data()).path() + "/bin/zipzorpler";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(local).path()));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), local));

    for (const Case &c :
         {Case{"a build", QCoreApplication::applicationFilePath()},
          Case{"no menus", withoutMenus.program},
          Case{"someone else's menus", foreignMenus.program},
          Case{"a menu missing", oneMenuMissing.program},
          Case{"not there", root + "/gone/bin/zipzorpler"}, Case{"beside the user's menus", local}})
        EXPECT_EQ(FileManagerActions::SystemShare(c.program), QString()) << c.label;
}

// Nemo's setting of switched-off actions, in a schema of the test's own
// (as Nemo installs it) and in the test's settings file.
class NemoSettings {
  public:
    NemoSettings() : m_schemaDir(qgetenv("GSETTINGS_SCHEMA_DIR")) {
        if (QStandardPaths::findExecutable("gsettings").isEmpty() ||
            QStandardPaths::findExecutable("glib-compile-schemas").isEmpty())
            return;
        QFile schema(m_dir.path() + "/org.nemo.plugins.gschema.xml");
        if (!schema.open(QIODevice::WriteOnly))
            return;
        schema.write("<schemalist>\n"
                     "  <schema id=\"org.nemo.plugins\" path=\"/org/nemo/plugins/\">\n"
                     "    <key name=\"disabled-actions\" type=\"as\"><default>[]</default></key>\n"
                     "  </schema>\n"
                     "</schemalist>\n");
        schema.close();
        if (QProcess::execute("glib-compile-schemas", {m_dir.path()}) != 0)
            return;
        qputenv("GSETTINGS_SCHEMA_DIR", m_dir.path().toLocal8Bit());
        m_available = true;
    }
    ~NemoSettings() {
        if (m_schemaDir.isEmpty())
            qunsetenv("GSETTINGS_SCHEMA_DIR");
        else
            qputenv("GSETTINGS_SCHEMA_DIR", m_schemaDir);
    }
    bool available() const { return m_available; }
    // The list as gsettings prints it.
    QString Disabled() const {
        QProcess get;
        get.start("gsettings", {"get", "org.nemo.plugins", "disabled-actions"});
        get.waitForFinished();
        return QString::fromUtf8(get.readAllStandardOutput()).trimmed();
    }
    void SetDisabled(const QStringList &names) const {
        QStringList quoted;
        for (QString name : names)
            quoted << "'" + name.replace("\\", "\\\\").replace("'", "\\'") + "'";
        EXPECT_EQ(QProcess::execute("gsettings", {"set", "org.nemo.plugins", "disabled-actions",
                                                  "[" + quoted.join(", ") + "]"}),
                  0);
    }

  private:
    QTemporaryDir m_dir;
    QByteArray m_schemaDir;
    bool m_available = false;
};

// On, off and on again, for a packaged program and for one in a build: after
// each step exactly these user files are there, and they are as that step
// leaves them.
struct ToggleCase {
    const char *label;
    bool packaged;
    QStringList on, off;
};

void PrintTo(const ToggleCase &c, std::ostream *os) {
    *os << c.label;
}

class Toggle : public IntegrationTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggle, LeavesExactlyTheRightFiles) {
    const ToggleCase &c = GetParam();
    const Installation installation(home.root() + "/usr");
    const QString program =
        c.packaged ? installation.program : QCoreApplication::applicationFilePath();
    NemoSettings nemo;
    if (nemo.available())
        nemo.SetDisabled(
            {"mine.nemo_action", "it's \\ mine.nemo_action", "zipzorpler.nemo_action"});
    // A folder entry of an earlier version, to be cleared by the first step.
    WriteText(PathOf(UserFile::FolderEntry),
              "[Desktop Entry]\nMimeType=inode/directory;\nX-ZipZorpler-Integration=true\n");

    for (const bool on : {true, false, true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_EQ(on ? FileManagerActions::Install(program) : FileManagerActions::Remove(program),
                  QStringList());
        EXPECT_EQ(DataFiles(), on ? c.on : c.off);
        EXPECT_EQ(FileManagerActions::Outdated(program).isEmpty(), on);
        EXPECT_EQ(FileManagerActions::Present(program).isEmpty(), !on);
        for (const QString &file : on ? c.on : c.off) {
            const QString path = home.root() + "/" + file;
            const QString text = Text(path);
            EXPECT_TRUE(text.contains("X-ZipZorpler-Integration=true") ||
                        text.contains(FileManagerActions::ThunarActionId))
                << file.toStdString();
            EXPECT_FALSE(text.contains("inode/directory") && !file.contains("ervice"))
                << file.toStdString();
            // Hidden or shown, what Plasma 6 reads of the user's must be
            // executable, as must be the scripts.
            if (file.contains("kio/") || file.contains("scripts") || file.contains("zipzorple-")) {
                EXPECT_TRUE(QFileInfo(path).isExecutable()) << file.toStdString();
            }
            if (!on && c.packaged && file.contains("ervice")) {
                EXPECT_TRUE(text.contains("\nHidden=true\n"));
            }
            if (on) {
                EXPECT_FALSE(text.contains("Hidden="));
            }
        }
        // Nemo's own setting hides the package's action, and only that.
        if (nemo.available()) {
            // (A name with a ' in it is printed in double quotes.)
            const QString users = R"(['mine.nemo_action', "it's \\ mine.nemo_action")";
            EXPECT_EQ(nemo.Disabled(),
                      users + (c.packaged && !on ? ", 'zipzorpler.nemo_action']" : "]"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Toggle,
    ::testing::Values(ToggleCase{"packaged",
                                 true,
                                 {"data/nautilus/scripts/ZipZorple Directory",
                                  "config/caja/scripts/ZipZorple Directory",
                                  "data/zipzorpler/zipzorple-directory", "config/Thunar/uca.xml"},
                                 {"data/kservices5/ServiceMenus/zipzorpler.desktop",
                                  "data/kio/servicemenus/zipzorpler.desktop"}},
                      ToggleCase{"buildTree", false, BuildTreeFiles, {}}));

// A build's menus of the user's, then the packaged program: the package's
// own menus show again, with no user file in front of them.
TEST_F(IntegrationTest, PackagedProgramTakesOverFromABuild) {
    const Installation installation(home.root() + "/usr");
    ASSERT_TRUE(FileManagerActions::Install(QCoreApplication::applicationFilePath()).isEmpty());
    EXPECT_FALSE(FileManagerActions::Outdated(installation.program).isEmpty());
    ASSERT_TRUE(FileManagerActions::Install(installation.program).isEmpty());
    for (UserFile file : {UserFile::Dolphin5, UserFile::Dolphin6, UserFile::Nemo})
        EXPECT_FALSE(QFileInfo::exists(PathOf(file))) << PathOf(file).toStdString();
    EXPECT_TRUE(Text(PathOf(UserFile::Nautilus)).contains(installation.program));
}

// --- Thunar's uca.xml is the user's own file ------------------------------

const QByteArray UsersActions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<actions>\n"
    "<action>\n"
    "\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n"
    "\t<unique-id>1563565050012612-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<description>Mine &amp; only mine</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<directories/>\n"
    "</action>\n"
    "<!-- a note of the user's -->\n"
    "<action><name>Zip it</name><unique-id>zipzorpler-not-quite</unique-id>"
    "<command>zip -r %n.zip %n</command><patterns>*</patterns><directories/></action>\n"
    "</actions>\n";

TEST_F(IntegrationTest, ThunarActionComesAndGoesAndTheUsersStay) {
    const QString uca = FileManagerActions::ThunarActionsPath();
    WriteText(uca, UsersActions);
    const QString program = QCoreApplication::applicationFilePath();

    ASSERT_TRUE(FileManagerActions::Install(program).isEmpty());
    ASSERT_TRUE(FileManagerActions::Install(program).isEmpty()); // once only
    const QString on = Text(uca);
    EXPECT_EQ(on.count("<unique-id>" + FileManagerActions::ThunarActionId + "</unique-id>"), 1);
    EXPECT_EQ(on.count("<action>"), 3);
    EXPECT_TRUE(on.startsWith(QString::fromUtf8(UsersActions).section("<!--", 0, 0)));
    EXPECT_TRUE(on.contains("<!-- a note of the user's -->"));
    EXPECT_TRUE(on.endsWith("</action>\n</actions>\n"));

    ASSERT_TRUE(FileManagerActions::Remove(program).isEmpty());
    EXPECT_EQ(Text(uca).toUtf8(), UsersActions);
    EXPECT_TRUE(FileManagerActions::Present(program).isEmpty());
}

TEST_F(IntegrationTest, ThunarActionRewrittenByThunarIsRecognised) {
    const QString uca = FileManagerActions::ThunarActionsPath();
    const QString program = QCoreApplication::applicationFilePath();
    // Thunar writes the file again when the user edits an action: ours then
    // comes back indented its own way, and may start something else.
    QByteArray text = UsersActions;
    text.replace("</actions>", "  <action>\n    <name>ZipZorple Directory</name>\n"
                               "    <unique-id>zipzorpler-zipzorple-directory</unique-id>\n"
                               "    <command>/old/place %f</command>\n  </action>\n</actions>");
    WriteText(uca, text);
    EXPECT_TRUE(FileManagerActions::Outdated(program).contains(uca));
    EXPECT_TRUE(FileManagerActions::Present(program).contains(uca));
    ASSERT_TRUE(FileManagerActions::Install(program).isEmpty());
    EXPECT_FALSE(Text(uca).contains("/old/place"));
    EXPECT_FALSE(FileManagerActions::Outdated(program).contains(uca));
    ASSERT_TRUE(FileManagerActions::Remove(program).isEmpty());
    EXPECT_EQ(Text(uca).toUtf8(), UsersActions);
}

TEST_F(IntegrationTest, ThunarFileThatIsNoActionsListIsLeftAlone) {
    const QString uca = FileManagerActions::ThunarActionsPath();
    WriteText(uca, "not XML at all\n");
    const QStringList problems =
        FileManagerActions::Install(QCoreApplication::applicationFilePath());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(uca));
    EXPECT_EQ(Text(uca), "not XML at all\n");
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
