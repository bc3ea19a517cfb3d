#include "widgets/FolderOpener.h"

#include "core/NativePath.h"
#include "core/UserDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

FolderOpener::FolderOpener(UserDialogs &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_command(DefaultCommand()) {}

// An opener still running as the program ends is stopped; what it has
// started (the file manager) is a process of its own and stays.
FolderOpener::~FolderOpener() = default;

QStringList FolderOpener::DefaultCommand() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return {QStringLiteral("xdg-open")};
#else
    return {};
#endif
}

void FolderOpener::Open(const QString &folder) {
    const QString path = QFile::decodeName(NativePath::ToNative(folder));
    if (m_command.isEmpty()) {
        // Elsewhere the desktop answers for itself.
        const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (!opened)
            Failed(folder);
        emit Finished(folder, opened);
        return;
    }
    auto *process = new QProcess(this);
    process->setProgram(m_command.first());
    process->setArguments(m_command.mid(1) << path);
    // What the opener prints is of no use to the user here.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this,
            [this, process, folder](QProcess::ProcessError error) {
                // Only a program that never started ends here; a crash or a
                // failure is heard in finished.
                if (error != QProcess::FailedToStart)
                    return;
                process->deleteLater();
                Failed(folder);
                emit Finished(folder, false);
            });
    connect(process, &QProcess::finished, this,
            [this, process, folder](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                const bool opened = status == QProcess::NormalExit && exitCode == 0;
                if (!opened)
                    Failed(folder);
                emit Finished(folder, opened);
            });
    process->start();
}

void FolderOpener::Failed(const QString &folder) {
    MsgBox(m_dialogs,
           QCoreApplication::translate("FolderOpener",
                                       "No program could open the folder %1. Is a file manager "
                                       "installed?")
               .arg(NativePath::Shown(QDir::toNativeSeparators(folder))),
           MsgIcon::Exclamation, QCoreApplication::translate("FolderOpener", "Open Destination"));
}
