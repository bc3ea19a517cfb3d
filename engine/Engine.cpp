// The extraction engine behind Wiz_SingleEntryUnzip.
//
// One call handles one archive. The central directory is read and checked
// first; the archive is refused before anything is written when it is
// hostile. Then each entry is decided on the calling thread (its safe name,
// the overwrite question, its password), where every callback runs, and
// handed to a small pool of writers, one per core, that decode and write the
// files. What the writers found is printed once they are done.

#include "engine/UnzipApi.h"

#include "engine/EntryDecoder.h"
#include "engine/NameEncoding.h"
#include "engine/OutputTree.h"
#include "engine/SafePath.h"
#include "engine/Temporaries.h"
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
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

constexpr std::int32_t PasswordBufferSize = 257; // 256 bytes and the zero
constexpr int MaxPasswordQuestions = 100;        // per entry
constexpr std::size_t MaxLinkTarget = 4096;      // bytes
constexpr int MaxUnplaced = 128;                 // replacing files made durable at once

// Sizes as the callbacks take them: 32 bits, larger ones capped.
std::uint32_t ClampTo32(std::uint64_t value) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Hands an entry's contents to the print callback.
class PrintSink final : public ByteSink {
  public:
    explicit PrintSink(UzPrintCallback print) : m_print(print) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        if (m_print)
            m_print(reinterpret_cast<const char *>(data), static_cast<std::uint32_t>(length));
        return true;
    }

  private:
    UzPrintCallback m_print;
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
};

class Engine {
  public:
    Engine(const UzOptions &options, const UzCallbacks &callbacks)
        : m_options(options), m_callbacks(callbacks) {}

    UzResult Run();

  private:
    // Printed text, one line per piece.
    void Line(const std::string &text) {
        if (!m_callbacks.print)
            return;
        const std::string line = text + "\n";
        m_callbacks.print(line.c_str(), static_cast<std::uint32_t>(line.size()));
    }
    void Error(const std::string &text) { Line(text); }
    // A warning: the archive still counts as extracted.
    void Warning(const std::string &text) {
        m_warnings = true;
        if (m_options.MessageLevel >= 1)
            Line(text);
    }
    void Progress(const std::string &text) {
        if (m_options.MessageLevel >= 2)
            Line(text);
    }

    // An entry as lines about it name it: its archive, then its name.
    std::string About(const std::string &shownName) const {
        return m_shownArchive + ": " + shownName;
    }

    // What the call does with the entries' contents.
    bool Testing() const { return m_options.TestZip != 0; }
    bool PrintingContents() const { return !Testing() && m_options.WriteToStdOut != 0; }
    bool Writing() const { return !Testing() && !PrintingContents(); }

    UzResult FromDirectoryStatus(const DirectoryResult &result);
    void ReportDirectory();
    // The paths that links of this archive will take, so that no other
    // link's target climbs out of one.
    void PlanLinks();
    // Gives entries whose files would land on the same name as another
    // entry's (a name made safe, a name that differs only in case where case
    // is ignored) a name of their own: "name (2).ext".
    void PlanNames();
    std::optional<SafePath> SafePathFor(const ZipEntry &entry) const;
    bool IsLink(const std::vector<std::string> &path) const;
    UzResult OpenOutput();
    void List();
    bool StopRequested(const ZipEntry &entry);

    // One entry, from its name to its file (or its test, or its printing).
    void Process(const ZipEntry &entry);
    // The entry's safe name; no value when the entry is refused or skipped.
    std::optional<TargetName> NameFor(const ZipEntry &entry);
    void MakeFolder(const TargetName &name);
    // Whether the entry's method and encryption can be read; reports why not.
    bool MethodUsable(const ZipEntry &entry, const std::string &shownName);
    // Testing, or printing: decodes the entry on the calling thread.
    void DecodeWithoutWriting(const ZipEntry &entry, const std::string &shownName);
    // Writing: decides whether and how the entry is written, then does it.
    void Extract(const ZipEntry &entry, const TargetName &name);
    void CreateLink(const ZipEntry &entry, const TargetName &name, int folder,
                    const std::string &password);
    void QueueFile(const ZipEntry &entry, const std::string &shownName, int folder,
                   const std::string &leaf, bool replacing, const std::string &password);

