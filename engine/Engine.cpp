// The extraction engine behind ExtractArchive (and so Wiz_SingleEntryUnzip).
//
// One call handles one archive. The central directory is read and checked
// first; the archive is refused before anything is written when it is
// hostile. Then each entry is decided on the calling thread (its safe name,
// the overwrite question, its password), where the observer is called, and
// handed to a small pool of writers, one per core, that decode and write the
// files. What the writers found is reported once they are done.

#include "engine/Extract.h"

#include "engine/EntryDecoder.h"
#include "engine/Handles.h"
#include "engine/NameEncoding.h"
#include "engine/OutputTree.h"
#include "engine/SafePath.h"
#include "engine/Temporaries.h"
#include "engine/WinZipAes.h"
#include "engine/WriterPool.h"
#include "engine/ZipDirectory.h"
#include "engine/ZipFormat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace zz {

namespace {

// Each file system that holds a file to place is made durable once, before
// any of its files is placed: the outcome of each sync, by device.
using SyncedDevices = std::map<std::uint64_t, std::optional<IoError>>;

const std::optional<IoError> &SyncOnce(SyncedDevices &synced, std::uint64_t device, int fd) {
    auto [at, first] = synced.try_emplace(device);
    if (first)
        at->second = SyncFileSystem(fd);
    return at->second;
}

// A file written whole and made durable, to be put in place of the one it
// replaces.
struct Placement {
    PendingFile *file;
    std::uint64_t replacedDevice, replacedInode;
    std::optional<IoError> *error; // how placing it failed
    bool *dropped;                 // asked to stop first: not placed
};

// Makes `placement` one of `placements`, to be placed once its file system
// is durable; else notes it dropped (`drop`) or how syncing failed.
void Enlist(std::vector<Placement> &placements, const Placement &placement, bool drop,
            SyncedDevices &synced) {
    if (drop)
        *placement.dropped = true;
    else if (const std::optional<IoError> &sync =
                 SyncOnce(synced, placement.replacedDevice, placement.file->fd()))
        *placement.error = sync;
    else
        placements.push_back(placement);
}

// An engine call returns before its end (ExtractOptions::finishLater) only
// while its files still being written declare this much or less.
constexpr std::uint64_t FinishLaterLimit = 1u << 20;

constexpr std::size_t MostPlacingThreads = 8;
constexpr std::size_t PlacementsPerThread = 16;

// Puts every file in place of its old one, unless `stop` is set first.
// Renaming over the last name of an old file frees its blocks, and
// where the file system discards freed blocks at once (ext4 mounted with
// `discard`) the renaming thread waits for the device: several threads
// place at once, so that those waits overlap. Files that replace the same
// file are placed by one thread, in order.
void PlaceAll(const std::vector<Placement> &placements, StopFlag stop) {
    const std::size_t threads =
        WriterPool::Instance().SingleThreaded()
            ? 1
            : std::min(MostPlacingThreads, placements.size() / PlacementsPerThread);
    const auto place = [&](std::size_t part, std::size_t parts) {
        for (const Placement &p : placements) {
            if (parts > 1 && (p.replacedInode ^ p.replacedDevice) % parts != part)
                continue;
            if (StopSet(stop)) {
                *p.dropped = true;
                continue;
            }
            try {
                *p.error = p.file->Place(true, true);
            } catch (const std::bad_alloc &) {
                *p.error = MakeIoError(ENOMEM, "");
            }
        }
    };
    if (threads <= 1) {
        place(0, 1);
        return;
    }
    std::vector<std::thread> helpers;
    for (std::size_t part = 1; part < threads; ++part) {
        try {
            helpers.emplace_back(place, part, threads);
        } catch (const std::system_error &) {
            place(part, threads); // no thread to be had: this one does it
        }
    }
    place(0, threads);
    for (std::thread &t : helpers)
        t.join();
}

// Which of two statuses an archive ends with: the worse, in the order the
// engine tells them.
int Severity(ArchiveStatus status) {
    switch (status) {
    case ArchiveStatus::Ok:
        return 0;
    case ArchiveStatus::Warning:
        return 1;
    case ArchiveStatus::NoPassword:
        return 2;
    case ArchiveStatus::Unsupported:
        return 3;
    case ArchiveStatus::Error:
        return 4;
    case ArchiveStatus::UnexpectedEnd:
        return 5;
    case ArchiveStatus::BadArchive:
        return 6;
    case ArchiveStatus::DiskFull:
        return 7;
    case ArchiveStatus::Aborted:
        return 8;
    default:
        return 9;
    }
}

void Worsen(ArchiveStatus &status, ArchiveStatus to) {
    if (Severity(to) > Severity(status))
        status = to;
}

struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const FileIdentity &) const = default;
};

struct IdentityHash {
    std::size_t operator()(const FileIdentity &id) const {
        return std::hash<std::uint64_t>()(id.inode) ^ (id.device * 0x9E3779B97F4A7C15u);
    }
};

} // namespace

// A file that waits in a ReplacementBatch, written whole and checked.
struct WaitingFile {
    std::unique_ptr<PendingFile> file;
    FileIdentity replaces; // the file it replaces
    std::size_t index = 0; // of its entry
    std::string shownName;
    std::uint64_t size = 0; // declared
    bool stored = false;
    Reason warning = Reason::None;
};

// An archive whose call returned while files of it wait: its report so far.
struct WaitingArchive {
    std::uint64_t ticket = 0;
    ArchiveReport report;
    std::string shownArchive;
    bool reportWritten = true; // ExtractOptions::reportWrittenEntries
    std::vector<WaitingFile> files;
    // What was said of it after its call returned, before its files wait.
    std::vector<std::pair<Verbosity, std::string>> lines;
};

// An engine call that returned while the writers still wrote its last files:
// the rest of it, run once they are through.
struct LaterFinish {
    virtual ~LaterFinish() = default;
    virtual void Complete() = 0;
};

struct ReplacementBatch::State {
    std::deque<WaitingArchive> archives;
    std::size_t files = 0;
    std::unordered_set<FileIdentity, IdentityHash> replaced;
    std::chrono::steady_clock::time_point since; // the earliest came
    std::uint64_t nextTicket = 1;
    std::vector<Finished> finished;
    // The call before, when it returned before its end (it touches nothing
    // of a later call's: that one completes it before it looks at the
    // destination).
    std::unique_ptr<LaterFinish> finishing;

    // Waits for the writers of the call before, when they are still at work,
    // and finishes it.
    void CompleteFinishing() {
        if (std::unique_ptr<LaterFinish> call = std::move(finishing))
            call->Complete();
    }

    bool Holds(const FileIdentity &id) const { return files > 0 && replaced.count(id) != 0; }
    bool Due() const { return files > 0 && std::chrono::steady_clock::now() - since >= FlushAfter; }
    void Add(WaitingArchive archive) {
        if (files == 0)
            since = std::chrono::steady_clock::now();
        files += archive.files.size();
        for (const WaitingFile &f : archive.files)
            replaced.insert(f.replaces);
        archives.push_back(std::move(archive));
    }
    // Places every file (or drops it, `drop` or once `stop` is set) and
    // finishes the archives.
    void Settle(StopFlag stop, bool drop, SyncedDevices &synced);
    void Finish(WaitingArchive &archive, const std::vector<std::optional<IoError>> &errors,
                const bool *dropped);
};

ReplacementBatch::State &BatchState(ReplacementBatch &batch) {
    return *batch.m_state;
}

void ReplacementBatch::State::Settle(StopFlag stop, bool drop, SyncedDevices &synced) {
    // Every file system is made durable before any of its files is placed;
    // a file dropped (asked to stop, or `drop`) leaves the old one.
    std::vector<std::vector<std::optional<IoError>>> errors(archives.size());
    std::vector<std::unique_ptr<bool[]>> dropped(archives.size()); // not a vector<bool>: pointed at
    std::vector<Placement> placements;
    placements.reserve(files);
    for (std::size_t a = 0; a < archives.size(); ++a) {
        std::vector<WaitingFile> &waiting = archives[a].files;
        errors[a].resize(waiting.size());
        dropped[a] = std::make_unique<bool[]>(waiting.size());
        for (std::size_t i = 0; i < waiting.size(); ++i)
            Enlist(placements,
                   {waiting[i].file.get(), waiting[i].replaces.device, waiting[i].replaces.inode,
                    &errors[a][i], &dropped[a][i]},
                   drop || StopSet(stop), synced);
    }
    PlaceAll(placements, stop);
    for (std::size_t a = 0; a < archives.size(); ++a) {
        WaitingArchive &archive = archives[a];
        for (WaitingFile &waiting : archive.files)
            waiting.file.reset(); // the new file goes where it was not placed
        Finish(archive, errors[a], dropped[a].get());
    }
    archives.clear();
    replaced.clear();
    files = 0;
}

