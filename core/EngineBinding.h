#pragma once

// The binding to the extraction engine: the one engine call per archive, the
// state that the call shares with the engine's observer, and the observer's
// work. One binding serves one run; its call state is reset by every call.

#include "engine/Extract.h"
#include "engine/UnzipApi.h"

#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

struct RunContext;

// The fifteen integer fields of the engine's options record, in record order.
using EngineFields = std::array<std::int16_t, 15>;

// The options record as the binding holds it: the fifteen integer fields,
// then the archive and the destination as texts.
struct UnzipOptionsRecord {
    std::array<std::int32_t, 15> Fields{};
    QString ZipFileName;
    QString ExtractDir;
    QString NameEncoding; // empty: detected
};

class EngineBinding {
  public:
    // The callbacks ask through the run's question seam, and read and change
    // its settings and state.
    explicit EngineBinding(RunContext &run);
    EngineBinding(const EngineBinding &) = delete;
    EngineBinding &operator=(const EngineBinding &) = delete;

    // The engine's entry point, given the options record and the observer.
    // Tests put in one that records what it is given; empty restores the
    // real engine.
    using EngineEntry = std::function<zz::ArchiveReport(const UzOptions &, zz::ExtractObserver &)>;
    void SetEngineEntry(EngineEntry entry);

    // Where the real engine leaves the files that replace existing ones, to
    // be made durable and placed together with those of other archives;
    // null (as at first): each call places its own before it returns.
    void SetReplacements(zz::ReplacementBatch *batch) { m_replacements = batch; }
    // Whether a call with the batch may return while its last files are
    // still being written, to be finished in the batch (the caller then
    // touches the destination only after the batch's next call, Flush or
    // Drop); off at first.
    void SetFinishLater(bool later) { m_finishLater = later; }

    // Makes the one synchronous engine call for an archive, and returns its
    // result (the report's status). Throws RuntimeError with the source
    // "CodeModule::VBUnzip" when the call cannot be made.
    std::int32_t Call(const QString &zipFileName, const QString &extractDir,
                      const EngineFields &fields, const QString &nameEncoding = QString());

    // What every call does first: forgets the previous call's state and
    // records the options.
    void StartCall(const QString &zipFileName, const QString &extractDir,
                   const EngineFields &fields, const QString &nameEncoding = QString());

    // The state of the latest call.
    // What became of the archive and of each entry.
    const zz::ArchiveReport &LastReport() const { return m_report; }
    // Its warnings, as lines to show.
    const QStringList &WarningLines() const { return m_warningLines; }
    // What the latest call printed: its last 64 Ki characters at least, not
    // all of it (an archive of a million entries prints a line for each).
    const QString &PrintedText() const { return m_printedText; }
    // The message of the latest call: the end of what it printed. (Kept as
    // one text, so that each piece printed costs only its own length.)
    const QString &LastMessage() const { return m_printedText; }
    // A password request was refused: the call's later requests are refused
    // without asking.
    bool PasswordAbandoned() const { return m_passwordAbandoned; }

    // The observer's work. None lets an error escape to the engine.
    std::int32_t Print(const char *text, std::uint32_t length);
    // Asks before an existing file is replaced: 102 yes, 100 no, 104 no and
    // ask no more for this archive. 100 when the question cannot be asked.
    // Yes to All and No to All answer the rest of the run's questions.
    std::int32_t Replace(const char *fileName);
    // The same, showing the archive and both files' sizes and dates.
    std::int32_t Replace(const zz::ReplaceQuestion &question);
    // Asks for the archive's password: UzPasswordGiven with the password's
    // UTF-8 bytes in the buffer, UzPasswordNone when none is given (the run
    // then ends as WrongPassword).
    std::int32_t Password(char *buffer, std::int32_t size, const char *prompt,
                          const char *entryName);
    // Called before each entry; 0 lets the engine go on, 1 stops it when the
    // run was asked to stop.
    std::int32_t Service(const char *entryName, std::uint32_t size);
    // How far the call has got: passed on to the progress hook.
    void Progress(std::uint64_t files, std::uint64_t done, std::uint64_t total);

    // Told, during each call, how many bytes of the archive's contents are
    // done out of how many.
    using ProgressHook = std::function<void(std::uint64_t done, std::uint64_t total)>;
    void SetProgressHook(ProgressHook hook) { m_progressHook = std::move(hook); }
    // What the latest call wrote (or tested) whole: its files and their bytes.
    std::uint64_t FilesDone() const { return m_files; }
    std::uint64_t BytesDone() const { return m_bytes; }

    // A line the engine says, at the options' message level: printed, and
    // kept apart when it is a warning.
    void Said(zz::Verbosity verbosity, const std::string &line);

  private:
    std::int32_t AskReplace(const char *fileName, const zz::ReplaceQuestion *versions);

    RunContext &m_run;
    EngineEntry m_engine;
    zz::ReplacementBatch *m_replacements = nullptr;
    bool m_finishLater = false;
    UnzipOptionsRecord m_options;
    zz::ArchiveReport m_report;
    QStringList m_warningLines;
    QString m_printedText;
    bool m_passwordAbandoned = false;
    bool m_passwordGiven = false; // in this call: a later request means it was wrong
    ProgressHook m_progressHook;
    std::uint64_t m_files = 0;
    std::uint64_t m_bytes = 0;
    std::chrono::steady_clock::time_point m_lastPoll{};
};
