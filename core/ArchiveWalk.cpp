#include "core/ArchiveWalk.h"

#include "core/ArchiveShape.h"
#include "core/ExtractionJob.h"
#include "core/NativePath.h"
#include "core/PathHelpers.h"
#include "core/RunView.h"
#include "core/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#ifdef _WIN32
#include <QTemporaryFile>
#else
#include "engine/Handles.h"
#include <cstdlib>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

QString RetrievingError() {
    return QCoreApplication::translate("ArchiveWalk",
                                       "Error in retrieving Files and Folders from Path");
}
QString UnzippingError() {
    return QCoreApplication::translate("ArchiveWalk", "Error In UnZipping");
}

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

QString ShownPath(const QString &path) {
    return NativePath::Shown(QDir::toNativeSeparators(path));
}

// A path and why it could not be used.
QString About(const QString &path, const QString &reason) {
    return ShownPath(path) + QStringLiteral(": ") + reason;
}

bool AsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Names in the order file managers show them: case ignored, and the numbers
// in them by their value (a2 before a10). Names equal but for case, or for
// leading zeros, still come in one order.
int NaturalCompare(const QString &a, const QString &b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (AsciiDigit(a[i]) && AsciiDigit(b[j])) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && AsciiDigit(a[i]))
                ++i;
            while (j < b.size() && AsciiDigit(b[j]))
                ++j;
            QStringView numberA = QStringView(a).mid(startA, i - startA);
            QStringView numberB = QStringView(b).mid(startB, j - startB);
            while (numberA.size() > 1 && numberA.front() == QLatin1Char('0'))
                numberA = numberA.mid(1);
            while (numberB.size() > 1 && numberB.front() == QLatin1Char('0'))
                numberB = numberB.mid(1);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (const int c = numberA.compare(numberB))
                return c;
            continue;
        }
        const QChar foldedA = a[i].toCaseFolded();
        const QChar foldedB = b[j].toCaseFolded();
        if (foldedA != foldedB)
            return foldedA < foldedB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

void SortByName(QStringList &paths) {
    std::stable_sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return NaturalCompare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
}

// A folder's files or subfolders in name order, hidden ones included; no
// value when the folder cannot be listed, and `why` says why.
std::optional<QStringList> Listing(const QString &folder, NativePath::Kind kind, QString &why) {
    std::optional<QStringList> paths = NativePath::List(folder, kind, why);
    if (paths)
        SortByName(*paths);
    return paths;
}

QStringList ListingOrRaise(const QString &folder, NativePath::Kind kind) {
    QString why;
    std::optional<QStringList> paths = Listing(folder, kind, why);
    if (!paths)
        Raise(RetrievingError(), About(folder, why));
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

// Every problem of an archive, a line each, for its report.
QString ProblemLines(const QString &shownArchive, const zz::ArchiveReport &report) {
    QStringList lines;
    for (const zz::ArchiveNotice &notice : report.notices)
        if (notice.problem && notice.reason != zz::Reason::Stopped)
            lines << shownArchive + QStringLiteral(": ") + FromEngine(notice.message);
    for (const zz::EntryReport &entry : report.entries)
        if (zz::IsProblem(entry))
            lines << shownArchive + QStringLiteral(": ") + FromEngine(entry.name) +
                         QStringLiteral(": ") + FromEngine(entry.message);
    return lines.join(QStringLiteral("\r\n"));
}

// What is wrong with the destination, when an archive failed because of it;
// empty otherwise. Told by the reason the system gave the engine.
QString DestinationCause(const zz::ArchiveReport &report) {
    const int error = report.FirstError();
    if (zz::IsDiskFull(error))
        return QCoreApplication::translate("ArchiveWalk", "disk full");
    switch (error) {
    case EROFS:
        return QCoreApplication::translate("ArchiveWalk", "the destination is read-only");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("ArchiveWalk", "the destination is not writable");
    default:
        break;
    }
    // A file where the destination should be, or where one of its parents is.
    for (const zz::ArchiveNotice &notice : report.notices)
        if (notice.reason == zz::Reason::DestinationFailed &&
            (notice.error == ENOTDIR || notice.error == EEXIST))
            return QCoreApplication::translate("ArchiveWalk", "the destination is not a folder");
    return QString();
}

QString Comparable(const QString &path) {
    return NativePath::Canonical(path);
}

// Whether every entry of an archive was written cleanly: no warning, no
// failure, no file skipped (an existing one kept, a "No" to replacing it).
// Folders that the engine leaves out when paths are junked are no skip.
bool WrittenCleanly(const zz::ArchiveReport &report) {
    return report.status == zz::ArchiveStatus::Ok && report.notices.empty() &&
           std::all_of(report.entries.begin(), report.entries.end(), [](const zz::EntryReport &e) {
               return e.outcome == zz::EntryOutcome::Written ||
                      (e.outcome == zz::EntryOutcome::Skipped && e.reason == zz::Reason::None);
           });
}

// Whether the user's own trash ($XDG_DATA_HOME/Trash on Linux) is there or
// can be made. QFile::moveToTrash falls back on it, and when it finds no
// trash at all (Qt 6.4) it moves the file into "files" under the working
// folder instead: so it is asked only where this trash can be had.
bool HomeTrashUsable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QFileInfo folder(data);
    return !data.isEmpty() && folder.isDir() &&
           (QFileInfo(data + QStringLiteral("/Trash")).isDir() || folder.isWritable());
#else
    return true;
#endif
}

