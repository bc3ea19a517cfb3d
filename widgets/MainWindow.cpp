#include "widgets/MainWindow.h"

#include "core/BackgroundRun.h"
#include "core/BrowseForFolder.h"
#include "core/PathHelpers.h"
#include "core/Startup.h"
#include "widgets/AboutDialog.h"
#include "widgets/Accessibility.h"
#include "widgets/OptionsDialog.h"
#include "widgets/PathBoxes.h"
#include "widgets/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>

#include <climits>

using WindowHelpers::DesignFont;
using WindowHelpers::MsSansSerif;
using WindowHelpers::PlaceInTwips;
using WindowHelpers::SetBackground;
using WindowHelpers::SetTextColour;
using WindowHelpers::TimesNewRoman;

namespace {

const QColor Navy(0, 0, 128);
const QColor Cyan(0, 255, 255);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor DarkGrey(64, 64, 64);

// The status label as a run's status line. Once the user asked the run to
// stop, the label keeps saying so.
class LabelStatus final : public StatusLine {
  public:
    explicit LabelStatus(QLabel *label) : m_label(label) {}
    void SetText(const QString &text) override {
        if (m_held)
            return;
        m_label->setText(text);
        m_label->setToolTip(QString());
        m_label->setAccessibleName(text);
    }
    // The archive's path is shortened in its middle, so that its own name
    // and the count stay in view; the whole path is in the tooltip.
    void ShowArchive(const QString &path, qint64 number, qint64 count, bool testing) override {
        if (m_held)
            return;
        const QString before = ArchiveLead(testing);
        const QString after = ArchiveCount(number, count);
        const QFontMetrics metrics(m_label->font());
        const int room = m_label->contentsRect().width() - 2 * m_label->margin() - 4 -
                         metrics.horizontalAdvance(before + after);
        m_label->setText(before + metrics.elidedText(path, Qt::ElideMiddle, std::max(room, 0)) +
                         after);
        m_label->setToolTip(path);
        // Read out whole, not as shortened for the eye.
        m_label->setAccessibleName(before + path + after);
    }
    // Shows `text` and keeps it until Release.
    void Hold(const QString &text) {
        m_held = false;
        SetText(text);
        m_held = true;
    }
    void Release() { m_held = false; }

  private:
    QLabel *m_label;
    bool m_held = false;
};

// The progress bar as a run's meter. The bar counts in int; runs beyond that
// are shown to scale.
class BarProgress final : public ProgressMeter {
  public:
    explicit BarProgress(QProgressBar *bar) : m_bar(bar) {}
    void SetVisible(bool visible) override { m_bar->setVisible(visible); }
    void SetMaximum(qint64 maximum) override {
        m_maximum = maximum;
        m_bar->setRange(0, static_cast<int>(std::min<qint64>(maximum, INT_MAX)));
    }
    qint64 Maximum() const override { return m_maximum; }
    void SetValue(qint64 value) override {
        m_value = value;
        const qint64 shown =
            m_maximum > INT_MAX ? static_cast<qint64>(double(value) / m_maximum * INT_MAX) : value;
        m_bar->setValue(static_cast<int>(shown));
    }
    qint64 Value() const override { return m_value; }

  private:
    QProgressBar *m_bar;
    qint64 m_maximum = 100;
    qint64 m_value = 0;
};

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &text,
                        const QString &tip) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

} // namespace

// Passes every question on to the window's seam; the closing message of a
// run is heard first, while the run waits for it.
class MainWindow::RunDialogs final : public UserDialogs {
  public:
    RunDialogs(UserDialogs &target, std::function<void()> onRunEnd)
        : m_target(target), m_onRunEnd(std::move(onRunEnd)) {}

    MsgAnswer ShowMessage(const MessageRequest &request) override {
        if (request.role == MsgRole::RunEnd)
            m_onRunEnd();
        return m_target.ShowMessage(request);
    }
    PasswordReply AskPassword(const PasswordRequest &request) override {
        return m_target.AskPassword(request);
    }
    std::optional<QString> PickFolder(const QString &title, bool *failed) override {
        return m_target.PickFolder(title, failed);
    }
    IntegrationReply AskIntegration() override { return m_target.AskIntegration(); }

