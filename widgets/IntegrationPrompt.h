#pragma once

#include "core/UserDialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Offers the right-click command on folders at start-up. It reports the
// answer; start-up acts on it.
class IntegrationPrompt : public QDialog {
    Q_OBJECT

  public:
    explicit IntegrationPrompt(QWidget *parent = nullptr);

    IntegrationReply Reply() const { return m_reply; }

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private slots:
    void onYesClicked();
    void onNoClicked();

  private:
    QLabel *m_explanation = nullptr;
    QLabel *m_heading = nullptr;
    QCheckBox *m_dontAskAgain = nullptr;
    QLabel *m_question = nullptr;
    QPushButton *m_yesButton = nullptr;
    QPushButton *m_noButton = nullptr;

    IntegrationReply m_reply{IntegrationReply::Answer::CloseBox, false};
};
