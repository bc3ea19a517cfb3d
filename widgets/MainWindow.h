#pragma once

#include "core/AppSettings.h"
#include "core/RunState.h"
#include "core/RunView.h"
#include "widgets/LinkHover.h"
#include "widgets/RunNotice.h"
#include "widgets/WindowMover.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QTimer;
class UserDialogs;
class BackgroundRun;

// The program's main window: the two path boxes with their Browse buttons,
// the buttons that start, cancel and configure a run, the status line and the
// progress bar. A border-less navy window.
//
// Each control keeps the object name it has always had (txtPath0, cmdZorple,
// lblStatus, ...): tests and users' scripts find the controls by it.
class MainWindow : public QWidget, public RunWindow {
    Q_OBJECT

  public:
    // Every question the window and its runs ask goes through `dialogs`.
    explicit MainWindow(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; runs before the window is first shown.
    // `arguments` are the command-line arguments after the program's name.
    void Load(const QStringList &arguments, const QString &workingDir);

    // Whether a run is going (from Zorple until its last message was
    // answered).
    bool IsRunning() const;

    // The settings the window and its runs follow, and the state of the
    // latest run.
    AppSettings &Settings() { return m_settings; }
    RunState &State() { return m_state; }

    // Who tells the desktop that a run has ended, and how long a run must
    // have taken for it to be told (only when the window is not the active
    // one then). By default the desktop's notifications, after LongRun.
    void SetNotifier(std::unique_ptr<RunNotice::Notifier> notifier,
                     std::chrono::milliseconds longRun = RunNotice::LongRun);

    // The folders the path boxes offer, newest first.
    QStringList RecentFolders() const;

    // RunWindow
    QString SourceText() const override;
    QString DestinationText() const override;
    void SetRunningState(bool running) override;
    StatusLine *Status() override { return m_statusLine.get(); }
    ProgressMeter *Progress() override { return m_progressMeter.get(); }

  signals:
    // A run has ended and the window is idle again.
    void runFinished();
    // The window has closed for good: the program should end. (A window
    // closed while hidden, as one closed during a run is, does not end the
    // application by itself.)
    void closedForGood();

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private slots:
    void onBrowseClicked(int index);
    void onZorpleClicked();
    void onRunFinished();
    void onCancelClicked();
    void onOptionsClicked();
    void onExitClicked();
    void onTitleClicked();
    void onTitleHovered();
    void onTitleTimer();

  private:
    void BuildControls();
    // The idle state, after load and after every run.
    void SetIdleState();
    // Lets go of the mover and the title's pointer as the window closes.
    void Unload();
    // Names and describes every control for assistive technology.
    void DescribeControls();
    // A folder was dropped on `target` (a path box, or the window).
    void onFolderDropped(QObject *target, const QString &folder, bool fromArchive);
    // Notes the run's folders among the recent ones, and stores them.
    void RememberRunFolders();
    // The run's closing message is about to be shown.
    void onRunEnding();

    QLabel *m_title = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_sourceCaption = nullptr;
    QLabel *m_destinationCaption = nullptr;
    std::array<QLineEdit *, 2> m_pathBoxes{};       // 0: source, 1: destination
    std::array<QPushButton *, 2> m_browseButtons{}; // each fills its own path box
    QLabel *m_statusLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_zorpleButton = nullptr; // the default button (Enter) at idle
    QPushButton *m_cancelButton = nullptr; // the default button (Enter) during a run

    QPushButton *m_optionsButton = nullptr;
    QPushButton *m_exitButton = nullptr; // the cancel button (Esc)
    QWidget *m_titleHitBox = nullptr;    // hover area of the title, never visible
    QTimer *m_titleTimer = nullptr;      // hover timer of the title

    UserDialogs &m_dialogs;
    AppSettings m_settings;
    RunState m_state;

    std::unique_ptr<WindowMover> m_mover;
    DragSurface *m_dragSurface = nullptr;
    std::unique_ptr<LinkHover> m_titleHover;
    std::unique_ptr<StatusLine> m_statusLine;
    std::unique_ptr<ProgressMeter> m_progressMeter;
    QStringListModel *m_recentFolders = nullptr; // offered by both path boxes
    std::unique_ptr<RunNotice::Notifier> m_notifier;
    std::chrono::milliseconds m_longRun = RunNotice::LongRun;
    QElapsedTimer m_runClock; // since the latest run started
    bool m_runTesting = false;
    QString m_runDestination;
    // The question seam as the runs use it: the window's own, watched for
    // the closing message.
    class RunDialogs;
    std::unique_ptr<RunDialogs> m_runDialogs;
    bool m_running = false;
    bool m_closeAfterRun = false;
    // Last: a run still going is stopped before what it reports to goes.
    std::unique_ptr<BackgroundRun> m_run;
};
