#include "widgets/MainWindow.h"
#include "core/AppSettings.h"
#include "support/ScriptedDialogs.h"
#include "widgets/WindowMover.h"
#include "widgets/LinkHover.h"
#include "widgets/AboutDialog.h"
#include "widgets/WindowHelpers.h"
#include "widgets/WebLink.h"

#include <QBitmap>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(Ellipse, BoundsRoundHalvesToEven) {
    using modFormFunctions::EllipseBounds;
    EXPECT_EQ(EllipseBounds(6315, 4785, 15, 15), QRect(0, 0, 421, 319));
    EXPECT_EQ(EllipseBounds(5505, 4710, 12, 12), QRect(0, 0, 459, 392)); // 458.75, 392.5
    EXPECT_EQ(EllipseBounds(6045, 4080, 12, 12), QRect(0, 0, 504, 340));
}

TEST(Ellipse, OnlyTheEllipseShowsAndTakesClicks) {
    ScriptedDialogs dialogs;
    frmZorplerMain window;
    window.Form_Load({}, QString());
    const QRegion mask = window.mask();
    EXPECT_EQ(mask.boundingRect(), QRect(QPoint(0, 0), window.size()));
    EXPECT_TRUE(mask.contains(window.rect().center()));
    EXPECT_FALSE(mask.contains(QPoint(1, 1))); // a corner lies outside
}

TEST(Resources, HandPointerIs32By32WithItsHotSpotOnTheFingerTip) {
    const QCursor hand = modFormFunctions::HandCursor();
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(hand.bitmap().size(), QSize(32, 32));
    EXPECT_FALSE(modFormFunctions::ProgramIcon().isNull());
}

// --- the mover --------------------------------------------------------------

class MoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(200, 100);
        window.move(100, 100);
        window.show();
        mover.setForm(&window);
        tx = modFormFunctions::TwipsPerPixelX(&window);
        ty = modFormFunctions::TwipsPerPixelY(&window);
    }
    // A pointer position in twips from pixels.
    float X(int px) const { return static_cast<float>(px * tx); }
    float Y(int px) const { return static_cast<float>(px * ty); }

    ScriptedDialogs dialogs;
    QWidget window;
    CCaptionlessWindowMover mover;
    double tx = 15, ty = 15;
};

TEST_F(MoverTest, MovesByThePointersDisplacement) {
    mover.HandleMouseDown(X(10), Y(10));
    mover.HandleMouseMove(X(30), Y(15));
    EXPECT_EQ(window.pos(), QPoint(120, 105));
    // The surface moved with the window: the next position is relative to it.
    mover.HandleMouseMove(X(10), Y(10));
    EXPECT_EQ(window.pos(), QPoint(120, 105));
    mover.HandleMouseMove(X(-100), Y(-200)); // off the screen: no bound
    EXPECT_EQ(window.pos(), QPoint(10, -105));
    mover.HandleMouseUp();
    EXPECT_FALSE(mover.dragging());
}

TEST_F(MoverTest, MovesWithoutAPressAndReleasesWithoutOneDoNothing) {
    mover.HandleMouseMove(X(50), Y(50));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    mover.HandleMouseUp();
    EXPECT_FALSE(mover.dragging());
    mover.HandleMouseDown(X(10), Y(10));
    mover.HandleMouseUp();
    mover.HandleMouseMove(X(50), Y(50)); // after the release
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MoverTest, ASecondPressRecordsItsOwnPlace) {
    mover.HandleMouseDown(X(10), Y(10));
    mover.HandleMouseDown(X(50), Y(50));
    mover.HandleMouseMove(X(55), Y(50));
    EXPECT_EQ(window.pos(), QPoint(105, 100));
}

TEST_F(MoverTest, MaximisedOrMinimisedWindowsStay) {
    for (auto state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        window.setWindowState(state);
        const QPoint before = window.pos();
        mover.HandleMouseDown(X(10), Y(10));
        mover.HandleMouseMove(X(60), Y(60));
        EXPECT_EQ(window.pos(), before);
        EXPECT_TRUE(mover.dragging());
        mover.HandleMouseUp();
        window.setWindowState(Qt::WindowNoState);
    }
}

TEST_F(MoverTest, WithoutAWindowTheMemberTellsItsName) {
    CCaptionlessWindowMover lonely;
    lonely.HandleMouseDown(X(1), Y(1));
    lonely.HandleMouseMove(X(5), Y(5));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "HandleMouseMove");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Error: 91. "));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
}

