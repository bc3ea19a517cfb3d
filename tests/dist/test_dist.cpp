// What the installation adds to the program: the desktop entry, the AppStream
// metadata, the manual page and the shell completion must stay true to the
// program, and an installed tree must work where it is put.
#include "core/AppSettings.h"
#include "core/RunContext.h"
#include "core/shell/FileManagerActions.h"
#include "support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Result {
    int status = -1;
    QString out, err;
};

Result Exec(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Result r;
    if (!process.waitForFinished(120000))
        return r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QString Text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Have(const char *tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

const QString AppId = QStringLiteral("io.github.zipzorpler.ZipZorpler");
const QString DistDir = QStringLiteral(ZZ_DIST_SOURCE_DIR);
const QString DesktopFile = DistDir + "/" + AppId + ".desktop";

// The program's own account of itself.
QString Help() {
    return Exec(ZZ_PROGRAM, {"--help"}).out;
}
QStringList HelpOptions() {
    QStringList options;
    auto it = QRegularExpression(R"((--[a-z][a-z-]+))").globalMatch(Help());
    while (it.hasNext())
        options << it.next().captured(1);
    options.removeDuplicates();
    return options;
}

// The manual page as a reader sees it, in plain ASCII.
QString ManText() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("MANWIDTH", "200");
    env.insert("MAN_KEEP_FORMATTING", "");
    const Result r = Exec("man", {"-l", "-P", "cat", DistDir + "/zipzorpler.1"}, env);
    return r.out;
}

TEST(DesktopEntry, ValidatesAndOpensNoFolders) {
    if (!Have("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const Result r = Exec("desktop-file-validate", {DesktopFile});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, QString());
    const QString entry = Text(DesktopFile);
    for (const char *line :
         {"Exec=zipzorpler %f", "Icon=zipzorpler", "Categories=Utility;Archiving;Compression;Qt;"})
        EXPECT_TRUE(entry.contains(
            QRegularExpression(QStringLiteral("(?m)^") + QRegularExpression::escape(line) + "$")))
            << line;
    // It starts with a folder, but is no folder opener: file managers would
    // start it for "open folder".
    EXPECT_FALSE(entry.contains("inode/directory"));
    EXPECT_FALSE(entry.contains("MimeType="));
}

TEST(Metainfo, ValidatesAndNamesTheDesktopEntry) {
    if (!Have("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed";
    const QString metainfo = QStringLiteral(ZZ_DIST_BINARY_DIR) + "/" + AppId + ".metainfo.xml";
    const Result r = Exec("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    const QString text = Text(metainfo);
    EXPECT_TRUE(text.contains("<id>" + AppId + "</id>"));
    EXPECT_TRUE(text.contains(">" + QFileInfo(DesktopFile).fileName() + "</launchable>"));
    EXPECT_TRUE(text.contains("version=\"" ZZ_VERSION "\""));
}

TEST(ManPage, RendersWithoutWarnings) {
    if (!Have("man"))
        GTEST_SKIP() << "man is not installed";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("MANROFFSEQ", "");
    const Result r = Exec(
        "man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", DistDir + "/zipzorpler.1"}, env);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QString());
}

TEST(ManPage, CoversEveryOptionAndExitStatus) {
    if (!Have("man"))
        GTEST_SKIP() << "man is not installed";
    const QString man = ManText();
    const QStringList options = HelpOptions();
    ASSERT_GE(options.size(), 15);
    for (const QString &option : options)
        EXPECT_TRUE(man.contains(option)) << option.toStdString();

    // "Exit status: 0 success, 1 no archives found, ...": each number is a
    // paragraph of its own under EXIT STATUS.
    const QString help = Help();
    const QString statuses = help.mid(help.indexOf("Exit status:"));
    const QString section =
        man.mid(man.indexOf("EXIT STATUS"), man.indexOf("SIGNALS") - man.indexOf("EXIT STATUS"));
    auto it = QRegularExpression(R"((\d+) [a-z])").globalMatch(statuses);
    int count = 0;
    for (; it.hasNext(); ++count) {
        const QString number = it.next().captured(1);
        EXPECT_TRUE(QRegularExpression("\\n\\s+" + number + "\\s").match(section).hasMatch())
            << number.toStdString();
    }
    EXPECT_EQ(count, 9);
}

TEST(ManPage, NamesTheSettingsFileAndEveryKey) {
    if (!Have("man"))
        GTEST_SKIP() << "man is not installed";
    const QString man = ManText();
    UserFolders home;
    const SettingsStore store(QStringLiteral("zipzorpler"));
    SaveSettings(AppSettings{}, store);
    store.WriteBool(OptionsSection, "MaskInput", true); // stored by its dialog
    ASSERT_TRUE(store.Location().startsWith(home.config()));
    const QString path = "$XDG_CONFIG_HOME" + store.Location().mid(home.config().size());
    EXPECT_TRUE(man.contains(path)) << path.toStdString();

    QSettings file(store.Location(), QSettings::IniFormat);
    file.beginGroup(OptionsSection);
    const QStringList keys = file.childKeys();
    ASSERT_GE(keys.size(), 11);
    EXPECT_TRUE(man.contains("[" + OptionsSection + "]"));
    for (const QString &key : keys)
        EXPECT_TRUE(man.contains(QRegularExpression("\\n\\s+" + key + "\\s"))) << key.toStdString();
}

// --- the shell completion ------------------------------------------------

class Completion : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo::exists("/usr/share/bash-completion/bash_completion"))
            GTEST_SKIP() << "bash-completion is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("folder a"));
        QFile file(dir.path() + "/fa.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // What completing the last word of `words` offers.
    QStringList Complete(QStringList words) {
        words.prepend("zipzorpler");
        QString script = QStringLiteral("source /usr/share/bash-completion/bash_completion\n"
                                        "source \"$1\"\n"
                                        "shift\n"
                                        "COMP_WORDS=(\"$@\")\n"
                                        "COMP_CWORD=$(($# - 1))\n"
                                        "COMP_LINE=\"$*\"\n"
                                        "COMP_POINT=${#COMP_LINE}\n"
                                        "_zipzorpler zipzorpler \"${COMP_WORDS[COMP_CWORD]}\" "
                                        "\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                                        "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
        QProcess bash;
        bash.setWorkingDirectory(dir.path());
        bash.start("bash", QStringList{"-c", script, "bash", DistDir + "/zipzorpler.bash"} + words);
        EXPECT_TRUE(bash.waitForFinished(20000));
        QStringList offered =
            QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        offered.sort();
        return offered;
    }
    QTemporaryDir dir;
};

TEST_F(Completion, OffersEveryOptionOfTheProgram) {
    const QStringList offered = Complete({"--"});
    for (const QString &option : HelpOptions())
        EXPECT_TRUE(offered.contains(option)) << option.toStdString();
    EXPECT_EQ(Complete({"--no-s"}), QStringList{"--no-subdirs"});
}

TEST_F(Completion, CompletesWhatEachOptionTakes) {
    struct Case {
        QStringList words;
        QStringList expected;
    };
    const Case cases[] = {
        {{"--extract", "f"}, {"folder a"}},                 // the source: folders only
        {{"--extract", "src", "f"}, {"folder a"}},          // the destination too
        {{"--extract", "src", "dest", "--q"}, {"--quiet"}}, // then options again
        {{"--password-file", "f"}, {"fa.txt", "folder a"}}, // any file
        {{"--name-encoding", "CP8"}, {"CP850", "CP852", "CP866"}},
        {{"--quiet", "--name-encoding", "gb"}, {}}, // code pages as spelt
        {{"--name-encoding", "GB"}, {"GBK"}},
        {{"--name-encoding=KOI"}, {"KOI8-R"}},
        {{"--new-folder=a"}, {"auto"}},
        {{"--new-folder="}, {"auto"}},
        {{"--new-folder", "f"}, {"folder a"}}, // without "=": the window's folder
        {{"--new-f"}, {"--new-folder", "--new-folder=auto"}},
        {{"--tr"}, {"--trash"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Complete(c.words), c.expected) << c.words.join(' ').toStdString();
}

// The code pages it completes are those the window's Options offer.
TEST_F(Completion, OffersTheCodePagesOfTheOptions) {
    QStringList choices = NameEncodingChoices();
    choices.sort();
    EXPECT_EQ(Complete({"--name-encoding", ""}), choices);
}

// --- an installed tree -----------------------------------------------------

// The PNG's width and height, from its header.
QSize PngSize(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (!head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    auto number = [&](int at) {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            n = n << 8 | static_cast<unsigned char>(head[at + i]);
        return n;
    };
    return {number(16), number(20)};
}

TEST(Installation, PutsEveryFileInPlaceAndTheProgramFindsItsWindow) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const Result install =
        Exec(ZZ_CMAKE_COMMAND, {"--install", ZZ_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.status, 0) << install.err.toStdString();
    const QString root = prefix.path();

    for (const QString &file : QStringList{
             "/bin/zipzorpler", "/share/applications/" + AppId + ".desktop",
             "/share/metainfo/" + AppId + ".metainfo.xml", "/share/man/man1/zipzorpler.1.gz",
             "/share/bash-completion/completions/zipzorpler", "/share/doc/zipzorpler/copyright"})
        EXPECT_TRUE(QFileInfo::exists(root + file)) << file.toStdString();
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString icon =
            QString("%1/share/icons/hicolor/%2x%2/apps/zipzorpler.png").arg(root).arg(size);
        EXPECT_EQ(PngSize(icon), QSize(size, size)) << icon.toStdString();
    }
    const QString svg = Text(root + "/share/icons/hicolor/scalable/apps/zipzorpler.svg");
    EXPECT_TRUE(svg.contains("<svg") && svg.contains("viewBox")) << "no scalable icon";
    EXPECT_FALSE(svg.contains("<image")) << "the scalable icon holds a bitmap";

    // The file managers' menus for all users, which start the installed
    // program; Plasma 6 takes only executable ones.
    const QString installed = QStringLiteral(ZZ_INSTALLED_PROGRAM);
    for (const QString &menu : FileManagerActions::SystemMenus()) {
        const QString text = Text(root + "/share/" + menu);
        EXPECT_EQ(text, menu.endsWith(".nemo_action") ? FileManagerActions::NemoAction(installed)
                                                      : FileManagerActions::DolphinMenu(installed))
            << menu.toStdString();
    }
    EXPECT_TRUE(QFileInfo(root + "/share/kio/servicemenus/zipzorpler.desktop").isExecutable());
    EXPECT_EQ(FileManagerActions::SystemShare(root + "/bin/zipzorpler"), root + "/share");

    // The window module is not beside the installed program, but in its
    // library folder, and found there: with a platform that does not exist,
    // Qt itself (inside the module) is what refuses to start.
    const QString program = root + "/bin/zipzorpler";
    EXPECT_FALSE(QFileInfo::exists(root + "/bin/libzipzorpler_gui.so"));
    EXPECT_FALSE(QFileInfo::exists(root + "/bin/libzipzorpler_core.so"));
    EXPECT_EQ(Exec(program, {"--version"}).out, "zipzorpler " ZZ_VERSION "\n");
    UserFolders home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    const Result window = Exec(program, {}, env);
    EXPECT_FALSE(window.err.contains("cannot load the window")) << window.err.toStdString();
    EXPECT_TRUE(window.err.contains("no-such-platform")) << window.err.toStdString();

    // Moved as a whole, it still finds it.
    QTemporaryDir moved;
    ASSERT_TRUE(QDir().rename(root, moved.path() + "/tree"));
    const Result again = Exec(moved.path() + "/tree/bin/zipzorpler", {}, env);
    EXPECT_TRUE(again.err.contains("no-such-platform")) << again.err.toStdString();
}

// The program speaks the user's language, with the catalogues beside it in
// the build folder or where they are installed: the first language asked
// for that it has, and English for any other.
TEST(Installation, TheProgramFindsItsCataloguesBuiltAndInstalled) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const Result install =
        Exec(ZZ_CMAKE_COMMAND, {"--install", ZZ_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.status, 0) << install.err.toStdString();
    for (const QString &language : QString(ZZ_LANGUAGES).split(','))
        EXPECT_TRUE(QFileInfo::exists(prefix.path() + "/share/zipzorpler/translations/zipzorpler_" +
                                      language + ".qm"))
            << language.toStdString();

    struct Case {
        const char *variable, *value;
        QString usage; // how --help starts
    };
    const Case cases[] = {
        {"LANGUAGE", "de", "Aufruf: zipzorpler [FOLDER]"},
        {"LANGUAGE", "pt:ja", QString::fromUtf8("使い方: zipzorpler [FOLDER]")},
        {"LANGUAGE", "en:fr", "Usage: zipzorpler [FOLDER]"},
        {"LANGUAGE", "pt", "Usage: zipzorpler [FOLDER]"},
        {"LANG", "ru_RU.UTF-8", QString::fromUtf8("Запуск: zipzorpler [FOLDER]")},
        {"LANG", "zh_CN.UTF-8", QString::fromUtf8("用法: zipzorpler [FOLDER]")},
    };
    for (const QString &program : {QString(ZZ_PROGRAM), prefix.path() + "/bin/zipzorpler"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(program.toStdString() + " " + c.variable + "=" + c.value);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
                env.remove(variable);
            env.insert(c.variable, c.value);
            const Result help = Exec(program, {"--help"}, env);
            EXPECT_EQ(help.status, 0);
            EXPECT_TRUE(help.out.startsWith(c.usage + "\n")) << help.out.toStdString();
        }
    }
}

// --help fits a terminal of 80 columns in every language, wide (East Asian)
// characters taking two, and its options' texts start in one column.
TEST(Installation, HelpFitsEightyColumnsInEveryLanguage) {
    const auto columns = [](const QString &line) {
        int n = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            n += (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                         (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                         (u >= 0xFF00 && u <= 0xFF60)
                     ? 2
                     : 1;
        }
        return n;
    };
    for (const QString &language : QStringList{"en"} + QString(ZZ_LANGUAGES).split(',')) {
        SCOPED_TRACE(language.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANGUAGE", language);
        env.insert("LC_ALL", "C.UTF-8");
        const Result help = Exec(ZZ_PROGRAM, {"--help"}, env);
        ASSERT_EQ(help.status, 0);
        int options = 0;
        for (const QString &line : help.out.split('\n')) {
            EXPECT_LE(columns(line), 79) << line.toStdString();
            if (line.startsWith("  --")) {
                ++options;
                EXPECT_EQ(line.indexOf(QRegularExpression("  [^ -]"), 4) + 2, 33)
                    << line.toStdString();
            }
        }
        EXPECT_GE(options, 14);
    }
}

// Installed, and with the right-click command on or off for the user, the
// program is never what opens folders: neither xdg-mime (as xdg-open asks)
// nor GIO names it for inode/directory. A desktop entry for folders that an
// earlier version wrote for the user is taken away.
class FolderOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Have("xdg-mime") && !Have("gio"))
            GTEST_SKIP() << "neither xdg-mime (xdg-utils) nor gio (libglib2.0-bin) is installed";
        ASSERT_TRUE(prefix.isValid());
        const Result install =
            Exec(ZZ_CMAKE_COMMAND, {"--install", ZZ_BUILD_DIR, "--prefix", prefix.path()});
        ASSERT_EQ(install.status, 0) << install.err.toStdString();
        env = QProcessEnvironment::systemEnvironment();
        // The generic lookup, as on a desktop that xdg-mime has no own way for.
        for (const char *name :
             {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
              "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DE"})
            env.remove(name);
        env.insert("HOME", home.root());
        env.insert("XDG_DATA_HOME", home.data());
        env.insert("XDG_CONFIG_HOME", home.config());
        env.insert("XDG_CONFIG_DIRS", home.root() + "/etc-xdg");
        env.insert("XDG_DATA_DIRS", prefix.path() + "/share");
        env.insert("LC_ALL", "C");
    }

    // What the two lookups say of folders, with the desktop databases
    // brought up to date first where the tool for it is there.
    QString FolderOpeners() {
        if (Have("update-desktop-database")) {
            for (const QString &folder :
                 {prefix.path() + "/share/applications", home.data() + "/applications"}) {
                if (QFileInfo::exists(folder)) {
                    EXPECT_EQ(Exec("update-desktop-database", {folder}, env).status, 0);
                }
            }
        }
        QString said;
        if (Have("xdg-mime"))
            said += Exec("xdg-mime", {"query", "default", "inode/directory"}, env).out;
        if (Have("gio"))
            said += Exec("gio", {"mime", "inode/directory"}, env).out;
        return said;
    }

    UserFolders home;
    QTemporaryDir prefix;
    QProcessEnvironment env;
};

TEST_F(FolderOpener, IsNeverTheProgram) {
    // What an earlier version wrote: a folder opener that xdg-mime names.
    const QString old = FileManagerActions::PathOf(FileManagerActions::UserFile::FolderEntry);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(old).path()));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=ZipZorple Directory\n"
               "Exec=\"/gone/zipzorpler\" %f\nMimeType=inode/directory;\nNoDisplay=true\n"
               "X-ZipZorpler-Integration=true\n");
    file.close();
    EXPECT_TRUE(FolderOpeners().contains("zipzorpler-folder.desktop"))
        << "the lookups do not see the user's entries";

    const QString packaged = prefix.path() + "/bin/zipzorpler";
    ASSERT_FALSE(FileManagerActions::SystemShare(packaged).isEmpty());
    struct Step {
        const char *label;
        QString program;
        bool on;
    };
    for (const Step &step :
         {Step{"packaged, on", packaged, true}, Step{"packaged, off", packaged, false},
          Step{"packaged, on again", packaged, true}, Step{"from the build, on", ZZ_PROGRAM, true},
          Step{"from the build, off", ZZ_PROGRAM, false}}) {
        ASSERT_EQ(step.on ? FileManagerActions::Install(step.program)
                          : FileManagerActions::Remove(step.program),
                  QStringList())
            << step.label;
        EXPECT_FALSE(QFileInfo::exists(old)) << step.label;
        const QString said = FolderOpeners();
        EXPECT_FALSE(said.contains("zipzorpler", Qt::CaseInsensitive))
            << step.label << ": " << said.toStdString();
    }
}

// The engine and the core are in one shared library, which the program and
// the window module both link: one writer pool in a process. The module
// exports its entry point, none of the engine's or the core's functions.
TEST(Installation, TheEngineIsInOneLibraryOnly) {
    if (!Have("nm"))
        GTEST_SKIP() << "nm is not installed";
    const QString build = ZZ_BUILD_DIR;
    const auto defines = [](const QString &binary, const QString &symbol, bool dynamic) {
        QStringList arguments = {"--defined-only", "--demangle"};
        if (dynamic)
            arguments << "--dynamic";
        const Result r = Exec("nm", arguments << binary);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return r.out.contains(symbol);
    };
    for (const QString symbol : {"Wiz_SingleEntryUnzip", "zz::WriterPool::Instance()"}) {
        EXPECT_TRUE(defines(build + "/libzipzorpler_core.so", symbol, false))
            << symbol.toStdString();
        EXPECT_FALSE(defines(build + "/zipzorpler", symbol, false)) << symbol.toStdString();
        EXPECT_FALSE(defines(build + "/libzipzorpler_gui.so", symbol, false))
            << symbol.toStdString();
    }
    const Result exported =
        Exec("nm", {"--defined-only", "--dynamic", build + "/libzipzorpler_gui.so"});
    QStringList functions;
    for (const QString &line : exported.out.split('\n', Qt::SkipEmptyParts))
        if (line.section(' ', 1, 1) == "T")
            functions << line.section(' ', 2);
    EXPECT_EQ(functions, QStringList{"ZipZorplerGuiMain"});
}

} // namespace