void ReplacementBatch::State::Finish(WaitingArchive &archive,
                                     const std::vector<std::optional<IoError>> &errors,
                                     const bool *dropped) {
    Finished done;
    done.ticket = archive.ticket;
    done.lines = std::move(archive.lines);
    ArchiveReport &report = archive.report;
    const auto say = [&](Verbosity verbosity, std::string line) {
        done.lines.emplace_back(verbosity, std::move(line));
    };
    for (std::size_t i = 0; i < archive.files.size(); ++i) {
        const WaitingFile &waiting = archive.files[i];
        EntryReport entry;
        entry.index = waiting.index;
        entry.name = waiting.shownName;
        entry.size = waiting.size;
        if (dropped[i]) {
            if (report.status != ArchiveStatus::Aborted) {
                report.notices.push_back({true, Reason::Stopped, 0, "extraction stopped"});
                say(Verbosity::Always, archive.shownArchive + ": extraction stopped");
                report.status = ArchiveStatus::Aborted;
            }
            entry.outcome = EntryOutcome::Skipped;
            entry.reason = Reason::Stopped;
            entry.message = "not extracted: stopped";
        } else if (const std::optional<IoError> &error = errors[i]) {
            entry.outcome = EntryOutcome::Failed;
            entry.reason = Reason::WriteFailed;
            entry.error = error->code;
            entry.message = error->text;
            Worsen(report.status,
                   error->diskFull() ? ArchiveStatus::DiskFull : ArchiveStatus::Error);
            say(Verbosity::Always,
                "error: " + archive.shownArchive + ": " + waiting.shownName + ": " + error->text);
        } else {
            ++report.files;
            report.bytes += waiting.size;
            entry.outcome =
                waiting.warning == Reason::None ? EntryOutcome::Written : EntryOutcome::Warned;
            entry.reason = waiting.warning;
            say(Verbosity::Progress,
                (waiting.stored ? " extracting: " : "  inflating: ") + waiting.shownName);
        }
        if (entry.outcome != EntryOutcome::Written || archive.reportWritten)
            report.entries.push_back(std::move(entry));
    }
    report.waitingTicket = 0;
    done.report = std::move(report);
    finished.push_back(std::move(done));
}

ReplacementBatch::ReplacementBatch() : m_state(std::make_unique<State>()) {}

ReplacementBatch::~ReplacementBatch() = default;

void ReplacementBatch::Flush(const std::atomic<bool> *stop) {
    m_state->CompleteFinishing();
    SyncedDevices synced;
    m_state->Settle(stop, false, synced);
}

void ReplacementBatch::Drop() {
    m_state->CompleteFinishing();
    SyncedDevices synced;
    m_state->Settle(nullptr, true, synced);
}

bool ReplacementBatch::Empty() const {
    return m_state->archives.empty() && !m_state->finishing;
}

bool ReplacementBatch::Due() const {
    return m_state->Due();
}

std::vector<ReplacementBatch::Finished> ReplacementBatch::TakeFinished() {
    return std::exchange(m_state->finished, {});
}

namespace {

constexpr int MaxPasswordQuestions = 100;   // per entry
constexpr std::size_t MaxLinkTarget = 4096; // bytes

// How many descriptors the call may keep open at once: folders kept open,
// and files that replace others waiting to be made durable together. Both
// follow the process's limit, so that a desktop's 1,024 (or less) is never
// run out of, whatever the archive holds.
struct DescriptorBudget {
    std::size_t openFolders;
    int unplacedFiles;
};

DescriptorBudget BudgetForThisProcess() {
    rlimit limit{};
    std::uint64_t soft = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        soft = limit.rlim_cur;
    // Some are the program's own; each file waiting holds itself and may
    // hold its folder. The files of several archives may wait together (how
    // long is bounded by time), but no more than the table of temporaries
    // to remove on a signal holds with room to spare, where they have names.
    const std::uint64_t spare = soft > 64 ? soft - 64 : 16;
    return {static_cast<std::size_t>(std::clamp<std::uint64_t>(soft / 16, 4, 1024)),
            static_cast<int>(std::clamp<std::uint64_t>(spare / 4, 4, 256))};
}

// Hands an entry's contents to the observer.
class ContentsSink final : public ByteSink {
  public:
    explicit ContentsSink(ExtractObserver &observer) : m_observer(observer) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        m_observer.Contents(data, length);
        return true;
    }

  private:
    ExtractObserver &m_observer;
};

class NullSink final : public ByteSink {
  public:
    bool Write(const unsigned char *, std::size_t) override { return true; }
};

// Collects a link's target, refusing one longer than MaxLinkTarget.
class LinkTargetSink final : public ByteSink {
  public:
    explicit LinkTargetSink(std::string &target) : m_target(target) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        if (m_target.size() + length > MaxLinkTarget)
            return false;
        m_target.append(reinterpret_cast<const char *>(data), length);
        return true;
    }

  private:
    std::string &m_target;
};

// An entry's name made safe, and as it is shown.
struct TargetName {
    SafePath path;
    std::string shown;
    Reason warning = Reason::None; // why the name differs from the archive's
};

class Engine final : public LaterFinish {
  public:
    Engine(const ExtractOptions &options, ExtractObserver &observer)
        : m_options(options), m_observer(&observer), m_budget(BudgetForThisProcess()),
          m_tree(m_budget.openFolders) {}

    void Run();
    // Whether the call returns while the writers still write its last files
    // (ExtractOptions::finishLater): the engine then goes to the batch,
    // and the report so far has its ticket.
    bool FinishesLater() const { return m_finishesLater; }
    ArchiveReport ReportSoFar() const { return m_report; }
    // Once the writers are through: the rest of the call, its report final.
    void Complete() override;
    // Runs `step` (Run, or the end of a call that finished later); an
    // exception ends the call early, reported as what it was. False then.
    template <class Step> bool Guarded(Step step) {
        try {
            step();
            return true;
        } catch (const std::bad_alloc &) {
            Abandon(ArchiveStatus::NoMemory, "out of memory");
        } catch (const std::exception &error) {
            Abandon(ArchiveStatus::Error, error.what());
        }
        return false;
    }
    ArchiveReport TakeReport() { return std::move(m_report); }

  private:
    void Abandon(ArchiveStatus status, const std::string &why) {
        Problem(Reason::None, 0, why);
        m_report.status = status;
    }
    // The end of the call: files placed or handed to the batch, every job's
    // outcome reported.
    void Finish();
    // The report to the batch, where the call returned before its end or
    // files of it wait.
    void Deliver();

    // Text for people, one line at a time.
    void Say(Verbosity verbosity, const std::string &text) { m_observer->Said(verbosity, text); }
    // A problem, or a warning (the archive still counts as extracted), about
    // the archive as a whole.
    void Problem(Reason reason, int error, const std::string &message) {
        m_report.notices.push_back({true, reason, error, message});
        Say(Verbosity::Always, m_shownArchive + ": " + message);
    }
    void ArchiveWarning(Reason reason, const std::string &message) {
        m_warnings = true;
        m_report.notices.push_back({false, reason, 0, message});
        Say(Verbosity::Warning, "warning: " + m_shownArchive + ": " + message);
    }
    // A warning about an entry, before its outcome is known.
    void EntryWarning(const ZipEntry &entry, const std::string &message) {
        m_warnings = true;
        Say(Verbosity::Warning, "warning: " + About(Printable(entry.name)) + ": " + message);
    }

    // What became of an entry: recorded, told to the observer, and said in
    // `line` (at `verbosity`) when there is one.
    void Done(const ZipEntry &entry, const std::string &shownName, EntryOutcome outcome,
              Reason reason, int error, const std::string &message, Verbosity verbosity,
              const std::string &line);
    // A warning for data that held more than declared, with a matching CRC;
    // the reason to report it under (a name's warning comes first).
    Reason SizeWarning(const ZipEntry &entry, const DecodeResult &result, Reason warning);
    void Written(const ZipEntry &entry, const std::string &shownName, Reason warning,
                 const std::string &line);
    void Failed(const ZipEntry &entry, const std::string &shownName, Reason reason, int error,
                const std::string &message, const std::string &line);
    void Skipped(const ZipEntry &entry, const std::string &shownName, Reason reason,
                 const std::string &message);

    // An entry as lines about it name it: its archive, then its name.
    std::string About(const std::string &shownName) const {
        return m_shownArchive + ": " + shownName;
    }

    // What the call does with the entries' contents.
    bool Testing() const { return m_options.mode == Mode::Test; }
    bool PrintingContents() const { return m_options.mode == Mode::Print; }
    bool Writing() const { return m_options.mode == Mode::Extract; }

    ArchiveStatus FromDirectoryStatus(const DirectoryResult &result);
    void ReportDirectory();
    // `checked`: the entries were decoded, so their CRCs tell.
    void ReportDamage(bool checked);
    // The paths that links of this archive will take, so that no other
    // link's target climbs out of one.
    void PlanLinks();
    // Gives entries whose files would land on the same name as another
    // entry's (a name made safe, a name that differs only in case where case
    // is ignored) a name of their own: "name (2).ext".
    void PlanNames();
    bool NamesMayClash() const;
    bool FoldedTarget(const ZipEntry &entry, std::string &folded) const;
    // An entry stored without a name is given the archive's.
    void NameTheNameless();
    // Where the local header names another method than the directory and
    // the directory's fails, the local one is tried: its CRC decides.
    void SettleMethods();
    std::optional<SafePath> SafePathFor(const ZipEntry &entry) const;
    bool IsLink(const std::vector<std::string> &path) const;
    ArchiveStatus OpenOutput();
    void List();
    bool StopRequested(const ZipEntry &entry);
    // Whether another thread asked the call to stop at once.
    bool Stopping() const { return StopSet(m_options.stop); }
    // The call stops before all is in place: it ends as Aborted.
    void NoteStopped();

