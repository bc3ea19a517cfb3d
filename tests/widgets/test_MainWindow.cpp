#include "core/AppSettings.h"
#include "core/RunState.h"
#include "core/RunView.h"
#include "core/shell/FileManagerActions.h"
#include "core/shell/Integration.h"
#include "support/OnOneCore.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "support/ZipBuilder.h"
#include "widgets/MainWindow.h"
#include "widgets/WindowHelpers.h"

#include "Child.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    // A window after its start-up sequence.
    std::unique_ptr<MainWindow> Load(const QStringList &args = {}) {
        auto window = std::make_unique<MainWindow>(dialogs);
        window->Load(args, QDir::tempPath());
        return window;
    }

    static QLineEdit *PathBox(const MainWindow &window, int index) {
        return Child<QLineEdit>(window, QStringLiteral("txtPath%1").arg(index));
    }
    static QPushButton *Button(const MainWindow &window, const char *name) {
        return Child<QPushButton>(window, QString::fromLatin1(name));
    }

    ScriptedDialogs dialogs;
    UserFolders userFolders;
};

struct ControlCase {
    const char *name;
    int left, top, width, height;
    const char *text;
    const char *toolTip;
};

const ControlCase Controls[] = {
    {"lblTitle", 2160, 360, 2535, 615, "Zip Zorpler", "Click Me For More Info"},
    {"Image1", 1560, 360, 480, 480, "", ""},
    {"Label1", 1320, 1080, 2535, 255, "Enter Path To Source Directory", ""},
    {"txtPath0", 960, 1320, 3495, 375, "",
     "Enter The Path To The Directory Which Contains the Compressed Files"},
    {"cmdBrowseForFolder0", 4680, 1320, 975, 375, "&Browse", "Click Here To Find The Path"},
    {"Label2", 1320, 1920, 3135, 255, "Enter Path To Destination Directory", ""},
    {"txtPath1", 960, 2160, 3495, 375, "",
     "Enter The Path To The Directory Where You Want The Extracted Files Placed"},
    {"cmdBrowseForFolder1", 4680, 2160, 975, 375, "&Browse", "Click Here To Find The Path"},
    {"lblStatus", 960, 2640, 4695, 375, "Label3", ""},
    {"pbrFileProgress", 960, 3000, 4695, 255, "", ""},
    {"cmdZorple", 1680, 3360, 1215, 375, "&Zorple",
     "Click Here To De-Compress All The Zip Files In The Directory"},
    {"cmdCancel", 3600, 3360, 1215, 375, "&Cancel", "Click Here To Stop Extraction"},
    {"cmdOption", 2760, 3840, 855, 375, "Options", "Click Here For Optional Settings"},
    {"cmdExit", 2640, 4320, 1095, 375, "E&xit", "Click Here To Exit"},
    {"picTitle", 840, 600, 375, 255, "", ""},
};

QString TextOf(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QPushButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return QString();
}

TEST_F(MainWindowTest, EveryControlIsPlacedInTwipsWithItsTextAndTip) {
    MainWindow window(dialogs);
    const double tx = WindowHelpers::TwipsPerPixelX(&window);
    const double ty = WindowHelpers::TwipsPerPixelY(&window);
    auto px = [](int twips, double tpp) { return WindowHelpers::TwipsToPixels(twips, tpp); };

    EXPECT_EQ(window.size(), QSize(px(6315, tx), px(4785, ty)));
    for (const ControlCase &c : Controls) {
        SCOPED_TRACE(c.name);
        const auto *w = window.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(),
                  QRect(px(c.left, tx), px(c.top, ty), px(c.width, tx), px(c.height, ty)));
        EXPECT_EQ(TextOf(w), QString::fromUtf8(c.text));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip));
    }
}

