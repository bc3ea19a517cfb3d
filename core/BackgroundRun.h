#pragma once

#include "core/Api.h"
#include "core/AppSettings.h"
#include "core/ExtractionRun.h"
#include "core/RunState.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

ZZ_CORE_API_BEGIN

class RunRelay;
class RunWindow;
class UserDialogs;

// An extraction run on a thread of its own, started from the thread of an
// event loop (the window's, or the command line's), which goes on handling
// its events meanwhile. Everything the run shows or asks comes back to that
// thread: its questions go through the starter's question seam there while
// the run waits for the answer, and its status and progress are shown there.
class BackgroundRun : public QObject {
    Q_OBJECT

  public:
    // `dialogs` and `window` are used only on the thread that makes this
    // object.
    BackgroundRun(UserDialogs &dialogs, RunWindow &window);
    // Asks a run still going to stop, answers its open question as one that
    // cannot be asked, and waits for it to end.
    ~BackgroundRun() override;

    // Starts a run with the settings as they are now and the folders the
    // window shows now; neither is read again during the run. The run keeps
    // its state in `state`, which must outlive it. False when a run is going.
    bool Start(const AppSettings &settings, RunState &state, QString nameEncoding = QString(),
               std::function<void()> pollInput = {});

    bool IsRunning() const { return m_running; }

    // Asks a run still going to stop at once, and lets it end without
    // showing anything more: its questions and messages are answered as ones
    // that cannot be asked. Finished still comes.
    void Abandon();

    // Runs this thread's events until the run has ended; returns how.
    RunEnd Wait();
    RunEnd LastEnd() const { return m_lastEnd; }

    // The settings the latest run followed, with what its questions changed
    // in them (the password box's mask).
    const AppSettings &RunSettings() const { return m_settings; }

  signals:
    // On the starting thread, after the run's last message was answered.
    void Finished(RunEnd end);

  private:
    class Worker;

    void Join();

    UserDialogs &m_dialogs;
    RunWindow &m_window;
    AppSettings m_settings;
    std::shared_ptr<RunRelay> m_relay;
    std::unique_ptr<Worker> m_worker;
    std::thread m_thread;
    RunState *m_state = nullptr;
    bool m_running = false;
    RunEnd m_lastEnd = RunEnd::Finished;
};

ZZ_CORE_API_END
