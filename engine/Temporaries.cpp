#include "engine/Temporaries.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/random.h>
#include <unistd.h>

namespace zz {

namespace {

constexpr int SlotCount = 512;
constexpr std::size_t NameRoom = 48;
constexpr int Free = -1;
constexpr int Claimed = -2; // being filled in

// A fixed table, so that a signal handler can walk it without locks or
// allocation: a slot's folder is set only after its name is complete.
struct Slot {
    std::atomic<int> folder{Free};
    char name[NameRoom] = {};
};

Slot slots[SlotCount];

// Set once the process is about to end without its threads finishing.
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void Pause(long nanoseconds) {
    const timespec pause{0, nanoseconds};
    ::nanosleep(&pause, nullptr);
}

void RemoveRegistered() {
    for (Slot &slot : slots) {
        const int folder = slot.folder.load();
        if (folder >= 0)
            ::unlinkat(folder, slot.name, 0);
    }
}

} // namespace

bool NamelessTemporariesAllowed() {
    return std::getenv("ZIPZORPLER_NO_O_TMPFILE") == nullptr;
}

namespace {

// Counts the forks: a child makes keys of its own, never its parent's.
std::atomic<unsigned> forks{0};

void Forked() {
    forks.fetch_add(1, std::memory_order_relaxed);
}

// A thread's source of names: a key of 128 bits from the kernel, asked for
// once, mixed with a count. Unpredictable enough that no other run (each
// with keys of its own) meets the same names; were it to, O_EXCL and the
// link's EEXIST tell, and another name is tried.
class NameSource {
  public:
    NameSource() {
        static const int watched = ::pthread_atfork(nullptr, nullptr, Forked);
        (void)watched;
        Seed();
    }
    // 96 bits for the next name.
    void Next(unsigned char (&out)[12]) {
        if (m_forks != forks.load(std::memory_order_relaxed))
            Seed();
        ++m_count;
        const std::uint64_t a = Mix(m_key[0] ^ m_count);
        const std::uint64_t b = Mix(m_key[1] + a);
        std::memcpy(out, &a, 8);
        std::memcpy(out + 8, &b, 4);
    }

  private:
    void Seed() {
        m_forks = forks.load(std::memory_order_relaxed);
        unsigned char bytes[sizeof m_key];
        std::size_t have = 0;
        while (have < sizeof bytes) {
            const ssize_t n = ::getrandom(bytes + have, sizeof bytes - have, 0);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        if (have < sizeof bytes) {
            // No kernel randomness: the O_EXCL creation still keeps names unique.
            std::random_device device;
            for (unsigned char &b : bytes)
                b = static_cast<unsigned char>(device());
        }
        std::memcpy(m_key, bytes, sizeof m_key);
        m_count = 0;
    }
    // splitmix64's finaliser: every bit of the input reaches every bit out.
    static std::uint64_t Mix(std::uint64_t z) {
        z += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t m_key[2] = {};
    std::uint64_t m_count = 0;
    unsigned m_forks = 0;
};

} // namespace

std::string RandomTemporaryName() {
    thread_local NameSource source;
    unsigned char bytes[12];
    source.Next(bytes);
    static const char hex[] = "0123456789abcdef";
    std::string name = ".zz-";
    for (unsigned char b : bytes) {
        name += hex[b >> 4];
        name += hex[b & 0xF];
    }
    return name;
}

TemporaryRegistration::TemporaryRegistration(int folder, const std::string &name) {
    // The process is ending: no new temporary is made, this thread waits
    // for the end instead.
    while (ending.load())
        Pause(100'000'000);
    if (name.size() >= NameRoom)
        return;
    for (int i = 0; i < SlotCount; ++i) {
        int expected = Free;
        if (!slots[i].folder.compare_exchange_strong(expected, Claimed))
            continue;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].folder.store(folder);
        m_slot = i;
        return;
    }
}

void TemporaryRegistration::Release() {
    if (m_slot >= 0)
        slots[m_slot].folder.store(Free);
    m_slot = -1;
}

void RemoveRegisteredTemporaries() {
    // Writers go on meanwhile: none starts a new temporary from now on, and
    // one registered just before is created within a moment, so the table
    // is walked again after it.
    ending.store(true);
    RemoveRegistered();
    Pause(20'000'000);
    RemoveRegistered();
}

} // namespace zz