// Moves an archive to the desktop's trash (on Linux the freedesktop.org
// trash), never deleting it; where no trash takes it, it stays, and the
// outcome says why.
void MoveToTrash(const QString &archivePath, ArchiveResult &outcome) {
#ifdef _WIN32
    const QString path = archivePath;
#else
    // Qt names files by their text: a name whose bytes are not UTF-8 would
    // reach another file, or none.
    const QByteArray bytes = NativePath::ToNative(archivePath);
    const QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) != bytes) {
        outcome.trash = ArchiveResult::Trash::Stayed;
        outcome.trashProblem =
            QCoreApplication::translate("ArchiveWalk", "its name cannot be handed to the trash");
        return;
    }
#endif
    if (!HomeTrashUsable()) {
        outcome.trash = ArchiveResult::Trash::Stayed;
        outcome.trashProblem = QCoreApplication::translate("ArchiveWalk", "there is no trash");
        return;
    }
    QFile file(path);
    if (file.moveToTrash()) {
        outcome.trash = ArchiveResult::Trash::Moved;
        return;
    }
    outcome.trash = ArchiveResult::Trash::Stayed;
    outcome.trashProblem = QCoreApplication::translate("ArchiveWalk", "no trash takes it");
    if (!file.errorString().isEmpty() && file.errorString() != QStringLiteral("Unknown error"))
        outcome.trashProblem += QStringLiteral(": ") + file.errorString();
}

// A name with a number of its own: "name (2)".
QString Numbered(const QString &name, int n) {
    return name + QStringLiteral(" (%1)").arg(n);
}

} // namespace

ArchiveWalk::ArchiveWalk(RunContext &run) : m_run(run), m_binding(run) {}

QString ArchiveWalk::DestinationProblem(const QString &destination) {
    const std::filesystem::path path = FileSystemPath(destination);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path)) {
        if (!error || error == std::errc::not_a_directory || error == std::errc::file_exists)
            return tr("not a folder");
        if (error == std::errc::read_only_file_system)
            return tr("read-only");
        if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
            return tr("cannot be created: permission denied");
        return tr("cannot be created: %1").arg(QString::fromLocal8Bit(error.message()));
    }
    // A file of our own, made and removed again, says whether files can be
    // made there.
#ifdef _WIN32
    QTemporaryFile probe(QString::fromStdWString(path.wstring()) +
                         QStringLiteral("/.zz-probe-XXXXXX"));
    if (probe.open())
        return QString();
    return tr("not writable: %1").arg(probe.errorString());
#else
    std::string name = path.string() + "/.zz-probe-XXXXXX";
    const zz::UniqueFd probe(::mkstemp(name.data()));
    if (probe) {
        ::unlink(name.c_str());
        return QString();
    }
    switch (errno) {
    case EROFS:
        return tr("read-only");
    case ENOSPC:
    case EDQUOT:
        return tr("disk full");
    case EACCES:
    case EPERM:
        return tr("not writable: permission denied");
    default:
        return tr("not writable: %1").arg(Reason(errno));
    }
#endif
}

bool ArchiveWalk::PlanFolder(const QString &folder, QString &why) {
    std::optional<QStringList> files = Listing(folder, NativePath::Kind::Files, why);
    if (!files)
        return false;
    for (const QString &file : *files) {
        if (!PathHelpers::IsArchive(file))
            continue;
        const QString named = QDir(m_source).relativeFilePath(file);
        m_plan.push_back({file, ShownPath(named.startsWith(QStringLiteral("..")) ? file : named)});
    }
    return true;
}

