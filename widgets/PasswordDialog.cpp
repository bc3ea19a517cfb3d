#include "widgets/PasswordDialog.h"

#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using modFormFunctions::PlaceInTwips;

frmInputPassword::frmInputPassword(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputPassword"));
    setWindowTitle(QStringLiteral("Input Password"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(modFormFunctions::DesignFont(modFormFunctions::MsSansSerif, 8.25, false));
    modFormFunctions::SizeInTwips(this, 4470, 1710);

    Label2 = new QLabel(QStringLiteral("Password For:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    PlaceInTwips(Label2, 120, 120, 1095, 255);

    lblFileName = new QLabel(QStringLiteral("Label2"), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    PlaceInTwips(lblFileName, 1320, 120, 2535, 255);
    modFormFunctions::SetTextColour(lblFileName, QColor(255, 0, 0));
    lblFileName->setFont(modFormFunctions::DesignFont(modFormFunctions::MsSansSerif, 8.25, true));

    Label1 = new QLabel(QStringLiteral("Enter Password:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PlaceInTwips(Label1, 240, 480, 2295, 255);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    PlaceInTwips(txtPassword, 240, 840, 3135, 285);
    // Masked characters show as "*".
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    chkMaskInput = new QCheckBox(QStringLiteral("&Mask Password"), this);
    chkMaskInput->setObjectName(QStringLiteral("chkMaskInput"));
    PlaceInTwips(chkMaskInput, 240, 1320, 1575, 375);
    connect(chkMaskInput, &QCheckBox::toggled, this, &frmInputPassword::chkMaskInput_Click);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(cmdOk, 3600, 480, 735, 375);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmInputPassword::cmdOk_Click);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceInTwips(cmdCancel, 3600, 960, 735, 375);
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInputPassword::cmdCancel_Click);

    m_reply.closedBy = PasswordReply::Closed::CloseBox;
}

void frmInputPassword::Form_Load(const PasswordRequest &request) {
    if (!request.prefill.isEmpty())
        txtPassword->setText(request.prefill);
    chkMaskInput->setChecked(request.mask);
    chkMaskInput_Click();
    lblFileName->setText(request.archiveFileName);
    txtPassword->setFocus();
}

void frmInputPassword::chkMaskInput_Click() {
    m_reply.mask = chkMaskInput->isChecked();
    txtPassword->setEchoMode(m_reply.mask ? QLineEdit::Password : QLineEdit::Normal);
}

void frmInputPassword::cmdOk_Click() {
    m_reply.closedBy = PasswordReply::Closed::Ok;
    m_reply.text = txtPassword->text();
    accept();
}

void frmInputPassword::cmdCancel_Click() {
    m_reply.closedBy = PasswordReply::Closed::Cancel;
    m_reply.text.clear();
    QDialog::reject();
}

void frmInputPassword::reject() {
    cmdCancel_Click();
}

void frmInputPassword::closeEvent(QCloseEvent *event) {
    // The close box answers neither OK nor Cancel.
    m_reply.closedBy = PasswordReply::Closed::CloseBox;
    m_reply.text.clear();
    event->accept();
    done(QDialog::Rejected);
}
