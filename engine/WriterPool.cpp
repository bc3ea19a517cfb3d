#include "engine/WriterPool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <system_error>

namespace zz {

namespace {

constexpr std::uint64_t WriteBackFrom = 1 << 20; // bytes

// How long an idle writer looks for work before it sleeps.
constexpr std::chrono::microseconds SpinFor{100};

// A pause in a loop that waits for another thread.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// The cores this process may run on: fewer than the machine has when it is
// pinned (taskset, a container's cpuset), where more threads than cores
// would only take turns.
unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// On a writer: decodes the entry into a temporary file and renames it into
// place once it is complete and checked.
void WriteFile(FileJob &job, DecodeBuffers &buffers, Batch &batch) {
    const DecodeResult stopped{DecodeStatus::Stopped, "stopped"};
    // Asked to stop: a job not yet begun is dropped.
    if (StopSet(batch.stop)) {
        job.result = stopped;
        return;
    }
    auto pending = std::make_unique<PendingFile>(job.folder, job.leaf);
    PendingFile &file = *pending;
    if (std::optional<IoError> error = file.Create(job.mode)) {
        job.ioError = std::move(error);
        return;
    }
    CountingSink counted(file, batch.progress, batch.stop);
    job.result = DecodeEntry(batch.archive, *job.entry, job.password, counted, buffers, batch.stop,
                             batch.aesKeys);
    if (job.result.status == DecodeStatus::SinkFailed) {
        job.ioError = file.error();
        return;
    }
    if (job.result.status != DecodeStatus::Ok)
        return;
    // Decoded whole, but not yet named: nothing is placed once asked to
    // stop, and the temporary file goes with `pending`.
    if (StopSet(batch.stop)) {
        job.result = stopped;
        return;
    }
    if (!job.placeLater) {
        job.ioError = file.Commit(job.mode, job.modified, job.replacing, job.replaceAppearing);
        return;
    }
    job.ioError = file.Finish(job.mode, job.modified);
    if (!job.ioError) {
        // A large file starts on its way to the disk now, so that the sync
        // that makes it durable has less to wait for. For a small one the
        // call costs more than it saves: the sync writes it out with the
        // rest.
        if (job.entry->size >= WriteBackFrom)
            file.StartWriteBack();
        job.unplaced = std::move(pending);
    }
}

} // namespace

WriterPool &WriterPool::Instance() {
    static WriterPool pool;
    return pool;
}

namespace {
WriterPool *forkingPool = nullptr;
std::vector<std::thread> *threadsOfTheParent = nullptr; // never joined or destroyed
} // namespace

WriterPool::WriterPool() {
    // One thread only, for runs that must repeat exactly (the fuzzer's).
    m_singleThreaded.store(std::getenv("ZIPZORPLER_SINGLE_THREAD") != nullptr,
                           std::memory_order_relaxed);
    // A process that forks keeps a working engine in the child. The lock is
    // held across the fork, so the queue is whole on both sides.
    forkingPool = this;
    ::pthread_atfork([] { forkingPool->m_mutex.lock(); }, [] { forkingPool->m_mutex.unlock(); },
                     [] { forkingPool->AfterForkInChild(); });
}

void WriterPool::AfterForkInChild() {
    // Only the forking thread lives on in the child. The writers are gone,
    // and the conditions they waited on still count them as waiting, so the
    // lock and the conditions start afresh. The child starts no threads
    // (a child of a threaded process had better not): its calls write on
    // the calling thread alone. What was queued belongs to calls of the
    // parent's: it is dropped, and given up as stopped, so that nothing of
    // the parent's is written twice. (A call under way on the forking thread
    // does not carry over into the child: its jobs that a writer held will
    // never finish.)
    if (!threadsOfTheParent)
        threadsOfTheParent = new std::vector<std::thread>;
    for (std::thread &t : m_threads)
        threadsOfTheParent->push_back(std::move(t));
    m_threads.clear();
    new (&m_mutex) std::mutex;
    new (&m_wake) std::condition_variable;
    new (&m_done) std::condition_variable;
    for (const Task &task : m_queue) {
        task.job->result = {DecodeStatus::Stopped, "stopped"};
        task.job->folder.reset();
        task.job->done.store(true, std::memory_order_release);
        --task.batch->pending;
    }
    m_queue.clear();
    m_queued.store(0, std::memory_order_relaxed);
    m_started = true;
    m_singleThreaded.store(true, std::memory_order_relaxed);
}

bool WriterPool::SingleThreaded() const {
    return m_singleThreaded.load(std::memory_order_relaxed);
}

WriterPool::~WriterPool() {
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    for (std::thread &t : m_threads)
        if (t.joinable())
            t.join();
}

void WriterPool::Submit(Batch &batch, FileJob *job) {
    {
        std::lock_guard lock(m_mutex);
        ++batch.pending;
        m_queue.push_back({&batch, job});
        m_queued.store(m_queue.size(), std::memory_order_relaxed);
        if (!m_started)
            StartThreads();
    }
    m_wake.notify_one();
}

void WriterPool::StartThreads() {
    m_started = true;
    if (SingleThreaded())
        return;
    const unsigned cores = UsableCores();
    try {
        for (unsigned i = 1; i < cores; ++i)
            m_threads.emplace_back([this] { Loop(); });
    } catch (const std::system_error &) {
        // No threads to be had: the calling thread writes alone.
    }
}

void WriterPool::WaitBelow(Batch &batch, DecodeBuffers &buffers, int limit) {
    const bool reporting = batch.progress.Reporting();
    std::unique_lock lock(m_mutex);
    while (batch.pending > limit) {
        if (m_queue.empty()) {
            if (!reporting) {
                m_done.wait(lock);
                continue;
            }
            // Waiting on a long entry: the caller reports meanwhile, as
            // often as it reports at all.
            m_done.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            batch.progress.report();
            lock.lock();
            continue;
        }
        const Task task = m_queue.front();
        m_queue.pop_front();
        m_queued.store(m_queue.size(), std::memory_order_relaxed);
        lock.unlock();
        Run(task, buffers);
        lock.lock();
    }
}

void WriterPool::Loop() {
    std::optional<PooledBuffers> buffers;
    for (;;) {
        Task task{};
        {
            std::unique_lock lock(m_mutex);
            if (m_queue.empty() && !m_closing) {
                // Work comes back soon, as a rule (the next file of an
                // archive, the first of the next): it is looked for a
                // little while before this thread sleeps, for a sleeping
                // thread takes longer to wake than a small file to write.
                lock.unlock();
                const auto until = std::chrono::steady_clock::now() + SpinFor;
                while (m_queued.load(std::memory_order_relaxed) == 0 &&
                       std::chrono::steady_clock::now() < until)
                    Relax();
                lock.lock();
            }
            m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            task = m_queue.front();
            m_queue.pop_front();
            m_queued.store(m_queue.size(), std::memory_order_relaxed);
        }
        try {
            if (!buffers)
                buffers.emplace();
            Run(task, **buffers);
        } catch (...) {
            task.job->result = {DecodeStatus::Corrupt, "out of memory"};
            task.job->folder.reset();
            Finished(task);
        }
    }
}

void WriterPool::Run(const Task &task, DecodeBuffers &buffers) {
    try {
        WriteFile(*task.job, buffers, *task.batch);
    } catch (...) {
        task.job->result = {DecodeStatus::Corrupt, "out of memory"};
    }
    // A file left to be placed later holds its folder itself; a job that is
    // done holds none, so the folders of a large archive are not all open.
    task.job->folder.reset();
    Finished(task);
}

void WriterPool::Finished(const Task &task) {
    task.job->done.store(true, std::memory_order_release); // the job's last use here
    task.batch->progress.files.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(m_mutex);
        --task.batch->pending;
    }
    m_done.notify_all();
}

} // namespace zz