void ArchiveWalk::Plan(const QString &source, const QString &destination) {
    try {
        m_plan.clear();
        if (!NativePath::IsFolder(source)) {
            m_run.state.Outcome = RunOutcome::InvalidSourcePath;
            return;
        }
        m_source = source;
        QString why;
        if (!PlanFolder(source, why))
            Raise(RetrievingError(), About(source, why));
        if (m_run.settings.CheckSubDirs) {
            ReportSkippedDestination(source, destination);
            const QString excluded = destination.isEmpty() ? QString() : Comparable(destination);
            for (const QString &sub : ListingOrRaise(source, NativePath::Kind::Folders)) {
                // Never the destination, where the archives just extracted
                // land. (The walk goes no deeper, so a destination further
                // down is never searched anyway.)
                if (Comparable(sub) == excluded || PlanFolder(sub, why))
                    continue;
                // Reported by name and counted as failed; the rest goes on.
                Failed({sub, ShownPath(QDir(source).relativeFilePath(sub))},
                       tr("the folder cannot be read: %1").arg(why));
            }
        }
        m_run.state.ArchiveCount = m_plan.size();
    } catch (const RuntimeError &error) {
        Raise(RetrievingError(), error.detail());
    } catch (...) {
        Raise(RetrievingError());
    }
}

QString ArchiveWalk::OwnFolder(const QString &destination, const QString &archivePath, bool &made,
                               QString &renamedTo, QString &why) {
    QString drive, parent, name, extension;
    PathHelpers::ParsePath(archivePath, drive, parent, name, extension);
    // Two archives of one run never share a folder: a later one whose name
    // an earlier one has taken gets a number. (A folder left by an earlier
    // run is used as before.)
    QString own = name;
    for (int n = 2; m_ownFolders.contains(own.toCaseFolded()); ++n)
        own = Numbered(name, n);
    m_ownFolders.insert(own.toCaseFolded());
    if (own != name)
        renamedTo = own;
    // ".." parts resolved by name, so that none leaves a folder behind.
    const QString folder = QDir::toNativeSeparators(
        QDir::cleanPath(destination + QChar(PathHelpers::NativeSeparator) + own));
    made = false;
    if (NativePath::IsFolder(folder))
        return folder;
    std::error_code error;
    if (!std::filesystem::create_directories(FileSystemPath(folder), error)) {
        why = About(folder,
                    error ? QString::fromLocal8Bit(error.message().c_str()) : Reason(ENOTDIR));
        return QString();
    }
    made = true;
    return folder;
}

bool ArchiveWalk::NeedsOwnFolder(const QString &archivePath) {
    if (!m_run.settings.NewDirOnlyWhenNeeded)
        return true;
    QStringList passwords = m_run.state.PasswordList;
    if (!m_run.state.Password.isEmpty())
        passwords << m_run.state.Password;
    const std::optional<ArchiveTopLevel> top = ReadArchiveTopLevel(
        archivePath, m_run.settings.HonorDirectories, m_run.nameEncoding, passwords);
    // Unread, it might spill: the engine will say what is wrong with it.
    if (!top || top->count > 1)
        return true;
    // Straight in, its item would mix with what an earlier archive of this
    // run put there: two archives of a run never share a folder.
    for (const QString &name : top->names)
        if (m_ownFolders.contains(name.toCaseFolded()))
            return true;
    for (const QString &name : top->names)
        m_ownFolders.insert(name.toCaseFolded());
    return false;
}

void ArchiveWalk::Extract(const QString &destination, StatusLine *status, ProgressMeter *progress) {
    // However the walk ends, no archive is left waiting: its files are
    // placed, or dropped when the walk was cancelled.
    struct Batching {
        ArchiveWalk &walk;
        explicit Batching(ArchiveWalk &w) : walk(w) {
            walk.m_batching = true;
            walk.m_binding.SetReplacements(&walk.m_replacements);
            // The next archive is read while the writers finish the one
            // before, where nothing between the two looks at the
            // destination: no folder is made for each archive (nor removed
            // again when it stays empty).
            walk.m_binding.SetFinishLater(!walk.m_run.settings.UseFileAsNewDirName);
        }
        ~Batching() {
            walk.m_binding.SetFinishLater(false);
            walk.m_binding.SetReplacements(nullptr);
            walk.m_batching = false;
            try {
                walk.Conclude(true);
            } catch (...) {
            }
        }
    } batching(*this);
    Walk(destination, status, progress);
    Conclude(true);
}

