#pragma once

#include "widgets/WindowMover.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options: each check box changes its setting at once; OK stores them,
// fills the main window's destination box and switches the right-click
// command; Cancel only closes.
class frmOptions : public QDialog {
    Q_OBJECT

  public:
    // `destinationBox` is the main window's destination path box.
    explicit frmOptions(QWidget *parent = nullptr, QLineEdit *destinationBox = nullptr);

    void Form_Load();

    QLabel *Label1 = nullptr;
    // 0 default destination, 1 folders inside archives, 2 subfolders,
    // 3 overwrite, 4 prompt, 5 integration, 6 a folder per archive.
    std::array<QCheckBox *, 7> chkOption{};
    QLineEdit *txtDefaultDestDir = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr; // the cancel button (Esc)

    bool IntegrationChanged = false;
    std::unique_ptr<CCaptionlessWindowMover> mover;

    void chkOption_Click(int index);
    void cmdBrowse_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

  protected:
    void reject() override; // Esc, or any other way of closing
    void done(int result) override;

  private:
    QLineEdit *m_destinationBox;
    DragSurface *m_dragSurface = nullptr;
};