TEST_F(MainWindowTest, WindowIsABorderlessNavyWindowWithItsColoursAndFonts) {
    MainWindow window(dialogs);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorpler"));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 0, 128));

    const auto *title = Child<QLabel>(window, "lblTitle");
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_TRUE(title->font().bold());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 21.75);
    EXPECT_EQ(title->font().families().value(0), QStringLiteral("Times New Roman"));
    EXPECT_FALSE(title->autoFillBackground());
    EXPECT_EQ(Child<QLabel>(window, "Label1")->palette().color(QPalette::WindowText),
              QColor(255, 255, 255));
    EXPECT_EQ(Child<QLabel>(window, "Label2")->palette().color(QPalette::WindowText),
              QColor(255, 255, 255));

    const auto *status = Child<QLabel>(window, "lblStatus");
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(status->autoFillBackground());
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    EXPECT_DOUBLE_EQ(status->font().pointSizeF(), 8.25);
    EXPECT_TRUE(status->font().bold());

    // At idle Enter starts a run.
    EXPECT_TRUE(Button(window, "cmdZorple")->isDefault());
    EXPECT_FALSE(Button(window, "cmdCancel")->isDefault());
    EXPECT_FALSE(Child<QWidget>(window, "picTitle")->isVisibleTo(&window));
    const auto *titleTimer = Child<QTimer>(window, "tmrLink0");
    EXPECT_EQ(titleTimer->interval(), 50);
    EXPECT_FALSE(titleTimer->isActive());
}

TEST_F(MainWindowTest, LoadLeavesTheWindowIdle) {
    auto window = Load();
    window->show();
    const auto *progress = Child<QProgressBar>(*window, "pbrFileProgress");
    EXPECT_TRUE(Button(*window, "cmdZorple")->isEnabled());
    EXPECT_FALSE(Button(*window, "cmdCancel")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(*window, "lblStatus")->isVisible());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->value(), progress->minimum());
    EXPECT_TRUE(PathBox(*window, 0)->text().isEmpty());
    EXPECT_TRUE(PathBox(*window, 1)->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, CancelOnlyRecordsTheRequest) {
    auto window = Load();
    window->show();
    QPushButton *zorple = Button(*window, "cmdZorple");
    QPushButton *cancel = Button(*window, "cmdCancel");
    zorple->setEnabled(false); // as during a run
    cancel->setEnabled(true);

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(window->State().CancelRequested);
    EXPECT_EQ(window->State().Outcome, RunOutcome::Completed);
    EXPECT_FALSE(zorple->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
}

// Enter in a path box presses the default button: Zorple at idle, Cancel
// during a run.
TEST_F(MainWindowTest, EnterPressesZorpleAtIdleAndCancelDuringARun) {
    QTemporaryDir folders;
    auto window = Load();
    window->show();
    QLineEdit *source = PathBox(*window, 0);
    source->setText(folders.path());
    PathBox(*window, 1)->setText(folders.path() + "/out");
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    // The run's question (here its last message) holds it while Enter is
    // pressed again.
    bool cancelledDuringTheRun = false;
    dialogs.onMessage = [&](const MessageRequest &) {
        QTest::keyClick(source, Qt::Key_Return);
        cancelledDuringTheRun = window->State().CancelRequested;
    };
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Return);
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "No Zip Files Found");
    EXPECT_TRUE(cancelledDuringTheRun);
    EXPECT_TRUE(Button(*window, "cmdZorple")->isDefault());
}

