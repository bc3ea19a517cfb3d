#pragma once

#include "core/RunState.h"

class RunWindow;

namespace modExtractionRun {

// How a run ended, for the command line's exit status.
enum class RunEnd {
    NoPath,     // a path box was empty; nothing ran
    NoArchives, // "No Zip Files Found"
    Finished,   // ended with RunState.Outcome's message
    Trapped,    // an error ended the run
};

// One extraction run, from the path check to the final message and back to
// the idle state: counts the archives, walks the source folder (and, with
// CheckSubDirs, its direct subfolders) and extracts each archive.
RunEnd RunExtraction(RunWindow &window);

} // namespace modExtractionRun
