#include "core/ArchiveWalk.h"

#include "core/ExtractionJob.h"
#include "core/NativePath.h"
#include "core/PathHelpers.h"
#include "core/RunView.h"
#include "core/RuntimeError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

const QString EnumeratingError = QStringLiteral("Error In Enumerating Folders");
const QString RetrievingError = QStringLiteral("Error in retrieving Files and Folders from Path");

[[noreturn]] void Raise(const QString &description, const QString &detail = QString()) {
    throw RuntimeError(ErrorNumbers::Application, description).WithDetail(detail);
}

// The system's reason for an error number.
QString Reason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

std::filesystem::path FileSystemPath(const QString &path) {
    return NativePath::ToFileSystem(path);
}

// A path and why it could not be used.
QString About(const QString &path, const QString &reason) {
    return NativePath::Shown(QDir::toNativeSeparators(path)) + QStringLiteral(": ") + reason;
}

// A folder's files or subfolders, in the order the file system lists them,
// hidden ones included. Taken whole before the walk, so files that the walk
// itself creates are never picked up.
QStringList Listing(const QString &folder, NativePath::Kind kind) {
    QString reason;
    std::optional<QStringList> paths = NativePath::List(folder, kind, reason);
    if (!paths)
        Raise(RetrievingError, About(folder, reason));
    return *paths;
}