    // One entry, from its name to its file (or its test, or its printing).
    void Process(const ZipEntry &entry);
    // The entry's safe name; no value when the entry is refused or skipped.
    std::optional<TargetName> NameFor(const ZipEntry &entry);
    void MakeFolder(const ZipEntry &entry, const TargetName &name);
    // Whether the entry's method and encryption can be read; reports why not.
    bool MethodUsable(const ZipEntry &entry, const std::string &shownName);
    // Testing, or printing: decodes the entry on the calling thread.
    void DecodeWithoutWriting(const ZipEntry &entry, const TargetName &name);
    // Writing: decides whether and how the entry is written, then does it.
    void Extract(const ZipEntry &entry, const TargetName &name);
    void CreateLink(const ZipEntry &entry, const TargetName &name, int folder,
                    const std::string &password);
    // A link where the file system cannot hold one: skipped, with a warning.
    void LinksImpossible(const ZipEntry &entry, const TargetName &name);
    void QueueFile(const ZipEntry &entry, const TargetName &name, SharedFd folder, bool replacing,
                   const std::string &password, const OutputTree::Existing &existing);

    bool MayWrite(const ZipEntry &entry, const std::string &shownName,
                  const OutputTree::Existing &existing);
    // Asks the observer for a password for `what` (printable); an answer is
    // kept, to be tried on later entries.
    std::optional<std::string> AskPassword(const std::string &what, bool retry);
    // The password for an encrypted entry (empty for others): tried from the
    // call's good one, else asked for until one passes the entry's check.
    // No value when the entry is skipped for want of a password.
    std::optional<std::string> ChoosePassword(const ZipEntry &entry, const std::string &shownName);
    enum class Attempt { Accepted, Rejected, GiveUp };
    // One candidate for the entry: proven (by its check, or by decoding the
    // entry), wrong, or the entry cannot be read at all (GiveUp).
    Attempt TryPassword(const ZipEntry &entry, const std::string &candidate,
                        std::optional<DecodeResult> &dataFailure);
    void Collect(const FileJob &job);
    // Reports the jobs at the front that are through, in order, and lets
    // them go: an archive of many files does not keep a job for each.
    void CollectDone();
    // Waits for the writers, makes the files that replace others durable
    // with one sync, then gives them their names; with those waiting in the
    // caller's batch, from earlier calls.
    void PlaceReplacements();
    // Whether files that replace others wait in the caller's batch rather
    // than being placed before the call returns.
    bool Batched() const { return m_options.replacements && Writing() && !Stopping(); }
    ReplacementBatch::State *Batch() const {
        return m_options.replacements ? &BatchState(*m_options.replacements) : nullptr;
    }
    // Whether an existing file is one that a file written but not yet
    // placed replaces: it is placed first, and the file looked at again.
    bool HeldBack(const OutputTree::Existing &existing) const;
    // At the end of the call: the files not yet placed go to the batch.
    void HandOver();
    // An entry that did not decode, or could not be written.
    void Report(const ZipEntry &entry, const std::string &shownName, const DecodeResult &result);
    void ReportIo(const ZipEntry &entry, const std::string &shownName, Reason reason,
                  const IoError &error);
    ArchiveStatus Result() const;
    // Tells the observer how far the call has got, at most every few
    // hundredths of a second unless `last`.
    void ReportProgress(bool last = false);
    std::int64_t ModifiedTime(const ZipEntry &entry) {
        return entry.hasUnixModifiedTime ? entry.unixModifiedTime
                                         : m_localTimes.ToUnix(entry.dosDate, entry.dosTime);
    }

    // A copy: an engine whose last files are still being written when its
    // call returns outlives the caller's options.
    const ExtractOptions m_options;
    ExtractObserver *m_observer; // the caller's, then m_later's
    // What is said once the call has returned, for the batch's Finished.
    struct LaterLines final : ExtractObserver {
        std::vector<std::pair<Verbosity, std::string>> lines;
        void Said(Verbosity verbosity, const std::string &line) override {
            lines.emplace_back(verbosity, line);
        }
    } m_later;
    std::uint64_t m_laterTicket = 0; // set: the call returned before its end
    bool m_finishesLater = false;
    const DescriptorBudget m_budget;
    ArchiveReport m_report;
    std::string m_shownArchive; // printable
    // Everything the writers use comes before them, and so outlives them:
    // they are waited for before any of it goes.
    UniqueFd m_fd; // the archive
    // How it is read: whole, into m_buffers, when it is small.
    ArchiveInput m_input{-1};
    ZipDirectory m_directory;
    OutputTree m_tree;
    PooledBuffers m_buffers;
    AesKeyMemo m_aesKeys; // derived when an entry's password is checked, for its decode
    std::deque<FileJob> m_jobs;
    std::size_t m_placedUpTo = 0; // jobs before this one have their names
    int m_unplaced = 0;           // jobs since then that replace a file
    // The files they replace, where two entries may name the same file.
    std::unordered_set<FileIdentity, IdentityHash> m_replaced;
    std::optional<WaitingArchive> m_waiting; // handed over to the batch
    std::unique_ptr<Writers> m_writers;
    // Files planned: their folder's number and their leaf.
    struct Target {
        std::uint32_t folder;
        std::string leaf;
        bool operator==(const Target &) const = default;
    };
    struct TargetHash {
        std::size_t operator()(const Target &t) const {
            return std::hash<std::string>()(t.leaf) ^ (std::size_t(t.folder) * 0x9E3779B97F4A7C15u);
        }
    };
    // The files written so far, when two entries may name the same one.
    bool m_namesMayClash = true;
    std::unordered_set<Target, TargetHash> m_targets;
    LocalTimes m_localTimes;
    std::set<std::string> m_linkPaths;             // joined safe paths of the links
    std::map<std::size_t, std::string> m_ownNames; // by entry index: a leaf of its own

    std::optional<std::string> m_goodPassword; // tried first on later entries
    std::vector<std::string> m_givenPasswords; // every one given in this call, tried next
    bool m_noMoreQuestions = false;            // the overwrite question was cancelled
    bool m_warnings = false;
    std::uint64_t m_totalBytes = 0; // of every file entry
    std::chrono::steady_clock::time_point m_lastReport{};
    int m_dataErrors = 0;
    int m_diskFull = 0;
    int m_truncated = 0;
    int m_unsupported = 0;
    int m_passwordSkips = 0;
    bool m_aborted = false;
    bool m_damageRecovered = false; // a damaged directory, and nothing lost
};

void Engine::Done(const ZipEntry &entry, const std::string &shownName, EntryOutcome outcome,
                  Reason reason, int error, const std::string &message, Verbosity verbosity,
                  const std::string &line) {
    if (!line.empty())
        Say(verbosity, line);
    EntryReport report;
    report.index = entry.index;
    report.name = shownName;
    report.outcome = outcome;
    report.reason = reason;
    report.error = error;
    report.message = message;
    report.size = entry.size;
    m_observer->EntryDone(report);
    if (outcome != EntryOutcome::Written || m_options.reportWrittenEntries)
        m_report.entries.push_back(std::move(report));
}

Reason Engine::SizeWarning(const ZipEntry &entry, const DecodeResult &result, Reason warning) {
    if (!result.sizeFound)
        return warning;
    EntryWarning(entry, "it declares " + std::to_string(entry.size) + " bytes, its data holds " +
                            std::to_string(*result.sizeFound) +
                            " and ends cleanly with a matching CRC; written whole");
    // The total grows with it: progress never passes it.
    m_report.bytes += *result.sizeFound - entry.size;
    m_totalBytes += *result.sizeFound - entry.size;
    return warning == Reason::None ? Reason::SizeWrong : warning;
}

void Engine::Written(const ZipEntry &entry, const std::string &shownName, Reason warning,
                     const std::string &line) {
    if (!entry.isDirectory()) {
        ++m_report.files;
        m_report.bytes += entry.size;
    }
    Done(entry, shownName, warning == Reason::None ? EntryOutcome::Written : EntryOutcome::Warned,
         warning, 0, std::string(), Verbosity::Progress, line);
}

void Engine::Failed(const ZipEntry &entry, const std::string &shownName, Reason reason, int error,
                    const std::string &message, const std::string &line) {
    Done(entry, shownName, EntryOutcome::Failed, reason, error, message, Verbosity::Always, line);
}

void Engine::Skipped(const ZipEntry &entry, const std::string &shownName, Reason reason,
                     const std::string &message) {
    Done(entry, shownName, EntryOutcome::Skipped, reason, 0, message, Verbosity::Always,
         std::string());
}

