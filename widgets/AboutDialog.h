#pragma once

#include "widgets/WindowMover.h"
#include "widgets/LinkHover.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

// The About box: the product, its version, the developer and the maker's
// mail and web links. Border-less and elliptical, dragged by its surface.
class frmAboutZorpler : public QDialog {
    Q_OBJECT

  public:
    explicit frmAboutZorpler(QWidget *parent = nullptr);
    ~frmAboutZorpler() override;

    void Form_Load();

    // The mail link's address: "mailto:" + address + "?Subject=RE: Zorpler".
    static QString MailUrl(const QString &address);

    // 0 product, 1 version, 2 credit, 3 request for feedback; drag surfaces.
    std::array<QLabel *, 4> lblLabel{};
    QLabel *lblEmail = nullptr;
    QLabel *lblWebAddress = nullptr;
    QPushButton *cmdOk = nullptr; // both default (Enter) and cancel (Esc)
    QWidget *picEmail = nullptr;
    QWidget *picWebSite = nullptr;
    std::array<QTimer *, 2> tmrLink{};
    std::unique_ptr<CCaptionlessWindowMover> mover;
    std::vector<DragSurface *> dragSurfaces;
    std::unique_ptr<CLinkHover> emailHover;
    std::unique_ptr<CLinkHover> webHover;

    void lblEmail_Click();
    void lblWebAddress_Click();
    void tmrLink_Timer(int index);
    void Form_Unload();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;
};
