#include "core/shell/FileManagerActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <vector>

namespace FileManagerActions {

namespace {

const QString Marker = QStringLiteral("X-ZipZorpler-Integration=true");
const QString ScriptMarker = QStringLiteral("# X-ZipZorpler-Integration=true");
const QString MenuText = QStringLiteral("ZipZorple Directory");

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DesktopEntryPath() {
    return DataHome() + QStringLiteral("/applications/zipzorpler-folder.desktop");
}
QString Dolphin5Path() {
    return DataHome() + QStringLiteral("/kservices5/ServiceMenus/zipzorpler.desktop");
}
QString Dolphin6Path() {
    return DataHome() + QStringLiteral("/kio/servicemenus/zipzorpler.desktop");
}
QString NautilusPath() {
    return DataHome() + QStringLiteral("/nautilus/scripts/") + MenuText;
}
QString NemoPath() {
    return DataHome() + QStringLiteral("/nemo/actions/zipzorpler.nemo_action");
}

// A desktop entry's string value: no raw line ends.
QString DesktopString(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return out;
}

QString DesktopEntry(const QString &program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=") +
           MenuText +
           QStringLiteral("\n"
                          "Comment=Extract every ZIP archive in this folder\n"
                          "Exec=") +
           DesktopExecArgument(program) +
           QStringLiteral(" %f\n"
                          "MimeType=inode/directory;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n") +
           Marker + QLatin1Char('\n');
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
           MenuText + QStringLiteral("\nExec=") + DesktopExecArgument(program) +
           QStringLiteral(" %f\n");
}

QString NautilusScript(const QString &program) {
    // Nautilus hands the chosen items as arguments, relative to the folder it
    // runs the script in.
    return QStringLiteral("#!/bin/sh\n") + ScriptMarker +
           QStringLiteral("\n"
                          "[ $# -ge 1 ] || exit 0\n"
                          "case $1 in\n"
                          "/*) folder=$1 ;;\n"
                          "*) folder=$PWD/$1 ;;\n"
                          "esac\n"
                          "exec ") +
           ShellQuote(program) + QStringLiteral(" \"$folder\"\n");
}

QString NemoAction(const QString &program) {
    // Nemo splits Exec like a shell, without running one, and puts the
    // quoted path of the chosen folder in place of %F.
    QString quoted = ShellQuote(program);
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("[Nemo Action]\n"
                          "Name=") +
           MenuText +
           QStringLiteral("\n"
                          "Comment=Extract every ZIP archive in this folder\n"
                          "Exec=") +
           DesktopString(quoted) +
           QStringLiteral(" %F\n"
                          "Selection=s\n"
                          "Extensions=dir;\n") +
           Marker + QLatin1Char('\n');
}

bool Write(const QString &path, const QString &text, bool executable) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

bool IsOurs(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(file.read(1 << 16)).contains(Marker);
}

// Every file Install writes, as it writes it for `program`.
struct File {
    QString path;
    QString text;
    bool executable;
};

std::vector<File> Files(const QString &program) {
    return {
        {DesktopEntryPath(), DesktopEntry(program), false},
        {Dolphin5Path(), DolphinMenu(program), false},
        {Dolphin6Path(), DolphinMenu(program), true}, // Plasma 6 runs only executable menus
        {NautilusPath(), NautilusScript(program), true},
        {NemoPath(), NemoAction(program), false},
    };
}

} // namespace

QStringList Paths() {
    return {DesktopEntryPath(), Dolphin5Path(), Dolphin6Path(), NautilusPath(), NemoPath()};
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
    QStringList problems;
    for (const File &f : Files(program))
        if (!Write(f.path, f.text, f.executable))
            problems << QCoreApplication::translate("Integration", "cannot write %1").arg(f.path);
    return problems;
}

QStringList Present() {
    QStringList present;
    for (const QString &path : Paths())
        if (IsOurs(path))
            present << path;
    return present;
}

QStringList Outdated(const QString &program) {
    QStringList outdated;
    for (const File &f : Files(program)) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != f.text.toUtf8() ||
            (f.executable && !QFileInfo(f.path).isExecutable()))
            outdated << f.path;
    }
    return outdated;
}

QStringList Remove() {
    QStringList problems;
    for (const QString &path : Paths())
        if (QFileInfo::exists(path) && IsOurs(path) && !QFile::remove(path))
            problems << QCoreApplication::translate("Integration", "cannot delete %1").arg(path);
    return problems;
}

} // namespace FileManagerActions
