#pragma once

#include "core/UserDialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of an encrypted archive. It only reports how it was
// closed, what was typed and how the mask box stood; the caller acts on it.
class frmInputPassword : public QDialog {
    Q_OBJECT

  public:
    explicit frmInputPassword(QWidget *parent = nullptr);

    // Fills the text box with the password given earlier in the run, and the
    // mask box from the setting.
    void Form_Load(const PasswordRequest &request);
    PasswordReply Reply() const { return m_reply; }

    QLabel *Label2 = nullptr;
    QLabel *lblFileName = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtPassword = nullptr;
    QCheckBox *chkMaskInput = nullptr;
    QPushButton *cmdOk = nullptr;     // the default button (Enter)
    QPushButton *cmdCancel = nullptr; // the cancel button (Esc)

    void chkMaskInput_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Esc

  private:
    PasswordReply m_reply;
};
