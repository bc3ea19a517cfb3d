#pragma once

#include "core/UserDialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of an encrypted archive. It only reports how it was
// closed, what was typed and how the mask box stood; the caller acts on it.
class PasswordDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PasswordDialog(QWidget *parent = nullptr);

    // Fills the text box with the password given earlier in the run, and the
    // mask box from the setting.
    void Load(const PasswordRequest &request);
    PasswordReply Reply() const { return m_reply; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Esc

  private slots:
    void onMaskToggled();
    void onOkClicked();
    void onCancelClicked();

  private:
    QLabel *m_forCaption = nullptr;
    QLabel *m_fileName = nullptr;
    QLabel *m_enterCaption = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_maskBox = nullptr;
    QPushButton *m_okButton = nullptr;     // the default button (Enter)
    QPushButton *m_cancelButton = nullptr; // the cancel button (Esc)

    PasswordReply m_reply;
};