TEST_F(MainWindowTest, EscAndExitCloseTheWindow) {
    auto window = Load();
    window->show();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window->show();
    QTest::mouseClick(Button(*window, "cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, DefaultDestinationFillsTheDestinationBox) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteBool(OptionsSection, QStringLiteral("UseDefaultDestDir"), true);
    auto window = Load();
    EXPECT_EQ(PathBox(*window, 1)->text(), DefaultDestDirDefault());

    store.WriteText(OptionsSection, QStringLiteral("DefaultDestDir"), QStringLiteral("/srv/out"));
    EXPECT_EQ(PathBox(*Load(), 1)->text(), QStringLiteral("/srv/out"));

    store.WriteBool(OptionsSection, QStringLiteral("UseDefaultDestDir"), false);
    EXPECT_TRUE(PathBox(*Load(), 1)->text().isEmpty());
}

TEST_F(MainWindowTest, VersionIsRecordedInMemoryWhenThePromptIsDue) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    auto window = Load();
    EXPECT_EQ(window->Settings().Version, QStringLiteral("3.0"));
    EXPECT_EQ(dialogs.integrationPrompts, 1); // closed by its close box: nothing stored
    // Not stored until the settings are next saved.
    EXPECT_EQ(store.ReadText(OptionsSection, QStringLiteral("Version"), QStringLiteral("-")),
              QStringLiteral("-"));

    store.WriteText(OptionsSection, QStringLiteral("Version"), QStringLiteral("2.9"));
    store.WriteBool(OptionsSection, QStringLiteral("Registered"), true);
    window = Load();
    EXPECT_EQ(window->Settings().Version, QStringLiteral("3.0"));
    EXPECT_EQ(dialogs.integrationPrompts, 2);

    // Answered: not again until the version changes.
    store.WriteText(OptionsSection, QStringLiteral("Version"), QStringLiteral("3.0"));
    Load();
    EXPECT_EQ(dialogs.integrationPrompts, 2);
}

TEST_F(MainWindowTest, StartRepointsTheRightClickCommandAtThisProgram) {
    // Written by a copy of the program that has since been deleted.
    const QString old = userFolders.root() + QStringLiteral("/zipzorpler");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), old));
    ASSERT_TRUE(FileManagerActions::Install(old).isEmpty());
    ASSERT_TRUE(QFile::remove(old));
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteText(OptionsSection, QStringLiteral("Version"), QStringLiteral("3.0"));
    store.WriteBool(OptionsSection, QStringLiteral("Registered"), true);

    Load();
    EXPECT_EQ(dialogs.integrationPrompts, 0);
    EXPECT_TRUE(ShellIntegration::Current());

    // Turned off meanwhile: the next start removes what is left.
    store.WriteBool(OptionsSection, QStringLiteral("Registered"), false);
    store.WriteBool(OptionsSection, QStringLiteral("DontBother"), true);
    Load();
    EXPECT_FALSE(ShellIntegration::Present());
}

TEST_F(MainWindowTest, CommandLineFolderBecomesTheSource) {
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    const QString quoted = QLatin1Char('"') + source.path() + QLatin1Char('"');
    EXPECT_EQ(PathBox(*Load({quoted}), 0)->text(), source.path());
    EXPECT_EQ(PathBox(*Load({source.path()}), 0)->text(), source.path());
    EXPECT_TRUE(PathBox(*Load({QStringLiteral("\"")}), 0)->text().isEmpty());
}

TEST_F(MainWindowTest, BrowseFillsTheBoxOfItsOwnIndex) {
    auto window = Load();
    QLineEdit *source = PathBox(*window, 0);
    QLineEdit *destination = PathBox(*window, 1);
    source->setText(QStringLiteral("typed"));
    destination->setText(QStringLiteral("typed too"));

    dialogs.folderAnswers = {std::nullopt, QStringLiteral("/chosen/dest")};
    Button(*window, "cmdBrowseForFolder0")->click(); // cancelled
    EXPECT_EQ(source->text(), QStringLiteral("typed"));
    Button(*window, "cmdBrowseForFolder1")->click();
    EXPECT_EQ(destination->text(), QStringLiteral("/chosen/dest"));
    EXPECT_EQ(source->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialogs.folderTitles,
              QStringList({QStringLiteral("Select a folder"), QStringLiteral("Select a folder")}));
}

