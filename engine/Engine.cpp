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
#include "engine/OutputTree.h"
#include "engine/SafePath.h"
#include "engine/ZipDirectory.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zz {
namespace {

constexpr std::int32_t PasswordBufferSize = 257; // 256 bytes and the zero
constexpr int MaxPasswordQuestions = 100;        // per entry

// One file to write, decided on the calling thread.
struct Job {
    const ZipEntry *entry = nullptr;
    std::string shownName;
    int folder = -1;
    std::string leaf;
    bool replacing = false;
    std::string password;
    std::optional<unsigned> mode;
    std::int64_t modified = 0;
    // What the writer found.
    DecodeResult result;
    std::optional<IoError> ioError;
};

void WriteFile(Job &job, DecodeBuffers &buffers, int fd);

// The jobs of one engine call.
struct Batch {
    int fd = -1;
    int pending = 0; // guarded by the pool's lock
};

// The writer threads, one per core but one, shared by every engine call of
// the process, so none is started per archive. Nothing depends on them: a
// calling thread that waits first writes whatever is queued itself.
class WriterPool {
  public:
    static WriterPool &Instance() {
        static WriterPool pool;
        return pool;
    }

    ~WriterPool() {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            if (t.joinable())
                t.join();
    }

    void Submit(Batch &batch, Job *job) {
        {
            std::lock_guard lock(m_mutex);
            ++batch.pending;
            m_queue.push_back({&batch, job});
            if (!m_started) {
                m_started = true;
                const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
                try {
                    for (unsigned i = 1; i < cores; ++i)
                        m_threads.emplace_back([this] { Loop(); });
                } catch (const std::system_error &) {
                    // No threads to be had: the calling thread writes alone.
                }
            }
        }
        m_wake.notify_one();
    }

    // Waits until every job of the batch is written, helping with the queue.
    void WaitIdle(Batch &batch, DecodeBuffers &buffers) {
        std::unique_lock lock(m_mutex);
        while (batch.pending > 0) {
            if (m_queue.empty()) {
                m_done.wait(lock);
                continue;
            }
            const Task task = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            Run(task, buffers);
            lock.lock();
        }
    }

  private:
    struct Task {
        Batch *batch;
        Job *job;
    };

    WriterPool() = default;

    void Loop() {
        std::optional<PooledBuffers> buffers;
        for (;;) {
            Task task{};
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                task = m_queue.front();
                m_queue.pop_front();
            }
            try {
                if (!buffers)
                    buffers.emplace();
                Run(task, **buffers);
            } catch (...) {
                task.job->result = {DecodeStatus::Corrupt, "out of memory"};
                Finished(task);
            }
        }
    }

    void Run(const Task &task, DecodeBuffers &buffers) {
        try {
            WriteFile(*task.job, buffers, task.batch->fd);
        } catch (...) {
            task.job->result = {DecodeStatus::Corrupt, "out of memory"};
        }
        Finished(task);
    }