    bool MayWrite(const ZipEntry &entry, const std::string &shownName,
                  const OutputTree::Existing &existing);
    std::optional<std::string> AskPassword(const ZipEntry &entry);
    // The password for an encrypted entry (empty for others): tried from the
    // call's good one, else asked for until one passes the entry's check.
    // No value when the entry is skipped for want of a password.
    std::optional<std::string> ChoosePassword(const ZipEntry &entry, const std::string &shownName);
    void Collect(const FileJob &job);
    // Waits for the writers, makes the files that replace others durable
    // with one sync, then gives them their names.
    void PlaceReplacements();
    void Report(const std::string &shownName, const DecodeResult &result, bool encrypted);
    void ReportIo(const std::string &shownName, const IoError &error);
    UzResult Result() const;
    // Tells the progress callback how far the call has got, at most every
    // few hundredths of a second unless `last`.
    void ReportProgress(bool last = false);
    std::int64_t ModifiedTime(const ZipEntry &entry) const {
        return entry.unixModifiedTime ? *entry.unixModifiedTime
                                      : DosToUnixTime(entry.dosDate, entry.dosTime);
    }

    const UzOptions &m_options;
    const UzCallbacks &m_callbacks;
    std::string m_archive;
    std::string m_shownArchive; // printable
    int m_fd = -1;
    ZipDirectory m_directory;
    OutputTree m_tree;
    PooledBuffers m_buffers;
    std::deque<FileJob> m_jobs;
    std::size_t m_placedUpTo = 0;       // jobs before this one have their names
    int m_unplaced = 0;                 // jobs since then that replace a file
    std::unique_ptr<Writers> m_writers; // after what the writers use: waits for them first
    std::set<std::pair<int, std::string>> m_targets; // files planned in this call
    std::set<std::string> m_linkPaths;               // joined safe paths of the links
    std::map<std::size_t, std::string> m_ownNames;   // by entry index: a leaf of its own

    std::optional<std::string> m_goodPassword; // tried first on later entries
    bool m_noMoreQuestions = false;            // the overwrite question was cancelled
    bool m_warnings = false;
    int m_written = 0;
    std::uint64_t m_writtenBytes = 0; // of the files written (or tested) whole
    std::uint64_t m_totalBytes = 0;   // of every file entry
    std::chrono::steady_clock::time_point m_lastReport{};
    int m_dataErrors = 0;
    int m_diskFull = 0;
    int m_truncated = 0;
    int m_unsupported = 0;
    int m_passwordSkips = 0;
    bool m_aborted = false;
};

UzResult Engine::FromDirectoryStatus(const DirectoryResult &result) {
    switch (result.status) {
    case DirectoryStatus::Ok:
        return UzOk;
    case DirectoryStatus::NotZip:
        Error(m_shownArchive + ": " + result.message);
        return UzNotAZip;
    case DirectoryStatus::Truncated:
        Error(m_shownArchive + ": " + result.message + " (unexpected end of archive)");
        return UzUnexpectedEnd;
    case DirectoryStatus::Overlapping:
        Error(m_shownArchive + ": refused, entries overlap: " + result.message);
        return UzOverlapping;
    case DirectoryStatus::MultiPart:
    case DirectoryStatus::Corrupt:
        break;
    }
    Error(m_shownArchive + ": " + result.message);
    return UzBadArchive;
}

// What reading the directory found: damage, and harmless oddities.
void Engine::ReportDirectory() {
    if (m_directory.damage) {
        const std::size_t n = m_directory.entries.size();
        Error(m_shownArchive + ": the archive is damaged (" + *m_directory.damage + "); " +
              std::to_string(n) + (n == 1 ? " entry" : " entries") +
              " recovered from the local headers");
    }
    if (m_directory.prefixBytes > 0)
        Warning("warning: " + m_shownArchive + ": " + std::to_string(m_directory.prefixBytes) +
                " extra bytes at the beginning of the archive");
    for (const std::string &note : m_directory.notes)
        Warning("warning: " + m_shownArchive + ": " + note);
}

