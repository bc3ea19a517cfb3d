#include "widgets/MainWindow.h"

#include "core/RunState.h"
#include "core/ExtractionRun.h"
#include "core/Startup.h"
#include "core/AppSettings.h"
#include "core/BrowseForFolder.h"
#include "widgets/AboutDialog.h"
#include "widgets/OptionsDialog.h"
#include "widgets/WindowHelpers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <climits>

using modFormFunctions::DesignFont;
using modFormFunctions::MsSansSerif;
using modFormFunctions::PlaceInTwips;
using modFormFunctions::SetBackground;
using modFormFunctions::SetTextColour;
using modFormFunctions::TimesNewRoman;

namespace {

const QColor Navy(0, 0, 128);
const QColor Cyan(0, 255, 255);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor DarkGrey(64, 64, 64);

// The status label as a run's status line: the text shows at once.
class LabelStatus final : public StatusLine {
  public:
    explicit LabelStatus(QLabel *label) : m_label(label) {}
    void SetText(const QString &text) override {
        m_label->setText(text);
        m_label->repaint();
    }

  private:
    QLabel *m_label;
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
        m_bar->repaint();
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

} // namespace

frmZorplerMain::frmZorplerMain(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmZorplerMain"));
    setWindowTitle(QStringLiteral("Zorpler"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetBackground(this, Navy);
    // The controls' own font, unless a control sets another.
    setFont(DesignFont(MsSansSerif, 8.25, false));
    modFormFunctions::SizeInTwips(this, 6315, 4785);
    BuildControls();
    m_status = std::make_unique<LabelStatus>(lblStatus);
    m_progress = std::make_unique<BarProgress>(pbrFileProgress);
}

frmZorplerMain::~frmZorplerMain() = default;

void frmZorplerMain::BuildControls() {
    lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Zip Zorpler"));
    PlaceInTwips(lblTitle, 2160, 360, 2535, 615);
    SetTextColour(lblTitle, Cyan);
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setFont(DesignFont(TimesNewRoman, 21.75, true));
    lblTitle->setToolTip(QStringLiteral("Click Me For More Info"));

    Image1 = MakeLabel(this, QStringLiteral("Image1"), QString());
    PlaceInTwips(Image1, 1560, 360, 480, 480);
    Image1->setScaledContents(true);

    Label1 =
        MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Enter Path To Source Directory"));
    PlaceInTwips(Label1, 1320, 1080, 2535, 255);
    SetTextColour(Label1, White);

    const std::array<QString, 2> pathTips = {
        QStringLiteral("Enter The Path To The Directory Which Contains the Compressed Files"),
        QStringLiteral(
            "Enter The Path To The Directory Where You Want The Extracted Files Placed")};
    const std::array<int, 2> rowTop = {1320, 2160};
    for (int i = 0; i < 2; ++i) {
        txtPath[i] = new QLineEdit(this);
        txtPath[i]->setObjectName(QStringLiteral("txtPath%1").arg(i));
        txtPath[i]->setToolTip(pathTips[i]);
        PlaceInTwips(txtPath[i], 960, rowTop[i], 3495, 375);

        cmdBrowseForFolder[i] =
            MakeButton(this, QStringLiteral("cmdBrowseForFolder%1").arg(i),
                       QStringLiteral("&Browse"), QStringLiteral("Click Here To Find The Path"));
        PlaceInTwips(cmdBrowseForFolder[i], 4680, rowTop[i], 975, 375);
        connect(cmdBrowseForFolder[i], &QPushButton::clicked, this,
                [this, i] { cmdBrowseForFolder_Click(i); });
    }

    Label2 = MakeLabel(this, QStringLiteral("Label2"),
                       QStringLiteral("Enter Path To Destination Directory"));
    PlaceInTwips(Label2, 1320, 1920, 2535, 255);
    SetTextColour(Label2, White);

    lblStatus = MakeLabel(this, QStringLiteral("lblStatus"), QStringLiteral("Label3"));
    PlaceInTwips(lblStatus, 960, 2640, 4695, 375);
    SetBackground(lblStatus, Red);
    SetTextColour(lblStatus, DarkGrey);
    lblStatus->setFont(DesignFont(MsSansSerif, 8.25, true));

    pbrFileProgress = new QProgressBar(this);
    pbrFileProgress->setObjectName(QStringLiteral("pbrFileProgress"));
    PlaceInTwips(pbrFileProgress, 960, 3000, 4695, 255);
    pbrFileProgress->setRange(0, 100);
    pbrFileProgress->setValue(0);
    pbrFileProgress->setTextVisible(false);

    cmdZorple = MakeButton(this, QStringLiteral("cmdZorple"), QStringLiteral("&Zorple"),
                           QStringLiteral("Click Here To De-Compress All The Zip Files In The "
                                          "Directory"));
    PlaceInTwips(cmdZorple, 1680, 3360, 1215, 375);
    connect(cmdZorple, &QPushButton::clicked, this, &frmZorplerMain::cmdZorple_Click);

    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           QStringLiteral("Click Here To Stop Extraction"));
    PlaceInTwips(cmdCancel, 3600, 3360, 1215, 375);
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &frmZorplerMain::cmdCancel_Click);

    cmdOption = MakeButton(this, QStringLiteral("cmdOption"), QStringLiteral("Options"),
                           QStringLiteral("Click Here For Optional Settings"));
    PlaceInTwips(cmdOption, 2760, 3840, 855, 375);
    connect(cmdOption, &QPushButton::clicked, this, &frmZorplerMain::cmdOption_Click);

    cmdExit = MakeButton(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"),
                         QStringLiteral("Click Here To Exit"));
    PlaceInTwips(cmdExit, 2640, 4320, 1095, 375);
    connect(cmdExit, &QPushButton::clicked, this, &frmZorplerMain::cmdExit_Click);

    picTitle = new QWidget(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    PlaceInTwips(picTitle, 840, 600, 375, 255);
    picTitle->setVisible(false);

    tmrLink0 = new QTimer(this);
    tmrLink0->setObjectName(QStringLiteral("tmrLink0"));
    tmrLink0->setInterval(50);
    connect(tmrLink0, &QTimer::timeout, this, [this] { tmrLink_Timer(0); });
    lblTitle->installEventFilter(this);

    const QIcon icon = modFormFunctions::ProgramIcon();
    setWindowIcon(icon);
    Image1->setPixmap(icon.pixmap(32, 32));

    // The path boxes come first in the tab order, each followed by its button.
    setTabOrder(txtPath[0], cmdBrowseForFolder[0]);
    setTabOrder(cmdBrowseForFolder[0], txtPath[1]);
    setTabOrder(txtPath[1], cmdBrowseForFolder[1]);
    setTabOrder(cmdBrowseForFolder[1], cmdZorple);
    setTabOrder(cmdZorple, cmdCancel);
    setTabOrder(cmdCancel, cmdOption);
    setTabOrder(cmdOption, cmdExit);
}

void frmZorplerMain::Form_Load(const QStringList &arguments, const QString &workingDir) {
    mover = std::make_unique<CCaptionlessWindowMover>();
    mover->setForm(this);
    m_dragSurface = new DragSurface(this, mover.get());
    modFormFunctions::MakeFormElliptical(this);
    lblStatus->setVisible(false);
    cmdCancel->setEnabled(false);

    LoadSettings();
    if (AppSettings.UseDefaultDestDir)
        txtPath[1]->setText(AppSettings.DefaultDestDir);

    const QString version = modStartup::VersionText();
    if (modStartup::NeedsIntegrationPrompt(AppSettings, version)) {
        // Recorded in memory; the prompt's answer stores it.
        AppSettings.Version = version;
        modStartup::ShowIntegrationPrompt();
    }

    picTitle->setGeometry(lblTitle->geometry());
    titleHover = std::make_unique<CLinkHover>(lblTitle, picTitle, tmrLink0, Cyan);

    const QString source = modStartup::SourceFolderFromArguments(arguments, workingDir);
    if (!source.isEmpty())
        txtPath[0]->setText(source);

    // Centred on the screen when it opens.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmZorplerMain::SetIdleState() {
    cmdZorple->setEnabled(true);
    cmdCancel->setEnabled(false);
    lblStatus->setVisible(false);
}

QString frmZorplerMain::SourceText() const {
    return txtPath[0]->text();
}

QString frmZorplerMain::DestinationText() const {
    return txtPath[1]->text();
}

void frmZorplerMain::SetRunningState(bool running) {
    m_running = running;
    if (running) {
        cmdZorple->setEnabled(false);
        cmdCancel->setEnabled(true);
        lblStatus->setText(QStringLiteral("Status..."));
        lblStatus->setVisible(true);
        repaint();
    } else {
        SetIdleState();
        pbrFileProgress->setVisible(false);
    }
}

void frmZorplerMain::cmdZorple_Click() {
    if (m_running)
        return;
    modExtractionRun::RunExtraction(*this);
    if (m_closeAfterRun)
        close();
}

void frmZorplerMain::cmdBrowseForFolder_Click(int index) {
    const QString cancel = QStringLiteral("Cancel");
    const QString chosen = BrowseForFolder(QStringLiteral("Select a folder"), cancel);
    if (chosen != cancel)
        txtPath[index]->setText(chosen);
}

void frmZorplerMain::cmdOption_Click() {
    frmOptions options(this, txtPath[1]);
    options.Form_Load();
    options.exec();
}

void frmZorplerMain::lblTitle_Click() {
    frmAboutZorpler about(this);
    about.Form_Load();
    about.exec();
}

void frmZorplerMain::lblTitle_MouseMove() {
    if (titleHover)
        titleHover->MouseMove();
}

void frmZorplerMain::tmrLink_Timer(int index) {
    if (index == 0 && titleHover)
        titleHover->Tick();
}

bool frmZorplerMain::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblTitle) {
        if (event->type() == QEvent::MouseMove)
            lblTitle_MouseMove();
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            lblTitle_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void frmZorplerMain::Form_Unload() {
    delete m_dragSurface;
    m_dragSurface = nullptr;
    mover.reset();
    lblTitle->unsetCursor();
}

void frmZorplerMain::cmdCancel_Click() {
    RunState.CancelRequested = true;
}

void frmZorplerMain::cmdExit_Click() {
    close();
}

void frmZorplerMain::closeEvent(QCloseEvent *event) {
    // Closing during a run cancels it: the archive being extracted is
    // finished, then the window closes.
    if (m_running) {
        RunState.CancelRequested = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmZorplerMain::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdExit->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter presses the focused button, else the default button.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *target = focused ? focused : cmdCancel;
        if (target->isEnabled())
            target->click();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}