ArchiveStatus Engine::FromDirectoryStatus(const DirectoryResult &result) {
    switch (result.status) {
    case DirectoryStatus::Ok:
        return ArchiveStatus::Ok;
    case DirectoryStatus::NotZip:
        Problem(Reason::NotZip, 0, result.message);
        return ArchiveStatus::NotAZip;
    case DirectoryStatus::Truncated:
        Problem(Reason::DirectoryTruncated, 0, result.message + " (unexpected end of archive)");
        return ArchiveStatus::UnexpectedEnd;
    case DirectoryStatus::Overlapping:
        Problem(Reason::Overlapping, 0, "refused, entries overlap: " + result.message);
        return ArchiveStatus::Overlapping;
    case DirectoryStatus::NoPassword: {
        const bool wrong = !m_givenPasswords.empty() || !m_options.passwords.empty();
        Problem(wrong ? Reason::WrongPassword : Reason::NoPassword, 0, result.message);
        return ArchiveStatus::NoPassword;
    }
    case DirectoryStatus::Unsupported:
        Problem(Reason::Unsupported, 0, result.message);
        return ArchiveStatus::Unsupported;
    case DirectoryStatus::MultiPart:
    case DirectoryStatus::Corrupt:
        break;
    }
    Problem(Reason::DirectoryCorrupt, 0, result.message);
    return ArchiveStatus::BadArchive;
}

// A directory that could not be used, once the entries recovered without it
// have been through: a warning when they are every entry the end record
// counts and each was checked whole; else a failure.
void Engine::ReportDamage(bool checked) {
    if (!m_directory.damage)
        return;
    const std::size_t n = m_directory.entries.size();
    const bool allFound = m_directory.declaredEntries && *m_directory.declaredEntries == n;
    const bool allChecked =
        checked && !m_aborted &&
        std::none_of(m_report.entries.begin(), m_report.entries.end(), [](const EntryReport &e) {
            return e.outcome == EntryOutcome::Failed ||
                   (e.outcome == EntryOutcome::Skipped && e.reason != Reason::None);
        });
    if (allFound && allChecked && n > 0) {
        m_damageRecovered = true;
        ArchiveWarning(Reason::Damaged, "the central directory is damaged; all " +
                                            std::to_string(n) + " entries were recovered");
        return;
    }
    Problem(Reason::Damaged, 0,
            "the archive is damaged (" + *m_directory.damage + "); " + std::to_string(n) +
                (n == 1 ? " entry" : " entries") + " recovered from the local headers");
}

// What reading the directory found: harmless oddities.
void Engine::ReportDirectory() {
    if (m_directory.prefixBytes > 0)
        ArchiveWarning(Reason::ExtraBytes, std::to_string(m_directory.prefixBytes) +
                                               " extra bytes at the beginning of the archive");
    for (const std::string &note : m_directory.notes)
        ArchiveWarning(Reason::DirectoryOdd, note);
}

