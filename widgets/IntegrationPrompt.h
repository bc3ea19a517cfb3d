#pragma once

#include "core/UserDialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Offers the right-click command on folders at start-up. It reports the
// answer; start-up acts on it.
class frmIntegrate : public QDialog {
    Q_OBJECT

  public:
    explicit frmIntegrate(QWidget *parent = nullptr);

    QLabel *lblRegisterMessage = nullptr;
    QLabel *lblIntegrate = nullptr;
    QCheckBox *chkDontBother = nullptr;
    QLabel *lblDoYouWish = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;

    IntegrationReply Reply() const { return m_reply; }

    void cmdYes_Click();
    void cmdNo_Click();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    IntegrationReply m_reply{IntegrationReply::Answer::CloseBox, false};
};
