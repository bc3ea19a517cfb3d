#pragma once

// The writer threads that decode and write extracted files, and the jobs they
// are handed. The threads are shared by every engine call of the process, so
// none is started per archive.

#include "engine/EntryDecoder.h"
#include "engine/Extract.h"
#include "engine/OutputTree.h"
#include "engine/ZipDirectory.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zz {

// One file to write, decided on the calling thread.
struct FileJob {
    const ZipEntry *entry = nullptr;
    std::string shownName; // for the report
    SharedFd folder;       // held only while the writer needs it
    std::string leaf;
    bool replacing = false;
    bool replaceAppearing = false; // a file that appears meanwhile is replaced too
    std::string password;
    std::optional<unsigned> mode;
    std::int64_t modified = 0;
    // Files that replace others are left unnamed by the writer: the caller
    // makes many durable at once, then places them.
    bool placeLater = false;
    std::uint64_t replacedDevice = 0; // the file it replaces
    std::uint64_t replacedInode = 0;
    bool handedOver = false;       // waits in the caller's ReplacementBatch
    Reason warning = Reason::None; // what was noted about it before it was written
    // What the writer found.
    DecodeResult result;
    std::optional<IoError> ioError;
    std::unique_ptr<PendingFile> unplaced; // written and checked, not yet named
    // Set by the writer once it is through with the job, which it then
    // never touches again: the caller may read the job and let it go.
    std::atomic<bool> done{false};
};

// How far the jobs of one engine call have got, for its progress reports.
struct BatchProgress {
    std::atomic<std::uint64_t> bytes{0}; // decoded so far, on every thread
    std::atomic<std::uint64_t> files{0}; // jobs done
    // Called now and then on the calling thread, and only there.
    std::function<void()> report;
    std::thread::id caller;

    // Whether this thread is the one that reports.
    bool Reporting() const { return report && std::this_thread::get_id() == caller; }
};

// Passes decoded bytes on and counts them; on the calling thread it also
// lets the caller report, so a long entry the caller decodes itself still
// shows its progress.
class CountingSink final : public ByteSink {
  public:
    CountingSink(ByteSink &inner, BatchProgress &progress, StopFlag stop = nullptr)
        : m_inner(inner), m_progress(progress), m_reporting(progress.Reporting()), m_stop(stop) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        // Once asked to stop, the entry is abandoned here, at its next buffer.
        if (StopSet(m_stop) || !m_inner.Write(data, length))
            return false;
        m_progress.bytes.fetch_add(length, std::memory_order_relaxed);
        if (m_reporting)
            m_progress.report();
        return true;
    }

  private:
    ByteSink &m_inner;
    BatchProgress &m_progress;
    bool m_reporting;
    StopFlag m_stop;
};

// The jobs of one engine call.
struct Batch {
    ArchiveInput archive{-1};
    StopFlag stop = nullptr;       // set: jobs not yet written are dropped
    std::atomic<bool> deaf{false}; // set: `stop` is no longer heard
    AesKeyMemo *aesKeys = nullptr; // keys derived when passwords were checked
    int pending = 0;               // guarded by the pool's lock
    BatchProgress progress;
};

// The writer threads, one per usable core but one. Nothing depends on them: a
// calling thread that waits first writes whatever is queued itself. With the
// environment variable ZIPZORPLER_SINGLE_THREAD set, or in a forked child,
// there are none, and the calling thread does all the work.
class WriterPool {
  public:
    static WriterPool &Instance();

    ~WriterPool();
    WriterPool(const WriterPool &) = delete;
    WriterPool &operator=(const WriterPool &) = delete;

    void Submit(Batch &batch, FileJob *job);
    // Waits until at most `limit` jobs of the batch are left, helping with
    // the queue.
    void WaitBelow(Batch &batch, DecodeBuffers &buffers, int limit);
    void WaitIdle(Batch &batch, DecodeBuffers &buffers) { WaitBelow(batch, buffers, 0); }
    // Whether the process's calls run on their calling threads alone, and
    // start no threads: with ZIPZORPLER_SINGLE_THREAD set when the pool is
    // first used, and in a child forked from a process whose writers had
    // started.
    bool SingleThreaded() const;

  private:
    struct Task {
        Batch *batch;
        FileJob *job;
    };

    WriterPool();

    void StartThreads(); // under the lock
    void AfterForkInChild();
    void Loop();
    void Run(const Task &task, DecodeBuffers &buffers);
    void Finished(const Task &task);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Task> m_queue;
    std::atomic<std::size_t> m_queued{0}; // m_queue's size, to look at without the lock
    bool m_started = false;
    bool m_closing = false;
    std::atomic<bool> m_singleThreaded{false};
    std::vector<std::thread> m_threads;
};

// The writing side of one engine call: its batch in the shared pool. Waits
// for its jobs when it goes.
class Writers {
  public:
    // `archive` (and the bytes it holds) outlives the writers.
    Writers(const ArchiveInput &archive, StopFlag stop, DecodeBuffers &callerBuffers,
            AesKeyMemo *aesKeys = nullptr)
        : m_callerBuffers(callerBuffers) {
        m_batch.archive = archive;
        m_batch.stop = StopFlag(stop.flag, &m_batch.deaf);
        m_batch.aesKeys = aesKeys;
    }
    ~Writers() { WaitIdle(); }
    Writers(const Writers &) = delete;
    Writers &operator=(const Writers &) = delete;

    // Queues a job. The calling thread keeps only a few jobs ahead of the
    // writers, so that it decides (and hears a request to stop) at their pace.
    void Submit(FileJob *job) {
        WriterPool::Instance().WaitBelow(m_batch, m_callerBuffers, MaxAhead);
        WriterPool::Instance().Submit(m_batch, job);
    }
    void WaitIdle() { WriterPool::Instance().WaitIdle(m_batch, m_callerBuffers); }
    // The jobs still to write no longer hear a request to stop: their call
    // has returned, and what they write is small.
    void StopHearing() { m_batch.deaf.store(true, std::memory_order_relaxed); }

    // Makes `report` the calling thread's way to report progress: called
    // while it waits for the writers, and as it decodes.
    void ReportWith(std::function<void()> report) {
        m_batch.progress.caller = std::this_thread::get_id();
        m_batch.progress.report = std::move(report);
    }
    BatchProgress &Progress() { return m_batch.progress; }

  private:
    static constexpr int MaxAhead = 16;
    Batch m_batch;
    DecodeBuffers &m_callerBuffers;
};

} // namespace zz
