#include "widgets/IntegrationPrompt.h"

#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using modFormFunctions::DesignFont;
using modFormFunctions::MsSansSerif;
using modFormFunctions::PlaceInTwips;

frmIntegrate::frmIntegrate(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIntegrate"));
    setWindowTitle(QStringLiteral("ZipZorpler Integrate With Windows Explorer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont(MsSansSerif, 8.25, false));
    modFormFunctions::SizeInTwips(this, 4680, 3345);

    lblRegisterMessage = new QLabel(
        QStringLiteral("This program Is not yet integrated with Windows Explorer.  This will "
                       "allow you to start an extraction on any directory simply by "
                       "right-clicking on the directory in Windows Explorer."),
        this);
    lblRegisterMessage->setObjectName(QStringLiteral("lblRegisterMessage"));
    lblRegisterMessage->setWordWrap(true);
    lblRegisterMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(lblRegisterMessage, 240, 720, 4215, 855);

    lblIntegrate = new QLabel(QStringLiteral("Integrate ZipZorpler  With Windows Explorer?"), this);
    lblIntegrate->setObjectName(QStringLiteral("lblIntegrate"));
    lblIntegrate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblIntegrate->setWordWrap(true);
    modFormFunctions::SetTextColour(lblIntegrate, QColor(255, 0, 0));
    lblIntegrate->setFont(DesignFont(MsSansSerif, 12, true));
    PlaceInTwips(lblIntegrate, 120, 0, 4335, 615);

    chkDontBother = new QCheckBox(QStringLiteral("Don't Ask Me Again."), this);
    chkDontBother->setObjectName(QStringLiteral("chkDontBother"));
    PlaceInTwips(chkDontBother, 120, 2880, 2655, 375);

    lblDoYouWish = new QLabel(QStringLiteral("Do You Wish To Integrate Now?"), this);
    lblDoYouWish->setObjectName(QStringLiteral("lblDoYouWish"));
    lblDoYouWish->setFont(DesignFont(MsSansSerif, 9.75, true));
    PlaceInTwips(lblDoYouWish, 240, 1920, 3495, 375);

    cmdYes = new QPushButton(QStringLiteral("&Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    PlaceInTwips(cmdYes, 1320, 2280, 855, 375);
    connect(cmdYes, &QPushButton::clicked, this, &frmIntegrate::cmdYes_Click);

    cmdNo = new QPushButton(QStringLiteral("&No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    PlaceInTwips(cmdNo, 2280, 2280, 855, 375);
    connect(cmdNo, &QPushButton::clicked, this, &frmIntegrate::cmdNo_Click);

    // No default button: Enter presses only the button that has the focus.
    cmdYes->setAutoDefault(false);
    cmdNo->setAutoDefault(false);
    setTabOrder(chkDontBother, cmdYes);
    setTabOrder(cmdYes, cmdNo);
    chkDontBother->setFocus();
}

void frmIntegrate::cmdYes_Click() {
    m_reply = {IntegrationReply::Answer::Yes, chkDontBother->isChecked()};
    accept();
}

void frmIntegrate::cmdNo_Click() {
    m_reply = {IntegrationReply::Answer::No, chkDontBother->isChecked()};
    accept();
}

void frmIntegrate::keyPressEvent(QKeyEvent *event) {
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

void frmIntegrate::closeEvent(QCloseEvent *event) {
    // The close box answers nothing: no setting changes, nothing is stored.
    m_reply = {IntegrationReply::Answer::CloseBox, false};
    event->accept();
    done(QDialog::Rejected);
}