  private:
    UserDialogs &m_target;
    std::function<void()> m_onRunEnd;
};

MainWindow::MainWindow(UserDialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs),
      m_notifier(std::make_unique<RunNotice::DesktopNotifier>()),
      m_runDialogs(std::make_unique<RunDialogs>(dialogs, [this] { onRunEnding(); })) {
    setObjectName(QStringLiteral("frmZorplerMain"));
    setWindowTitle(QStringLiteral("Zorpler"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetBackground(this, Navy);
    // The controls' own font, unless a control sets another.
    setFont(DesignFont(MsSansSerif, 8.25, false));
    WindowHelpers::SizeInTwips(this, 6315, 4785);
    BuildControls();
    m_statusLine = std::make_unique<LabelStatus>(m_statusLabel);
    m_progressMeter = std::make_unique<BarProgress>(m_progressBar);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    m_title = MakeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Zip Zorpler"));
    PlaceInTwips(m_title, 2160, 360, 2535, 615);
    SetTextColour(m_title, Cyan);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setFont(DesignFont(TimesNewRoman, 21.75, true));
    m_title->setToolTip(tr("Click Me For More Info"));

    m_icon = MakeLabel(this, QStringLiteral("Image1"), QString());
    PlaceInTwips(m_icon, 1560, 360, 480, 480);
    m_icon->setScaledContents(true);

    m_sourceCaption =
        MakeLabel(this, QStringLiteral("Label1"), tr("Enter Path To Source Directory"));
    PlaceInTwips(m_sourceCaption, 1320, 1080, 2535, 255);
    SetTextColour(m_sourceCaption, White);

    const std::array<QString, 2> pathTips = {
        tr("Enter The Path To The Directory Which Contains the Compressed Files"),
        QStringLiteral(
            "Enter The Path To The Directory Where You Want The Extracted Files Placed")};
    const std::array<int, 2> rowTop = {1320, 2160};
    for (int i = 0; i < 2; ++i) {
        m_pathBoxes[i] = new QLineEdit(this);
        m_pathBoxes[i]->setObjectName(QStringLiteral("txtPath%1").arg(i));
        m_pathBoxes[i]->setToolTip(pathTips[i]);
        PlaceInTwips(m_pathBoxes[i], 960, rowTop[i], 3495, 375);

        m_browseButtons[i] = MakeButton(this, QStringLiteral("cmdBrowseForFolder%1").arg(i),
                                        tr("&Browse"), tr("Click Here To Find The Path"));
        PlaceInTwips(m_browseButtons[i], 4680, rowTop[i], 975, 375);
        connect(m_browseButtons[i], &QPushButton::clicked, this, [this, i] { onBrowseClicked(i); });
    }

    m_destinationCaption =
        MakeLabel(this, QStringLiteral("Label2"), tr("Enter Path To Destination Directory"));
    PlaceInTwips(m_destinationCaption, 1320, 1920, 3135, 255);
    SetTextColour(m_destinationCaption, White);

    m_statusLabel = MakeLabel(this, QStringLiteral("lblStatus"), QStringLiteral("Label3"));
    PlaceInTwips(m_statusLabel, 960, 2640, 4695, 375);
    SetBackground(m_statusLabel, Red);
    SetTextColour(m_statusLabel, DarkGrey);
    m_statusLabel->setFont(DesignFont(MsSansSerif, 8.25, true));

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("pbrFileProgress"));
    PlaceInTwips(m_progressBar, 960, 3000, 4695, 255);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    m_zorpleButton = MakeButton(this, QStringLiteral("cmdZorple"), tr("&Zorple"),
                                QStringLiteral("Click Here To De-Compress All The Zip Files In The "
                                               "Directory"));
    PlaceInTwips(m_zorpleButton, 1680, 3360, 1215, 375);
    m_zorpleButton->setDefault(true);
    connect(m_zorpleButton, &QPushButton::clicked, this, &MainWindow::onZorpleClicked);

    m_cancelButton = MakeButton(this, QStringLiteral("cmdCancel"), tr("&Cancel"),
                                tr("Click Here To Stop Extraction"));
    PlaceInTwips(m_cancelButton, 3600, 3360, 1215, 375);
    connect(m_cancelButton, &QPushButton::clicked, this, &MainWindow::onCancelClicked);

    m_optionsButton = MakeButton(this, QStringLiteral("cmdOption"), tr("Options"),
                                 tr("Click Here For Optional Settings"));
    PlaceInTwips(m_optionsButton, 2760, 3840, 855, 375);
    connect(m_optionsButton, &QPushButton::clicked, this, &MainWindow::onOptionsClicked);

    m_exitButton =
        MakeButton(this, QStringLiteral("cmdExit"), tr("E&xit"), tr("Click Here To Exit"));
    PlaceInTwips(m_exitButton, 2640, 4320, 1095, 375);
    connect(m_exitButton, &QPushButton::clicked, this, &MainWindow::onExitClicked);

    m_titleHitBox = new QWidget(this);
    m_titleHitBox->setObjectName(QStringLiteral("picTitle"));
    PlaceInTwips(m_titleHitBox, 840, 600, 375, 255);
    m_titleHitBox->setVisible(false);

    m_titleTimer = new QTimer(this);
    m_titleTimer->setObjectName(QStringLiteral("tmrLink0"));
    m_titleTimer->setInterval(50);
    connect(m_titleTimer, &QTimer::timeout, this, &MainWindow::onTitleTimer);
    m_title->installEventFilter(this);

    const QIcon icon = WindowHelpers::ProgramIcon();
    setWindowIcon(icon);
    m_icon->setPixmap(icon.pixmap(32, 32));

    // The path boxes come first in the tab order, each followed by its button.
    setTabOrder(m_pathBoxes[0], m_browseButtons[0]);
    setTabOrder(m_browseButtons[0], m_pathBoxes[1]);
    setTabOrder(m_pathBoxes[1], m_browseButtons[1]);
    setTabOrder(m_browseButtons[1], m_zorpleButton);
    setTabOrder(m_zorpleButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_optionsButton);
    setTabOrder(m_optionsButton, m_exitButton);

    // Each path box takes a dropped folder, and offers the recent ones; the
    // rest of the window takes a dropped folder as the source.
    m_sourceCaption->setBuddy(m_pathBoxes[0]);
    m_destinationCaption->setBuddy(m_pathBoxes[1]);
    m_recentFolders = new QStringListModel(this);
    auto *drops = new PathBoxes::DropTarget(
        [this](QObject *target, const PathBoxes::DroppedFolder &dropped) {
            onFolderDropped(target, dropped.folder, dropped.fromArchive);
        },
        this);
    drops->Watch(this);
    for (QLineEdit *box : m_pathBoxes) {
        drops->Watch(box);
        PathBoxes::OfferRecentFolders(box, m_recentFolders);
    }
    DescribeControls();
    Accessibility::ShowFocusOnButtons(this);
}

void MainWindow::DescribeControls() {
    using Accessibility::Describe;
    Describe(this, ApplicationTitle(), Texts::tr("Extracts every ZIP archive in a folder"));
    Describe(m_title, m_title->text(), Texts::tr("Click to show the About box"));
    Describe(m_icon, Texts::tr("Program icon"), Texts::tr("The program's icon"));
    Describe(m_sourceCaption, m_sourceCaption->text(),
             Texts::tr("Caption of the source folder box"));
    Describe(m_destinationCaption, m_destinationCaption->text(),
             Texts::tr("Caption of the destination folder box"));
    const QString space = QStringLiteral(" ");
    const QString boxHelp =
        Texts::tr("The Down arrow offers the recent folders; a folder may be dropped on it.");
    Describe(m_pathBoxes[0], Texts::tr("Source folder"),
             m_pathBoxes[0]->toolTip() + space + boxHelp + space +
                 Texts::tr("A dropped archive gives its folder."));
    Describe(m_pathBoxes[1], Texts::tr("Destination folder"),
             m_pathBoxes[1]->toolTip() + space + boxHelp);
    Describe(m_browseButtons[0], Texts::tr("Browse for the source folder"),
             Texts::tr("Chooses the source folder in a folder chooser"));
    Describe(m_browseButtons[1], Texts::tr("Browse for the destination folder"),
             Texts::tr("Chooses the destination folder in a folder chooser"));
    Describe(m_statusLabel, m_statusLabel->text(), Texts::tr("What the run is doing"));
    Describe(m_progressBar, Texts::tr("Progress"), Texts::tr("How far the run has come"));
    for (QPushButton *button : {m_zorpleButton, m_cancelButton, m_optionsButton, m_exitButton})
        Describe(button, Accessibility::NameFromText(button->text()), button->toolTip());
}

void MainWindow::SetNotifier(std::unique_ptr<RunNotice::Notifier> notifier,
                             std::chrono::milliseconds longRun) {
    m_notifier = std::move(notifier);
    m_longRun = longRun;
}

QStringList MainWindow::RecentFolders() const {
    return m_recentFolders->stringList();
}

void MainWindow::onFolderDropped(QObject *target, const QString &folder, bool fromArchive) {
    // An archive names its folder as the source, wherever it was dropped.
    QLineEdit *box = target == m_pathBoxes[1] && !fromArchive ? m_pathBoxes[1] : m_pathBoxes[0];
    box->setText(folder);
    box->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

void MainWindow::RememberRunFolders() {
    // Newest first: the source heads the list.
    for (QLineEdit *box : {m_pathBoxes[1], m_pathBoxes[0]}) {
        const QString typed = box->text();
        if (!typed.trimmed().isEmpty())
            RememberFolder(m_settings.RecentFolders,
                           QDir::toNativeSeparators(QDir::cleanPath(typed)));
    }
    SaveRecentFolders(m_settings.RecentFolders);
    m_recentFolders->setStringList(m_settings.RecentFolders);
}

void MainWindow::onRunEnding() {
    if (!m_notifier || !m_runClock.isValid() || isActiveWindow())
        return;
    if (std::chrono::milliseconds(m_runClock.elapsed()) < m_longRun)
        return;
    // The run waits for its message meanwhile: its state holds still.
    m_notifier->Show(RunNotice::ForRun(m_state, m_runTesting, m_runDestination));
}

void MainWindow::Load(const QStringList &arguments, const QString &workingDir) {
    m_mover = std::make_unique<WindowMover>(m_dialogs);
    m_mover->SetWindow(this);
    m_dragSurface = new DragSurface(this, m_mover.get());
    WindowHelpers::MakeFormElliptical(this);
    m_statusLabel->setVisible(false);
    m_cancelButton->setEnabled(false);

    LoadSettings(m_settings);
    m_recentFolders->setStringList(m_settings.RecentFolders);
    if (m_settings.UseDefaultDestDir)
        m_pathBoxes[1]->setText(m_settings.DefaultDestDir);

    const QString version = Startup::VersionText();
    if (Startup::NeedsIntegrationPrompt(m_settings, version)) {
        // Recorded in memory; the prompt's answer stores it.
        m_settings.Version = version;
        Startup::ShowIntegrationPrompt(m_dialogs, m_settings);
    } else {
        // The program may have moved since the command was written for it.
        Startup::RepairIntegration(m_dialogs, m_settings);
    }

    m_titleHitBox->setGeometry(m_title->geometry());
    m_titleHover = std::make_unique<LinkHover>(m_title, m_titleHitBox, m_titleTimer, Cyan);

    const QString source = Startup::SourceFolderFromArguments(arguments, workingDir);
    if (!source.isEmpty())
        m_pathBoxes[0]->setText(source);

    // Centred on the screen when it opens.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::SetIdleState() {
    m_zorpleButton->setEnabled(true);
    m_cancelButton->setEnabled(false);
    m_cancelButton->setDefault(false);
    m_zorpleButton->setDefault(true);
    m_statusLabel->setVisible(false);
    m_statusLabel->setToolTip(QString());
}

QString MainWindow::SourceText() const {
    return m_pathBoxes[0]->text();
}

QString MainWindow::DestinationText() const {
    return m_pathBoxes[1]->text();
}

void MainWindow::SetRunningState(bool running) {
    m_running = running;
    if (running) {
        m_zorpleButton->setEnabled(false);
        m_zorpleButton->setDefault(false);
        m_cancelButton->setEnabled(true);
        m_cancelButton->setDefault(true);
        if (!m_state.CancelRequested)
            m_statusLine->SetText(tr("Status..."));
        m_statusLabel->setVisible(true);
    } else {
        SetIdleState();
        m_progressBar->setVisible(false);
    }
}

void MainWindow::onZorpleClicked() {
    if (IsRunning())
        return;
    // The run follows the settings and folders as they are now; it runs on
    // a thread of its own, and the window goes on.
    static_cast<LabelStatus *>(m_statusLine.get())->Release();
    RememberRunFolders();
    m_runTesting = m_settings.TestOnly;
    m_runDestination = m_runTesting ? QString() : PathHelpers::ExpandHome(DestinationText());
    m_runClock.start();
    if (!m_run) {
        m_run = std::make_unique<BackgroundRun>(*m_runDialogs, *this);
        connect(m_run.get(), &BackgroundRun::Finished, this, &MainWindow::onRunFinished);
    }
    m_run->Start(m_settings, m_state, m_settings.NameEncoding);
}

void MainWindow::onRunFinished() {
    // The run has put the window back to idle itself, where it had left it.
    static_cast<LabelStatus *>(m_statusLine.get())->Release();
    // The password box's mask is the one setting a run's questions change.
    m_settings.MaskInput = m_run->RunSettings().MaskInput;
    emit runFinished();
    if (m_closeAfterRun)
        close();
}

bool MainWindow::IsRunning() const {
    return m_run && m_run->IsRunning();
}

void MainWindow::onBrowseClicked(int index) {
    const QString cancel = QStringLiteral("Cancel");
    const QString chosen = BrowseForFolder(m_dialogs, tr("Select a folder"), cancel);
    if (chosen != cancel)
        m_pathBoxes[index]->setText(chosen);
}

void MainWindow::onOptionsClicked() {
    OptionsDialog options(m_settings, m_dialogs, this, m_pathBoxes[1]);
    options.Load();
    options.exec();
}

void MainWindow::onTitleClicked() {
    AboutDialog about(m_dialogs, this);
    about.Load();
    about.exec();
}

void MainWindow::onTitleHovered() {
    if (m_titleHover)
        m_titleHover->PointerMoved();
}

void MainWindow::onTitleTimer() {
    if (m_titleHover)
        m_titleHover->Tick();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_title) {
        if (event->type() == QEvent::MouseMove)
            onTitleHovered();
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            onTitleClicked();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Without a window manager nobody else gives the window the keyboard.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        activateWindow();
        if (!focusWidget() || focusWidget() == this)
            m_pathBoxes[0]->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void MainWindow::Unload() {
    delete m_dragSurface;
    m_dragSurface = nullptr;
    m_mover.reset();
    m_title->unsetCursor();
}

void MainWindow::onCancelClicked() {
    m_state.CancelRequested = true;
    // Heard at once: the run stops at its next buffer.
    if (IsRunning())
        static_cast<LabelStatus *>(m_statusLine.get())->Hold(tr("Cancelling…"));
}

void MainWindow::onExitClicked() {
    close();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // Closing during a run stops it at once: the window goes now, the run
    // shows nothing more, and the window closes for good once the run has
    // ended (at its next buffer).
    if (IsRunning()) {
        m_closeAfterRun = true;
        m_run->Abandon();
        hide();
        event->ignore();
        return;
    }
    Unload();
    event->accept();
    emit closedForGood();
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        m_exitButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter presses the focused button, else the default button.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *target = focused ? focused : IsRunning() ? m_cancelButton : m_zorpleButton;
        if (target->isEnabled())
            target->click();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}