void ArchiveWalk::Walk(const QString &destination, StatusLine *status, ProgressMeter *progress) {
    qint64 done = 0;
    // The bytes of the archives done, and of the one under way.
    qint64 bytesBefore = 0;
    qint64 bytesWithin = 0;
    for (const Planned &archive : m_plan) {
        m_run.PollInput();
        if (m_run.state.CancelRequested) {
            m_run.state.Outcome = RunOutcome::Canceled;
            return;
        }
        if (status)
            status->ShowArchive(NativePath::Shown(archive.path), done + 1,
                                std::max(m_run.state.ArchiveCount, done + 1),
                                m_run.settings.TestOnly);
        // The meter follows the archive's bytes within its own step.
        const qint64 base = done * StepsPerArchive;
        if (progress) {
            bytesWithin = 0;
            m_binding.SetProgressHook([progress, base, bytesBefore,
                                       &bytesWithin](std::uint64_t bytes, std::uint64_t total) {
                const qint64 within = total == 0
                                          ? 0
                                          : static_cast<qint64>(double(bytes) / double(total) *
                                                                double(StepsPerArchive - 1));
                bytesWithin = static_cast<qint64>(bytes);
                progress->SetBytes(bytesBefore + bytesWithin);
                progress->SetValue(std::min(base + within, progress->Maximum()));
            });
        }
        QString extractDir = destination;
        bool madeOwnFolder = false;
        QString renamedTo;
        QString why;
        // A run that only tests makes no folders.
        const bool ownFolder = m_run.settings.UseFileAsNewDirName && !m_run.settings.TestOnly &&
                               NeedsOwnFolder(archive.path);
        if (ownFolder)
            extractDir = OwnFolder(destination, archive.path, madeOwnFolder, renamedTo, why);
        if (ownFolder && extractDir.isEmpty())
            Failed(archive, tr("cannot create its folder: %1").arg(why));
        else
            UnzipArchive(archive.path, extractDir, archive.shown, renamedTo);
        m_binding.SetProgressHook({});
        // A folder made for an archive that left nothing in it goes again.
        if (madeOwnFolder) {
            std::error_code error;
            if (std::filesystem::is_empty(FileSystemPath(extractDir), error) && !error)
                std::filesystem::remove(FileSystemPath(extractDir), error);
        }
        // Archives whose files are in place by now are done.
        Conclude(false);
        ++done;
        bytesBefore += bytesWithin;
        bytesWithin = 0;
        if (progress)
            progress->SetValue(std::min(done * StepsPerArchive, progress->Maximum()));
        if (m_run.state.Outcome == RunOutcome::Canceled)
            return;
    }
}

void ArchiveWalk::UnzipArchive(const QString &archivePath, const QString &extractDir,
                               const QString &shownPath, const QString &ownFolder) {
    ExtractOne(archivePath, extractDir, shownPath, ownFolder);
    if (!m_batching)
        Conclude(true);
}

void ArchiveWalk::ExtractOne(const QString &archivePath, const QString &extractDir,
                             const QString &shownPath, const QString &ownFolder) {
    Extracted archive;
    archive.archivePath = archivePath;
    ArchiveResult &outcome = archive.outcome;
    outcome.path = shownPath.isEmpty() ? NativePath::Shown(archivePath) : shownPath;
    outcome.renamedFolder = NativePath::Shown(ownFolder);
    outcome.tested = m_run.settings.TestOnly;
    try {
        ExtractionJob job(m_binding);
        ExtractionOptions &options = job.Options();
        options.zipFileName = archivePath;
        options.extractDir = extractDir;
        options.honorDirectories = m_run.settings.HonorDirectories;
        options.nameEncoding = m_run.nameEncoding;
        options.testZip = outcome.tested;
        if (m_run.settings.OverwriteFiles) {
            options.overwriteFiles = true;
        } else {
            options.overwriteFiles = false;
            options.promptOverwrite = m_run.settings.PromptForOverwrite;
        }
        job.UnZip();
        archive.report = m_binding.LastReport();
        archive.warningLines = m_binding.WarningLines();
        m_extracted.push_back(std::move(archive));
    } catch (const RuntimeError &error) {
        Raise(UnzippingError(), error.detail());
    } catch (...) {
        Raise(UnzippingError());
    }
}

void ArchiveWalk::Conclude(bool all) {
    if (all || m_replacements.Due()) {
        if (m_run.state.CancelRequested)
            m_replacements.Drop();
        else
            m_replacements.Flush(m_run.state.CancelRequested.Flag());
    }
    for (zz::ReplacementBatch::Finished &finished : m_replacements.TakeFinished())
        for (Extracted &archive : m_extracted)
            if (archive.report.waitingTicket == finished.ticket) {
                archive.report = std::move(finished.report);
                for (const auto &[verbosity, line] : finished.lines)
                    if (verbosity == zz::Verbosity::Warning)
                        archive.warningLines << QString::fromStdString(line);
                break;
            }
    while (!m_extracted.empty() && m_extracted.front().report.waitingTicket == 0) {
        Extracted archive = std::move(m_extracted.front());
        m_extracted.pop_front();
        Record(archive);
    }
}

