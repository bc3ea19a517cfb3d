#pragma once

#include <sched.h>

// Keeps the threads made from now on by the calling thread, and the
// processes it starts, to one core for as long as it lives: the run's
// thread and the engine's writers, whose number follows the cores the
// process may use, then share it. For tests that must act while work is
// under way, which many cores could be through with first.
class OnOneCore {
  public:
    OnOneCore() {
        m_kept = ::sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        if (!m_kept)
            return;
        // The core it is on now, so that tests run side by side spread out.
        int core = ::sched_getcpu();
        for (int cpu = 0; (core < 0 || !CPU_ISSET(core, &m_before)) && cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_before))
                core = cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneCore() {
        if (m_kept)
            ::sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OnOneCore(const OnOneCore &) = delete;
    OnOneCore &operator=(const OnOneCore &) = delete;

  private:
    cpu_set_t m_before;
    bool m_kept = false;
};