void Engine::Run() {
    const std::string &archive = m_options.archive;
    m_shownArchive = Printable(archive);
    if (archive.empty()) {
        m_report.notices.push_back({true, Reason::ArchiveUnreadable, ENOENT, "no archive given"});
        Say(Verbosity::Always, "no archive given");
        m_report.status = ArchiveStatus::NotAZip;
        return;
    }
    const std::string &nameEncoding = m_options.nameEncoding;
    if (!nameEncoding.empty() && !EncodingKnown(nameEncoding)) {
        const std::string message = "unknown name encoding " + Printable(nameEncoding);
        m_report.notices.push_back({true, Reason::BadOptions, 0, message});
        Say(Verbosity::Always, message);
        m_report.status = ArchiveStatus::BadOptions;
        return;
    }
    // Without blocking: a FIFO or a device put in the archive's place must
    // not hang the call. Only a regular file is read.
    m_fd.reset(::open(archive.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    const int openError = m_fd ? 0 : errno;
    struct stat st {};
    if (!m_fd || ::fstat(m_fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Problem(Reason::ArchiveUnreadable, openError,
                "cannot find or open the archive" +
                    (openError ? std::string(" (") + std::strerror(openError) + ")"
                               : std::string(" (not a regular file)")));
        m_report.status = ArchiveStatus::NotAZip;
        return;
    }

    // An encrypted directory takes the same passwords as entries do: the
    // caller's, then answers to questions.
    std::size_t nextPassword = 0;
    int asked = 0;
    const DirectoryPasswords passwords = [&](bool) -> std::optional<std::string> {
        if (nextPassword < m_options.passwords.size())
            return m_options.passwords[nextPassword++];
        if (asked >= MaxPasswordQuestions)
            return std::nullopt;
        return AskPassword("(the central directory)", asked++ > 0);
    };
    // A small archive is read whole, with one read: its records and entries
    // are then taken from memory. Not to be listed, which reads little of it.
    const auto size = static_cast<std::uint64_t>(st.st_size);
    m_input = ArchiveInput(m_fd.get());
    if (m_options.mode != Mode::List && ReadWhole(size)) {
        unsigned char *bytes = m_buffers->Archive(static_cast<std::size_t>(size));
        if (ReadAt(m_input, 0, bytes, static_cast<std::size_t>(size)))
            m_input = ArchiveInput(m_fd.get(), bytes, size);
    }
    if (const ArchiveStatus r = FromDirectoryStatus(
            ReadZipDirectory(m_input, size, m_directory, nameEncoding, passwords));
        r != ArchiveStatus::Ok) {
        m_report.status = r;
        return;
    }
    if (m_directory.password)
        m_goodPassword = m_directory.password;
    ReportDirectory();
    if (m_options.showComment && !m_directory.comment.empty())
        Say(Verbosity::Always, ValidUtf8(m_directory.comment));
    if (m_options.mode == Mode::List) {
        List();
        ReportDamage(false);
        m_report.status = Result();
        return;
    }
    if (m_directory.entries.empty()) {
        ArchiveWarning(Reason::ArchiveEmpty, "the archive is empty");
        ReportDamage(false);
        m_report.status = Result();
        return;
    }

    // The call before may still be writing its last files: they are in
    // place before this one looks at the destination.
    if (ReplacementBatch::State *batch = Batch())
        batch->CompleteFinishing();
    if (Writing()) {
        if (const ArchiveStatus r = OpenOutput(); r != ArchiveStatus::Ok) {
            ReportDamage(false);
            m_report.status = r;
            return;
        }
    }
    m_writers = std::make_unique<Writers>(m_input, m_options.stop, *m_buffers, &m_aesKeys);
    m_writers->ReportWith([this] { ReportProgress(); });
    for (const ZipEntry &entry : m_directory.entries)
        if (!entry.isDirectory())
            m_totalBytes += entry.size;
    NameTheNameless();
    SettleMethods();
    PlanLinks();
    if (Writing())
        PlanNames();
    for (const ZipEntry &entry : m_directory.entries) {
        if (StopRequested(entry)) {
            NoteStopped();
            break;
        }
        Process(entry);
        ReportProgress();
        // Earlier archives' files have waited long enough.
        if (ReplacementBatch::State *batch = Batch(); batch && batch->Due()) {
            SyncedDevices synced;
            batch->Settle(m_options.stop, false, synced);
        }
    }
    // The writers still at the last few small files: the call may return
    // now, and the rest of it comes once they are through. They no longer
    // hear a Cancel, which comes too late for an archive whose call has
    // returned; what they write is small enough to wait for.
    bool pending = false;
    std::uint64_t pendingBytes = 0;
    for (const FileJob &job : m_jobs)
        if (!job.done.load(std::memory_order_acquire)) {
            pending = true;
            pendingBytes += job.entry->size;
        }
    if (m_options.finishLater && Batched() && pending && pendingBytes <= FinishLaterLimit) {
        m_writers->StopHearing();
        m_laterTicket = Batch()->nextTicket++;
        m_report.status = Result(); // so far
        m_report.waitingTicket = m_laterTicket;
        m_observer = &m_later;
        m_finishesLater = true;
        return;
    }
    Finish();
}

void Engine::Finish() {
    if (Batched())
        HandOver();
    else
        PlaceReplacements();
    for (const FileJob &job : m_jobs)
        if (!job.handedOver)
            Collect(job);
    ReportProgress(true);
    ReportDamage(true);
    m_report.status = Result();
    Deliver();
}

void Engine::Deliver() {
    const bool waits = m_waiting && !m_waiting->files.empty();
    if (!waits && !m_laterTicket)
        return; // final: the call returns it
    ReplacementBatch::State &batch = *Batch();
    const std::uint64_t ticket = m_laterTicket ? m_laterTicket : batch.nextTicket++;
    m_report.waitingTicket = ticket;
    if (!waits && batch.archives.empty()) {
        // Nothing of it waits, nor of an archive before it: finished now.
        ReplacementBatch::Finished done;
        done.ticket = ticket;
        done.report = m_report;
        done.report.waitingTicket = 0;
        done.lines = std::move(m_later.lines);
        batch.finished.push_back(std::move(done));
        return;
    }
    // Finished with the files of the archives before it, in their order.
    WaitingArchive &waiting = m_waiting ? *m_waiting : m_waiting.emplace();
    waiting.ticket = ticket;
    waiting.report = m_report;
    waiting.shownArchive = m_shownArchive;
    waiting.reportWritten = m_options.reportWrittenEntries;
    waiting.lines = std::move(m_later.lines);
    batch.Add(std::move(waiting));
    m_waiting.reset();
}

void Engine::Complete() {
    // The writers are through either way; what is known is told.
    if (!Guarded([this] { Finish(); }))
        Deliver();
}

void Engine::ReportProgress(bool last) {
    if (last) {
        m_observer->Progress(m_report.files, m_report.bytes, m_totalBytes, true);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastReport < std::chrono::milliseconds(50))
        return;
    m_lastReport = now;
    const BatchProgress &progress = m_writers->Progress();
    m_observer->Progress(progress.files.load(std::memory_order_relaxed),
                         std::min(progress.bytes.load(std::memory_order_relaxed), m_totalBytes),
                         m_totalBytes, false);
}

ArchiveStatus Engine::OpenOutput() {
    const std::string root = m_options.destination.empty() ? "." : m_options.destination;
    if (const std::optional<IoError> error = m_tree.Open(root, m_options.destinationRules)) {
        m_report.notices.push_back({true, Reason::DestinationFailed, error->code, error->text});
        Say(Verbosity::Always, error->text);
        return error->diskFull() ? ArchiveStatus::DiskFull : ArchiveStatus::Error;
    }
    return ArchiveStatus::Ok;
}

// Asks the observer before each entry.
bool Engine::StopRequested(const ZipEntry &entry) {
    return Stopping() || m_observer->ShouldStop(Printable(entry.name), entry.size);
}

void Engine::NoteStopped() {
    if (m_aborted)
        return;
    m_aborted = true;
    Problem(Reason::Stopped, 0, "extraction stopped");
}

void Engine::PlaceReplacements() {
    m_writers->WaitIdle();
    // Each file system that holds one of the files is made durable once,
    // before any of its renames: a file system mounted inside the
    // destination as well as the destination's own.
    SyncedDevices synced;
    // Those of earlier calls first: none of them names a file of this one.
    if (ReplacementBatch::State *batch = Batch())
        batch->Settle(m_options.stop, false, synced);
    std::vector<Placement> placements;
    std::vector<std::size_t> placing; // by their place in m_jobs
    const std::size_t first = m_placedUpTo;
    std::unique_ptr<bool[]> dropped = std::make_unique<bool[]>(m_jobs.size() - first);
    for (; m_placedUpTo < m_jobs.size(); ++m_placedUpTo) {
        FileJob &job = m_jobs[m_placedUpTo];
        if (!job.unplaced)
            continue;
        Enlist(placements,
               {job.unplaced.get(), job.replacedDevice, job.replacedInode, &job.ioError,
                &dropped[m_placedUpTo - first]},
               Stopping(), synced);
        placing.push_back(m_placedUpTo);
    }
    PlaceAll(placements, m_options.stop);
    for (const std::size_t at : placing) {
        // Asked to stop: the old file stays, and the new one goes.
        if (dropped[at - first])
            m_jobs[at].result = {DecodeStatus::Stopped, "stopped"};
        m_jobs[at].unplaced.reset();
    }
    m_unplaced = 0;
    m_replaced.clear();
}

void Engine::HandOver() {
    m_writers->WaitIdle();
    WaitingArchive &waiting = m_waiting.emplace();
    for (; m_placedUpTo < m_jobs.size(); ++m_placedUpTo) {
        FileJob &job = m_jobs[m_placedUpTo];
        if (!job.unplaced)
            continue;
        const ZipEntry &entry = *job.entry;
        WaitingFile &file = waiting.files.emplace_back();
        file.file = std::move(job.unplaced);
        file.replaces = {job.replacedDevice, job.replacedInode};
        file.index = entry.index;
        file.shownName = job.shownName;
        file.size = entry.size;
        file.stored = entry.realMethod() == Method::Stored;
        // Told now: what the data held is known.
        file.warning = SizeWarning(entry, job.result, job.warning);
        job.handedOver = true;
    }
    m_unplaced = 0;
    m_replaced.clear();
}

bool Engine::HeldBack(const OutputTree::Existing &existing) const {
    // A file or a link: what a waiting file may replace.
    if (existing.kind != OutputTree::Kind::File && existing.kind != OutputTree::Kind::Link)
        return false;
    const FileIdentity id{existing.device, existing.inode};
    if (m_unplaced > 0 && m_replaced.count(id))
        return true;
    const ReplacementBatch::State *batch = Batch();
    return batch && batch->Holds(id);
}

void Engine::CollectDone() {
    while (!m_jobs.empty()) {
        FileJob &job = m_jobs.front();
        // A file that waits to replace another is through only once placed.
        if (!job.done.load(std::memory_order_acquire) || (job.placeLater && m_placedUpTo == 0))
            return;
        Collect(job);
        m_jobs.pop_front();
        if (m_placedUpTo > 0)
            --m_placedUpTo;
    }
}

void Engine::Collect(const FileJob &job) {
    const ZipEntry &entry = *job.entry;
    if (job.ioError) {
        ReportIo(entry, job.shownName, Reason::WriteFailed, *job.ioError);
        return;
    }
    if (job.result.status != DecodeStatus::Ok) {
        Report(entry, job.shownName, job.result);
        return;
    }
    Written(entry, job.shownName, SizeWarning(entry, job.result, job.warning),
            (entry.realMethod() == Method::Stored ? " extracting: " : "  inflating: ") +
                job.shownName);
}

ArchiveStatus Engine::Result() const {
    if (m_aborted)
        return ArchiveStatus::Aborted;
    if (m_diskFull)
        return ArchiveStatus::DiskFull;
    if (m_directory.damage && !m_damageRecovered)
        return ArchiveStatus::BadArchive;
    if (m_truncated)
        return ArchiveStatus::UnexpectedEnd;
    if (m_dataErrors)
        return ArchiveStatus::Error;
    if (m_unsupported)
        return ArchiveStatus::Unsupported;
    if (m_passwordSkips)
        return ArchiveStatus::NoPassword;
    if (m_warnings)
        return ArchiveStatus::Warning;
    return ArchiveStatus::Ok;
}

void Engine::List() {
    for (const ZipEntry &entry : m_directory.entries) {
        ListedEntry listed;
        listed.size = entry.size;
        listed.compressedSize = entry.compressedSize;
        listed.dosDate = entry.dosDate;
        listed.dosTime = entry.dosTime;
        listed.folder = entry.isDirectory();
        listed.encrypted = entry.encrypted();
        listed.name = Printable(entry.name);
        listed.method = MethodName(entry.realMethod());
        listed.crc = entry.crc;
        m_observer->Listed(listed);
    }
}

std::optional<std::string> Engine::AskPassword(const std::string &what, bool retry) {
    PasswordQuestion question;
    question.entryName = what;
    question.retry = retry;
    std::optional<std::string> answer = m_observer->AskPassword(question);
    if (answer && std::find(m_givenPasswords.begin(), m_givenPasswords.end(), *answer) ==
                      m_givenPasswords.end())
        m_givenPasswords.push_back(*answer);
    return answer;
}

Engine::Attempt Engine::TryPassword(const ZipEntry &entry, const std::string &candidate,
                                    std::optional<DecodeResult> &dataFailure) {
    const PasswordCheck check =
        CheckPassword(m_input, entry, candidate, *m_buffers, m_options.stop, &m_aesKeys);
    switch (check.verdict) {
    case PasswordVerdict::Wrong:
        return Attempt::Rejected;
    case PasswordVerdict::Proven:
        return Attempt::Accepted;
    case PasswordVerdict::FailsOnData:
        dataFailure = check.failure;
        return Attempt::Rejected;
    case PasswordVerdict::Passes:
        break;
    }
    // Only the CRC proves a ZipCrypto password: the entry is decoded once
    // for nothing but that.
    NullSink nothing;
    const DecodeResult result =
        DecodeEntry(m_input, entry, candidate, nothing, *m_buffers, m_options.stop, &m_aesKeys);
    switch (result.status) {
    case DecodeStatus::Ok:
        return Attempt::Accepted;
    case DecodeStatus::BadCrc:
    case DecodeStatus::Corrupt:
    case DecodeStatus::TooLong:
    case DecodeStatus::WrongPassword:
        dataFailure = result;
        return Attempt::Rejected;
    default:
        dataFailure = result;
        return Attempt::GiveUp;
    }
}

std::optional<std::string> Engine::ChoosePassword(const ZipEntry &entry,
                                                  const std::string &shownName) {
    if (!entry.encrypted())
        return std::string();
    // The one proven on an earlier entry needs only the quick check.
    if (m_goodPassword && PasswordPasses(m_input, entry, *m_goodPassword, &m_aesKeys))
        return m_goodPassword;
    // Then the caller's list and every answer given so far, each until it
    // is proven or fails: a wrong password that passes the quick check does
    // not keep the right one from being tried.
    std::optional<DecodeResult> dataFailure;
    std::set<std::string> tried;
    if (m_goodPassword)
        tried.insert(*m_goodPassword);
    const auto attempt = [&](const std::string &candidate) {
        if (!tried.insert(candidate).second)
            return Attempt::Rejected;
        const Attempt result = TryPassword(entry, candidate, dataFailure);
        if (result == Attempt::Accepted)
            m_goodPassword = candidate;
        return result;
    };
    const auto giveUp = [&] {
        Report(entry, shownName, *dataFailure);
        return std::nullopt;
    };
    // The candidates: the caller's list, the answers so far, then questions.
    const std::vector<std::string> &listed = m_options.passwords;
    const std::size_t known = listed.size() + m_givenPasswords.size();
    std::size_t next = 0;
    int asked = 0;
    for (;;) {
        std::optional<std::string> candidate;
        if (next < known) {
            candidate =
                next < listed.size() ? listed[next] : m_givenPasswords[next - listed.size()];
            ++next;
        } else if (asked < MaxPasswordQuestions) {
            candidate = AskPassword(Printable(entry.name), asked++ > 0);
            if (!candidate)
                break;
        } else {
            break;
        }
        switch (attempt(*candidate)) {
        case Attempt::Accepted:
            return candidate;
        case Attempt::GiveUp:
            return giveUp();
        case Attempt::Rejected:
            break;
        }
    }
    const bool wrong = !tried.empty();
    // A password that passed the quick check and then failed on the data
    // may be the right one on damaged data: that failure is what is told.
    if (dataFailure)
        return giveUp();
    ++m_passwordSkips;
    Say(Verbosity::Always,
        "skipping: " + About(shownName) + (wrong ? ": incorrect password" : ": no password given"));
    Skipped(entry, shownName, wrong ? Reason::WrongPassword : Reason::NoPassword,
            wrong ? "wrong password" : "no password given");
    return std::nullopt;
}

bool Engine::MayWrite(const ZipEntry &entry, const std::string &shownName,
                      const OutputTree::Existing &existing) {
    const bool exists = existing.kind != OutputTree::Kind::Missing;
    // Freshen: only files that are already there; update: also new ones.
    if (m_options.newer == Newer::Freshen && !exists) {
        Skipped(entry, shownName, Reason::NotNewer, "not on disk, not freshened");
        return false;
    }
    if (m_options.newer != Newer::Any && exists && existing.modified >= ModifiedTime(entry)) {
        Skipped(entry, shownName, Reason::NotNewer, "the file on disk is as new");
        return false;
    }
    if (!exists)
        return true;
    if (existing.kind == OutputTree::Kind::Folder || existing.kind == OutputTree::Kind::Other) {
        const std::string message = "cannot replace, a folder or device is in the way";
        ++m_dataErrors;
        Failed(entry, shownName, Reason::InTheWay, EEXIST, message,
               "error: " + About(shownName) + ": " + message);
        return false;
    }
    if (m_options.overwrite == Overwrite::Always || m_options.newer != Newer::Any)
        return true;
    if (m_options.overwrite == Overwrite::Ask && !m_noMoreQuestions) {
        ReplaceQuestion question;
        question.shownName = shownName;
        question.existingSize = existing.size;
        question.existingModified = existing.modified;
        question.entrySize = entry.size;
        question.entryModified = ModifiedTime(entry);
        switch (m_observer->AskReplace(question)) {
        case ReplaceAnswer::Yes:
            return true;
        case ReplaceAnswer::NoneFurther:
            m_noMoreQuestions = true;
            break;
        case ReplaceAnswer::No:
            break;
        }
    }
    Skipped(entry, shownName, Reason::Exists, "exists; kept");
    return false;
}

void Engine::Report(const ZipEntry &entry, const std::string &shownName,
                    const DecodeResult &result) {
    const std::string about = About(shownName);
    switch (result.status) {
    case DecodeStatus::Ok:
        return;
    case DecodeStatus::WrongPassword:
        ++m_passwordSkips;
        Say(Verbosity::Always, "skipping: " + about + ": incorrect password");
        Skipped(entry, shownName, Reason::WrongPassword, "wrong password");
        return;
    case DecodeStatus::Unsupported:
        ++m_unsupported;
        Failed(entry, shownName, Reason::Unsupported, 0, result.detail,
               "error: " + about + ": " + result.detail);
        return;
    case DecodeStatus::ReadError: {
        ++m_truncated;
        const std::string message = result.detail + " (unexpected end of archive)";
        Failed(entry, shownName, Reason::Truncated, 0, message, "error: " + about + ": " + message);
        return;
    }
    case DecodeStatus::BadCrc:
    case DecodeStatus::TooLong:
    case DecodeStatus::Corrupt: {
        ++m_dataErrors;
        const std::string message =
            result.detail + (entry.encrypted() ? " (incorrect password?)" : "");
        Failed(entry, shownName,
               result.status == DecodeStatus::BadCrc ? Reason::BadCrc : Reason::Corrupt, 0, message,
               "error: " + about + ": " + message);
        return;
    }
    case DecodeStatus::Stopped:
        NoteStopped();
        Skipped(entry, shownName, Reason::Stopped, "not extracted: stopped");
        return;
    case DecodeStatus::SinkFailed:
        // Only where the caller has no write error to tell.
        ++m_dataErrors;
        Failed(entry, shownName, Reason::WriteFailed, 0, "cannot be written", std::string());
        return;
    }
}

void Engine::ReportIo(const ZipEntry &entry, const std::string &shownName, Reason reason,
                      const IoError &error) {
    if (error.diskFull())
        ++m_diskFull;
    else
        ++m_dataErrors;
    Failed(entry, shownName, reason, error.code, error.text,
           "error: " + About(shownName) + ": " + error.text);
}

void Engine::Process(const ZipEntry &entry) {
    const std::optional<TargetName> name = NameFor(entry);
    if (!name)
        return;
    if (entry.isDirectory()) {
        MakeFolder(entry, *name);
        return;
    }
    if (!MethodUsable(entry, name->shown))
        return;
    if (!Writing()) {
        DecodeWithoutWriting(entry, *name);
        return;
    }
    Extract(entry, *name);
}

std::optional<TargetName> Engine::NameFor(const ZipEntry &entry) {
    const std::string stored = Printable(entry.name);
    std::optional<SafePath> safe = SafePathFor(entry);
    if (!safe) {
        if (entry.isDirectory()) {
            Skipped(entry, stored, Reason::NameEmpty, "nothing is left of the name");
        } else {
            const std::string message = "nothing is left of the name, skipped";
            EntryWarning(entry, message);
            Skipped(entry, stored, Reason::NameEmpty, message);
        }
        return std::nullopt;
    }
    TargetName name{std::move(*safe), std::string()};
    name.shown = Printable(name.path.joined());
    if (entry.nameStandsIn) {
        m_warnings = true;
        Say(Verbosity::Warning, "warning: " + m_shownArchive +
                                    ": an entry has no name, extracting it as " + name.shown);
        name.warning = Reason::NameEmpty;
    } else if (entry.nameBeforeNul != 0) {
        EntryWarning(entry, "the name holds a NUL byte (stored as " +
                                Printable(m_directory.names->Aside(entry.nameBeforeNul)) +
                                "), extracting as " + name.shown);
        name.warning = Reason::NameHasNul;
    }
    if (name.path.changed) {
        EntryWarning(entry, "unsafe path parts removed, extracting as " + name.shown);
        name.warning = Reason::NameCleaned;
    } else if (name.path.fitted) {
        EntryWarning(entry, "the destination's file system cannot hold this name, extracting as " +
                                name.shown);
        name.warning = Reason::NameFitted;
    }
    if (const auto own = m_ownNames.find(entry.index); own != m_ownNames.end()) {
        name.path.components.back() = own->second;
        name.shown = Printable(name.path.joined());
        EntryWarning(entry,
                     "another entry has the same file name here, extracting as " + name.shown);
        name.warning = Reason::NameTaken;
    }
    if (entry.methodFromLocal) {
        EntryWarning(entry, "the central directory says " + MethodName(*entry.localMethod) +
                                ", the local header " + MethodName(entry.method) +
                                "; the data is " + MethodName(entry.method) + " (its CRC matches)");
        if (name.warning == Reason::None)
            name.warning = Reason::MethodFromLocal;
    }
    return name;
}

std::optional<SafePath> Engine::SafePathFor(const ZipEntry &entry) const {
    std::optional<SafePath> safe =
        MakeSafePath(entry.name, m_options.keepFolders, HostPathRules, m_options.spaceToUnderscore,
                     entry.backslashSeparates());
    // Written: each part as the destination's file system can hold it.
    if (safe && Writing())
        for (std::string &part : safe->components)
            if (FitName(part, m_tree.Rules()))
                safe->fitted = true;
    return safe;
}

// The name a file is written under, its case folded, for the check that no
// two files of an archive share one.
bool Engine::FoldedTarget(const ZipEntry &entry, std::string &folded) const {
    if (entry.isDirectory())
        return false;
    const std::optional<SafePath> safe = SafePathFor(entry);
    if (!safe)
        return false;
    folded = FoldCase(safe->joined());
    return true;
}

// Whether two files of the archive may be written under the same name, or
// names that differ only in case: only then are names planned, and the
// files written kept track of. Most archives name every file once, and this
// tells so in a table of some ten bytes a file, where planning takes sixty.
bool Engine::NamesMayClash() const {
    const std::vector<ZipEntry> &entries = m_directory.entries;
    std::size_t slots = 16;
    while (slots < entries.size() + entries.size() / 4)
        slots *= 2;
    struct Slot {
        std::uint32_t hash;
        std::uint32_t index; // + 1; 0: empty
    };
    std::vector<Slot> table(slots, Slot{0, 0});
    const std::hash<std::string_view> hash;
    std::string key, other;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!FoldedTarget(entries[i], key))
            continue;
        const std::size_t h = hash(key);
        for (std::size_t slot = h & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            Slot &at = table[slot];
            if (at.index == 0) {
                at = {static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(i + 1)};
                break;
            }
            if (at.hash == static_cast<std::uint32_t>(h) &&
                FoldedTarget(entries[at.index - 1], other) && other == key)
                return true;
        }
    }
    return false;
}

void Engine::PlanNames() {
    m_namesMayClash = NamesMayClash();
    if (!m_namesMayClash)
        return;
    // Kept small: an archive may hold millions of files.
    struct Planned {
        std::uint32_t index;
        std::uint32_t leafLength;
        bool changed;            // made safe, fitted, or made up
        std::string_view joined; // the entry's own name, or kept in `changedNames`
        std::string_view leaf() const { return joined.substr(joined.size() - leafLength); }
    };
    NameArena changedNames;
    // A name read up to a NUL, or given to a nameless entry, is no other
    // entry's name, whatever it reads.
    const auto madeUp = [this](std::size_t index) {
        const ZipEntry &entry = m_directory.entries[index];
        return entry.nameBeforeNul != 0 || entry.nameStandsIn;
    };
    std::vector<Planned> files;
    files.reserve(m_directory.entries.size());
    bool capitals = false;
    for (const ZipEntry &entry : m_directory.entries) {
        if (entry.isDirectory())
            continue;
        if (std::optional<SafePath> safe = SafePathFor(entry)) {
            const std::string joined = safe->joined();
            // Letters beyond ASCII may have cases too.
            capitals = capitals || std::any_of(joined.begin(), joined.end(), [](char c) {
                           return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
                       });
            files.push_back({static_cast<std::uint32_t>(entry.index),
                             static_cast<std::uint32_t>(safe->components.back().size()),
                             safe->changed || safe->fitted || madeUp(entry.index),
                             joined == entry.name ? entry.name : changedNames.Keep(joined)});
        }
    }
    // Case matters only where names differ in nothing else; the probe is
    // made only then.
    bool caseIgnored = false;
    std::vector<std::string> folded;
    if (capitals) {
        folded.reserve(files.size());
        for (const Planned &file : files)
            folded.push_back(FoldCase(file.joined));
        std::unordered_map<std::string_view, const std::string_view *> byFolded;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto [at, added] = byFolded.emplace(folded[i], &files[i].joined);
            if (!added && *at->second != files[i].joined) {
                caseIgnored = m_tree.CaseInsensitive();
                break;
            }
        }
        if (!caseIgnored)
            folded.clear();
    }
    const auto keyOf = [&](std::size_t i) {
        return caseIgnored ? std::string_view(folded[i]) : files[i].joined;
    };
    // Names kept as the archive has them are taken first, in order; then the
    // names that were made safe. An entry whose name is taken by another
    // name gets one of its own; entries of the very same name share it, and
    // go through the overwrite rules.
    struct Taker {
        std::string_view joined; // the name it is written under
        std::size_t index;
    };
    std::unordered_map<std::string_view, Taker> taken;
    std::deque<std::string> ownKeys; // the names of their own, as keys
    std::vector<const Planned *> renamed;
    for (const bool changed : {false, true})
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Planned &file = files[i];
            if (file.changed != changed)
                continue;
            const std::string_view key = keyOf(i);
            const auto [at, added] = taken.emplace(key, Taker{file.joined, file.index});
            const std::string_view stored = m_directory.entries[file.index].name;
            const bool same = !madeUp(file.index) && !madeUp(at->second.index) &&
                              (m_directory.entries[at->second.index].name == stored ||
                               (!changed && at->second.joined == file.joined));
            if (!added && !same)
                renamed.push_back(&file);
        }
    for (const Planned *file : renamed) {
        const std::string leaf(file->leaf());
        const std::string folder(file->joined.substr(0, file->joined.size() - leaf.size()));
        for (int n = 2;; ++n) {
            std::string own = NumberedName(leaf, n, m_tree.Rules());
            const std::string &key =
                ownKeys.emplace_back(caseIgnored ? FoldCase(folder + own) : folder + own);
            if (taken.emplace(key, Taker{key, file->index}).second) {
                m_ownNames[file->index] = std::move(own);
                break;
            }
            ownKeys.pop_back();
        }
    }
}