    void Finished(const Task &task) {
        {
            std::lock_guard lock(m_mutex);
            --task.batch->pending;
        }
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Task> m_queue;
    bool m_started = false;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

// The writing side of one engine call.
class Writers {
  public:
    Writers(int fd, DecodeBuffers &callerBuffers) : m_callerBuffers(callerBuffers) {
        m_batch.fd = fd;
    }
    ~Writers() { WaitIdle(); }
    Writers(const Writers &) = delete;
    Writers &operator=(const Writers &) = delete;

    void Submit(Job *job) { WriterPool::Instance().Submit(m_batch, job); }
    void WaitIdle() { WriterPool::Instance().WaitIdle(m_batch, m_callerBuffers); }

  private:
    Batch m_batch;
    DecodeBuffers &m_callerBuffers;
};

// On a writer: decodes the entry into a temporary file and renames it into
// place once it is complete and checked.
void WriteFile(Job &job, DecodeBuffers &buffers, int fd) {
    PendingFile file(job.folder, job.leaf);
    if (std::optional<IoError> error = file.Create(job.mode)) {
        job.ioError = std::move(error);
        return;
    }
    job.result = DecodeEntry(fd, *job.entry, job.password, file, buffers);
    if (job.result.status == DecodeStatus::SinkFailed) {
        job.ioError = file.error();
        return;
    }
    if (job.result.status != DecodeStatus::Ok)
        return;
    job.ioError = file.Commit(job.mode, job.modified, job.replacing);
}

class Engine {
  public:
    Engine(const UzOptions &options, const UzCallbacks &callbacks)
        : m_options(options), m_callbacks(callbacks) {}

    std::int32_t Run();

  private:
    // Printed text, one line per piece.
    void Line(const std::string &text) {
        if (!m_callbacks.print)
            return;
        const std::string line = text + "\n";
        m_callbacks.print(line.c_str(), static_cast<std::uint32_t>(line.size()));
    }
    void Error(const std::string &text) { Line(text); }
    void Warning(const std::string &text) {
        m_warnings = true;
        if (m_options.MessageLevel >= 1)
            Line(text);
    }
    void Progress(const std::string &text) {
        if (m_options.MessageLevel >= 2)
            Line(text);
    }

    std::int32_t FromDirectoryStatus(const DirectoryResult &result);
    void List();
    void Process(const ZipEntry &entry);
    bool MayWrite(const ZipEntry &entry, const std::string &shownName,
                  const OutputTree::Existing &existing);
    std::optional<std::string> AskPassword(const ZipEntry &entry);
    // The password for an encrypted entry (empty for others): tried from the
    // call's good one, else asked for until one passes the entry's check.
    // No value when the entry is skipped for want of a password.
    std::optional<std::string> ChoosePassword(const ZipEntry &entry, const std::string &shownName);
    void Collect(const Job &job);
    void Report(const std::string &shownName, const DecodeResult &result, bool encrypted);
    void ReportIo(const std::string &shownName, const IoError &error);
    std::int32_t Result() const;
    std::int64_t ModifiedTime(const ZipEntry &entry) const {
        return entry.unixModifiedTime ? *entry.unixModifiedTime
                                      : DosToUnixTime(entry.dosDate, entry.dosTime);
    }

    const UzOptions &m_options;
    const UzCallbacks &m_callbacks;
    std::string m_archive;
    int m_fd = -1;
    ZipDirectory m_directory;
    OutputTree m_tree;
    PooledBuffers m_buffers;
    std::deque<Job> m_jobs;
    std::unique_ptr<Writers> m_writers;
    std::set<std::pair<int, std::string>> m_targets; // files planned in this call

    std::optional<std::string> m_goodPassword; // tried first on later entries
    bool m_noMoreQuestions = false;            // the overwrite question was cancelled
    bool m_warnings = false;
    int m_written = 0;
    int m_dataErrors = 0;
    int m_diskFull = 0;
    int m_truncated = 0;
    int m_unsupported = 0;
    int m_passwordSkips = 0;
    bool m_aborted = false;
};

std::int32_t Engine::FromDirectoryStatus(const DirectoryResult &result) {
    switch (result.status) {
    case DirectoryStatus::Ok:
        return UzOk;
    case DirectoryStatus::NotZip:
        Error(m_archive + ": " + result.message);
        return UzNotAZip;
    case DirectoryStatus::Truncated:
        Error(m_archive + ": " + result.message + " (unexpected end of archive)");
        return UzUnexpectedEnd;
    case DirectoryStatus::Overlapping:
        Error(m_archive + ": refused, entries overlap: " + result.message);
        return UzOverlapping;
    case DirectoryStatus::NameMismatch:
        Error(m_archive + ": refused: " + result.message);
        return UzBadArchive;
    case DirectoryStatus::Corrupt:
        break;
    }
    Error(m_archive + ": " + result.message);
    return UzBadArchive;
}

std::int32_t Engine::Run() {
    m_archive = m_options.ZipFileName ? m_options.ZipFileName : "";
    if (m_archive.empty()) {
        Error("no archive given");
        return UzNotAZip;
    }
    m_fd = ::open(m_archive.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Error(m_archive + ": cannot find or open the archive" +
              (m_fd < 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string()));
        return UzNotAZip;
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{m_fd};

    if (const std::int32_t r = FromDirectoryStatus(
            ReadZipDirectory(m_fd, static_cast<std::uint64_t>(st.st_size), m_directory));
        r != UzOk)
        return r;
    if (m_directory.prefixBytes > 0)
        Warning(m_archive + ": " + std::to_string(m_directory.prefixBytes) +
                " extra bytes at the beginning of the archive");
    if (m_options.DisplayComment && !m_directory.comment.empty())
        Line(ValidUtf8(m_directory.comment));
    if (m_options.ExtractList == 1) {
        List();
        return UzOk;
    }
    if (m_directory.entries.empty()) {
        Error(m_archive + ": the archive is empty, nothing to extract");
        return UzNothingToDo;
    }

    const bool writing = !m_options.TestZip && !m_options.WriteToStdOut;
    if (writing) {
        const std::string root =
            m_options.ExtractDir && *m_options.ExtractDir ? m_options.ExtractDir : ".";
        if (const std::optional<IoError> error = m_tree.Open(root)) {
            Error(error->text);
            return error->diskFull() ? UzDiskFull : UzError;
        }
    }
    m_writers = std::make_unique<Writers>(m_fd, *m_buffers);
    for (const ZipEntry &entry : m_directory.entries) {
        if (m_callbacks.service &&
            m_callbacks.service(entry.name.c_str(),
                                static_cast<std::uint32_t>(
                                    std::min<std::uint64_t>(entry.size, 0xFFFFFFFFu))) != 0) {
            Error("extraction stopped");
            m_aborted = true;
            break;
        }
        Process(entry);
    }
    m_writers->WaitIdle();
    for (const Job &job : m_jobs)
        Collect(job);
    return Result();
}

void Engine::Collect(const Job &job) {
    if (job.ioError) {
        ReportIo(job.shownName, *job.ioError);
        return;
    }
    if (job.result.status != DecodeStatus::Ok) {
        Report(job.shownName, job.result, job.entry->encrypted());
        return;
    }
    ++m_written;
    Progress((job.entry->realMethod() == 0 ? " extracting: " : "  inflating: ") + job.shownName);
}

std::int32_t Engine::Result() const {
    if (m_aborted)
        return UzAborted;
    if (m_diskFull)
        return UzDiskFull;
    if (m_truncated)
        return UzUnexpectedEnd;
    if (m_dataErrors)
        return UzError;
    if (m_unsupported)
        return UzUnsupported;
    if (m_passwordSkips && m_written == 0)
        return UzNoPassword;
    if (m_passwordSkips || m_warnings)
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
        auto clamp = [](std::uint64_t v) {
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
        };
        const std::string method = MethodName(entry.realMethod());
        m_callbacks.message(clamp(entry.size), clamp(entry.compressedSize), ratio,
                            (entry.dosDate >> 5) & 0x0F, entry.dosDate & 0x1F,
                            ((entry.dosDate >> 9) & 0x7F) + 1980, (entry.dosTime >> 11) & 0x1F,
                            (entry.dosTime >> 5) & 0x3F, entry.isDirectory() ? 'd' : ' ',
                            entry.name.c_str(), method.c_str(), entry.crc,
                            entry.encrypted() ? 'E' : ' ');
    }
}

std::optional<std::string> Engine::AskPassword(const ZipEntry &entry) {
    if (!m_callbacks.password)
        return std::nullopt;
    char buffer[PasswordBufferSize] = {};
    const std::string prompt = "Enter password for " + entry.name;
    if (m_callbacks.password(buffer, PasswordBufferSize, prompt.c_str(), entry.name.c_str()) !=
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
            Error("skipping: " + shownName + ": no password given");
            ++m_passwordSkips;
            return std::nullopt;
        }
        if (PasswordPasses(m_fd, entry, *candidate)) {
            m_goodPassword = candidate;
            return candidate;
        }
    }
    Error("skipping: " + shownName + ": incorrect password");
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
        Error("error: " + shownName + ": cannot replace, a folder or device is in the way");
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
        Error("skipping: " + shownName + ": incorrect password");
        ++m_passwordSkips;
        return;
    case DecodeStatus::BadCrc:
        Error("error: " + shownName + ": " + result.detail +
              (encrypted ? " (incorrect password?)" : ""));
        break;
    case DecodeStatus::Unsupported:
        Error("error: " + shownName + ": " + result.detail);
        ++m_unsupported;
        return;
    case DecodeStatus::ReadError:
        Error("error: " + shownName + ": " + result.detail + " (unexpected end of archive)");
        ++m_truncated;
        return;
    case DecodeStatus::TooLong:
    case DecodeStatus::Corrupt:
        Error("error: " + shownName + ": " + result.detail +
              (encrypted ? " (incorrect password?)" : ""));
        break;
    case DecodeStatus::SinkFailed:
        break; // reported by the caller, which knows the write error
    }
    ++m_dataErrors;
}

