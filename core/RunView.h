#pragma once

#include "core/Api.h"
#include <QCoreApplication>
#include <QString>

ZZ_CORE_API_BEGIN

// What a run reports to while it goes on. The window passes its status label
// and progress bar; the command line passes its own; tests pass recorders.

class StatusLine {
  public:
    virtual ~StatusLine() = default;
    // Shows the text at once.
    virtual void SetText(const QString &text) = 0;
    // Shows the archive being extracted (its path as it may be shown), the
    // `number`-th of `count`; or, in a run that only tests, being tested.
    virtual void ShowArchive(const QString &path, qint64 number, qint64 count, bool testing) {
        SetText(ArchiveText(path, number, count, testing));
    }
    // Whether every text counts (a log), rather than only the latest (a
    // display, which may skip texts that follow each other quickly).
    virtual bool KeepsEveryText() const { return false; }
    // "Extracting: " or "Testing: ", before the archive's path.
    static QString ArchiveLead(bool testing) {
        return (testing ? QCoreApplication::translate("StatusLine", "Testing:")
                        : QCoreApplication::translate("StatusLine", "Extracting:")) +
               QLatin1Char(' ');
    }
    // "  (3 of 10)", after the archive's path.
    static QString ArchiveCount(qint64 number, qint64 count) {
        return QStringLiteral("  ") +
               QCoreApplication::translate("StatusLine", "(%1 of %2)").arg(number).arg(count);
    }
    static QString ArchiveText(const QString &path, qint64 number, qint64 count, bool testing) {
        return ArchiveLead(testing) + path + ArchiveCount(number, count);
    }
};

class ProgressMeter {
  public:
    virtual ~ProgressMeter() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetMaximum(qint64 maximum) = 0; // the minimum is always 0
    virtual qint64 Maximum() const = 0;
    // Shows the value at once.
    virtual void SetValue(qint64 value) = 0;
    virtual qint64 Value() const = 0;
    // The bytes written (or tested) so far in the run, for a meter that
    // shows the speed. Follows the value; a meter may ignore it.
    virtual void SetBytes(qint64 bytes) { (void)bytes; }
};

// The window a run belongs to.
class RunWindow {
  public:
    virtual ~RunWindow() = default;
    // The folders as the user has them now; read afresh for every step.
    virtual QString SourceText() const = 0;
    virtual QString DestinationText() const = 0;
    // Running: start disabled, Cancel enabled, status line shown with
    // "Status...". Idle: the reverse, and the progress bar hidden.
    virtual void SetRunningState(bool running) = 0;
    virtual StatusLine *Status() = 0;
    virtual ProgressMeter *Progress() = 0;
};

ZZ_CORE_API_END
