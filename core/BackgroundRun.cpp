#include "core/BackgroundRun.h"

#include "core/RunContext.h"
#include "core/RunView.h"
#include "core/UserDialogs.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

// Carries calls from the run's thread to the starting thread. A question
// waits for its answer; once the relay is closed, questions are answered at
// once as ones that cannot be asked.
class RunRelay {
  public:
    explicit RunRelay(QObject *owner) : m_owner(owner) {}

    template <class Answer>
    Answer Ask(const std::function<Answer()> &question, const Answer &unavailable) {
        if (QThread::currentThread() == m_owner->thread())
            return question();
        auto answer = std::make_shared<std::optional<Answer>>();
        std::unique_lock lock(m_mutex);
        if (m_closed)
            return unavailable;
        QMetaObject::invokeMethod(
            m_owner,
            [this, answer, question] {
                Answer given = question();
                {
                    std::lock_guard done(m_mutex);
                    *answer = std::move(given);
                }
                m_answered.notify_all();
            },
            Qt::QueuedConnection);
        m_answered.wait(lock, [&] { return answer->has_value() || m_closed; });
        return answer->has_value() ? **answer : unavailable;
    }

    // Runs `call` on the starting thread, in order with the questions.
    void Post(std::function<void()> call) {
        QMetaObject::invokeMethod(m_owner, std::move(call), Qt::QueuedConnection);
    }

    void Close() {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_answered.notify_all();
    }

  private:
    QObject *m_owner;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_closed = false;
};

namespace {

// The question seam as the run's thread sees it.
class RelayedDialogs final : public UserDialogs {
  public:
    RelayedDialogs(RunRelay &relay, UserDialogs &target, std::function<void()> beforeAsking)
        : m_relay(relay), m_target(target), m_beforeAsking(std::move(beforeAsking)) {}

    MsgAnswer ShowMessage(const MessageRequest &request) override {
        return Ask<MsgAnswer>([this, request] { return m_target.ShowMessage(request); },
                              MsgAnswer::Unavailable);
    }
    PasswordReply AskPassword(const PasswordRequest &request) override {
        return Ask<PasswordReply>([this, request] { return m_target.AskPassword(request); }, {});
    }
    std::optional<QString> PickFolder(const QString &title, bool *failed) override {
        // A chooser that was never shown counts as one that could not be.
        auto shown = std::make_shared<bool>(false);
        std::optional<QString> chosen = Ask<std::optional<QString>>(
            [this, title, shown] {
                bool f = false;
                std::optional<QString> c = m_target.PickFolder(title, &f);
                *shown = !f;
                return c;
            },
            std::nullopt);
        if (failed)
            *failed = !*shown;
        return chosen;
    }
    IntegrationReply AskIntegration() override {
        return Ask<IntegrationReply>([this] { return m_target.AskIntegration(); }, {});
    }

  private:
    // Shows what is pending first, then asks on the starting thread.
    template <class Answer>
    Answer Ask(const std::function<Answer()> &question, const Answer &unavailable) {
        m_beforeAsking();
        return m_relay.Ask<Answer>(question, unavailable);
    }

    RunRelay &m_relay;
    UserDialogs &m_target;
    std::function<void()> m_beforeAsking;
};

// The window as the run's thread sees it: the folders as they were when the
// run started; status and progress shown on the window's thread. Status and
// progress are passed on at most every few hundredths of a second, the
// latest of them, so a run of many small archives does not spend its time
// painting; everything else passes what is pending first.
class RelayedWindow final : public RunWindow, public StatusLine, public ProgressMeter {
  public:
    using Post = std::function<void(std::function<void()>)>;
    RelayedWindow(Post post, RunWindow &target)
        : m_post(std::move(post)), m_target(target), m_source(target.SourceText()),
          m_destination(target.DestinationText()), m_status(target.Status()),
          m_progress(target.Progress()), m_keepsEveryText(m_status && m_status->KeepsEveryText()) {
        if (m_progress)
            m_maximum = m_progress->Maximum();
    }

    QString SourceText() const override { return m_source; }
    QString DestinationText() const override { return m_destination; }
    void SetRunningState(bool running) override {
        Flush();
        m_post([t = &m_target, running] { t->SetRunningState(running); });
    }
    StatusLine *Status() override { return m_status ? this : nullptr; }
    ProgressMeter *Progress() override { return m_progress ? this : nullptr; }

    // StatusLine
    void SetText(const QString &text) override {
        Status([s = m_status, text] { s->SetText(text); });
    }
    void ShowArchive(const QString &path, qint64 number, qint64 count, bool testing) override {
        Status([s = m_status, path, number, count, testing] {
            s->ShowArchive(path, number, count, testing);
        });
    }

