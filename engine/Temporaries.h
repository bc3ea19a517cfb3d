#pragma once

// The names of the temporary files that the engine writes before a file gets
// its final name. A file is written nameless where the file system allows
// (O_TMPFILE), so that nothing of it survives a killed process. Elsewhere it
// gets a random name that cannot be guessed, created exclusively, and is
// registered so that a signal handler can remove it before the process ends.

#include <string>

namespace zz {

// Whether nameless temporary files may be tried. They are, unless the
// environment variable ZIPZORPLER_NO_O_TMPFILE is set (to test the other way).
bool NamelessTemporariesAllowed();

// A fresh random name for a temporary file: ".zz-" and 24 hex digits.
std::string RandomTemporaryName();

// A named temporary file in a folder, registered while it exists so that
// RemoveRegisteredTemporaries() can remove it.
class TemporaryRegistration {
  public:
    TemporaryRegistration() = default;
    TemporaryRegistration(int folder, const std::string &name);
    ~TemporaryRegistration() { Release(); }
    TemporaryRegistration(const TemporaryRegistration &) = delete;
    TemporaryRegistration &operator=(const TemporaryRegistration &) = delete;
    // Forgets the file: it was renamed into place, or removed.
    void Release();

  private:
    int m_slot = -1;
};

// Removes every registered temporary file, for a process about to end:
// from then on, a thread that would make a new one waits instead.
// Async-signal-safe.
void RemoveRegisteredTemporaries();

} // namespace zz
