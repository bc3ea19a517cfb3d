#pragma once

#include <QStringList>

// The extraction run without a window:
//   zipzorpler --extract SOURCE DEST [options]
namespace modCommandLine {

// Whether the arguments (after the program's name) ask for the command line
// rather than the window: any of them is a "--" option.
bool WantsCommandLine(const QStringList &arguments);

// Runs what the arguments ask for and returns the exit status: the run's
// outcome (0, 2, 3, 4 or 5), 1 when no archive was found, 9 when an error
// ended the run, 64 for bad usage.
int Run(const QStringList &arguments);

inline constexpr int ExitUsage = 64;
inline constexpr int ExitNoArchives = 1;
inline constexpr int ExitTrapped = 9;

} // namespace modCommandLine