    // ProgressMeter
    void SetVisible(bool visible) override {
        Flush();
        m_post([p = m_progress, visible] { p->SetVisible(visible); });
    }
    void SetMaximum(qint64 maximum) override {
        Flush();
        m_maximum = maximum;
        m_post([p = m_progress, maximum] { p->SetMaximum(maximum); });
    }
    qint64 Maximum() const override { return m_maximum; }
    void SetValue(qint64 value) override {
        if (value == m_value)
            return;
        m_value = value;
        m_valuePending = true;
        Soon();
    }
    qint64 Value() const override { return m_value; }
    void SetBytes(qint64 bytes) override {
        if (bytes == m_bytes)
            return;
        m_bytes = bytes;
        m_bytesPending = true;
        Soon();
    }

    // Passes on the status and progress not yet shown.
    void Flush() {
        if (!m_pendingStatus && !m_valuePending && !m_bytesPending)
            return;
        m_post([status = std::move(m_pendingStatus), p = m_progress,
                value = m_valuePending ? std::optional<qint64>(m_value) : std::nullopt,
                bytes = m_bytesPending ? std::optional<qint64>(m_bytes) : std::nullopt] {
            if (status)
                status();
            // The bytes first: the value draws the meter.
            if (bytes)
                p->SetBytes(*bytes);
            if (value)
                p->SetValue(*value);
        });
        m_pendingStatus = nullptr;
        m_valuePending = false;
        m_bytesPending = false;
        m_lastFlush = std::chrono::steady_clock::now();
    }

  private:
    void Status(std::function<void()> show) {
        if (m_keepsEveryText) {
            Flush();
            m_post(std::move(show));
            return;
        }
        m_pendingStatus = std::move(show);
        Soon();
    }
    void Soon() {
        if (std::chrono::steady_clock::now() - m_lastFlush >= std::chrono::milliseconds(30))
            Flush();
    }

    Post m_post;
    RunWindow &m_target;
    QString m_source;
    QString m_destination;
    StatusLine *m_status;
    ProgressMeter *m_progress;
    bool m_keepsEveryText;
    qint64 m_maximum = 0;
    qint64 m_value = -1;
    std::function<void()> m_pendingStatus;
    bool m_valuePending = false;
    qint64 m_bytes = 0;
    bool m_bytesPending = false;
    std::chrono::steady_clock::time_point m_lastFlush{};
};

} // namespace

// What the run's thread works with.
class BackgroundRun::Worker {
  public:
    Worker(RunRelay &relay, UserDialogs &targetDialogs, RunWindow &targetWindow,
           AppSettings &settings, RunState &state, QString nameEncoding,
           std::function<void()> pollInput)
        : window([&relay](std::function<void()> call) { relay.Post(std::move(call)); },
                 targetWindow),
          dialogs(relay, targetDialogs, [this] { window.Flush(); }), context{
                                                                         settings, state, dialogs,
                                                                         std::move(pollInput),
                                                                         std::move(nameEncoding)} {}

    RelayedWindow window;
    RelayedDialogs dialogs;
    RunContext context;
};

BackgroundRun::BackgroundRun(UserDialogs &dialogs, RunWindow &window)
    : m_dialogs(dialogs), m_window(window) {}

BackgroundRun::~BackgroundRun() {
    Abandon();
    Join();
}

void BackgroundRun::Abandon() {
    if (!m_running)
        return;
    if (m_state)
        m_state->CancelRequested = true;
    if (m_relay)
        m_relay->Close();
}

void BackgroundRun::Join() {
    if (m_thread.joinable())
        m_thread.join();
    m_worker.reset();
}

bool BackgroundRun::Start(const AppSettings &settings, RunState &state, QString nameEncoding,
                          std::function<void()> pollInput) {
    if (m_running)
        return false;
    Join();
    m_running = true;
    m_settings = settings;
    m_state = &state;
    state.CancelRequested = false; // from now on a request is the user's
    m_relay = std::make_shared<RunRelay>(this);
    m_worker = std::make_unique<Worker>(*m_relay, m_dialogs, m_window, m_settings, state,
                                        std::move(nameEncoding), std::move(pollInput));
    m_thread = std::thread([this] {
        const RunEnd end = ExtractionRun(m_worker->context).Run(m_worker->window, true);
        m_worker->window.Flush();
        m_relay->Post([this, end] {
            Join();
            m_running = false;
            m_lastEnd = end;
            emit Finished(end);
        });
    });
    return true;
}

RunEnd BackgroundRun::Wait() {
    if (m_running) {
        QEventLoop loop;
        connect(this, &BackgroundRun::Finished, &loop, &QEventLoop::quit);
        if (m_running)
            loop.exec();
    }
    return m_lastEnd;
}
