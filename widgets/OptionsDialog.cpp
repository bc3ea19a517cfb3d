#include "widgets/OptionsDialog.h"

#include "core/AppSettings.h"
#include "core/BrowseForFolder.h"
#include "core/RunContext.h"
#include "core/UserDialogs.h"
#include "core/shell/Integration.h"
#include "widgets/Accessibility.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

using WindowHelpers::PlaceInTwips;

namespace {

// A check box whose text wraps onto further lines when it is too long for
// one (the integration box is two lines high).
class WrappingCheckBox final : public QCheckBox {
  public:
    WrappingCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent) {
        setProperty("wordWrap", true); // named as QLabel names it
    }

    // The design font's stand-in is wider than the design font, and a larger
    // font setting rounds its size up: a box whose text does not fit the
    // lines it has room for is widened to the width its text needs on one
    // line, up to the dialog's edge. Left, top and height stay.
    void MakeRoomForText() {
        const QRect area = TextArea();
        const QFontMetrics metrics = fontMetrics();
        if (area.contains(metrics.boundingRect(area, TextFlags, text())))
            return;
        const int extra = metrics.size(Qt::TextShowMnemonic, text()).width() - area.width();
        const int room = parentWidget()->width() - x();
        resize(std::max(width(), std::min(width() + extra, room)), height());
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(TextArea(), TextFlags, text());
    }

  private:
    static constexpr int TextFlags = Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

    QRect TextArea() const {
        QStyleOptionButton option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    }
};

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(OptionsDialog)
};

} // namespace

OptionsDialog::OptionsDialog(AppSettings &settings, UserDialogs &dialogs, QWidget *parent,
                             QLineEdit *destinationBox)
    : QDialog(parent), m_settings(settings), m_dialogs(dialogs), m_destinationBox(destinationBox) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(WindowHelpers::DesignFont(WindowHelpers::MsSansSerif, 8.25, false));
    // Tall enough for the choices below the integration box; the rows start
    // low enough that the elliptical outline leaves the top ones whole.
    WindowHelpers::SizeInTwips(this, 5505, 6900);

    m_heading = new QLabel(tr("Options"), this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    m_heading->setFont(WindowHelpers::DesignFont(
        {QStringLiteral("Fixedsys"), QStringLiteral("Terminus"), QStringLiteral("monospace")}, 9,
        true));
    m_heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceInTwips(m_heading, 2040, 720, 1095, 255);

    struct Box {
        const char *text;
        int left, top, width, height;
    };
    const Box boxes[BoxCount] = {
        {QT_TRANSLATE_NOOP("OptionsDialog", "Use Default Destination Directory"), 720, 1080, 2775,
         375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Use Subdirectories Inside Zip File"), 720, 2520, 2775,
         375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Check Subdirectories In Source Directory"), 720, 2880,
         3375, 375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Overwrite Files By Default"), 720, 3240, 2295, 375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Prompt For Overwrites"), 1200, 3600, 2295, 255},
#ifdef _WIN32
        {QT_TRANSLATE_NOOP("OptionsDialog",
                           "Integrate With Windows Explorer (enable Right-Click on Folders)"),
         720, 3960, 2775, 495},
#else
        {QT_TRANSLATE_NOOP("OptionsDialog",
                           "Integrate With The File Manager (enable Right-Click on Folders)"),
         720, 3960, 2775, 495},
#endif
        {QT_TRANSLATE_NOOP("OptionsDialog", "Unzip Into New SubDirectory Named Same as Zip File"),
         720, 1800, 4215, 375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Only When Needed (Several Top-Level Items)"), 1200,
         2160, 3375, 375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Only Test The Zip Files (Write Nothing)"), 720, 4560,
         3375, 375},
        {QT_TRANSLATE_NOOP("OptionsDialog", "Move Archives To The Trash After Extraction"), 720,
         4920, 3375, 375},
    };
    for (int i = 0; i < BoxCount; ++i) {
        auto *box = new WrappingCheckBox(tr(boxes[i].text), this);
        m_optionBoxes[i] = box;
        box->setObjectName(QStringLiteral("chkOption%1").arg(i));
        PlaceInTwips(box, boxes[i].left, boxes[i].top, boxes[i].width, boxes[i].height);
        box->MakeRoomForText();
        // Only the user's clicks count; ticks set by the program do not.
        connect(m_optionBoxes[i], &QCheckBox::clicked, this, [this, i] { onOptionClicked(i); });
    }
    m_optionBoxes[7]->setToolTip(
        tr("A Zip File Gets Its Own SubDirectory Only When It Holds More Than One "
           "Item At Its Top Level"));

    m_nameEncodingCaption = new QLabel(tr("&Names Not In UTF-8:"), this);
    m_nameEncodingCaption->setObjectName(QStringLiteral("lblNameEncoding"));
    PlaceInTwips(m_nameEncodingCaption, 840, 5340, 1800, 255);
    m_nameEncoding = new QComboBox(this);
    m_nameEncoding->setObjectName(QStringLiteral("cboNameEncoding"));
    PlaceInTwips(m_nameEncoding, 2700, 5295, 1575, 315);
    m_nameEncodingCaption->setBuddy(m_nameEncoding);
    m_nameEncoding->addItem(tr("Detect"), QString());
    for (const QString &name : NameEncodingChoices())
        m_nameEncoding->addItem(name, name);
    connect(m_nameEncoding, &QComboBox::activated, this,
            [this] { m_settings.NameEncoding = m_nameEncoding->currentData().toString(); });

    m_defaultDestination = new QLineEdit(QStringLiteral("Text1"), this);
    m_defaultDestination->setObjectName(QStringLiteral("txtDefaultDestDir"));
    PlaceInTwips(m_defaultDestination, 840, 1440, 3135, 285);

    m_browseButton = new QPushButton(tr("&Browse"), this);
    m_browseButton->setObjectName(QStringLiteral("cmdBrowse"));
    PlaceInTwips(m_browseButton, 4080, 1440, 735, 255);
    connect(m_browseButton, &QPushButton::clicked, this, &OptionsDialog::onBrowseClicked);

    m_okButton = new QPushButton(tr("&O.k."), this);
    m_okButton->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(m_okButton, 1680, 5760, 975, 375);
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::onOkClicked);

    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    PlaceInTwips(m_cancelButton, 2880, 5760, 975, 375);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::onCancelClicked);

    // No default button: Enter does not press OK.
    for (QPushButton *b : {m_browseButton, m_okButton, m_cancelButton})
        b->setAutoDefault(false);

    setTabOrder(m_optionBoxes[0], m_defaultDestination);
    setTabOrder(m_defaultDestination, m_browseButton);
    setTabOrder(m_browseButton, m_optionBoxes[6]);
    setTabOrder(m_optionBoxes[6], m_optionBoxes[7]);
    setTabOrder(m_optionBoxes[7], m_optionBoxes[1]);
    for (int i = 1; i < 5; ++i)
        setTabOrder(m_optionBoxes[i], m_optionBoxes[i + 1]);
    setTabOrder(m_optionBoxes[5], m_optionBoxes[8]);
    setTabOrder(m_optionBoxes[8], m_optionBoxes[9]);
    setTabOrder(m_optionBoxes[9], m_nameEncoding);
    setTabOrder(m_nameEncoding, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    DescribeControls();
    Accessibility::ShowFocusOnButtons(this);
}

