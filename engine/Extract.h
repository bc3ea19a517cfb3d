#pragma once

// The engine's typed interface: one call per archive, with typed options and
// an observer for the questions and the progress, returning a report of what
// became of the archive and of each of its entries. The report is data; its
// messages are made from that data only to be shown.
//
// The observer is called only on the calling thread, before the call
// returns. The call never throws but for std::bad_alloc.

#include "engine/FileSystemRules.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zz {

class ReplacementBatch;

enum class Mode : std::uint8_t {
    Extract, // write the entries under the destination
    Test,    // decode and check every entry, write nothing
    Print,   // hand the entries' contents to the observer's Contents()
    List,    // hand each entry to the observer's Listed()
};

enum class Overwrite : std::uint8_t {
    Never,  // an existing file is kept
    Always, // an existing file is replaced without asking
    Ask,    // the observer's AskReplace() decides
};

// Which existing files are replaced, whatever Overwrite says.
enum class Newer : std::uint8_t {
    Any,
    Update,  // only files newer than those on disk, or missing (unzip -u)
    Freshen, // only files already on disk, and only by newer ones (unzip -f)
};

struct ExtractOptions {
    std::string archive;
    std::string destination; // empty: the working folder
    Mode mode = Mode::Extract;
    bool keepFolders = true; // recreate the folders stored in the archive
    Overwrite overwrite = Overwrite::Always;
    Newer newer = Newer::Any;
    bool spaceToUnderscore = false; // blanks in names become underscores
    bool showComment = false;       // hand the archive's comment to Said()
    // The code page (an iconv name such as "CP866") of entry names that are
    // neither flagged as UTF-8 nor valid UTF-8; empty: detected per archive.
    std::string nameEncoding;
    // Passwords to try, in order, on every encrypted entry (and an encrypted
    // directory) before the observer is asked; as many as there are.
    std::vector<std::string> passwords;
    // A flag that another thread may set (a Cancel) to stop the call at
    // once: entries not yet written are dropped, an entry being decoded is
    // abandoned at its next buffer and its temporary file discarded, and no
    // file written but not yet in place is put in place (nor one of an
    // earlier call waiting in `replacements`). The call then ends as
    // Aborted, unless every file was in place already.
    const std::atomic<bool> *stop = nullptr;
    // What the destination's file system can hold, when the caller knows it
    // better than the probes (tests); learnt from the destination otherwise.
    std::optional<FileSystemRules> destinationRules;
    // Whether the report lists the entries written plainly too; without them
    // (an archive of a million files) it lists only those skipped, failed or
    // warned about. EntryDone() hears of every entry either way.
    bool reportWrittenEntries = true;
    // Where the files that replace existing ones wait to be made durable
    // and put in place, together with those of other calls (see
    // ReplacementBatch); null: they are placed before the call returns.
    // The observer hears nothing more of a file that waits (no EntryDone,
    // no line): what became of it comes with the batch's Finished.
    ReplacementBatch *replacements = nullptr;
    // With `replacements`: the call may return while the writers still
    // write its last few small files (a MiB at most), so that the caller
    // goes on to its next archive meanwhile; those files no longer hear
    // `stop`, and are written whole. The report so far then has a
    // waitingTicket, and the final one comes with the batch's Finished, as
    // for an archive whose files wait; what is said of those last files
    // comes there too. The next call with the batch (before it looks at the
    // destination), Flush and Drop wait for them first. The caller must not
    // look at the destination itself before then.
    bool finishLater = false;
};

// What became of an archive: the values (and meanings) of the well-known unzip
// exit statuses, which the C boundary passes on as they are.
enum class ArchiveStatus : std::int32_t {
    Ok = 0,
    Warning = 1,    // every entry written, with warnings
    Error = 2,      // an entry failed
    BadArchive = 3, // the directory is broken (entries may have been recovered)
    NoMemory = 4,
    NotAZip = 9,     // not found, or not a ZIP archive
    BadOptions = 10, // an unknown name encoding
    NothingToDo = 11,
    Overlapping = 12, // entries overlap: a zip bomb
    DiskFull = 50,
    UnexpectedEnd = 51, // the archive ends early
    Aborted = 80,       // stopped by the observer
    Unsupported = 81,   // a method or encryption that cannot be read
    NoPassword = 82,    // entries skipped for want of a password
};

