#pragma once

#include "core/Api.h"
#include "core/RunContext.h"

#include <QCoreApplication>

ZZ_CORE_API_BEGIN

class RunWindow;

// How a run ended, for the command line's exit status.
enum class RunEnd {
    NoPath,         // a path box was empty; nothing ran
    NoArchives,     // "No Zip Files Found"
    Finished,       // ended with the message of the state's outcome (a missing
                    // source folder too: InvalidSourcePath)
    Trapped,        // an error ended the run
    BadDestination, // the destination cannot be used; nothing was walked
};

// One extraction run, from the path check to the final message and back to
// the idle state: counts the archives, walks the source folder (and, with
// CheckSubDirs, its direct subfolders) and extracts each archive.
class ExtractionRun {
    Q_DECLARE_TR_FUNCTIONS(ExtractionRun)

  public:
    explicit ExtractionRun(RunContext &run) : m_run(run) {}

    // Reads the window's folders once, as the run starts; a "~" at the start
    // of either stands for the home folder.
    // The state is reset first; a request to stop made since `Start` cleared
    // it, before the run got going, is kept when `keepCancel`.
    RunEnd Run(RunWindow &window, bool keepCancel = false);

    // The closing summary: a line for each archive the run came to, with what
    // became of it, its files and their bytes.
    static QString Summary(const RunState &state);

  private:
    void ShowEnd(const QString &text, const QString &title, MsgIcon icon,
                 const QString &details = QString(), const QString &folder = QString());

    RunContext &m_run;
};

ZZ_CORE_API_END
