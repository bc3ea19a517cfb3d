#include "widgets/PasswordDialog.h"

#include "widgets/Accessibility.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowHelpers::PlaceInTwips;

namespace {

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PasswordDialog)
};

} // namespace

PasswordDialog::PasswordDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputPassword"));
    setWindowTitle(tr("Input Password"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(WindowHelpers::DesignFont(WindowHelpers::MsSansSerif, 8.25, false));
    WindowHelpers::SizeInTwips(this, 4470, 1710);

    m_forCaption = new QLabel(tr("Password For:"), this);
    m_forCaption->setObjectName(QStringLiteral("Label2"));
    PlaceInTwips(m_forCaption, 120, 120, 1095, 255);

    m_fileName = new QLabel(QStringLiteral("Label2"), this);
    m_fileName->setObjectName(QStringLiteral("lblFileName"));
    PlaceInTwips(m_fileName, 1320, 120, 2535, 255);
    WindowHelpers::SetTextColour(m_fileName, QColor(255, 0, 0));
    m_fileName->setFont(WindowHelpers::DesignFont(WindowHelpers::MsSansSerif, 8.25, true));

    m_enterCaption = new QLabel(tr("Enter Password:"), this);
    m_enterCaption->setObjectName(QStringLiteral("Label1"));
    PlaceInTwips(m_enterCaption, 240, 480, 2295, 255);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    PlaceInTwips(m_password, 240, 840, 3135, 285);
    // Masked characters show as "*".
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    m_maskBox = new QCheckBox(tr("&Mask Password"), this);
    m_maskBox->setObjectName(QStringLiteral("chkMaskInput"));
    PlaceInTwips(m_maskBox, 240, 1320, 1575, 375);
    connect(m_maskBox, &QCheckBox::toggled, this, &PasswordDialog::onMaskToggled);

    m_okButton = new QPushButton(tr("&Ok"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(m_okButton, 3600, 480, 735, 375);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &PasswordDialog::onOkClicked);

    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    PlaceInTwips(m_cancelButton, 3600, 960, 735, 375);
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &PasswordDialog::onCancelClicked);

    m_reply.closedBy = PasswordReply::Closed::CloseBox;

    using Accessibility::Describe;
    m_enterCaption->setBuddy(m_password);
    Describe(this, windowTitle(), Texts::tr("Asks for the password of an encrypted archive"));
    Describe(m_forCaption, m_forCaption->text(), Texts::tr("Caption of the archive's name"));
    Describe(m_fileName, m_fileName->text(), Texts::tr("The archive that needs a password"));
    Describe(m_enterCaption, m_enterCaption->text(), Texts::tr("Caption of the password box"));
    Describe(m_password, Texts::tr("Password"),
             Texts::tr("The password of the archive named above"));
    Describe(m_maskBox, Accessibility::NameFromText(m_maskBox->text()),
             Texts::tr("Shows the password as stars"));
    Describe(m_okButton, Texts::tr("OK"), Texts::tr("Tries the password"));
    Describe(m_cancelButton, Texts::tr("Cancel"), Texts::tr("Closes without a password"));
    Accessibility::ShowFocusOnButtons(this);
}

void PasswordDialog::Load(const PasswordRequest &request) {
    if (!request.prefill.isEmpty())
        m_password->setText(request.prefill);
    m_maskBox->setChecked(request.mask);
    onMaskToggled();
    m_fileName->setText(request.archiveFileName);
    m_fileName->setAccessibleName(request.archiveFileName);
    if (request.retry) {
        // Asked again: the password given before did not open the archive.
        m_enterCaption->setText(tr("Wrong Password. Try Again:"));
        m_enterCaption->setAccessibleName(m_enterCaption->text());
        WindowHelpers::SetTextColour(m_enterCaption, QColor(255, 0, 0));
        m_password->selectAll();
    }
    m_password->setFocus();
}

void PasswordDialog::onMaskToggled() {
    m_reply.mask = m_maskBox->isChecked();
    m_password->setEchoMode(m_reply.mask ? QLineEdit::Password : QLineEdit::Normal);
}

void PasswordDialog::onOkClicked() {
    m_reply.closedBy = PasswordReply::Closed::Ok;
    m_reply.text = m_password->text();
    accept();
}

void PasswordDialog::onCancelClicked() {
    m_reply.closedBy = PasswordReply::Closed::Cancel;
    m_reply.text.clear();
    QDialog::reject();
}

void PasswordDialog::reject() {
    onCancelClicked();
}

void PasswordDialog::closeEvent(QCloseEvent *event) {
    // The close box answers neither OK nor Cancel.
    m_reply.closedBy = PasswordReply::Closed::CloseBox;
    m_reply.text.clear();
    event->accept();
    done(QDialog::Rejected);
}
