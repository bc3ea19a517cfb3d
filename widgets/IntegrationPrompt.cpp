#include "widgets/IntegrationPrompt.h"

#include "widgets/Accessibility.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using WindowHelpers::DesignFont;
using WindowHelpers::MsSansSerif;
using WindowHelpers::PlaceInTwips;

namespace {

// The right-click command goes into Windows Explorer on Windows and into the
// file managers elsewhere.
#ifdef _WIN32
const char *const Title =
    QT_TRANSLATE_NOOP("IntegrationPrompt", "ZipZorpler Integrate With Windows Explorer");
const char *const Heading =
    QT_TRANSLATE_NOOP("IntegrationPrompt", "Integrate ZipZorpler  With Windows Explorer?");
const char *const Explanation = QT_TRANSLATE_NOOP(
    "IntegrationPrompt",
    "This program Is not yet integrated with Windows Explorer.  This will allow you to start an "
    "extraction on any directory simply by right-clicking on the directory in Windows Explorer.");
#else
const char *const Title =
    QT_TRANSLATE_NOOP("IntegrationPrompt", "ZipZorpler Integrate With The File Manager");
const char *const Heading =
    QT_TRANSLATE_NOOP("IntegrationPrompt", "Integrate ZipZorpler  With The File Manager?");
const char *const Explanation = QT_TRANSLATE_NOOP(
    "IntegrationPrompt",
    "This program Is not yet integrated with the file manager.  This will allow you to start an "
    "extraction on any directory simply by right-clicking on the directory in the file manager.");
#endif

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(IntegrationPrompt)
};

} // namespace

IntegrationPrompt::IntegrationPrompt(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIntegrate"));
    setWindowTitle(tr(Title));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont(MsSansSerif, 8.25, false));
    WindowHelpers::SizeInTwips(this, 4680, 3345);

    m_explanation = new QLabel(tr(Explanation), this);
    m_explanation->setObjectName(QStringLiteral("lblRegisterMessage"));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(m_explanation, 240, 720, 4215, 855);

    m_heading = new QLabel(tr(Heading), this);
    m_heading->setObjectName(QStringLiteral("lblIntegrate"));
    m_heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_heading->setWordWrap(true);
    WindowHelpers::SetTextColour(m_heading, QColor(255, 0, 0));
    m_heading->setFont(DesignFont(MsSansSerif, 12, true));
    PlaceInTwips(m_heading, 120, 0, 4335, 615);

    m_dontAskAgain = new QCheckBox(tr("Don't Ask Me Again."), this);
    m_dontAskAgain->setObjectName(QStringLiteral("chkDontBother"));
    PlaceInTwips(m_dontAskAgain, 120, 2880, 2655, 375);

    m_question = new QLabel(tr("Do You Wish To Integrate Now?"), this);
    m_question->setObjectName(QStringLiteral("lblDoYouWish"));
    m_question->setFont(DesignFont(MsSansSerif, 9.75, true));
    PlaceInTwips(m_question, 240, 1920, 3495, 375);

    m_yesButton = new QPushButton(tr("&Yes"), this);
    m_yesButton->setObjectName(QStringLiteral("cmdYes"));
    PlaceInTwips(m_yesButton, 1320, 2280, 855, 375);
    connect(m_yesButton, &QPushButton::clicked, this, &IntegrationPrompt::onYesClicked);

    m_noButton = new QPushButton(tr("&No"), this);
    m_noButton->setObjectName(QStringLiteral("cmdNo"));
    PlaceInTwips(m_noButton, 2280, 2280, 855, 375);
    connect(m_noButton, &QPushButton::clicked, this, &IntegrationPrompt::onNoClicked);

    // No default button: Enter presses only the button that has the focus.
    m_yesButton->setAutoDefault(false);
    m_noButton->setAutoDefault(false);
    setTabOrder(m_dontAskAgain, m_yesButton);
    setTabOrder(m_yesButton, m_noButton);
    m_dontAskAgain->setFocus();

    using Accessibility::Describe;
    Describe(this, windowTitle(), m_explanation->text());
    Describe(m_heading, m_heading->text(), Texts::tr("Heading"));
    Describe(m_explanation, m_explanation->text(), Texts::tr("What the right-click command does"));
    Describe(m_question, m_question->text(), Texts::tr("The question"));
    Describe(m_dontAskAgain, m_dontAskAgain->text(),
             Texts::tr("Not asked again at start, whichever the answer"));
    Describe(m_yesButton, Texts::tr("Yes"),
             Texts::tr("Adds the right-click command for folders now"));
    Describe(m_noButton, Texts::tr("No"), Texts::tr("Leaves the file manager as it is"));
    Accessibility::ShowFocusOnButtons(this);
}

void IntegrationPrompt::onYesClicked() {
    m_reply = {IntegrationReply::Answer::Yes, m_dontAskAgain->isChecked()};
    accept();
}

void IntegrationPrompt::onNoClicked() {
    m_reply = {IntegrationReply::Answer::No, m_dontAskAgain->isChecked()};
    accept();
}

void IntegrationPrompt::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        return; // no cancel button
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void IntegrationPrompt::closeEvent(QCloseEvent *event) {
    // The close box answers nothing: no setting changes, nothing is stored.
    m_reply = {IntegrationReply::Answer::CloseBox, false};
    event->accept();
    done(QDialog::Rejected);
}
