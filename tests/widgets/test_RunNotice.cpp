#include "core/RunState.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "support/ZipBuilder.h"
#include "widgets/MainWindow.h"
#include "widgets/RunNotice.h"

#include "Child.h"

#include <QDBusConnection>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using RunNotice::Notice;

namespace {

ArchiveResult Archive(ArchiveResult::Kind kind, qint64 files, qint64 bytes) {
    ArchiveResult a;
    a.path = QStringLiteral("x.zip");
    a.kind = kind;
    a.files = files;
    a.bytes = bytes;
    return a;
}

QString Size(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The notice is built from the run's values: its outcome and its counts.
TEST(RunNoticeText, NamesTheOutcomeAndTheCounts) {
    using K = ArchiveResult::Kind;
    struct Case {
        const char *name;
        RunOutcome outcome;
        qint64 archiveCount;
        std::vector<ArchiveResult> archives;
        bool testing;
        QString destination;
        QString summary;
        QString body;
        bool problem;
    };
    const Case cases[] = {
        {"all extracted",
         RunOutcome::Completed,
         2,
         {Archive(K::Extracted, 2, 1000), Archive(K::Extracted, 1, 48)},
         false,
         "/home/u/out",
         "Extraction Successful",
         "Archives extracted: 2 of 2\nFiles: 3 (" + Size(1048) + ")\nInto: /home/u/out",
         false},
        {"some failed",
         RunOutcome::ArchiveError,
         5,
         {Archive(K::Extracted, 1, 1), Archive(K::Warned, 1, 1), Archive(K::Failed, 0, 0),
          Archive(K::NoPassword, 0, 0), Archive(K::Failed, 2, 10)},
         false,
         "/out",
         "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt",
         "Archives extracted: 2 of 5, with warnings: 1, failed: 2, without a password: 1\n"
         "Files: 4 (" +
             Size(12) + ")\nInto: /out",
         true},
        {"a test cancelled",
         RunOutcome::Canceled,
         3,
         {Archive(K::Extracted, 4, 0), Archive(K::Cancelled, 1, 0)},
         true,
         QString(),
         "The Procedure Has Been Canceled. Not All Files Have Been Tested",
         "Archives tested: 1 of 3, cancelled: 1\nFiles: 5 (" + Size(0) + ")",
         true},
        {"a test that passed",
         RunOutcome::Completed,
         1,
         {Archive(K::Extracted, 1, 1)},
         true,
         "/ignored",
         "Test Successful",
         "Archives tested: 1 of 1\nFiles: 1 (" + Size(1) + ")",
         false},
        {"no archives",
         RunOutcome::Completed,
         0,
         {},
         false,
         "/out",
         "No Zip Files Found",
         "",
         false},
        {"no source",
         RunOutcome::InvalidSourcePath,
         0,
         {},
         false,
         "/out",
         "The Source Path Given Was Invalid",
         "",
         true},
        {"a full disk",
         RunOutcome::ArchiveError,
         1,
         {Archive(K::Failed, 0, 0)},
         false,
         "/out",
         "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt (disk full)",
         "Archives extracted: 0 of 1, failed: 1\nFiles: 0 (" + Size(0) + ")\nInto: /out",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunState state;
        state.Outcome = c.outcome;
        state.ArchiveCount = c.archiveCount;
        if (c.outcome == RunOutcome::ArchiveError && c.archiveCount == 1)
            state.FailureCause = QStringLiteral("disk full");
        for (const ArchiveResult &a : c.archives)
            state.Archives << a;
        const Notice notice = RunNotice::ForRun(state, c.testing, c.destination);
        EXPECT_EQ(notice.summary, c.summary);
        EXPECT_EQ(notice.body, c.body);
        EXPECT_EQ(notice.problem, c.problem);
    }
}

// --- the desktop's notification service -----------------------------------

// A bus of this test's own: a dbus-daemon started for it and stopped after.
class PrivateBus {
  public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            m_problem = "dbus-daemon is not installed (package dbus-daemon)";
            return;
        }
        m_daemon.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000)) {
            m_problem = "dbus-daemon did not start: " + m_daemon.errorString().toStdString();
            return;
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    // Empty when the bus is there.
    const std::string &Problem() const { return m_problem; }

    QDBusConnection Connect(const QString &name) {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

  private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
    std::string m_problem;
};

struct NotifyCall {
    QString appName;
    uint replacesId;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

// Stands in for the desktop's notification service and records its calls.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    std::vector<NotifyCall> calls;

  public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int timeout) {
        calls.push_back({appName, replacesId, icon, summary, body, actions, hints, timeout});
        return 42;
    }
};

class DesktopNotifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!bus.Problem().empty())
            GTEST_SKIP() << "no private D-Bus session bus: " << bus.Problem();
    }
    // The service on a connection of its own, as a desktop has it.
    void OfferService() {
        QDBusConnection service = bus.Connect(QStringLiteral("zz-test-service"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    PrivateBus bus;
    FakeNotifications fake;
    std::vector<Notice> fallbacks;
};

TEST_F(DesktopNotifierTest, TheServiceGetsTheOutcomeTheCountsTheNameAndTheIcon) {
    OfferService();
    QDBusConnection client = bus.Connect(QStringLiteral("zz-test-client"));
    RunNotice::DesktopNotifier notifier(client,
                                        [this](const Notice &n) { fallbacks.push_back(n); });
    QSignalSpy shown(&notifier, &RunNotice::DesktopNotifier::Shown);
    notifier.Show({"Extraction Successful", "Archives extracted: 2 of 2", false});
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_TRUE(shown.at(0).at(0).toBool());
    ASSERT_EQ(fake.calls.size(), 1u);
    const NotifyCall &call = fake.calls[0];
    EXPECT_EQ(call.appName, "Zip Zorpler");
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.icon, "zipzorpler");
    EXPECT_EQ(call.summary, "Extraction Successful");
    EXPECT_EQ(call.body, "Archives extracted: 2 of 2");
    EXPECT_TRUE(call.actions.isEmpty());
    EXPECT_EQ(call.hints.value("desktop-entry").toString(), "io.github.zipzorpler.ZipZorpler");
    EXPECT_EQ(call.hints.value("urgency").toInt(), 1);
    EXPECT_EQ(call.timeout, -1);
    EXPECT_TRUE(fallbacks.empty());

    // A run that went wrong is urgent.
    notifier.Show({"Error", "failed: 1", true});
    ASSERT_TRUE(shown.wait(10000));
    ASSERT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[1].hints.value("urgency").toInt(), 2);
}