UzResult Engine::Run() {
    m_archive = m_options.ZipFileName ? m_options.ZipFileName : "";
    m_shownArchive = Printable(m_archive);
    if (m_archive.empty()) {
        Error("no archive given");
        return UzNotAZip;
    }
    const std::string nameEncoding = m_options.NameEncoding ? m_options.NameEncoding : "";
    if (!nameEncoding.empty() && !EncodingKnown(nameEncoding)) {
        Error("unknown name encoding " + Printable(nameEncoding));
        return UzBadOptions;
    }
    m_fd = ::open(m_archive.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Error(m_shownArchive + ": cannot find or open the archive" +
              (m_fd < 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string()));
        return UzNotAZip;
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{m_fd};

    if (const UzResult r = FromDirectoryStatus(ReadZipDirectory(
            m_fd, static_cast<std::uint64_t>(st.st_size), m_directory, nameEncoding));
        r != UzOk)
        return r;
    ReportDirectory();
    if (m_options.DisplayComment && !m_directory.comment.empty())
        Line(ValidUtf8(m_directory.comment));
    if (m_options.ExtractList == 1) {
        List();
        return Result();
    }
    if (m_directory.entries.empty()) {
        Warning("warning: " + m_shownArchive + ": the archive is empty");
        return Result();
    }

    if (Writing()) {
        if (const UzResult r = OpenOutput(); r != UzOk)
            return r;
    }
    m_writers = std::make_unique<Writers>(m_fd, *m_buffers);
    if (m_callbacks.progress)
        m_writers->ReportWith([this] { ReportProgress(); });
    for (const ZipEntry &entry : m_directory.entries)
        if (!entry.isDirectory())
            m_totalBytes += entry.size;
    PlanLinks();
    if (Writing())
        PlanNames();
    for (const ZipEntry &entry : m_directory.entries) {
        if (StopRequested(entry)) {
            Error(m_shownArchive + ": extraction stopped");
            m_aborted = true;
            break;
        }
        Process(entry);
        ReportProgress();
    }
    PlaceReplacements();
    for (const FileJob &job : m_jobs)
        Collect(job);
    ReportProgress(true);
    return Result();
}

void Engine::ReportProgress(bool last) {
    if (!m_callbacks.progress)
        return;
    if (last) {
        m_callbacks.progress(static_cast<std::uint64_t>(m_written), m_writtenBytes, m_totalBytes);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastReport < std::chrono::milliseconds(50))
        return;
    m_lastReport = now;
    const BatchProgress &progress = m_writers->Progress();
    m_callbacks.progress(progress.files.load(std::memory_order_relaxed),
                         std::min(progress.bytes.load(std::memory_order_relaxed), m_totalBytes),
                         m_totalBytes);
}

UzResult Engine::OpenOutput() {
    const std::string root =
        m_options.ExtractDir && *m_options.ExtractDir ? m_options.ExtractDir : ".";
    if (const std::optional<IoError> error = m_tree.Open(root)) {
        Error(error->text);
        return error->diskFull() ? UzDiskFull : UzError;
    }
    return UzOk;
}

// Asks the service callback before each entry.
bool Engine::StopRequested(const ZipEntry &entry) {
    return m_callbacks.service &&
           m_callbacks.service(Printable(entry.name).c_str(), ClampTo32(entry.size)) != 0;
}

void Engine::PlaceReplacements() {
    m_writers->WaitIdle();
    std::optional<IoError> syncError;
    bool synced = false;
    for (; m_placedUpTo < m_jobs.size(); ++m_placedUpTo) {
        FileJob &job = m_jobs[m_placedUpTo];
        if (!job.unplaced)
            continue;
        if (!synced) {
            syncError = SyncFileSystem(job.unplaced->fd());
            synced = true;
        }
        job.ioError = syncError ? syncError : job.unplaced->Place(true, true);
        job.unplaced.reset();
    }
    m_unplaced = 0;
}

void Engine::Collect(const FileJob &job) {
    if (job.ioError) {
        ReportIo(job.shownName, *job.ioError);
        return;
    }
    if (job.result.status != DecodeStatus::Ok) {
        Report(job.shownName, job.result, job.entry->encrypted());
        return;
    }
    ++m_written;
    m_writtenBytes += job.entry->size;
    Progress((job.entry->realMethod() == Method::Stored ? " extracting: " : "  inflating: ") +
             job.shownName);
}

UzResult Engine::Result() const {
    if (m_aborted)
        return UzAborted;
    if (m_diskFull)
        return UzDiskFull;
    if (m_directory.damage)
        return UzBadArchive;
    if (m_truncated)
        return UzUnexpectedEnd;
    if (m_dataErrors)
        return UzError;
    if (m_unsupported)
        return UzUnsupported;
    if (m_passwordSkips)
        return UzNoPassword;
    if (m_warnings)
        return UzWarning;
    return UzOk;
}

void Engine::List() {
    for (const ZipEntry &entry : m_directory.entries) {
        if (!m_callbacks.message)
            break;
        const std::uint32_t ratio =
            entry.size == 0
                ? 0
                : static_cast<std::uint32_t>(entry.compressedSize >= entry.size
                                                 ? 0
                                                 : 100 - entry.compressedSize * 100 / entry.size);
        const DosDateTime when = SplitDosDateTime(entry.dosDate, entry.dosTime);
        const std::string method = MethodName(entry.realMethod());
        m_callbacks.message(ClampTo32(entry.size), ClampTo32(entry.compressedSize), ratio,
                            when.month, when.day, when.year, when.hour, when.minute,
                            entry.isDirectory() ? 'd' : ' ', Printable(entry.name).c_str(),
                            method.c_str(), entry.crc, entry.encrypted() ? 'E' : ' ');
    }
}

std::optional<std::string> Engine::AskPassword(const ZipEntry &entry) {
    if (!m_callbacks.password)
        return std::nullopt;
    char buffer[PasswordBufferSize] = {};
    const std::string shown = Printable(entry.name);
    const std::string prompt = "Enter password for " + shown;
    if (m_callbacks.password(buffer, PasswordBufferSize, prompt.c_str(), shown.c_str()) !=
        UzPasswordGiven)
        return std::nullopt;
    buffer[PasswordBufferSize - 1] = '\0';
    std::string password(buffer);
    std::memset(buffer, 0, sizeof buffer);
    return password;
}

std::optional<std::string> Engine::ChoosePassword(const ZipEntry &entry,
                                                  const std::string &shownName) {
    if (!entry.encrypted())
        return std::string();
    if (m_goodPassword && PasswordPasses(m_fd, entry, *m_goodPassword))
        return m_goodPassword;
    for (int asked = 0; asked < MaxPasswordQuestions; ++asked) {
        std::optional<std::string> candidate = AskPassword(entry);
        if (!candidate) {
            Error("skipping: " + About(shownName) + ": no password given");
            ++m_passwordSkips;
            return std::nullopt;
        }
        if (PasswordPasses(m_fd, entry, *candidate)) {
            m_goodPassword = candidate;
            return candidate;
        }
    }
    Error("skipping: " + About(shownName) + ": incorrect password");
    ++m_passwordSkips;
    return std::nullopt;
}

bool Engine::MayWrite(const ZipEntry &entry, const std::string &shownName,
                      const OutputTree::Existing &existing) {
    const bool exists = existing.kind != OutputTree::Kind::Missing;
    // Freshen: only files that are already there; update: also new ones.
    if (m_options.ExtractNewer && !exists)
        return false;
    if ((m_options.ExtractNewer || m_options.ExtractOnlyNewer) && exists &&
        existing.modified >= ModifiedTime(entry))
        return false;
    if (!exists)
        return true;
    if (existing.kind == OutputTree::Kind::Folder || existing.kind == OutputTree::Kind::Other) {
        Error("error: " + About(shownName) + ": cannot replace, a folder or device is in the way");
        ++m_dataErrors;
        return false;
    }
    if (m_options.OverwriteFiles || m_options.ExtractNewer || m_options.ExtractOnlyNewer)
        return true;
    if (!m_options.PromptOverwrite || m_noMoreQuestions || !m_callbacks.replace)
        return false;
    switch (m_callbacks.replace(shownName.c_str())) {
    case UzReplaceYes:
        return true;
    case UzReplaceNoneFurther:
        m_noMoreQuestions = true;
        return false;
    default:
        return false;
    }
}

void Engine::Report(const std::string &shownName, const DecodeResult &result, bool encrypted) {
    switch (result.status) {
    case DecodeStatus::Ok:
        return;
    case DecodeStatus::WrongPassword:
        Error("skipping: " + About(shownName) + ": incorrect password");
        ++m_passwordSkips;
        return;
    case DecodeStatus::Unsupported:
        Error("error: " + About(shownName) + ": " + result.detail);
        ++m_unsupported;
        return;
    case DecodeStatus::ReadError:
        Error("error: " + About(shownName) + ": " + result.detail + " (unexpected end of archive)");
        ++m_truncated;
        return;
    case DecodeStatus::BadCrc:
    case DecodeStatus::TooLong:
    case DecodeStatus::Corrupt:
        Error("error: " + About(shownName) + ": " + result.detail +
              (encrypted ? " (incorrect password?)" : ""));
        break;
    case DecodeStatus::SinkFailed:
        break; // reported by the caller, which knows the write error
    }
    ++m_dataErrors;
}

void Engine::ReportIo(const std::string &shownName, const IoError &error) {
    Error("error: " + About(shownName) + ": " + error.text);
    if (error.diskFull())
        ++m_diskFull;
    else
        ++m_dataErrors;
}

void Engine::Process(const ZipEntry &entry) {
    const std::optional<TargetName> name = NameFor(entry);
    if (!name)
        return;
    if (entry.isDirectory()) {
        MakeFolder(*name);
        return;
    }
    if (!MethodUsable(entry, name->shown))
        return;
    if (!Writing()) {
        DecodeWithoutWriting(entry, name->shown);
        return;
    }
    Extract(entry, *name);
}

std::optional<TargetName> Engine::NameFor(const ZipEntry &entry) {
    if (entry.nameHasNul()) {
        Error("error: " + About(Printable(entry.name)) +
              ": the name holds a NUL byte, entry refused");
        ++m_dataErrors;
        return std::nullopt;
    }
    std::optional<SafePath> safe = SafePathFor(entry);
    if (!safe) {
        if (!entry.isDirectory())
            Warning("warning: " + About(Printable(entry.name)) +
                    ": nothing is left of the name, skipped");
        return std::nullopt;
    }
    TargetName name{std::move(*safe), std::string()};
    name.shown = Printable(name.path.joined());
    if (name.path.changed)
        Warning("warning: " + About(Printable(entry.name)) +
                ": unsafe path parts removed, extracting as " + name.shown);
    if (const auto own = m_ownNames.find(entry.index); own != m_ownNames.end()) {
        name.path.components.back() = own->second;
        name.shown = Printable(name.path.joined());
        Warning("warning: " + About(Printable(entry.name)) +
                ": another entry has the same file name here, extracting as " + name.shown);
    }
    return name;
}

std::optional<SafePath> Engine::SafePathFor(const ZipEntry &entry) const {
    return MakeSafePath(entry.name, m_options.HonorDirectories != 0, HostPathRules,
                        m_options.SpaceToUnderscore != 0, entry.backslashSeparates());
}

namespace {

std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "name (n).ext" for "name.ext"; a leading dot is no extension.
std::string NumberedName(const std::string &leaf, int n) {
    const std::size_t dot = leaf.rfind('.');
    const bool extension = dot != std::string::npos && dot > 0;
    const std::string stem = extension ? leaf.substr(0, dot) : leaf;
    return stem + " (" + std::to_string(n) + ")" + (extension ? leaf.substr(dot) : "");
}

} // namespace

void Engine::PlanNames() {
    struct Planned {
        std::size_t index;
        SafePath path;
        std::string joined;
    };
    std::vector<Planned> files;
    for (const ZipEntry &entry : m_directory.entries) {
        if (entry.isDirectory() || entry.nameHasNul())
            continue;
        if (std::optional<SafePath> safe = SafePathFor(entry)) {
            std::string joined = safe->joined();
            files.push_back({entry.index, std::move(*safe), std::move(joined)});
        }
    }
    // Case matters only where names differ in nothing else; the probe is
    // made only then.
    bool caseIgnored = false;
    {
        std::map<std::string, const std::string *> byFolded;
        for (const Planned &file : files) {
            const auto [at, added] = byFolded.emplace(Folded(file.joined), &file.joined);
            if (!added && *at->second != file.joined) {
                caseIgnored = m_tree.CaseInsensitive();
                break;
            }
        }
    }
    const auto key = [caseIgnored](const std::string &joined) {
        return caseIgnored ? Folded(joined) : joined;
    };
    // Names kept as the archive has them are taken first, in order; then the
    // names that were made safe. An entry whose name is taken by another
    // name gets one of its own; entries of the very same name share it, and
    // go through the overwrite rules.
    struct Taker {
        std::string joined;        // the name it is written under
        const std::string *stored; // the name the archive gives it
    };
    std::map<std::string, Taker> taken;
    std::vector<const Planned *> renamed;
    for (const bool changed : {false, true})
        for (const Planned &file : files) {
            if (file.path.changed != changed)
                continue;
            const std::string &stored = m_directory.entries[file.index].name;
            const auto [at, added] = taken.emplace(key(file.joined), Taker{file.joined, &stored});
            const bool same =
                *at->second.stored == stored || (!changed && at->second.joined == file.joined);
            if (!added && !same)
                renamed.push_back(&file);
        }
    for (const Planned *file : renamed) {
        const std::string &leaf = file->path.components.back();
        const std::string folder = file->joined.substr(0, file->joined.size() - leaf.size());
        const std::string &stored = m_directory.entries[file->index].name;
        for (int n = 2;; ++n) {
            const std::string own = NumberedName(leaf, n);
            if (taken.emplace(key(folder + own), Taker{folder + own, &stored}).second) {
                m_ownNames[file->index] = own;
                break;
            }
        }
    }
}

void Engine::PlanLinks() {
    for (const ZipEntry &entry : m_directory.entries)
        if (entry.isSymlink() && !entry.nameHasNul())
            if (const std::optional<SafePath> safe =
                    MakeSafePath(entry.name, m_options.HonorDirectories != 0, HostPathRules,
                                 m_options.SpaceToUnderscore != 0, entry.backslashSeparates()))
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

void Engine::MakeFolder(const TargetName &name) {
    if (!Writing() || !m_options.HonorDirectories)
        return;
    IoError error;
    if (m_tree.Folder(name.path.components, error) < 0)
        ReportIo(name.shown, error);
    else
        Progress("   creating: " + name.shown + "/");
}

bool Engine::MethodUsable(const ZipEntry &entry, const std::string &shownName) {
    if (entry.strongEncryption()) {
        Error("error: " + About(shownName) + ": unsupported encryption (PKWARE strong encryption)");
        ++m_unsupported;
        return false;
    }
    if (entry.method == Method::WinZipAes && !entry.isAes()) {
        Error("error: " + About(shownName) + ": AES entry without its AES field");
        ++m_dataErrors;
        return false;
    }
    const bool aesStrengthKnown =
        entry.aesStrength >= AesExtra::Strength128 && entry.aesStrength <= AesExtra::Strength256;
    if (!MethodSupported(entry.realMethod()) || (entry.isAes() && !aesStrengthKnown)) {
        Error("error: " + About(shownName) + ": unsupported compression method " +
              std::to_string(entry.realMethod()) + " (" + MethodName(entry.realMethod()) + ")");
        ++m_unsupported;
        return false;
    }
    return true;
}

void Engine::DecodeWithoutWriting(const ZipEntry &entry, const std::string &shownName) {
    PrintSink printer(m_callbacks.print);
    NullSink nothing;
    CountingSink sink(Testing() ? static_cast<ByteSink &>(nothing) : printer,
                      m_writers->Progress());
    const std::optional<std::string> password = ChoosePassword(entry, shownName);
    if (!password)
        return;
    const DecodeResult result = DecodeEntry(m_fd, entry, *password, sink, *m_buffers);
    m_writers->Progress().files.fetch_add(1, std::memory_order_relaxed);
    Report(shownName, result, entry.encrypted());
    if (result.status != DecodeStatus::Ok)
        return;
    ++m_written;
    m_writtenBytes += entry.size;
    if (Testing())
        Progress("    testing: " + shownName + "   OK");
}

void Engine::Extract(const ZipEntry &entry, const TargetName &name) {
    const std::vector<std::string> &components = name.path.components;
    const std::vector<std::string> folders(components.begin(), components.end() - 1);
    const std::string &leaf = components.back();
    IoError error;
    const int folder = m_tree.Folder(folders, error);
    if (folder < 0) {
        ReportIo(name.shown, error);
        return;
    }
    // A second entry for the same file waits for the first to be written,
    // then goes through the overwrite rules like any existing file.
    if (!m_targets.emplace(folder, leaf).second)
        m_writers->WaitIdle();
    const OutputTree::Existing existing = OutputTree::Lookup(folder, leaf);
    if (!MayWrite(entry, name.shown, existing))
        return;
    const bool replacing = existing.kind != OutputTree::Kind::Missing;
    const std::optional<std::string> password = ChoosePassword(entry, name.shown);
    if (!password)
        return;
    if (entry.isSymlink())
        CreateLink(entry, name, folder, *password);
    else
        QueueFile(entry, name.shown, folder, leaf, replacing, *password);
}

// Links are made on the calling thread: their target must be checked first.
void Engine::CreateLink(const ZipEntry &entry, const TargetName &name, int folder,
                        const std::string &password) {
    std::string target;
    LinkTargetSink collect(target);
    const DecodeResult result = DecodeEntry(m_fd, entry, password, collect, *m_buffers);
    if (result.status != DecodeStatus::Ok) {
        Report(name.shown,
               result.status == DecodeStatus::SinkFailed
                   ? DecodeResult{DecodeStatus::Corrupt, "link target too long"}
                   : result,
               entry.encrypted());
        return;
    }
    const auto isLink = [this](const std::vector<std::string> &path) { return IsLink(path); };
    if (target.find('\0') != std::string::npos ||
        !SymlinkStaysInside(name.path.components, target, HostPathRules, isLink)) {
        Warning("warning: " + About(name.shown) + ": link to " + Printable(target) +
                " leaves the extraction folder, not created");
        return;
    }
    const std::string &leaf = name.path.components.back();
    if (const std::optional<IoError> linkError = CreateSymlink(folder, leaf, target, true)) {
        ReportIo(name.shown, *linkError);
        return;
    }
    ++m_written;
    m_writtenBytes += entry.size;
    Progress("    linking: " + name.shown + " -> " + Printable(target));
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

void Engine::QueueFile(const ZipEntry &entry, const std::string &shownName, int folder,
                       const std::string &leaf, bool replacing, const std::string &password) {
    FileJob &job = m_jobs.emplace_back();
    job.entry = &entry;
    job.shownName = shownName;
    job.folder = folder;
    job.leaf = leaf;
    job.replacing = replacing;
    job.placeLater = replacing;
    job.replaceAppearing = m_options.OverwriteFiles != 0;
    job.password = password;
    job.modified = ModifiedTime(entry);
    job.mode = FileMode(entry);
    m_writers->Submit(&job);
    // Files waiting for their names hold their descriptors: a batch at most.
    if (replacing && ++m_unplaced >= MaxUnplaced)
        PlaceReplacements();
}

} // namespace
} // namespace zz

extern "C" void Wiz_RemoveTemporaries(void) {
    zz::RemoveRegisteredTemporaries();
}

extern "C" std::int32_t Wiz_SingleEntryUnzip(std::int32_t includeCount, char **,
                                             std::int32_t excludeCount, char **, UzOptions *options,
                                             UzCallbacks *callbacks) {
    if (!options)
        return UzNotAZip;
    const UzCallbacks none{};
    const UzCallbacks &cb = callbacks ? *callbacks : none;
    try {
        if (includeCount != 0 || excludeCount != 0) {
            if (cb.print) {
                static const char text[] = "name patterns are not supported\n";
                cb.print(text, sizeof text - 1);
            }
            return UzBadOptions;
        }
        zz::Engine engine(*options, cb);
        return engine.Run();
    } catch (const std::bad_alloc &) {
        return UzNoMemory;
    } catch (...) {
        return UzError;
    }
}
