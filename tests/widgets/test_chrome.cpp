#include "core/AppSettings.h"
#include "support/ScriptedDialogs.h"
#include "widgets/AboutDialog.h"
#include "widgets/LinkHover.h"
#include "widgets/MainWindow.h"
#include "widgets/WebLink.h"
#include "widgets/WindowHelpers.h"
#include "widgets/WindowMover.h"

#include "Child.h"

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
    using WindowHelpers::EllipseBounds;
    EXPECT_EQ(EllipseBounds(6315, 4785, 15, 15), QRect(0, 0, 421, 319));
    EXPECT_EQ(EllipseBounds(5505, 4710, 12, 12), QRect(0, 0, 459, 392)); // 458.75, 392.5
    EXPECT_EQ(EllipseBounds(6045, 4080, 12, 12), QRect(0, 0, 504, 340));
}

TEST(Ellipse, OnlyTheEllipseShowsAndTakesClicks) {
    ScriptedDialogs dialogs;
    MainWindow window(dialogs);
    window.Load({}, QString());
    const QRegion mask = window.mask();
    EXPECT_EQ(mask.boundingRect(), QRect(QPoint(0, 0), window.size()));
    EXPECT_TRUE(mask.contains(window.rect().center()));
    EXPECT_FALSE(mask.contains(QPoint(1, 1))); // a corner lies outside
}

TEST(Resources, HandPointerIs32By32WithItsHotSpotOnTheFingerTip) {
    const QCursor hand = WindowHelpers::HandCursor();
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(hand.bitmap().size(), QSize(32, 32));
    EXPECT_FALSE(WindowHelpers::ProgramIcon().isNull());
}

// --- the mover --------------------------------------------------------------

class MoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(200, 100);
        window.move(100, 100);
        window.show();
        mover.SetWindow(&window);
        tx = WindowHelpers::TwipsPerPixelX(&window);
        ty = WindowHelpers::TwipsPerPixelY(&window);
    }
    // A pointer position in twips from pixels.
    float X(int px) const { return static_cast<float>(px * tx); }
    float Y(int px) const { return static_cast<float>(px * ty); }

    ScriptedDialogs dialogs;
    QWidget window;
    WindowMover mover{dialogs};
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
    WindowMover lonely(dialogs);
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
    WindowHelpers::SetTextColour(&label, resting);
    window.show();
    LinkHover hover(&label, &hitBox, &timer, resting);
    QPoint pointer;
    hover.SetPointerSource([&pointer] { return pointer; });

    hover.PointerMoved();
    EXPECT_TRUE(hover.hovered());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), LinkBlue);
    EXPECT_TRUE(label.font().underline());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(label.cursor().hotSpot(), QPoint(5, 0));
    timer.stop();
    hover.PointerMoved(); // already on: nothing restarts
    EXPECT_FALSE(timer.isActive());
    timer.start();

    // Exactly the width and the height (in twips) still count as inside.
    pointer = hitBox.mapToGlobal(QPoint(hitBox.width(), hitBox.height()));
    hover.Tick();
    EXPECT_TRUE(hover.hovered());
    EXPECT_EQ(hover.cachedWidth(), qRound(hitBox.width() * WindowHelpers::TwipsPerPixelX(&hitBox)));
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

    hover.PointerMoved();
    pointer = hitBox.mapToGlobal(QPoint(5, -1));
    hover.Tick();
    EXPECT_FALSE(hover.hovered());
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

    AboutDialog about(dialogs);
    about.Load();
    QLabel *email = Child<QLabel>(about, "lblEmail");
    QLabel *webAddress = Child<QLabel>(about, "lblWebAddress");
    EXPECT_EQ(Child<QLabel>(about, "lblLabel1")->text(), "Version 3.0.0");
    EXPECT_TRUE(about.mask().contains(about.rect().center()));
    EXPECT_FALSE(about.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(email->font().underline()); // links rest underlined at first

    EXPECT_EQ(AboutDialog::MailUrl("maker@example.com"),
              "mailto:maker@example.com?Subject=RE: Zorpler");
    EXPECT_EQ(AboutDialog::MailUrl(QString()), "mailto:?Subject=RE: Zorpler");
    QTest::mouseClick(email, Qt::LeftButton);
    QTest::mouseClick(webAddress, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].scheme(), "mailto");
    EXPECT_EQ(catcher.urls[0].query(QUrl::FullyDecoded), "Subject=RE: Zorpler");
    EXPECT_EQ(catcher.urls[1].toString(), "https://" + webAddress->text());
    EXPECT_TRUE(dialogs.messages.empty());

    for (auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        AboutDialog box(dialogs);
        box.Load();
        box.show();
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible());
    }
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("https");
}

TEST(AboutBox, DragsByItsLabelsButNotByItsLinks) {
    ScriptedDialogs dialogs;
    AboutDialog about(dialogs);
    about.Load();
    about.move(50, 50);
    about.show();
    QLabel *credit = Child<QLabel>(about, "lblLabel2");
    QTest::mousePress(credit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(about.IsDragging());
    QTest::mouseRelease(credit, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(Child<QLabel>(about, "lblEmail"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(about.IsDragging());
}

TEST(WebAddress, GetsASchemeWhenItHasNone) {
    EXPECT_EQ(WebLink::WebUrl("www.example.com/z"), "https://www.example.com/z");
    EXPECT_EQ(WebLink::WebUrl("http://example.com"), "http://example.com");
}

} // namespace

#include "test_chrome.moc"
