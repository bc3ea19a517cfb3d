#include "core/shell/FileManagerActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>
#include <vector>

namespace FileManagerActions {

const QString ThunarActionId = QStringLiteral("zipzorpler-zipzorple-directory");

namespace {

const QString Marker = QStringLiteral("X-ZipZorpler-Integration=true");
const QString MenuText = QStringLiteral("ZipZorple Directory");
const QString Comment = QStringLiteral("Extract every ZIP archive in this folder");

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

const QString Dolphin5Menu = QStringLiteral("kservices5/ServiceMenus/zipzorpler.desktop");
const QString Dolphin6Menu = QStringLiteral("kio/servicemenus/zipzorpler.desktop");
const QString NemoMenu = QStringLiteral("nemo/actions/zipzorpler.nemo_action");

// A desktop entry's string value: no raw line ends.
QString DesktopString(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return out;
}

QString XmlEscaped(const QString &text) {
    return text.toHtmlEscaped();
}

// What hides the package's menu from Dolphin: a service of the same name,
// found first, that is hidden and offers nothing.
QString DolphinHidden() {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Service\n"
                          "Hidden=true\n") +
           Marker + QLatin1Char('\n');
}

// Our action in Thunar's uca.xml, indented as Thunar writes it.
QString ThunarCommand() {
    // Thunar puts the quoted path in place of %f and splits the line like a
    // shell; a "%" of its own is written "%%".
    QString command = ShellQuote(PathOf(UserFile::Launcher));
    command.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return command + QStringLiteral(" %f");
}

QString ThunarAction() {
    return QStringLiteral("<action>\n"
                          "\t<icon>zipzorpler</icon>\n"
                          "\t<name>") +
           MenuText +
           QStringLiteral("</name>\n"
                          "\t<submenu></submenu>\n"
                          "\t<unique-id>") +
           ThunarActionId +
           QStringLiteral("</unique-id>\n"
                          "\t<command>") +
           XmlEscaped(ThunarCommand()) +
           QStringLiteral("</command>\n"
                          "\t<description>") +
           Comment +
           QStringLiteral("</description>\n"
                          "\t<range></range>\n"
                          "\t<patterns>*</patterns>\n"
                          "\t<directories/>\n"
                          "</action>\n");
}

// Our action's element in uca.xml's text, with the blanks before it and the
// line end after it.
const QRegularExpression &OurThunarAction() {
    static const QRegularExpression pattern(
        QStringLiteral("[ \\t]*<action>(?:(?!</action>).)*<unique-id>\\s*") +
            QRegularExpression::escape(ThunarActionId) +
            QStringLiteral("\\s*</unique-id>.*?</action>[ \\t]*\\n?"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

std::optional<QByteArray> Read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool Write(const QString &path, const QByteArray &data, bool executable) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return file.commit();
}

bool IsOurs(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(file.read(1 << 16)).contains(Marker);
}

// Nemo reads the actions of every data folder, the user's beside the
// system's, and skips only those whose file names are in its own setting of
// switched-off actions; that setting is how the package's action is hidden.
// It is read and written with gsettings, where Nemo's schema is installed.
const QString NemoSchema = QStringLiteral("org.nemo.plugins");
const QString NemoDisabledKey = QStringLiteral("disabled-actions");
const QString NemoActionName = QFileInfo(NemoMenu).fileName();

std::optional<QString> Gsettings(const QStringList &arguments) {
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(gsettings, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The strings of a GVariant string array as gsettings prints it:
// ['a', "it's"] or @as [].
QStringList ParseStrings(const QString &text) {
    QStringList strings;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar quote = text[i];
        if (quote != QLatin1Char('\'') && quote != QLatin1Char('"'))
            continue;
        QString item;
        for (++i; i < text.size() && text[i] != quote; ++i) {
            if (text[i] == QLatin1Char('\\') && i + 1 < text.size())
                ++i;
            item += text[i];
        }
        strings << item;
    }
    return strings;
}

QString FormatStrings(const QStringList &strings) {
    QStringList quoted;
    for (QString item : strings) {
        item.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        item.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        quoted << QLatin1Char('\'') + item + QLatin1Char('\'');
    }
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Nemo's switched-off actions; none where there is no Nemo to ask.
std::optional<QStringList> NemoDisabledActions() {
    const auto text = Gsettings({QStringLiteral("get"), NemoSchema, NemoDisabledKey});
    if (!text)
        return std::nullopt;
    return ParseStrings(*text);
}

// Whether Nemo's setting leaves our action as wanted: switched off or not.
bool NemoSettingIsAsWanted(bool off) {
    const auto disabled = NemoDisabledActions();
    return !disabled || disabled->contains(NemoActionName) == off;
}

QStringList SetNemoSetting(bool off) {
    auto disabled = NemoDisabledActions();
    if (!disabled || disabled->contains(NemoActionName) == off)
        return {};
    if (off)
        disabled->append(NemoActionName);
    else
        disabled->removeAll(NemoActionName);
    if (!Gsettings({QStringLiteral("set"), NemoSchema, NemoDisabledKey, FormatStrings(*disabled)}))
        return {QCoreApplication::translate("Integration", "cannot change Nemo's setting %1")
                    .arg(NemoSettingName())};
    return {};
}

// One user file as it should be: with this text, or (no text) not there,
// where it is ours.
struct Wanted {
    QString path;
    std::optional<QString> text;
    bool executable = false;
};

std::vector<Wanted> WantedFiles(const QString &program, bool on) {
    const bool packaged = !SystemShare(program).isEmpty();
    std::vector<Wanted> files;
    const auto menu = [&](UserFile file, const QString &text, bool executable) {
        files.push_back({PathOf(file), text, executable});
    };
    const auto none = [&](UserFile file) { files.push_back({PathOf(file), std::nullopt}); };

    if (packaged) {
        if (on) {
            none(UserFile::Dolphin5);
            none(UserFile::Dolphin6);
            none(UserFile::Nemo);
        } else {
            // Plasma 6 reads only executable menus of the user's own. Nemo's
            // action is switched off in its setting instead.
            menu(UserFile::Dolphin5, DolphinHidden(), false);
            menu(UserFile::Dolphin6, DolphinHidden(), true);
            none(UserFile::Nemo);
        }
    } else if (on) {
        menu(UserFile::Dolphin5, DolphinMenu(program), false);
        menu(UserFile::Dolphin6, DolphinMenu(program), true);
        menu(UserFile::Nemo, NemoAction(program), false);
    } else {
        none(UserFile::Dolphin5);
        none(UserFile::Dolphin6);
        none(UserFile::Nemo);
    }
    for (UserFile script : {UserFile::Nautilus, UserFile::Caja, UserFile::Launcher}) {
        if (on)
            menu(script, LauncherScript(program, script), true);
        else
            none(script);
    }
    none(UserFile::FolderEntry);
    return files;
}

bool IsAsWanted(const Wanted &w) {
    if (!w.text)
        return !IsOurs(w.path);
    const auto data = Read(w.path);
    return data && *data == w.text->toUtf8() && (!w.executable || QFileInfo(w.path).isExecutable());
}

// Whether uca.xml holds our action as Install writes it.
bool ThunarActionIsCurrent() {
    const auto data = Read(ThunarActionsPath());
    if (!data)
        return false;
    const QRegularExpressionMatch match = OurThunarAction().match(QString::fromUtf8(*data));
    if (!match.hasMatch())
        return false;
    static const QRegularExpression command(QStringLiteral("<command>(.*?)</command>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return command.match(match.captured()).captured(1) == XmlEscaped(ThunarCommand());
}

bool ThunarActionIsThere() {
    const auto data = Read(ThunarActionsPath());
    return data && OurThunarAction().match(QString::fromUtf8(*data)).hasMatch();
}

// Adds or takes out our action, leaving the rest of the user's file as it is.
QStringList SetThunarAction(bool on) {
    const QString path = ThunarActionsPath();
    const auto data = Read(path);
    if (!data && !on)
        return {};
    QString text;
    if (data) {
        text = QString::fromUtf8(*data);
        text.remove(OurThunarAction());
    } else {
        text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n");
    }
    if (on) {
        const qsizetype end = text.lastIndexOf(QStringLiteral("</actions>"));
        if (end < 0)
            return {QCoreApplication::translate("Integration",
                                                "cannot add to %1 (it holds no Thunar actions)")
                        .arg(path)};
        text.insert(end, ThunarAction());
    }
    if (data && text.toUtf8() == *data)
        return {};
    if (!Write(path, text.toUtf8(), false))
        return {QCoreApplication::translate("Integration", "cannot write %1").arg(path)};
    return {};
}

// What Nemo's setting should say of our action: switched off (true), not
// switched off (false), or whatever it says (a build's command turned off
// leaves the package's action to the package).
std::optional<bool> NemoOffWanted(const QString &program, bool on) {
    if (!SystemShare(program).isEmpty())
        return !on;
    return on ? std::optional<bool>(false) : std::nullopt;
}

QStringList Apply(const QString &program, bool on) {
    QStringList problems;
    if (const auto off = NemoOffWanted(program, on))
        problems << SetNemoSetting(*off);
    for (const Wanted &w : WantedFiles(program, on)) {
        if (IsAsWanted(w))
            continue;
        if (w.text) {
            if (!Write(w.path, w.text->toUtf8(), w.executable))
                problems
                    << QCoreApplication::translate("Integration", "cannot write %1").arg(w.path);
        } else if (!QFile::remove(w.path)) {
            problems << QCoreApplication::translate("Integration", "cannot delete %1").arg(w.path);
        }
    }
    problems << SetThunarAction(on);
    return problems;
}

QStringList Differences(const QString &program, bool on) {
    QStringList differences;
    for (const Wanted &w : WantedFiles(program, on))
        if (!IsAsWanted(w))
            differences << w.path;
    if (on ? !ThunarActionIsCurrent() : ThunarActionIsThere())
        differences << ThunarActionsPath();
    if (const auto off = NemoOffWanted(program, on); off && !NemoSettingIsAsWanted(*off))
        differences << NemoSettingName();
    return differences;
}

} // namespace

QString PathOf(UserFile file) {
    switch (file) {
    case UserFile::Dolphin5:
        return DataHome() + QLatin1Char('/') + Dolphin5Menu;
    case UserFile::Dolphin6:
        return DataHome() + QLatin1Char('/') + Dolphin6Menu;
    case UserFile::Nemo:
        return DataHome() + QLatin1Char('/') + NemoMenu;
    case UserFile::Nautilus:
        return DataHome() + QStringLiteral("/nautilus/scripts/") + MenuText;
    case UserFile::Caja:
        return ConfigHome() + QStringLiteral("/caja/scripts/") + MenuText;
    case UserFile::Launcher:
        return DataHome() + QStringLiteral("/zipzorpler/zipzorple-directory");
    case UserFile::FolderEntry:
        return DataHome() + QStringLiteral("/applications/zipzorpler-folder.desktop");
    }
    return QString();
}

QStringList Paths() {
    QStringList paths;
    for (UserFile file :
         {UserFile::Dolphin5, UserFile::Dolphin6, UserFile::Nemo, UserFile::Nautilus,
          UserFile::Caja, UserFile::Launcher, UserFile::FolderEntry})
        paths << PathOf(file);
    return paths;
}

QString NemoSettingName() {
    return NemoSchema + QLatin1Char(' ') + NemoDisabledKey;
}

QString ThunarActionsPath() {
    return ConfigHome() + QStringLiteral("/Thunar/uca.xml");
}

QStringList SystemMenus() {
    return {Dolphin5Menu, Dolphin6Menu, NemoMenu};
}

QString SystemShare(const QString &program) {
    const QString canonical = QFileInfo(program).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    const QDir bin = QFileInfo(canonical).dir();
    if (bin.dirName() != QStringLiteral("bin"))
        return QString();
    const QString share = QDir::cleanPath(bin.absolutePath() + QStringLiteral("/../share"));
    // A copy in ~/.local/bin finds the user's own menus there, not a package's.
    if (QFileInfo(share).canonicalFilePath() == QFileInfo(DataHome()).canonicalFilePath())
        return QString();
    for (const QString &menu : SystemMenus())
        if (!IsOurs(share + QLatin1Char('/') + menu))
            return QString();
    return share;
}

QString DolphinMenu(const QString &program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Service\n"
                          "MimeType=inode/directory;\n"
                          "Actions=zipzorple;\n"
                          "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n") +
           Marker +
           QStringLiteral("\n\n"
                          "[Desktop Action zipzorple]\n"
                          "Name=") +
           MenuText + QStringLiteral("\nIcon=zipzorpler\nExec=") + DesktopExecArgument(program) +
           QStringLiteral(" %f\n");
}

QString NemoAction(const QString &program) {
    // Nemo splits Exec like a shell, without running one, and puts the
    // quoted path of the chosen folder in place of %F.
    QString quoted = ShellQuote(program);
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("[Nemo Action]\n"
                          "Name=") +
           MenuText + QStringLiteral("\nComment=") + Comment +
           QStringLiteral("\n"
                          "Icon-Name=zipzorpler\n"
                          "Exec=") +
           DesktopString(quoted) +
           QStringLiteral(" %F\n"
                          "Selection=s\n"
                          "Extensions=dir;\n") +
           Marker + QLatin1Char('\n');
}

QString LauncherScript(const QString &program, UserFile file) {
    // Nautilus and Caja hand the chosen items as arguments, relative to the
    // folder they run the script in; Thunar hands the whole path. When the
    // program is gone, the script says so where the user can see it, and
    // how to be rid of it.
    const QString removal =
        file == UserFile::Launcher
            ? QStringLiteral("or remove \\\"ZipZorple Directory\\\" from Thunar's custom "
                             "actions (Edit, Configure custom actions)")
            : QStringLiteral("or delete $0 to remove the command");
    return QStringLiteral("#!/bin/sh\n# ") + Marker +
           QStringLiteral("\n"
                          "# The right-click command \"ZipZorple Directory\" of Zip Zorpler.\n"
                          "program=") +
           ShellQuote(program) +
           QStringLiteral(
               "\n"
               "[ $# -ge 1 ] || exit 0\n"
               "case $1 in\n"
               "/*) folder=$1 ;;\n"
               "*) folder=$PWD/$1 ;;\n"
               "esac\n"
               "[ -x \"$program\" ] && exec \"$program\" \"$folder\"\n"
               "title='Zip Zorpler is not installed'\n"
               "message=\"$program is missing, so \\\"ZipZorple Directory\\\" cannot start "
               "it. Install Zip Zorpler again, ") +
           removal +
           QStringLiteral(
               ".\"\n"
               "if command -v notify-send >/dev/null 2>&1; then\n"
               "    notify-send --icon=dialog-error \"$title\" \"$message\" && exit 1\n"
               "fi\n"
               "if command -v zenity >/dev/null 2>&1; then\n"
               "    zenity --error --no-markup --title=\"$title\" --text=\"$message\" && exit 1\n"
               "fi\n"
               "if command -v kdialog >/dev/null 2>&1; then\n"
               "    kdialog --title \"$title\" --error \"$message\" && exit 1\n"
               "fi\n"
               "if command -v gdbus >/dev/null 2>&1; then\n"
               "    gdbus call --session --dest org.freedesktop.Notifications \\\n"
               "        --object-path /org/freedesktop/Notifications \\\n"
               "        --method org.freedesktop.Notifications.Notify \\\n"
               "        'Zip Zorpler' 0 dialog-error \"$title\" \"$message\" '[]' '{}' -1 \\\n"
               "        >/dev/null 2>&1 && exit 1\n"
               "fi\n"
               "printf '%s: %s\\n' \"$title\" \"$message\" >&2\n"
               "exit 1\n");
}

QString DesktopExecArgument(const QString &argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return DesktopString(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

QString ShellQuote(const QString &text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList Install(const QString &program) {
    return Apply(program, true);
}

QStringList Remove(const QString &program) {
    return Apply(program, false);
}

QStringList Outdated(const QString &program) {
    return Differences(program, true);
}

QStringList Present(const QString &program) {
    return Differences(program, false);
}

} // namespace FileManagerActions