void Engine::NameTheNameless() {
    // The archive's own name, without its extension, as the stored name of a
    // file (a writer streaming from its input stores none).
    std::string leaf = m_options.archive.substr(m_options.archive.find_last_of('/') + 1);
    if (const std::size_t dot = leaf.find_last_of('.'); dot != std::string::npos && dot > 0)
        leaf.resize(dot);
    if (leaf.empty())
        leaf = "unnamed";
    for (ZipEntry &entry : m_directory.entries)
        if (entry.name.empty() && !entry.isDirectory()) {
            entry.name = m_directory.names->Keep(ValidUtf8(leaf));
            entry.nameStandsIn = true;
        }
}

void Engine::SettleMethods() {
    for (ZipEntry &entry : m_directory.entries) {
        if (!entry.localMethod || entry.encrypted() || entry.isDirectory() ||
            !MethodSupported(*entry.localMethod))
            continue;
        NullSink nothing;
        if (DecodeEntry(m_input, entry, std::string(), nothing, *m_buffers, m_options.stop,
                        &m_aesKeys)
                .status == DecodeStatus::Ok)
            continue;
        ZipEntry local = entry;
        local.method = *entry.localMethod;
        if (DecodeEntry(m_input, local, std::string(), nothing, *m_buffers, m_options.stop,
                        &m_aesKeys)
                .status != DecodeStatus::Ok)
            continue;
        // Kept the other way round from now on: the other method is the
        // directory's.
        entry.localMethod = entry.method;
        entry.method = local.method;
        entry.methodFromLocal = true;
    }
}