TEST_F(MoverTest, EveryButtonDragsTheBackgroundButNotTheControls) {
    QPushButton button("b", &window);
    button.setGeometry(150, 50, 40, 40);
    button.show();
    DragSurface surface(&window, &mover);
    for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&window, b, {}, QPoint(10, 10));
        EXPECT_TRUE(mover.dragging());
        QTest::mouseRelease(&window, b, {}, QPoint(10, 10));
        EXPECT_FALSE(mover.dragging());
    }
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_FALSE(mover.dragging());
    QTest::mouseRelease(&button, Qt::LeftButton);
}

// --- link hover -----------------------------------------------------------------

QPoint pointer;
QPoint PointerAt() {
    return pointer;
}

TEST(LinkHover, StartsOnceAndEndsAtTheEdgeOfTheHitBox) {
    QWidget window;
    window.resize(400, 200);
    QLabel label("link", &window);
    label.setGeometry(20, 20, 169, 25);
    QWidget hitBox(&window);
    hitBox.setGeometry(label.geometry());
    hitBox.hide();
    QTimer timer;
    const QColor resting(0, 255, 255);
    modFormFunctions::SetTextColour(&label, resting);
    window.show();
    CLinkHover hover(&label, &hitBox, &timer, resting);
    CLinkHover::SetPointerSource(&PointerAt);

    hover.MouseMove();
    EXPECT_TRUE(hover.hovered());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), LinkBlue);
    EXPECT_TRUE(label.font().underline());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(label.cursor().hotSpot(), QPoint(5, 0));
    timer.stop();
    hover.MouseMove(); // already on: nothing restarts
    EXPECT_FALSE(timer.isActive());
    timer.start();

    // Exactly the width and the height (in twips) still count as inside.
    pointer = hitBox.mapToGlobal(QPoint(hitBox.width(), hitBox.height()));
    hover.Tick();
    EXPECT_TRUE(hover.hovered());
    EXPECT_EQ(hover.cachedWidth(),
              qRound(hitBox.width() * modFormFunctions::TwipsPerPixelX(&hitBox)));
    pointer = hitBox.mapToGlobal(QPoint(0, 0));
    hover.Tick();
    EXPECT_TRUE(hover.hovered());
    // One pixel further ends the hover.
    pointer = hitBox.mapToGlobal(QPoint(hitBox.width() + 1, 5));
    hover.Tick();
    EXPECT_FALSE(hover.hovered());
    EXPECT_FALSE(label.font().underline());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);

    hover.MouseMove();
    pointer = hitBox.mapToGlobal(QPoint(5, -1));
    hover.Tick();
    EXPECT_FALSE(hover.hovered());
    CLinkHover::SetPointerSource(nullptr);
}

// --- the About box --------------------------------------------------------------

class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(AboutBox, VersionLineLinksAndKeys) {
    ScriptedDialogs dialogs;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");

    frmAboutZorpler about;
    about.Form_Load();
    EXPECT_EQ(about.lblLabel[1]->text(), "Version 3.0.0");
    EXPECT_TRUE(about.mask().contains(about.rect().center()));
    EXPECT_FALSE(about.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(about.lblEmail->font().underline()); // links rest underlined at first

    EXPECT_EQ(frmAboutZorpler::MailUrl("maker@example.com"),
              "mailto:maker@example.com?Subject=RE: Zorpler");
    EXPECT_EQ(frmAboutZorpler::MailUrl(QString()), "mailto:?Subject=RE: Zorpler");
    about.lblEmail_Click();
    about.lblWebAddress_Click();
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].scheme(), "mailto");
    EXPECT_EQ(catcher.urls[0].query(QUrl::FullyDecoded), "Subject=RE: Zorpler");
    EXPECT_EQ(catcher.urls[1].toString(), "https://" + about.lblWebAddress->text());
    EXPECT_TRUE(dialogs.messages.empty());

    for (auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAboutZorpler box;
        box.Form_Load();
        box.show();
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible());
    }
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("https");
}

TEST(AboutBox, DragsByItsLabelsButNotByItsLinks) {
    ScriptedDialogs dialogs;
    frmAboutZorpler about;
    about.Form_Load();
    about.move(50, 50);
    about.show();
    QTest::mousePress(about.lblLabel[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(about.mover->dragging());
    QTest::mouseRelease(about.lblLabel[2], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(about.lblEmail, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(about.mover->dragging());
}

TEST(WebAddress, GetsASchemeWhenItHasNone) {
    EXPECT_EQ(modInternetFunctions::WebUrl("www.example.com/z"), "https://www.example.com/z");
    EXPECT_EQ(modInternetFunctions::WebUrl("http://example.com"), "http://example.com");
}

} // namespace

#include "test_chrome.moc"
