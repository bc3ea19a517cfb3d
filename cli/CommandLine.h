#pragma once

#include "core/ExtractionRun.h"
#include "core/RunState.h"

#include <QByteArray>
#include <QStringList>

// The extraction run without a window:
//   zipzorpler --extract SOURCE DEST [options]
namespace CommandLine {

// Tells the run that the user pressed Ctrl-C. The program's entry point owns
// the signal handling; tests may use their own.
class Interrupts {
  public:
    virtual ~Interrupts() = default;
    // From now on an interrupt is noted rather than ending the program.
    virtual void Arm() = 0;
    // Interrupts act as they did before Arm.
    virtual void Disarm() = 0;
    // Whether an interrupt came since Arm.
    virtual bool Interrupted() const = 0;
    // Whether a live progress line stands on the terminal (standard output)
    // now: an interrupt that ends the program at once clears it first, so
    // the shell's prompt starts on a clean line.
    virtual void SetLiveLine(bool drawn) { (void)drawn; }
    // What an interrupt says when it stops the run, in the user's language;
    // set before Arm (a handler cannot translate).
    virtual void SetStoppingText(const QByteArray &text) { (void)text; }
};

// Whether the arguments (after the program's name) ask for the command line
// rather than the window: any of them is a "--" option.
bool WantsCommandLine(const QStringList &arguments);

// Runs what the arguments (after the program's name) ask for and returns the
// exit status (see ExitStatus).
int Run(const QStringList &arguments, Interrupts &interrupts);

// The exit status of a run that ended so: the most severe of what happened,
// in this order: cancelled (5), an error ended the run (9), an archive
// failed (2), a password was refused or missing (3), every archive
// extracted but some with warnings (6), success (0). Besides: no archive
// found (1), no source folder (4), bad usage (64).
int ExitStatus(RunEnd end, const RunState &state);

// With no display for the window and no command: prints why, and the usage;
// returns ExitUsage.
int NoDisplay();

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitNoArchives = 1;
inline constexpr int ExitFailed = 2;
inline constexpr int ExitPassword = 3;
inline constexpr int ExitNoSource = 4;
inline constexpr int ExitCancelled = 5;
inline constexpr int ExitWarnings = 6;
inline constexpr int ExitTrapped = 9;
inline constexpr int ExitUsage = 64;

} // namespace CommandLine