TEST_F(MainWindowTest, BrowseThatCannotShowTheChooserTellsAndEmptiesTheBox) {
    auto window = Load();
    QLineEdit *source = PathBox(*window, 0);
    source->setText(QStringLiteral("typed"));
    dialogs.folderPickerFails = true;
    Button(*window, "cmdBrowseForFolder0")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("BrowseForFolder"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_TRUE(source->text().isEmpty());
}

TEST_F(MainWindowTest, ZorpleExtractsEveryArchiveEndToEnd) {
    QTemporaryDir folders;
    const QString source = folders.path() + "/in";
    const QString dest = folders.path() + "/out";
    ASSERT_TRUE(QDir().mkpath(source));
    for (const char *name : {"a.zip", "b.ZIP"}) {
        ZipBuilder zip;
        zip.Add(std::string("from-") + name, "x");
        ASSERT_TRUE(zip.Save((source + "/" + name).toStdString()));
    }
    QFile(source + "/README").open(QIODevice::WriteOnly);

    auto window = Load();
    window->show();
    QPushButton *zorple = Button(*window, "cmdZorple");
    QPushButton *cancel = Button(*window, "cmdCancel");
    QLabel *status = Child<QLabel>(*window, "lblStatus");
    QProgressBar *progress = Child<QProgressBar>(*window, "pbrFileProgress");
    PathBox(*window, 0)->setText(source);
    PathBox(*window, 1)->setText(dest);
    // What the window shows while the run goes on: seen as the last
    // message is shown, before the window goes idle.
    bool sawRunning = false;
    QString statusTip;
    dialogs.onMessage = [&](const MessageRequest &) {
        sawRunning = !zorple->isEnabled() && cancel->isEnabled() && status->isVisible();
        statusTip = status->toolTip();
    };
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    QTest::mouseClick(zorple, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));

    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(QFileInfo::exists(dest + "/from-a.zip"));
    EXPECT_TRUE(QFileInfo::exists(dest + "/from-b.ZIP"));
    EXPECT_EQ(progress->maximum(), progress->value());
    EXPECT_TRUE(statusTip.startsWith(source + "/"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Extraction Successful");
    EXPECT_EQ(dialogs.messages[0].title, "Completed Extraction");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    // Idle again, with the progress bar hidden after the run.
    EXPECT_TRUE(zorple->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(progress->isVisible());
}

// With the test-only choice on, the status line says "Testing:", so that
// nobody takes the run for an extraction; nothing is written.
TEST_F(MainWindowTest, ATestOnlyRunSaysTestingAndWritesNothing) {
    QTemporaryDir folders;
    const QString source = folders.path() + "/in";
    const QString dest = folders.path() + "/out";
    ASSERT_TRUE(QDir().mkpath(source));
    ZipBuilder zip;
    zip.Add("a.txt", "x");
    ASSERT_TRUE(zip.Save((source + "/a.zip").toStdString()));
    AppSettings stored;
    stored.TestOnly = true;
    SaveSettings(stored);

    auto window = Load();
    window->show();
    QLabel *status = Child<QLabel>(*window, "lblStatus");
    PathBox(*window, 0)->setText(source);
    PathBox(*window, 1)->setText(dest);
    QString shown;
    dialogs.onMessage = [&](const MessageRequest &) { shown = status->text(); };
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    QTest::mouseClick(Button(*window, "cmdZorple"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));

    EXPECT_TRUE(shown.startsWith("Testing: ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("(1 of 1)")) << shown.toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Test Successful");
    EXPECT_EQ(dialogs.messages[0].details, "a.zip: tested, 1 file, 1 bytes");
    EXPECT_FALSE(QFileInfo::exists(dest));
}

TEST_F(MainWindowTest, EmptyPathBoxKeepsTheWindowIdle) {
    auto window = Load();
    window->show();
    PathBox(*window, 0)->setText("/somewhere");
    QPushButton *zorple = Button(*window, "cmdZorple");
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    QTest::mouseClick(zorple, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Error - No Path");
    EXPECT_TRUE(zorple->isEnabled());
    EXPECT_TRUE(Child<QProgressBar>(*window, "pbrFileProgress")->isVisible());
}

TEST_F(MainWindowTest, ClosingDuringARunCancelsItThenCloses) {
    QTemporaryDir folders;
    const QString source = folders.path() + "/in";
    ASSERT_TRUE(QDir().mkpath(source));
    // Large enough that the run cannot be over before Esc is pressed, and
    // would take seconds to finish: on one core, as on many the writers can
    // be through with it while a loaded machine has yet to run the press.
    const OnOneCore oneCore;
    ZipBuilder zip;
    for (int i = 0; i < 4; ++i)
        zip.Add(DeflatedZeros("f" + std::to_string(i), 512u << 20));
    ASSERT_TRUE(zip.Save((source + "/big.zip").toStdString()));
    auto window = Load();
    window->show();
    PathBox(*window, 0)->setText(source);
    PathBox(*window, 1)->setText(folders.path() + "/out");
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    QSignalSpy closed(window.get(), &MainWindow::closedForGood);
    Button(*window, "cmdZorple")->click();
    QElapsedTimer stopping;
    stopping.start();
    QTest::keyClick(window.get(), Qt::Key_Escape); // Esc presses Exit
    EXPECT_FALSE(window->isVisible());             // at once
    ASSERT_TRUE(closed.wait(20000));
    // The run stopped inside its entry: the program may end at once.
    EXPECT_LT(stopping.elapsed(), 3000);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(window->State().Outcome, RunOutcome::Canceled);
    // The run ended without another box: the user has gone.
    EXPECT_TRUE(dialogs.messages.empty());
    // Whatever is left is whole.
    for (const QFileInfo &file : QDir(folders.path() + "/out").entryInfoList(QDir::Files))
        EXPECT_EQ(file.size(), 512 << 20) << file.fileName().toStdString();
}

} // namespace

namespace {

// Runs through the window while the engine works on archives big enough to
// take a while.
class LiveRunTest : public MainWindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folders.isValid());
        source = folders.path() + "/in";
        dest = folders.path() + "/out";
        ASSERT_TRUE(QDir().mkpath(source));
    }
    // An archive of `count` files of `size` zero bytes each.
    void BigArchive(const QString &name, int count, std::size_t size) {
        ZipBuilder zip;
        for (int i = 0; i < count; ++i)
            zip.Add("big" + std::to_string(i) + ".bin", std::string(size, '\0'));
        ASSERT_TRUE(zip.Save((source + "/" + name).toStdString()));
    }
    std::unique_ptr<MainWindow> Ready() {
        auto window = Load();
        window->show();
        PathBox(*window, 0)->setText(source);
        PathBox(*window, 1)->setText(dest);
        return window;
    }

    QTemporaryDir folders;
    QString source, dest;
};

// The window's event loop goes on while the engine extracts: a timer fires,
// and the bar shows how far into the archive the run is.
TEST_F(LiveRunTest, TheEventLoopRunsWhileAnArchiveIsExtracted) {
    // Large enough to take a good part of a second on one core: on many,
    // the writers would be through with it between two reports.
    const OnOneCore oneCore;
    ZipBuilder zip;
    for (int i = 0; i < 4; ++i)
        zip.Add(DeflatedZeros("big" + std::to_string(i) + ".bin", 256u << 20));
    ASSERT_TRUE(zip.Save((source + "/big.zip").toStdString()));
    auto window = Ready();
    QProgressBar *bar = Child<QProgressBar>(*window, "pbrFileProgress");
    int ticksDuringTheRun = 0;
    bool sawThePartWay = false;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!window->IsRunning())
            return;
        ++ticksDuringTheRun;
        sawThePartWay = sawThePartWay || (bar->value() > 0 && bar->value() < bar->maximum());
    });
    timer.start();
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    Button(*window, "cmdZorple")->click();
    EXPECT_TRUE(window->IsRunning()); // the click returned at once
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_GT(ticksDuringTheRun, 3);
    EXPECT_TRUE(sawThePartWay);
    EXPECT_EQ(dialogs.messages.back().text, "Extraction Successful");
    EXPECT_EQ(QFileInfo(dest + "/big3.bin").size(), 256 << 20);
}

