#pragma once

#include "widgets/LinkHover.h"
#include "widgets/WindowMover.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class UserDialogs;
class QLabel;
class QPushButton;
class QTimer;

// The About box: the product, its version, the developer and the maker's
// mail and web links. Border-less and elliptical, dragged by its surface.
class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    // Problems opening a link are told through `dialogs`.
    explicit AboutDialog(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~AboutDialog() override;

    // Fills in the version, sets up dragging and the links' hover; runs
    // before the box is shown.
    void Load();

    // The mail link's address: "mailto:" + address + "?Subject=RE: Zorpler".
    static QString MailUrl(const QString &address);

    // Whether the user is dragging the box by its surface right now.
    bool IsDragging() const { return m_mover && m_mover->dragging(); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

  private slots:
    void onEmailClicked();
    void onWebAddressClicked();
    void onLinkTimer(int index);

  private:
    UserDialogs &m_dialogs;
    // Lets go of the mover and the links' pointers as the box closes.
    void Unload();

    // 0 product, 1 version, 2 credit, 3 request for feedback; drag surfaces.
    std::array<QLabel *, 4> m_texts{};
    QLabel *m_emailLink = nullptr;
    QLabel *m_webLink = nullptr;
    QPushButton *m_okButton = nullptr; // both default (Enter) and cancel (Esc)
    QWidget *m_emailHitBox = nullptr;
    QWidget *m_webHitBox = nullptr;
    std::array<QTimer *, 2> m_linkTimers{}; // 0 mail, 1 web
    std::unique_ptr<WindowMover> m_mover;
    std::vector<DragSurface *> m_dragSurfaces;
    std::unique_ptr<LinkHover> m_emailHover;
    std::unique_ptr<LinkHover> m_webHover;
};
