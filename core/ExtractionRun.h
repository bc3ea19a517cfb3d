#pragma once

#include "core/RunContext.h"

class RunWindow;

// How a run ended, for the command line's exit status.
enum class RunEnd {
    NoPath,     // a path box was empty; nothing ran
    NoArchives, // "No Zip Files Found"
    Finished,   // ended with the message of the state's outcome
    Trapped,    // an error ended the run
};

// One extraction run, from the path check to the final message and back to
// the idle state: counts the archives, walks the source folder (and, with
// CheckSubDirs, its direct subfolders) and extracts each archive.
class ExtractionRun {
  public:
    explicit ExtractionRun(RunContext &run) : m_run(run) {}

    RunEnd Run(RunWindow &window);

  private:
    void ShowEnd(const QString &text, const QString &title, MsgIcon icon);

    RunContext &m_run;
};