// Cancel is shown at once and takes effect at the next entry: every file
// there is whole, and nothing else is left behind.
TEST_F(LiveRunTest, CancelStopsALargeArchiveBetweenEntries) {
    // On many cores the writers could be through with every entry before
    // the click is seen.
    const OnOneCore oneCore;
    constexpr int Files = 40;
    constexpr qint64 Size = 8 << 20;
    BigArchive("big.zip", Files, Size);
    auto window = Ready();
    QLabel *status = Child<QLabel>(*window, "lblStatus");
    QString shownOnCancel;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!shownOnCancel.isEmpty() || !window->IsRunning() ||
            QDir(dest).entryList(QDir::Files).isEmpty())
            return;
        QTest::mouseClick(Button(*window, "cmdCancel"), Qt::LeftButton);
        shownOnCancel = status->text();
    });
    watch.start();
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    Button(*window, "cmdZorple")->click();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(shownOnCancel, QString::fromUtf8("Cancelling\u2026"));
    EXPECT_EQ(window->State().Outcome, RunOutcome::Canceled);
    EXPECT_EQ(dialogs.messages.back().title, "Canceled");
    const QFileInfoList left =
        QDir(dest).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_FALSE(left.isEmpty());
    EXPECT_LT(left.size(), Files);
    for (const QFileInfo &file : left) {
        EXPECT_TRUE(file.fileName().startsWith("big")) << file.fileName().toStdString();
        EXPECT_EQ(file.size(), Size) << file.fileName().toStdString();
    }
    EXPECT_TRUE(dialogs.messages.back().details.startsWith("big.zip: cancelled, "));
}

