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
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

QString FromEngine(const std::string &text) {
    return QString::fromStdString(text);
}

// The first thing that went wrong with an archive: with the archive itself,
// or else with its first entry that failed.
QString FirstProblem(const zz::ArchiveReport &report) {
    if (const zz::ArchiveNotice *notice = report.FirstArchiveProblem())
        return FromEngine(notice->message);
    if (const zz::EntryReport *entry = report.FirstEntryProblem())
        return FromEngine(entry->name) + QStringLiteral(": ") + FromEngine(entry->message);
    return QString();
}

// What is wrong with the destination, when an archive failed because of it;
// empty otherwise. Told by the reason the system gave the engine.
QString DestinationProblem(const zz::ArchiveReport &report) {
    const int error = report.FirstError();
    if (zz::IsDiskFull(error))
        return QStringLiteral("disk full");
    switch (error) {
    case EROFS:
        return QStringLiteral("the destination is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("the destination is not writable");
    default:
        break;
    }
    // A file where the destination should be, or where one of its parents is.
    for (const zz::ArchiveNotice &notice : report.notices)
        if (notice.reason == zz::Reason::DestinationFailed &&
            (notice.error == ENOTDIR || notice.error == EEXIST))
            return QStringLiteral("the destination is not a folder");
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
        const zz::ArchiveReport &done = m_binding.LastReport();
        outcome.files = static_cast<qint64>(done.files);
        outcome.bytes = static_cast<qint64>(done.bytes);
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
            if (m_binding.WarningLines().isEmpty())
                return;
            report.text = shownArchive + QStringLiteral(": extracted, with warnings\r\n") +
                          m_binding.WarningLines().join(QStringLiteral("\r\n"));
            report.icon = MsgIcon::Information;
        } else if (result == UzNoPassword) {
            // Entries left out because no password (or no right one) was
            // given; the rest are extracted.
            ++m_run.state.FailedArchives;
            outcome.kind = ArchiveResult::Kind::NoPassword;
            outcome.reason = FirstProblem(done);
            m_run.state.Archives << outcome;
            report.text = shownArchive + QStringLiteral(": skipped for want of a password\r\n") +
                          job.GetLastMessage();
        } else {
            ++m_run.state.FailedArchives;
            if (m_run.state.FailureCause.isEmpty())
                m_run.state.FailureCause = DestinationProblem(done);
            outcome.kind = ArchiveResult::Kind::Failed;
            outcome.reason = FirstProblem(done);
            if (outcome.reason.isEmpty())
                outcome.reason = QStringLiteral("error %1").arg(result);
            m_run.state.Archives << outcome;
            report.text = job.GetLastMessage();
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