enum class EntryOutcome : std::uint8_t {
    Written, // extracted (or tested) whole
    Warned,  // written, with a warning: its name was changed
    Skipped, // left out on purpose: an existing file kept, no password, a link refused
    Failed,
};

// Why: what went wrong, or what was noted. Where the system gave a reason,
// its errno comes with it.
enum class Reason : std::uint8_t {
    None,
    // About an entry.
    NameCleaned,     // unsafe parts of its name were removed or replaced
    NameTaken,       // another entry has the same file name: it got one of its own
    NameFitted,      // changed to what the destination's file system can hold
    NameEmpty,       // nothing is left of its name
    NameHasNul,      // its name holds a NUL byte
    LinkOutside,     // a link that points out of the destination
    LinksImpossible, // a link, where the file system cannot hold links
    TooLarge,        // larger than the destination's file system holds
    SizeWrong,       // its data held more than it declares, and its CRC matches: written
    MethodFromLocal, // the local header's method, not the directory's, gave the right data
    Exists,          // an existing file is kept
    NotNewer,        // the file on disk is as new, or (freshening) missing
    InTheWay,        // a folder or device is where the file goes
    NoPassword,      // no password was given
    WrongPassword,   // no password given was right
    Unsupported,     // a method or encryption that cannot be read
    BadCrc,
    Corrupt,      // the data is broken, or not as long as declared
    Truncated,    // the archive ends inside the entry's data
    FolderFailed, // a folder on its path could not be made or opened (errno)
    WriteFailed,  // the file could not be written or named (errno)
    NoMemory,
    // About the archive.
    ArchiveUnreadable, // cannot be found or opened (errno)
    NotZip,
    DirectoryTruncated,
    DirectoryCorrupt,
    Overlapping,
    Damaged,      // the directory is broken; entries recovered from local headers
    ExtraBytes,   // bytes before the first entry
    DirectoryOdd, // something odd but harmless in the directory
    ArchiveEmpty,
    BadOptions,
    DestinationFailed, // the destination cannot be made or opened (errno)
    Stopped,           // the observer asked to stop
};

// Whether an errno means the disk (or the file size limit) is full.
bool IsDiskFull(int error);

struct EntryReport {
    std::size_t index = 0; // in the archive's directory
    std::string name;      // as written: made safe, printable
    EntryOutcome outcome = EntryOutcome::Written;
    Reason reason = Reason::None;
    int error = 0;          // errno, when the system gave the reason
    std::string message;    // the reason in words: "disk full", "bad CRC ..."
    std::uint64_t size = 0; // declared
};

// What concerns the archive as a whole.
struct ArchiveNotice {
    bool problem = false; // else a warning
    Reason reason = Reason::None;
    int error = 0;
    std::string message;
};

struct ArchiveReport {
    ArchiveStatus status = ArchiveStatus::Ok;
    std::vector<ArchiveNotice> notices;
    std::vector<EntryReport> entries; // each entry once, as it was finished (see
                                      // ExtractOptions::reportWrittenEntries)
    std::uint64_t files = 0;          // written (or tested) whole
    std::uint64_t bytes = 0;          // their bytes
    // Not 0: files of the archive wait in ExtractOptions::replacements, and
    // this report is not yet final. The final one comes from the batch under
    // this number, once they are in place (or not).
    std::uint64_t waitingTicket = 0;

    // The first thing that went wrong: a problem with the archive itself, or
    // else the failed or skipped entry that comes first in the archive. Kept
    // existing files and refused links are no problem. Null when there is
    // none.
    const ArchiveNotice *FirstArchiveProblem() const;
    const EntryReport *FirstEntryProblem() const;
    // The errno of the first failure that the system gave a reason for.
    int FirstError() const;
};

// Whether an entry's outcome counts as a problem of the archive.
bool IsProblem(const EntryReport &entry);

enum class ReplaceAnswer : std::uint8_t {
    No,
    Yes,
    NoneFurther, // no, and no further existing file of this archive
};

// Before an existing file is replaced: which one, and both versions.
struct ReplaceQuestion {
    std::string shownName; // printable, below the destination
    std::uint64_t existingSize = 0;
    std::int64_t existingModified = 0; // seconds since the epoch
    std::uint64_t entrySize = 0;
    std::int64_t entryModified = 0;
};