// Questions asked during the run are put on the window's thread, through
// the seam, and their answers reach the engine.
TEST_F(LiveRunTest, QuestionsFromTheRunAreAnsweredThroughTheSeam) {
    ZipBuilderEntry secret;
    secret.name = "secret.txt";
    secret.data = "hidden";
    secret.password = "right";
    ZipBuilder zip;
    zip.Add("existing.txt", "new").Add(secret);
    ASSERT_TRUE(zip.Save((source + "/a.zip").toStdString()));
    ASSERT_TRUE(QDir().mkpath(dest));
    QFile old(dest + "/existing.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    auto window = Ready();
    window->Settings().OverwriteFiles = false;
    window->Settings().PromptForOverwrite = true;
    dialogs.messageAnswers = {MsgAnswer::Yes};
    dialogs.passwordReplies = {{PasswordReply::Closed::Ok, "wrong", false},
                               {PasswordReply::Closed::Ok, "right", false}};
    QSignalSpy finished(window.get(), &MainWindow::runFinished);
    Button(*window, "cmdZorple")->click();
    ASSERT_TRUE(finished.wait(60000));

    EXPECT_TRUE(dialogs.askedOnOwnThread);
    ASSERT_GE(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "Zip Zorpler - File Already Exists!");
    ASSERT_EQ(dialogs.passwordRequests.size(), 2u);
    EXPECT_EQ(dialogs.passwordRequests[0].archiveFileName, "a.zip");
    EXPECT_FALSE(dialogs.passwordRequests[0].retry);
    EXPECT_TRUE(dialogs.passwordRequests[1].retry); // "wrong" was refused
    QFile replaced(dest + "/existing.txt");
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), "new");
    QFile opened(dest + "/secret.txt");
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), "hidden");
    EXPECT_EQ(dialogs.messages.back().text, "Extraction Successful");
}

} // namespace