// The warning lines of what the engine printed.
QString WarningLines(const QString &printed) {
    QStringList lines;
    for (const QString &line : printed.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
        if (line.startsWith(QStringLiteral("warning: ")))
            lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

// The first problem the engine printed, without the archive's name before it.
QString FirstProblem(const QString &printed, const QString &shownArchive) {
    for (QString line : printed.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
        if (line.trimmed().isEmpty() || line.startsWith(QStringLiteral("warning: ")))
            continue;
        for (const QString &prefix : {QStringLiteral("error: "), QStringLiteral("skipping: ")})
            if (line.startsWith(prefix))
                line = line.mid(prefix.size());
        if (line.startsWith(shownArchive + QStringLiteral(": ")))
            line = line.mid(shownArchive.size() + 2);
        return line;
    }
    return QString();
}

// What is wrong with the destination, when an archive failed because of it;
// empty otherwise.
QString DestinationProblem(const QString &destination, std::int32_t result) {
    if (result == UzDiskFull)
        return QStringLiteral("disk full");
    // The destination, or the nearest of its folders that exists.
    std::filesystem::path path = FileSystemPath(destination);
    std::error_code error;
    while (!std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
           path.has_parent_path() && path.parent_path() != path)
        path = path.parent_path();
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return QStringLiteral("the destination is not a folder");
#ifndef _WIN32
    if (::access(path.c_str(), W_OK) != 0) {
        if (errno == EROFS)
            return QStringLiteral("the destination is read-only");
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("the destination is not writable");
    }
#endif
    return QString();
}

QString Comparable(const QString &path) {
    return NativePath::Canonical(path);
}

// The subfolders the walk visits: never the destination, where the archives
// just extracted land. (The walk does not go deeper, so a destination further
// down is never searched anyway.)
QStringList WalkedSubfolders(const QString &folder, const QString &destination) {
    const QString excluded = destination.isEmpty() ? QString() : Comparable(destination);
    QStringList result;
    for (const QString &sub : Listing(folder, NativePath::Kind::Folders))
        if (Comparable(sub) != excluded)
            result << sub;
    return result;
}

} // namespace

ArchiveWalk::ArchiveWalk(RunContext &run) : m_run(run), m_binding(run) {}

void ArchiveWalk::UnzipArchive(const QString &archivePath, const QString &extractDir,
                               const QString &shownPath) {
    ArchiveResult outcome;
    outcome.path = shownPath.isEmpty() ? NativePath::Shown(archivePath) : shownPath;
    try {
        ExtractionJob job(m_binding);
        ExtractionOptions &options = job.Options();
        options.zipFileName = archivePath;
        options.extractDir = extractDir;
        options.honorDirectories = m_run.settings.HonorDirectories;
        options.nameEncoding = m_run.nameEncoding;
        if (m_run.settings.OverwriteFiles) {
            options.overwriteFiles = true;
        } else {
            options.overwriteFiles = false;
            options.promptOverwrite = m_run.settings.PromptForOverwrite;
        }
        const std::int32_t result = job.UnZip();
        outcome.files = static_cast<qint64>(m_binding.FilesDone());
        outcome.bytes = static_cast<qint64>(m_binding.BytesDone());
        const QString printed = job.GetLastMessage();
        const QString shownArchive = NativePath::Shown(archivePath);
        MessageRequest report;
        report.title = ApplicationTitle();
        report.role = MsgRole::ArchiveReport;
        if (result == UzOk) {
            m_run.state.Archives << outcome;
            return;
        }
        if (result == UzAborted && m_run.state.CancelRequested) {
            // Stopped between two entries, as asked: no failure.
            m_run.state.Outcome = RunOutcome::Canceled;
            outcome.kind = ArchiveResult::Kind::Cancelled;
            m_run.state.Archives << outcome;
            return;
        }
        if (result == UzWarning) {
            // Extracted whole: only the warnings are worth showing.
            ++m_run.state.WarnedArchives;
            outcome.kind = ArchiveResult::Kind::Warned;
            m_run.state.Archives << outcome;
            const QString warnings = WarningLines(printed);
            if (warnings.isEmpty())
                return;
            report.text =
                shownArchive + QStringLiteral(": extracted, with warnings\r\n") + warnings;
            report.icon = MsgIcon::Information;
        } else if (result == UzNoPassword) {
            // Entries left out because no password (or no right one) was
            // given; the rest are extracted.
            ++m_run.state.FailedArchives;
            outcome.kind = ArchiveResult::Kind::NoPassword;
            m_run.state.Archives << outcome;
            report.text =
                shownArchive + QStringLiteral(": skipped for want of a password\r\n") + printed;
        } else {
            ++m_run.state.FailedArchives;
            if (m_run.state.FailureCause.isEmpty())
                m_run.state.FailureCause = DestinationProblem(extractDir, result);
            outcome.kind = ArchiveResult::Kind::Failed;
            outcome.reason = FirstProblem(printed, shownArchive);
            if (outcome.reason.isEmpty())
                outcome.reason = QStringLiteral("error %1").arg(result);
            m_run.state.Archives << outcome;
            report.text = printed;
        }
        m_run.dialogs.ShowMessage(report);
    } catch (const RuntimeError &error) {
        Raise(QStringLiteral("Error In UnZipping"), error.detail());
    } catch (...) {
        Raise(QStringLiteral("Error In UnZipping"));
    }
}

void ArchiveWalk::CountZipFiles(const QString &folder, const QString &destination) {
    try {
        if (!NativePath::IsFolder(folder)) {
            m_run.state.Outcome = RunOutcome::InvalidSourcePath;
            return;
        }
        QStringList folders = {folder};
        if (m_run.settings.CheckSubDirs)
            folders << WalkedSubfolders(folder, destination);
        for (const QString &f : folders)
            for (const QString &file : Listing(f, NativePath::Kind::Files))
                if (PathHelpers::IsArchive(file))
                    ++m_run.state.ArchiveCount;
    } catch (const RuntimeError &error) {
        Raise(RetrievingError, error.detail());
    } catch (...) {
        Raise(RetrievingError);
    }
}

void ArchiveWalk::MakeOwnFolder(const QString &extractDir) {
    std::error_code error;
    if (!std::filesystem::create_directories(FileSystemPath(extractDir), error))
        Raise(RetrievingError,
              About(extractDir,
                    error ? QString::fromLocal8Bit(error.message().c_str()) : Reason(ENOTDIR)));
}

void ArchiveWalk::ExtractFolder(const QString &folder, const QString &destination,
                                StatusLine *status, ProgressMeter *progress) {
    try {
        if (!NativePath::IsFolder(folder)) {
            m_run.state.Outcome = RunOutcome::InvalidSourcePath;
            return;
        }
        if (m_root.isEmpty())
            m_root = folder;
        for (const QString &file : Listing(folder, NativePath::Kind::Files)) {
            m_run.PollInput();
            if (m_run.state.CancelRequested) {
                m_run.state.Outcome = RunOutcome::Canceled;
                return;
            }
            QString drive, parent, name, extension;
            if (!PathHelpers::ParsePath(file, drive, parent, name, extension) ||
                extension.toUpper() != QStringLiteral(".ZIP"))
                continue;
            const QString shown = NativePath::Shown(file);
            if (status)
                status->ShowArchive(shown, m_archivesDone + 1,
                                    std::max(m_run.state.ArchiveCount, m_archivesDone + 1));
            // The meter follows the archive's bytes within its own step.
            const qint64 base = m_archivesDone * StepsPerArchive;
            if (progress) {
                m_binding.SetProgressHook([progress, base](std::uint64_t done,
                                                           std::uint64_t total) {
                    const qint64 within = total == 0
                                              ? 0
                                              : static_cast<qint64>(double(done) / double(total) *
                                                                    double(StepsPerArchive - 1));
                    progress->SetValue(std::min(base + within, progress->Maximum()));
                });
            }
            QString extractDir = destination;
            bool madeOwnFolder = false;
            if (m_run.settings.UseFileAsNewDirName) {
                // ".." parts resolved by name, so that none leaves a folder behind.
                extractDir = QDir::toNativeSeparators(
                    QDir::cleanPath(destination + QChar(PathHelpers::NativeSeparator) + name));
                if (!NativePath::IsFolder(extractDir)) {
                    MakeOwnFolder(extractDir);
                    madeOwnFolder = true;
                }
            }
            const QString named = QDir(m_root).relativeFilePath(file);
            UnzipArchive(file, extractDir,
                         NativePath::Shown(QDir::toNativeSeparators(
                             named.startsWith(QStringLiteral("..")) ? file : named)));
            m_binding.SetProgressHook({});
            // A folder made for an archive that left nothing in it goes again.
            if (madeOwnFolder) {
                std::error_code error;
                if (std::filesystem::is_empty(FileSystemPath(extractDir), error) && !error)
                    std::filesystem::remove(FileSystemPath(extractDir), error);
            }
            ++m_archivesDone;
            if (progress)
                progress->SetValue(std::min(m_archivesDone * StepsPerArchive, progress->Maximum()));
        }
    } catch (const RuntimeError &error) {
        Raise(RetrievingError, error.detail());
    } catch (...) {
        Raise(RetrievingError);
    }
}

void ArchiveWalk::ReportSkippedDestination(const QString &folder, const QString &destination) {
    if (destination.isEmpty())
        return;
    const QString excluded = Comparable(destination);
    for (const QString &sub : Listing(folder, NativePath::Kind::Folders)) {
        if (Comparable(sub) != excluded)
            continue;
        const QStringList files = Listing(sub, NativePath::Kind::Files);
        if (std::none_of(files.begin(), files.end(), PathHelpers::IsArchive))
            return;
        MessageRequest report;
        report.text = NativePath::Shown(QDir::toNativeSeparators(sub)) +
                      QStringLiteral(": the destination lies in the searched folder; the "
                                     "archives in it are skipped");
        report.title = ApplicationTitle();
        report.icon = MsgIcon::Information;
        report.role = MsgRole::ArchiveReport;
        m_run.dialogs.ShowMessage(report);
        return;
    }
}

void ArchiveWalk::ExtractSubfolders(const QString &folder, const QString &destination,
                                    StatusLine *status, ProgressMeter *progress) {
    try {
        if (!NativePath::IsFolder(folder) || !m_run.settings.CheckSubDirs)
            return;
        m_root = folder;
        ReportSkippedDestination(folder, destination);
        for (const QString &sub : WalkedSubfolders(folder, destination)) {
            if (m_run.state.Outcome == RunOutcome::Canceled)
                return;
            ExtractFolder(sub, destination, status, progress);
        }
    } catch (const RuntimeError &error) {
        Raise(EnumeratingError, error.detail());
    } catch (...) {
        Raise(EnumeratingError);
    }
}