void Engine::PlanLinks() {
    for (const ZipEntry &entry : m_directory.entries)
        if (entry.isSymlink())
            if (const std::optional<SafePath> safe = SafePathFor(entry))
                m_linkPaths.insert(safe->joined());
}

bool Engine::IsLink(const std::vector<std::string> &path) const {
    std::string joined;
    for (const std::string &part : path) {
        joined += (joined.empty() ? "" : "/") + part;
        if (m_linkPaths.count(joined))
            return true;
    }
    return m_tree.PassesLink(path);
}

void Engine::MakeFolder(const ZipEntry &entry, const TargetName &name) {
    if (!Writing() || !m_options.keepFolders) {
        Skipped(entry, name.shown, Reason::None, std::string());
        return;
    }
    IoError error;
    if (!m_tree.Folder(name.path.components, error))
        ReportIo(entry, name.shown, Reason::FolderFailed, error);
    else
        Written(entry, name.shown, name.warning, "   creating: " + name.shown + "/");
}

bool Engine::MethodUsable(const ZipEntry &entry, const std::string &shownName) {
    const std::string about = "error: " + About(shownName) + ": ";
    if (const DecodeResult usable = EncryptionUsable(m_input, entry);
        usable.status != DecodeStatus::Ok) {
        const bool unsupported = usable.status == DecodeStatus::Unsupported;
        ++(unsupported ? m_unsupported : m_dataErrors);
        Failed(entry, shownName, unsupported ? Reason::Unsupported : Reason::Corrupt, 0,
               usable.detail, about + usable.detail);
        return false;
    }
    if (entry.method == Method::WinZipAes && !entry.isAes()) {
        const std::string message = "AES entry without its AES field";
        ++m_dataErrors;
        Failed(entry, shownName, Reason::Corrupt, 0, message, about + message);
        return false;
    }
    const bool aesStrengthKnown =
        entry.aesStrength >= AesExtra::Strength128 && entry.aesStrength <= AesExtra::Strength256;
    if (!MethodSupported(entry.realMethod()) || (entry.isAes() && !aesStrengthKnown)) {
        const std::string message = "unsupported compression method " +
                                    std::to_string(entry.realMethod()) + " (" +
                                    MethodName(entry.realMethod()) + ")";
        ++m_unsupported;
        Failed(entry, shownName, Reason::Unsupported, 0, message, about + message);
        return false;
    }
    return true;
}

