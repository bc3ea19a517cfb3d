#include "widgets/OptionsDialog.h"

#include "core/AppSettings.h"
#include "core/shell/Integration.h"
#include "core/BrowseForFolder.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using modFormFunctions::PlaceInTwips;

namespace {

// A check box whose text wraps onto further lines when it is too long for
// one (the integration box is two lines high).
class WrappingCheckBox final : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString text = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        const QRect textArea = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(textArea, Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         text);
    }
};

} // namespace

frmOptions::frmOptions(QWidget *parent, QLineEdit *destinationBox)
    : QDialog(parent), m_destinationBox(destinationBox) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(modFormFunctions::DesignFont(modFormFunctions::MsSansSerif, 8.25, false));
    modFormFunctions::SizeInTwips(this, 5505, 4710);

    Label1 = new QLabel(QStringLiteral("Options"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(modFormFunctions::DesignFont(
        {QStringLiteral("Fixedsys"), QStringLiteral("Terminus"), QStringLiteral("monospace")}, 9,
        true));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceInTwips(Label1, 2040, 360, 1095, 255);

    struct Box {
        const char *text;
        int left, top, width, height;
    };
    const Box boxes[7] = {
        {"Use Default Destination Directory", 720, 720, 2775, 375},
        {"Use Subdirectories Inside Zip File", 720, 1800, 2775, 375},
        {"Check Subdirectories In Source Direcctory", 720, 2160, 3375, 375},
        {"Overwrite Files By Default", 720, 2520, 2295, 375},
        {"Prompt For Overwrites", 1200, 2880, 2295, 255},
        {"Integrate With Windows Explorer (enable Right-Click on Folders)", 720, 3240, 2775, 495},
        {"Unzip Into New SubDirectory Named Same as Zip File", 720, 1440, 4215, 375},
    };
    for (int i = 0; i < 7; ++i) {
        chkOption[i] = new WrappingCheckBox(QString::fromUtf8(boxes[i].text), this);
        chkOption[i]->setObjectName(QStringLiteral("chkOption%1").arg(i));
        PlaceInTwips(chkOption[i], boxes[i].left, boxes[i].top, boxes[i].width, boxes[i].height);
        // Only the user's clicks count; ticks set by the program do not.
        connect(chkOption[i], &QCheckBox::clicked, this, [this, i] { chkOption_Click(i); });
    }

    txtDefaultDestDir = new QLineEdit(QStringLiteral("Text1"), this);
    txtDefaultDestDir->setObjectName(QStringLiteral("txtDefaultDestDir"));
    PlaceInTwips(txtDefaultDestDir, 840, 1080, 3135, 285);

    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    PlaceInTwips(cmdBrowse, 4080, 1080, 735, 255);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);

    cmdOk = new QPushButton(QStringLiteral("&O.k."), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(cmdOk, 1680, 3840, 975, 375);
    connect(cmdOk, &QPushButton::clicked, this, &frmOptions::cmdOk_Click);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceInTwips(cmdCancel, 2880, 3840, 975, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);

    // No default button: Enter does not press OK.
    for (QPushButton *b : {cmdBrowse, cmdOk, cmdCancel})
        b->setAutoDefault(false);

    setTabOrder(chkOption[0], txtDefaultDestDir);
    setTabOrder(txtDefaultDestDir, cmdBrowse);
    setTabOrder(cmdBrowse, chkOption[6]);
    setTabOrder(chkOption[6], chkOption[1]);
    for (int i = 1; i < 5; ++i)
        setTabOrder(chkOption[i], chkOption[i + 1]);
    setTabOrder(chkOption[5], cmdOk);
    setTabOrder(cmdOk, cmdCancel);
}

void frmOptions::Form_Load() {
    modFormFunctions::MakeFormElliptical(this);
    delete m_dragSurface;
    mover = std::make_unique<CCaptionlessWindowMover>();
    mover->setForm(this);
    m_dragSurface = new DragSurface(this, mover.get());
    LoadSettings(); // the stored values, not unsaved changes
    txtDefaultDestDir->setText(AppSettings.DefaultDestDir);
    chkOption[0]->setChecked(AppSettings.UseDefaultDestDir);
    txtDefaultDestDir->setEnabled(AppSettings.UseDefaultDestDir);
    cmdBrowse->setEnabled(AppSettings.UseDefaultDestDir);
    chkOption[1]->setChecked(AppSettings.HonorDirectories);
    chkOption[2]->setChecked(AppSettings.CheckSubDirs);
    chkOption[3]->setChecked(AppSettings.OverwriteFiles);
    chkOption[4]->setEnabled(!AppSettings.OverwriteFiles);
    chkOption[4]->setChecked(AppSettings.PromptForOverwrite);
    chkOption[5]->setChecked(AppSettings.Registered);
    chkOption[6]->setChecked(AppSettings.UseFileAsNewDirName);
    IntegrationChanged = false;
}

void frmOptions::chkOption_Click(int index) {
    const bool ticked = chkOption[index]->isChecked();
    switch (index) {
    case 0:
        AppSettings.UseDefaultDestDir = ticked;
        txtDefaultDestDir->setEnabled(ticked);
        cmdBrowse->setEnabled(ticked);
        break;
    case 1:
        AppSettings.HonorDirectories = ticked;
        break;
    case 2:
        AppSettings.CheckSubDirs = ticked;
        break;
    case 3:
        AppSettings.OverwriteFiles = ticked;
        chkOption[4]->setEnabled(!ticked);
        break;
    case 4:
        AppSettings.PromptForOverwrite = ticked;
        break;
    case 5:
        AppSettings.Registered = ticked;
        IntegrationChanged = true;
        break;
    case 6:
        AppSettings.UseFileAsNewDirName = ticked;
        break;
    default:
        break;
    }
}

void frmOptions::cmdBrowse_Click() {
    const QString cancel = QStringLiteral("Cancel");
    const QString chosen = BrowseForFolder(QStringLiteral("Select a folder"), cancel);
    if (chosen != cancel)
        txtDefaultDestDir->setText(chosen);
}

void frmOptions::cmdOk_Click() {
    AppSettings.DefaultDestDir = txtDefaultDestDir->text();
    SaveSettings();
    if (AppSettings.UseDefaultDestDir && m_destinationBox)
        m_destinationBox->setText(AppSettings.DefaultDestDir);
    if (IntegrationChanged) {
        if (AppSettings.Registered)
            modRegistryFunctions::IntegrateWithExplorer();
        else
            modRegistryFunctions::RemoveExplorerIntegration();
    }
    accept();
}

void frmOptions::cmdCancel_Click() {
    QDialog::reject();
}

void frmOptions::reject() {
    cmdCancel_Click();
}

void frmOptions::done(int result) {
    delete m_dragSurface;
    m_dragSurface = nullptr;
    mover.reset();
    QDialog::done(result);
}