void Engine::ReportIo(const std::string &shownName, const IoError &error) {
    Error("error: " + shownName + ": " + error.text);
    if (error.diskFull())
        ++m_diskFull;
    else
        ++m_dataErrors;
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

void Engine::Process(const ZipEntry &entry) {
    if (entry.nameHasNul()) {
        Error("error: " + entry.name + ": the name holds a NUL byte, entry refused");
        ++m_dataErrors;
        return;
    }
    const std::optional<SafePath> safe =
        MakeSafePath(entry.name, m_options.HonorDirectories != 0, HostPathRules,
                     m_options.SpaceToUnderscore != 0);
    if (!safe) {
        if (!entry.isDirectory())
            Warning("warning: " + entry.name + ": nothing is left of the name, skipped");
        return;
    }
    const std::string shownName = safe->joined();
    if (safe->changed)
        Warning("warning: " + entry.name + ": unsafe path parts removed, extracting as " +
                shownName);

    const bool testing = m_options.TestZip != 0;
    const bool toPrint = !testing && m_options.WriteToStdOut != 0;
    const bool writing = !testing && !toPrint;

    if (entry.isDirectory()) {
        if (writing && m_options.HonorDirectories) {
            IoError error;
            if (m_tree.Folder(safe->components, error) < 0)
                ReportIo(shownName, error);
            else
                Progress("   creating: " + shownName + "/");
        }
        return;
    }
    if (entry.strongEncryption()) {
        Error("error: " + shownName + ": unsupported encryption (PKWARE strong encryption)");
        ++m_unsupported;
        return;
    }
    if (entry.method == 99 && !entry.isAes()) {
        Error("error: " + shownName + ": AES entry without its AES field");
        ++m_dataErrors;
        return;
    }
    if (!MethodSupported(entry.realMethod()) ||
        (entry.isAes() && (entry.aesStrength < 1 || entry.aesStrength > 3))) {
        Error("error: " + shownName + ": unsupported compression method " +
              std::to_string(entry.realMethod()) + " (" + MethodName(entry.realMethod()) + ")");
        ++m_unsupported;
        return;
    }

    if (!writing) {
        PrintSink printer(m_callbacks.print);
        NullSink nothing;
        ByteSink *sink = testing ? static_cast<ByteSink *>(&nothing) : &printer;
        const std::optional<std::string> password = ChoosePassword(entry, shownName);
        if (!password)
            return;
        const std::optional<DecodeResult> result =
            DecodeEntry(m_fd, entry, *password, *sink, *m_buffers);
        Report(shownName, *result, entry.encrypted());
        if (result->status == DecodeStatus::Ok && testing)
            Progress("    testing: " + shownName + "   OK");
        return;
    }

    IoError error;
    const std::vector<std::string> folders(safe->components.begin(), safe->components.end() - 1);
    const std::string &leaf = safe->components.back();
    const int folder = m_tree.Folder(folders, error);
    if (folder < 0) {
        ReportIo(shownName, error);
        return;
    }
    // A second entry for the same file waits for the first to be written,
    // then goes through the overwrite rules like any existing file.
    if (!m_targets.emplace(folder, leaf).second)
        m_writers->WaitIdle();
    const OutputTree::Existing existing = OutputTree::Lookup(folder, leaf);
    if (!MayWrite(entry, shownName, existing))
        return;
    const bool replacing = existing.kind != OutputTree::Kind::Missing;
    const std::optional<std::string> password = ChoosePassword(entry, shownName);
    if (!password)
        return;

    if (entry.isSymlink()) {
        std::string target;
        struct Collect final : ByteSink {
            std::string &text;
            explicit Collect(std::string &t) : text(t) {}
            bool Write(const unsigned char *d, std::size_t n) override {
                if (text.size() + n > 4096)
                    return false;
                text.append(reinterpret_cast<const char *>(d), n);
                return true;
            }
        } collect(target);
        const std::optional<DecodeResult> result =
            DecodeEntry(m_fd, entry, *password, collect, *m_buffers);
        if (result->status != DecodeStatus::Ok) {
            Report(shownName,
                   result->status == DecodeStatus::SinkFailed
                       ? DecodeResult{DecodeStatus::Corrupt, "link target too long"}
                       : *result,
                   entry.encrypted());
            return;
        }
        if (target.find('\0') != std::string::npos ||
            !SymlinkStaysInside(safe->components, target)) {
            Warning("warning: " + shownName + ": link to " + ValidUtf8(target) +
                    " leaves the extraction folder, not created");
            return;
        }
        if (const std::optional<IoError> linkError = CreateSymlink(folder, leaf, target, true)) {
            ReportIo(shownName, *linkError);
            return;
        }
        ++m_written;
        Progress("    linking: " + shownName + " -> " + ValidUtf8(target));
        return;
    }

    Job &job = m_jobs.emplace_back();
    job.entry = &entry;
    job.shownName = shownName;
    job.folder = folder;
    job.leaf = leaf;
    job.replacing = replacing;
    job.password = *password;
    job.modified = ModifiedTime(entry);
    if (entry.madeOnUnix()) {
        const unsigned type = entry.unixMode() & 0170000;
        if (type == 0100000 || type == 0)
            job.mode = entry.unixMode() & 0777;
    }
    m_writers->Submit(&job);
}

} // namespace
} // namespace zz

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
