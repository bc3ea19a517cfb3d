#pragma once

#include "widgets/WindowMover.h"

#include <QDialog>

#include <array>
#include <memory>

struct AppSettings;
class UserDialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options: each check box changes its setting at once; OK stores them,
// fills the main window's destination box and switches the right-click
// command; Cancel only closes.
class OptionsDialog : public QDialog {
    Q_OBJECT

  public:
    // `settings` are the main window's, changed as the boxes are clicked;
    // `dialogs` is its question seam; `destinationBox` is its destination
    // path box.
    OptionsDialog(AppSettings &settings, UserDialogs &dialogs, QWidget *parent = nullptr,
                  QLineEdit *destinationBox = nullptr);

    // Shows the stored settings; runs each time the dialog opens.
    void Load();

    // Whether the integration box was clicked since the dialog was loaded.
    bool IntegrationChanged() const { return m_integrationChanged; }

  protected:
    void reject() override; // Esc, or any other way of closing
    void done(int result) override;

  private slots:
    void onOptionClicked(int index);
    void onBrowseClicked();
    void onOkClicked();
    void onCancelClicked();

  private:
    static constexpr int BoxCount = 10;

    void DescribeControls();

    QLabel *m_heading = nullptr;
    // 0 default destination, 1 folders inside archives, 2 subfolders,
    // 3 overwrite, 4 prompt, 5 integration, 6 a folder per archive, 7 only
    // when needed, 8 test only, 9 to the trash.
    std::array<QCheckBox *, BoxCount> m_optionBoxes{};
    QLabel *m_nameEncodingCaption = nullptr;
    QComboBox *m_nameEncoding = nullptr; // "Detect", or a code page
    QLineEdit *m_defaultDestination = nullptr;
    QPushButton *m_browseButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr; // the cancel button (Esc)

    AppSettings &m_settings;
    UserDialogs &m_dialogs;
    QLineEdit *m_destinationBox;
    bool m_integrationChanged = false;
    std::unique_ptr<WindowMover> m_mover;
    DragSurface *m_dragSurface = nullptr;
};