struct PasswordQuestion {
    std::string entryName; // printable
    bool retry = false;    // a password given for this entry was wrong
};

struct ListedEntry {
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint16_t dosDate = 0;
    std::uint16_t dosTime = 0;
    bool folder = false;
    bool encrypted = false;
    std::string name; // printable
    std::string method;
    std::uint32_t crc = 0;
};

// Which lines of text are worth showing: problems (and an asked-for comment)
// always, warnings usually, progress lines only when asked for.
enum class Verbosity : std::uint8_t { Always = 0, Warning = 1, Progress = 2 };

class ExtractObserver {
  public:
    virtual ~ExtractObserver() = default;

    // Before an existing file is replaced, with Overwrite::Ask.
    virtual ReplaceAnswer AskReplace(const ReplaceQuestion &question) {
        (void)question;
        return ReplaceAnswer::No;
    }
    // For an encrypted entry: a password, or none (the entry is skipped).
    virtual std::optional<std::string> AskPassword(const PasswordQuestion &question) {
        (void)question;
        return std::nullopt;
    }
    // Before each entry: true stops the call.
    virtual bool ShouldStop(const std::string &entryName, std::uint64_t size) {
        (void)entryName;
        (void)size;
        return false;
    }
    // How far the call has got through the contents of the entries it
    // extracts or tests: now and then while it works, and once more when it
    // ends (`last`), with the files written whole and their bytes.
    virtual void Progress(std::uint64_t files, std::uint64_t done, std::uint64_t total, bool last) {
        (void)files, (void)done, (void)total, (void)last;
    }
    // Once for each entry, when it is finished.
    virtual void EntryDone(const EntryReport &entry) { (void)entry; }
    // A line of text for people, as the well-known unzip prints it, made
    // from what the report records.
    virtual void Said(Verbosity verbosity, const std::string &line) { (void)verbosity, (void)line; }
    // Mode::Print: an entry's contents, piece by piece.
    virtual void Contents(const unsigned char *data, std::size_t length) {
        (void)data, (void)length;
    }
    // Mode::List: one entry.
    virtual void Listed(const ListedEntry &entry) { (void)entry; }
};

// Extracts (or tests, prints or lists) one archive.
ArchiveReport ExtractArchive(const ExtractOptions &options, ExtractObserver &observer);

// Files written to replace existing ones, from one or more engine calls of a
// run, waiting to be made durable and put in place: one sync of each file
// system then covers many archives. Until then the old files stay as they
// are, and a crash leaves them so. Owned by the caller, used on one thread.
//
// An engine call that meets an existing file held here (a later archive of
// the run names it again) flushes the batch first, so that it decides
// against the file as it will be; it flushes too when the files waiting
// would hold too many descriptors, and when the earliest has waited
// FlushAfter. The caller flushes when the run ends (or drops what waits,
// when it was cancelled) and takes the archives finished.
class ReplacementBatch {
  public:
    static constexpr std::chrono::milliseconds FlushAfter{500};

    ReplacementBatch();
    ~ReplacementBatch(); // what still waits is dropped: the old files stay
    ReplacementBatch(const ReplacementBatch &) = delete;
    ReplacementBatch &operator=(const ReplacementBatch &) = delete;

    // Makes every waiting file durable, one sync per file system, then puts
    // each in place of its old file. Once `stop` is set, the files not yet
    // placed are dropped instead. Their archives are finished.
    void Flush(const std::atomic<bool> *stop = nullptr);
    // Drops every waiting file, leaving the old ones; their archives are
    // finished as stopped.
    void Drop();
    bool Empty() const; // nor a call still writing (ExtractOptions::finishLater)
    // Whether the earliest waiting file has waited FlushAfter.
    bool Due() const;

    struct Finished {
        std::uint64_t ticket = 0;
        ArchiveReport report; // final
        // What was said about its files that waited, as ExtractObserver::Said.
        std::vector<std::pair<Verbosity, std::string>> lines;
    };
    // The archives finished since the last call, in the order of their calls.
    std::vector<Finished> TakeFinished();

    struct State; // the engine's

  private:
    friend State &BatchState(ReplacementBatch &batch);
    std::unique_ptr<State> m_state;
};

} // namespace zz