void ArchiveWalk::Record(Extracted &archive) {
    const bool testing = archive.outcome.tested;
    const QString &archivePath = archive.archivePath;
    ArchiveResult &outcome = archive.outcome;
    try {
        const zz::ArchiveReport &done = archive.report;
        const std::int32_t result = static_cast<std::int32_t>(done.status);
        outcome.files = static_cast<qint64>(done.files);
        outcome.bytes = static_cast<qint64>(done.bytes);
        const QString shownArchive = NativePath::Shown(archivePath);
        MessageRequest report;
        report.title = ApplicationTitle();
        report.role = MsgRole::ArchiveReport;
        if (result == UzOk) {
            if (m_run.settings.MoveToTrash && !testing && WrittenCleanly(done))
                MoveToTrash(archivePath, outcome);
            m_run.state.Archives << outcome;
            return;
        }
        if (result == UzAborted && m_run.state.CancelRequested) {
            // Stopped as asked: no failure.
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
            if (archive.warningLines.isEmpty())
                return;
            report.text =
                (testing ? tr("%1: tested, with warnings") : tr("%1: extracted, with warnings"))
                    .arg(shownArchive) +
                QStringLiteral("\r\n") + archive.warningLines.join(QStringLiteral("\r\n"));
            report.icon = MsgIcon::Information;
        } else if (result == UzNoPassword) {
            // Entries left out because no password (or no right one) was
            // given; the rest are extracted.
            ++m_run.state.FailedArchives;
            outcome.kind = ArchiveResult::Kind::NoPassword;
            outcome.reason = FirstProblem(done);
            m_run.state.Archives << outcome;
            report.text = tr("%1: skipped for want of a password").arg(shownArchive) +
                          QStringLiteral("\r\n") + ProblemLines(shownArchive, done);
        } else {
            ++m_run.state.FailedArchives;
            if (m_run.state.FailureCause.isEmpty())
                m_run.state.FailureCause = DestinationCause(done);
            outcome.kind = ArchiveResult::Kind::Failed;
            outcome.reason = FirstProblem(done);
            if (outcome.reason.isEmpty())
                outcome.reason = tr("error %1").arg(result);
            m_run.state.Archives << outcome;
            report.text = ProblemLines(shownArchive, done);
            if (report.text.isEmpty())
                report.text = shownArchive + QStringLiteral(": ") + outcome.reason;
        }
        m_run.dialogs.ShowMessage(report);
    } catch (const RuntimeError &error) {
        Raise(UnzippingError(), error.detail());
    } catch (...) {
        Raise(UnzippingError());
    }
}

void ArchiveWalk::Failed(const Planned &what, const QString &why) {
    // After the archives before it.
    if (m_batching)
        Conclude(true);
    ArchiveResult failed;
    failed.path = what.shown;
    failed.kind = ArchiveResult::Kind::Failed;
    failed.reason = why;
    m_run.state.Archives << failed;
    ++m_run.state.FailedArchives;
    MessageRequest report;
    report.text = ShownPath(what.path) + QStringLiteral(": ") + why;
    report.title = ApplicationTitle();
    report.icon = MsgIcon::Critical;
    report.role = MsgRole::ArchiveReport;
    m_run.dialogs.ShowMessage(report);
}

void ArchiveWalk::ReportSkippedDestination(const QString &folder, const QString &destination) {
    if (destination.isEmpty())
        return;
    const QString excluded = Comparable(destination);
    for (const QString &sub : ListingOrRaise(folder, NativePath::Kind::Folders)) {
        if (Comparable(sub) != excluded)
            continue;
        QString why;
        const std::optional<QStringList> files = Listing(sub, NativePath::Kind::Files, why);
        if (!files || std::none_of(files->begin(), files->end(), PathHelpers::IsArchive))
            return;
        MessageRequest report;
        report.text =
            tr("%1: the destination lies in the searched folder; the archives in it are skipped")
                .arg(ShownPath(sub));
        report.title = ApplicationTitle();
        report.icon = MsgIcon::Information;
        report.role = MsgRole::ArchiveReport;
        m_run.dialogs.ShowMessage(report);
        return;
    }
}