void OptionsDialog::DescribeControls() {
    using Accessibility::Describe;
    Describe(this, Texts::tr("Options"),
             Texts::tr("The choices every run follows, kept for the next start"));
    Describe(m_heading, m_heading->text(), Texts::tr("Heading"));
    const char *const what[BoxCount] = {
        QT_TRANSLATE_NOOP("OptionsDialog",
                          "Fills the destination box with the folder below at every start"),
        QT_TRANSLATE_NOOP("OptionsDialog", "Recreates the folders stored in the archives"),
        QT_TRANSLATE_NOOP("OptionsDialog",
                          "Also looks for archives in the direct subfolders of the source"),
        QT_TRANSLATE_NOOP("OptionsDialog", "Replaces existing files without asking"),
        QT_TRANSLATE_NOOP("OptionsDialog", "Asks before an existing file is replaced"),
        QT_TRANSLATE_NOOP("OptionsDialog",
                          "Adds a command for folders to the file manager's right-click menu"),
        QT_TRANSLATE_NOOP("OptionsDialog", "Gives each archive a folder named after it"),
        QT_TRANSLATE_NOOP("OptionsDialog", "An archive gets its own folder only when it holds "
                                           "more than one item at its top level"),
        QT_TRANSLATE_NOOP("OptionsDialog", "Checks every archive and writes nothing"),
        QT_TRANSLATE_NOOP("OptionsDialog",
                          "Moves each archive extracted cleanly to the desktop's trash"),
    };
    for (int i = 0; i < BoxCount; ++i)
        Describe(m_optionBoxes[i], Accessibility::NameFromText(m_optionBoxes[i]->text()),
                 Texts::tr(what[i]));
    Describe(m_nameEncodingCaption, Accessibility::NameFromText(m_nameEncodingCaption->text()),
             Texts::tr("Caption of the code page box"));
    Describe(m_nameEncoding, Texts::tr("Names not in UTF-8"),
             Texts::tr("The code page of entry names not stored as UTF-8; Detect finds it for each "
                       "archive"));
    Describe(m_defaultDestination, Texts::tr("Default destination folder"),
             Texts::tr("The folder the destination box is filled with"));
    Describe(m_browseButton, Texts::tr("Browse for the default destination folder"),
             Texts::tr("Chooses the default destination folder in a folder chooser"));
    Describe(m_okButton, Texts::tr("OK"), Texts::tr("Stores the options and closes"));
    Describe(m_cancelButton, Texts::tr("Cancel"), Texts::tr("Closes without storing the options"));
}

