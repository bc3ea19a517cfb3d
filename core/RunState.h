#pragma once

#include "core/Api.h"
#include "core/UserDialogs.h"

#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>

ZZ_CORE_API_BEGIN

// How an extraction run ended. The values are part of the command line's exit
// status and must not change.
enum class RunOutcome : std::int32_t {
    Completed = 0,
    NoArchivesFound = 1,
    ArchiveError = 2,
    WrongPassword = 3,
    InvalidSourcePath = 4,
    Canceled = 5,
};

// A request to stop, set by the thread the user acts on and read by the thread
// that runs. Copies take the value.
class CancelFlag {
  public:
    CancelFlag() = default;
    CancelFlag(const CancelFlag &other) : m_set(other.m_set.load()) {}
    CancelFlag &operator=(const CancelFlag &other) {
        m_set = other.m_set.load();
        return *this;
    }
    CancelFlag &operator=(bool set) {
        m_set = set;
        return *this;
    }
    operator bool() const { return m_set.load(std::memory_order_relaxed); }
    // The flag itself, for work on other threads that must hear it at once.
    const std::atomic<bool> *Flag() const { return &m_set; }

  private:
    std::atomic<bool> m_set{false};
};

// What became of one archive of a run, for the run's closing summary.
struct ArchiveResult {
    enum class Kind { Extracted, Warned, Failed, NoPassword, Cancelled };
    QString path; // the archive, as found
    Kind kind = Kind::Extracted;
    QString reason;   // why it failed, or which entry wanted a password
    qint64 files = 0; // files written
    qint64 bytes = 0; // their bytes
    // The folder it was extracted into, when its own folder's name was
    // taken by an earlier archive of the run: "name (2)".
    QString renamedFolder;
    // Checked by a run that only tests: nothing of it was written.
    bool tested = false;
    // Whether it went to the trash, once extracted cleanly (MoveToTrash).
    enum class Trash { NotAsked, Moved, Stayed };
    Trash trash = Trash::NotAsked;
    QString trashProblem; // why it stayed
};

// The state of the current run, held by whoever runs it (the window, the
// command line) and handed to the run. A run resets it before it counts the
// archives, and it keeps its values after the run until the next one starts.
struct RunState {
    RunOutcome Outcome = RunOutcome::Completed;
    // Archives found by the count. Not limited to 16 bits: a folder may hold
    // more than 32,767 archives.
    qint64 ArchiveCount = 0;
    CancelFlag CancelRequested;
    // The password given in this run, offered again for the next request.
    QString Password;
    // Passwords to try on every archive before anyone is asked (a password
    // file), in order and as many as there are. Given before the run; a run
    // does not change them.
    QStringList PasswordList;
    // Archives the engine failed on; a run with failures is not a success.
    qint64 FailedArchives = 0;
    // Why archives failed, when the destination was the cause: "disk full",
    // "the destination is read-only", "the destination is not a folder".
    QString FailureCause;
    // Archives extracted whole, with warnings; they count as extracted.
    qint64 WarnedArchives = 0;
    // Every archive the run came to, in order.
    QList<ArchiveResult> Archives;
    // Yes to All (true) or No to All (false), once answered to the overwrite
    // question: it holds for the rest of the run.
    std::optional<bool> ReplaceAll;

    void ResetForRun();
};

// The message box that ends a run with the given outcome. Values outside the
// known range show the text of ArchiveError.
struct OutcomeMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
};

OutcomeMessage MessageForOutcome(std::int32_t outcome);
inline OutcomeMessage MessageForOutcome(RunOutcome outcome) {
    return MessageForOutcome(static_cast<std::int32_t>(outcome));
}
// The same for a run that only tests: its success and its cancel speak of
// testing.
OutcomeMessage MessageForTestOutcome(RunOutcome outcome);
// The message a finished run closes with: its outcome, and what the
// destination made go wrong when that was the cause.
OutcomeMessage MessageForRunEnd(const RunState &state, bool testing);

ZZ_CORE_API_END