TEST_F(DesktopNotifierTest, WithoutTheServiceTheFallbackShowsTheNotice) {
    QDBusConnection client = bus.Connect(QStringLiteral("zz-test-lonely-client"));
    ASSERT_TRUE(client.isConnected());
    RunNotice::DesktopNotifier notifier(client,
                                        [this](const Notice &n) { fallbacks.push_back(n); });
    QSignalSpy shown(&notifier, &RunNotice::DesktopNotifier::Shown);
    notifier.Show({"Test Successful", "Archives tested: 1 of 1", false});
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_FALSE(shown.at(0).at(0).toBool());
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks[0].summary, "Test Successful");
    EXPECT_EQ(fallbacks[0].body, "Archives tested: 1 of 1");
}

TEST(DesktopNotifier, WithoutABusTheFallbackShowsTheNoticeAtOnce) {
    std::vector<Notice> fallbacks;
    RunNotice::DesktopNotifier notifier(QDBusConnection(QStringLiteral("zz-no-such-bus")),
                                        [&](const Notice &n) { fallbacks.push_back(n); });
    notifier.Show({"Canceled", "", true});
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks[0].summary, "Canceled");
}

// --- when the window sends one ----------------------------------------------

class Recorder final : public RunNotice::Notifier {
  public:
    explicit Recorder(std::vector<Notice> &notices) : m_notices(notices) {}
    void Show(const Notice &notice) override { m_notices.push_back(notice); }

  private:
    std::vector<Notice> &m_notices;
};

class WindowNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folders.isValid());
        ASSERT_TRUE(QDir().mkpath(folders.path() + "/in"));
        ZipBuilder zip;
        zip.Add("a.txt", "hello");
        ASSERT_TRUE(zip.Save((folders.path() + "/in/a.zip").toStdString()));
        window = std::make_unique<MainWindow>(dialogs);
        window->Load({}, QDir::tempPath());
        Child<QLineEdit>(*window, "txtPath0")->setText(folders.path() + "/in");
        Child<QLineEdit>(*window, "txtPath1")->setText(folders.path() + "/out");
        // Noted when the closing message comes, before it is answered.
        dialogs.onMessage = [this](const MessageRequest &) {
            noticesAtTheMessage = notices.size();
        };
    }
    void Run(std::chrono::milliseconds longRun) {
        window->SetNotifier(std::make_unique<Recorder>(notices), longRun);
        QSignalSpy finished(window.get(), &MainWindow::runFinished);
        Child<QPushButton>(*window, "cmdZorple")->click();
        ASSERT_TRUE(finished.wait(20000));
    }

    ScriptedDialogs dialogs;
    UserFolders home;
    QTemporaryDir folders;
    std::unique_ptr<MainWindow> window;
    std::vector<Notice> notices;
    std::size_t noticesAtTheMessage = 0;
};

TEST_F(WindowNoticeTest, ALongRunEndingBehindAnotherWindowIsNotified) {
    ASSERT_FALSE(window->isActiveWindow());
    Run(std::chrono::milliseconds(0));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(noticesAtTheMessage, 1u); // while the message waits
    EXPECT_EQ(notices[0].summary, "Extraction Successful");
    EXPECT_EQ(notices[0].body, "Archives extracted: 1 of 1\nFiles: 1 (" + Size(5) +
                                   ")\nInto: " + folders.path() + "/out");
}

TEST_F(WindowNoticeTest, AShortRunIsNotNotified) {
    Run(std::chrono::hours(1));
    EXPECT_TRUE(notices.empty());
}

TEST_F(WindowNoticeTest, ARunEndingInTheActiveWindowIsNotNotified) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Run(std::chrono::milliseconds(0));
    EXPECT_TRUE(notices.empty());
}

TEST(WindowNoticeDefaults, ARunIsLongAfterFiveSeconds) {
    EXPECT_EQ(RunNotice::LongRun, std::chrono::seconds(5));
}

} // namespace

#include "test_RunNotice.moc"