void OptionsDialog::Load() {
    WindowHelpers::MakeFormElliptical(this);
    delete m_dragSurface;
    m_mover = std::make_unique<WindowMover>(m_dialogs);
    m_mover->SetWindow(this);
    m_dragSurface = new DragSurface(this, m_mover.get());
    LoadSettings(m_settings); // the stored values, not unsaved changes
    m_defaultDestination->setText(m_settings.DefaultDestDir);
    m_optionBoxes[0]->setChecked(m_settings.UseDefaultDestDir);
    m_defaultDestination->setEnabled(m_settings.UseDefaultDestDir);
    m_browseButton->setEnabled(m_settings.UseDefaultDestDir);
    m_optionBoxes[1]->setChecked(m_settings.HonorDirectories);
    m_optionBoxes[2]->setChecked(m_settings.CheckSubDirs);
    m_optionBoxes[3]->setChecked(m_settings.OverwriteFiles);
    m_optionBoxes[4]->setEnabled(!m_settings.OverwriteFiles);
    m_optionBoxes[4]->setChecked(m_settings.PromptForOverwrite);
    m_optionBoxes[5]->setChecked(m_settings.Registered);
    m_optionBoxes[6]->setChecked(m_settings.UseFileAsNewDirName);
    m_optionBoxes[7]->setEnabled(m_settings.UseFileAsNewDirName);
    m_optionBoxes[7]->setChecked(m_settings.NewDirOnlyWhenNeeded);
    m_optionBoxes[8]->setChecked(m_settings.TestOnly);
    m_optionBoxes[9]->setChecked(m_settings.MoveToTrash);
    // A code page not offered (written by hand) is shown as it is stored.
    int encoding = m_nameEncoding->findData(m_settings.NameEncoding);
    if (encoding < 0) {
        m_nameEncoding->addItem(m_settings.NameEncoding, m_settings.NameEncoding);
        encoding = m_nameEncoding->count() - 1;
    }
    m_nameEncoding->setCurrentIndex(encoding);
    m_integrationChanged = false;
}

void OptionsDialog::onOptionClicked(int index) {
    const bool ticked = m_optionBoxes[index]->isChecked();
    switch (index) {
    case 0:
        m_settings.UseDefaultDestDir = ticked;
        m_defaultDestination->setEnabled(ticked);
        m_browseButton->setEnabled(ticked);
        break;
    case 1:
        m_settings.HonorDirectories = ticked;
        break;
    case 2:
        m_settings.CheckSubDirs = ticked;
        break;
    case 3:
        m_settings.OverwriteFiles = ticked;
        m_optionBoxes[4]->setEnabled(!ticked);
        break;
    case 4:
        m_settings.PromptForOverwrite = ticked;
        break;
    case 5:
        m_settings.Registered = ticked;
        m_integrationChanged = true;
        break;
    case 6:
        m_settings.UseFileAsNewDirName = ticked;
        m_optionBoxes[7]->setEnabled(ticked);
        break;
    case 7:
        m_settings.NewDirOnlyWhenNeeded = ticked;
        break;
    case 8:
        m_settings.TestOnly = ticked;
        break;
    case 9:
        m_settings.MoveToTrash = ticked;
        break;
    default:
        break;
    }
}

void OptionsDialog::onBrowseClicked() {
    const QString cancel = QStringLiteral("Cancel");
    const QString chosen = BrowseForFolder(m_dialogs, tr("Select a folder"), cancel);
    if (chosen != cancel)
        m_defaultDestination->setText(chosen);
}

void OptionsDialog::onOkClicked() {
    m_settings.DefaultDestDir = m_defaultDestination->text();
    SaveSettings(m_settings);
    if (m_settings.UseDefaultDestDir && m_destinationBox)
        m_destinationBox->setText(m_settings.DefaultDestDir);
    if (m_integrationChanged) {
        if (m_settings.Registered)
            ShellIntegration::Install(m_dialogs);
        else
            ShellIntegration::Remove(m_dialogs);
    }
    accept();
}

void OptionsDialog::onCancelClicked() {
    QDialog::reject();
}

void OptionsDialog::reject() {
    onCancelClicked();
}

void OptionsDialog::done(int result) {
    delete m_dragSurface;
    m_dragSurface = nullptr;
    m_mover.reset();
    QDialog::done(result);
}