void Engine::DecodeWithoutWriting(const ZipEntry &entry, const TargetName &name) {
    ContentsSink printer(*m_observer);
    NullSink nothing;
    CountingSink sink(Testing() ? static_cast<ByteSink &>(nothing) : printer, m_writers->Progress(),
                      m_options.stop);
    const std::optional<std::string> password = ChoosePassword(entry, name.shown);
    if (!password)
        return;
    const DecodeResult result =
        DecodeEntry(m_input, entry, *password, sink, *m_buffers, m_options.stop, &m_aesKeys);
    m_writers->Progress().files.fetch_add(1, std::memory_order_relaxed);
    if (result.status != DecodeStatus::Ok) {
        Report(entry, name.shown, result);
        return;
    }
    Written(entry, name.shown, SizeWarning(entry, result, name.warning),
            Testing() ? "    testing: " + name.shown + "   OK" : std::string());
}

void Engine::Extract(const ZipEntry &entry, const TargetName &name) {
    const std::vector<std::string> &components = name.path.components;
    const std::vector<std::string> folders(components.begin(), components.end() - 1);
    const std::string &leaf = components.back();
    // What the file system cannot hold is refused before anything is
    // written: a link where links cannot be made, a file larger than its
    // largest.
    const FileSystemRules &rules = m_tree.Rules();
    if (entry.isSymlink() && !rules.links) {
        LinksImpossible(entry, name);
        return;
    }
    if (!entry.isSymlink() && entry.size > rules.maxFileSize) {
        const std::string message = "too large for the destination's file system (" +
                                    std::to_string(entry.size) + " bytes; it holds at most " +
                                    std::to_string(rules.maxFileSize) + ")";
        ++m_dataErrors;
        Failed(entry, name.shown, Reason::TooLarge, EFBIG, message,
               "error: " + About(name.shown) + ": " + message);
        return;
    }
    IoError error;
    std::uint32_t folderId = 0;
    SharedFd folder = m_tree.Folder(folders, error, &folderId);
    if (!folder) {
        ReportIo(entry, name.shown, Reason::FolderFailed, error);
        return;
    }
    // A second entry for the same file waits for the first to be written,
    // then goes through the overwrite rules like any existing file.
    if (m_namesMayClash && !m_targets.insert(Target{folderId, leaf}).second)
        m_writers->WaitIdle();
    // In a folder this call made, a file that no other entry names is
    // missing, unless another process made it meanwhile: its placing finds
    // that out, with no lookup first.
    const bool surelyNew =
        !m_namesMayClash && !entry.isSymlink() && m_tree.OnlyOthersMayHave(folderId, leaf);
    OutputTree::Existing existing =
        surelyNew ? OutputTree::Existing{} : OutputTree::Lookup(folder->get(), leaf);
    // A file still waiting to be replaced is decided about as it will be.
    if (HeldBack(existing)) {
        PlaceReplacements();
        existing = OutputTree::Lookup(folder->get(), leaf);
    }
    if (!MayWrite(entry, name.shown, existing))
        return;
    const bool replacing = existing.kind != OutputTree::Kind::Missing;
    const std::optional<std::string> password = ChoosePassword(entry, name.shown);
    if (!password)
        return;
    if (entry.isSymlink())
        CreateLink(entry, name, folder->get(), *password);
    else
        QueueFile(entry, name, std::move(folder), replacing, *password, existing);
}

// Links are made on the calling thread: their target must be checked first.
void Engine::CreateLink(const ZipEntry &entry, const TargetName &name, int folder,
                        const std::string &password) {
    std::string target;
    LinkTargetSink collect(target);
    const DecodeResult result =
        DecodeEntry(m_input, entry, password, collect, *m_buffers, m_options.stop, &m_aesKeys);
    if (result.status != DecodeStatus::Ok) {
        Report(entry, name.shown,
               result.status == DecodeStatus::SinkFailed
                   ? DecodeResult{DecodeStatus::Corrupt, "link target too long"}
                   : result);
        return;
    }
    const auto isLink = [this](const std::vector<std::string> &path) { return IsLink(path); };
    if (target.find('\0') != std::string::npos ||
        !SymlinkStaysInside(name.path.components, target, HostPathRules, isLink)) {
        const std::string message =
            "link to " + Printable(target) + " leaves the extraction folder, not created";
        m_warnings = true;
        Say(Verbosity::Warning, "warning: " + About(name.shown) + ": " + message);
        Skipped(entry, name.shown, Reason::LinkOutside, message);
        return;
    }
    const std::string &leaf = name.path.components.back();
    if (const std::optional<IoError> linkError = CreateSymlink(folder, leaf, target, true)) {
        if (linkError->code == EPERM || linkError->code == ENOSYS || linkError->code == EOPNOTSUPP)
            LinksImpossible(entry, name);
        else
            ReportIo(entry, name.shown, Reason::WriteFailed, *linkError);
        return;
    }
    Written(entry, name.shown, name.warning,
            "    linking: " + name.shown + " -> " + Printable(target));
}

void Engine::LinksImpossible(const ZipEntry &entry, const TargetName &name) {
    const std::string message = "this file system cannot hold links: " + name.shown + " skipped";
    m_warnings = true;
    Say(Verbosity::Warning, "warning: " + m_shownArchive + ": " + message);
    Skipped(entry, name.shown, Reason::LinksImpossible, message);
}

// The permissions a file made on Unix keeps; none for other entries.
std::optional<unsigned> FileMode(const ZipEntry &entry) {
    if (!entry.madeOnUnix())
        return std::nullopt;
    const unsigned type = entry.unixFileType();
    if (type != Attributes::UnixRegular && type != 0)
        return std::nullopt;
    return entry.unixMode() & Attributes::UnixPermissions;
}

void Engine::QueueFile(const ZipEntry &entry, const TargetName &name, SharedFd folder,
                       bool replacing, const std::string &password,
                       const OutputTree::Existing &existing) {
    FileJob &job = m_jobs.emplace_back();
    job.entry = &entry;
    job.shownName = name.shown;
    job.folder = std::move(folder);
    job.leaf = name.path.components.back();
    job.replacing = replacing;
    job.placeLater = replacing;
    job.replaceAppearing = m_options.overwrite == Overwrite::Always;
    job.warning = name.warning;
    job.password = password;
    job.modified = ModifiedTime(entry);
    job.mode = FileMode(entry);
    job.replacedDevice = existing.device;
    job.replacedInode = existing.inode;
    m_writers->Submit(&job);
    CollectDone();
    if (!replacing)
        return;
    if (m_namesMayClash)
        m_replaced.insert({existing.device, existing.inode});
    // Files waiting for their names hold their descriptors, those of earlier
    // calls too: a budget's worth at most. Nor do earlier calls' files wait
    // for long.
    ++m_unplaced;
    const ReplacementBatch::State *batch = Batch();
    const std::size_t waiting = static_cast<std::size_t>(m_unplaced) + (batch ? batch->files : 0);
    if (waiting >= static_cast<std::size_t>(m_budget.unplacedFiles) || (batch && batch->Due()))
        PlaceReplacements();
}

} // namespace

bool IsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool IsProblem(const EntryReport &entry) {
    switch (entry.outcome) {
    case EntryOutcome::Written:
    case EntryOutcome::Warned:
        return false;
    case EntryOutcome::Failed:
        return true;
    case EntryOutcome::Skipped:
        return entry.reason == Reason::NoPassword || entry.reason == Reason::WrongPassword;
    }
    return false;
}

const ArchiveNotice *ArchiveReport::FirstArchiveProblem() const {
    for (const ArchiveNotice &notice : notices)
        if (notice.problem)
            return &notice;
    return nullptr;
}

const EntryReport *ArchiveReport::FirstEntryProblem() const {
    const EntryReport *first = nullptr;
    for (const EntryReport &entry : entries)
        if (IsProblem(entry) && (!first || entry.index < first->index))
            first = &entry;
    return first;
}

int ArchiveReport::FirstError() const {
    for (const ArchiveNotice &notice : notices)
        if (notice.problem && notice.error)
            return notice.error;
    const EntryReport *first = nullptr;
    for (const EntryReport &entry : entries)
        if (entry.outcome == EntryOutcome::Failed && entry.error &&
            (!first || entry.index < first->index))
            first = &entry;
    return first ? first->error : 0;
}

ArchiveReport ExtractArchive(const ExtractOptions &options, ExtractObserver &observer) {
    // The engine (and so the writers it waits for) goes before the report
    // is handed back, unless it finishes later, in the batch.
    auto engine = std::make_unique<Engine>(options, observer);
    engine->Guarded([&engine] { engine->Run(); });
    if (engine->FinishesLater()) {
        // Its Run completed the call before it, so the batch holds no other.
        ArchiveReport report = engine->ReportSoFar();
        BatchState(*options.replacements).finishing = std::move(engine);
        return report;
    }
    return engine->TakeReport();
}

} // namespace zz
