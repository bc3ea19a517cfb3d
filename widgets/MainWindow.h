#pragma once

#include "core/RunView.h"
#include "widgets/WindowMover.h"
#include "widgets/LinkHover.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The program's main window: the two path boxes with their Browse buttons,
// the buttons that start, cancel and configure a run, the status line and the
// progress bar. A border-less navy window.
class frmZorplerMain : public QWidget, public RunWindow {
    Q_OBJECT

  public:
    explicit frmZorplerMain(QWidget *parent = nullptr);
    ~frmZorplerMain() override;

    // The start-up sequence; runs before the window is first shown.
    // `arguments` are the command-line arguments after the program's name.
    void Form_Load(const QStringList &arguments, const QString &workingDir);

    // Controls, named as the program has always named them.
    QLabel *lblTitle = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QLineEdit *, 2> txtPath{};              // 0: source, 1: destination
    std::array<QPushButton *, 2> cmdBrowseForFolder{}; // fills txtPath(Index)
    QLabel *lblStatus = nullptr;
    QProgressBar *pbrFileProgress = nullptr;
    QPushButton *cmdZorple = nullptr;
    QPushButton *cmdCancel = nullptr; // the default button (Enter)
    QPushButton *cmdOption = nullptr;
    QPushButton *cmdExit = nullptr; // the cancel button (Esc)
    QWidget *picTitle = nullptr;    // hover area of the title, never visible
    QTimer *tmrLink0 = nullptr;     // hover timer of the title

    // Handlers.
    void cmdBrowseForFolder_Click(int index);
    void cmdZorple_Click();
    void cmdOption_Click();
    void lblTitle_Click();
    void lblTitle_MouseMove();
    void tmrLink_Timer(int index);
    void Form_Unload();

    std::unique_ptr<CCaptionlessWindowMover> mover;
    std::unique_ptr<CLinkHover> titleHover;
    void cmdCancel_Click();
    void cmdExit_Click();

    bool IsRunning() const { return m_running; }

    // RunWindow
    QString SourceText() const override;
    QString DestinationText() const override;
    void SetRunningState(bool running) override;
    StatusLine *Status() override { return m_status.get(); }
    ProgressMeter *Progress() override { return m_progress.get(); }

    // The idle state, after load and after every run.
    void SetIdleState();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void BuildControls();

    DragSurface *m_dragSurface = nullptr;
    std::unique_ptr<StatusLine> m_status;
    std::unique_ptr<ProgressMeter> m_progress;
    bool m_running = false;
    bool m_closeAfterRun = false;
};
