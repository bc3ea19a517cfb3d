#include "core/AppSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "support/ZipBuilder.h"
#include "widgets/MainWindow.h"
#include "widgets/PathBoxes.h"

#include "Child.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class PathBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folders.isValid());
        in = folders.path() + "/in";
        out = folders.path() + "/out";
        ASSERT_TRUE(QDir().mkpath(in));
        ASSERT_TRUE(QDir().mkpath(out));
        ZipBuilder zip;
        zip.Add("a.txt", "x");
        ASSERT_TRUE(zip.Save((in + "/a.zip").toStdString()));
        ASSERT_TRUE(zip.Save((in + "/b.ZIP").toStdString()));
        QFile notes(in + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<MainWindow> Load() {
        auto window = std::make_unique<MainWindow>(dialogs);
        window->Load({}, QDir::tempPath());
        return window;
    }
    static QLineEdit *PathBox(const MainWindow &window, int index) {
        return Child<QLineEdit>(window, QStringLiteral("txtPath%1").arg(index));
    }
    // Runs with the boxes as given and waits for the run's end.
    static void Run(MainWindow &window, const QString &source, const QString &destination) {
        PathBox(window, 0)->setText(source);
        PathBox(window, 1)->setText(destination);
        QSignalSpy finished(&window, &MainWindow::runFinished);
        Child<QPushButton>(window, "cmdZorple")->click();
        ASSERT_TRUE(finished.wait(20000));
    }

    ScriptedDialogs dialogs;
    UserFolders home;
    QTemporaryDir folders;
    QString in, out;
};

struct DropCase {
    const char *name;
    QStringList items; // relative to the test's folder, or whole URLs
    int target;        // 0, 1: that path box; -1: the window itself
    bool accepted;
    const char *source;      // the boxes afterwards, relative to the
    const char *destination; // test's folder ("=" unchanged)
};

const DropCase DropCases[] = {
    {"a folder on the source box", {"in"}, 0, true, "in", "="},
    {"a folder on the destination box", {"out"}, 1, true, "=", "out"},
    {"an archive on the source box", {"in/a.zip"}, 0, true, "in", "="},
    {"an archive on the destination box gives the source", {"in/b.ZIP"}, 1, true, "in", "="},
    {"a folder on the window", {"out"}, -1, true, "out", "="},
    {"an archive on the window", {"in/a.zip"}, -1, true, "in", "="},
    {"a file that is no archive", {"in/notes.txt"}, 0, false, "=", "="},
    {"a web address", {"https://example.com/a.zip"}, 0, false, "=", "="},
    {"a missing folder", {"gone"}, 1, false, "=", "="},
    {"several archives of one folder", {"in/a.zip", "in/b.ZIP"}, 0, true, "in", "="},
    {"several: the first usable decides",
     {"https://example.com/", "in/notes.txt", "out", "in"},
     1,
     true,
     "=",
     "out"},
};

TEST_F(PathBoxTest, DroppedFoldersAndArchivesFillTheBoxes) {
    for (const DropCase &c : DropCases) {
        SCOPED_TRACE(c.name);
        auto window = Load();
        PathBox(*window, 0)->setText("before0");
        PathBox(*window, 1)->setText("before1");
        QList<QUrl> urls;
        for (const QString &item : c.items)
            urls << (item.contains("://") ? QUrl(item)
                                          : QUrl::fromLocalFile(folders.path() + "/" + item));
        QMimeData data;
        data.setUrls(urls);
        QWidget *target =
            c.target < 0 ? static_cast<QWidget *>(window.get()) : PathBox(*window, c.target);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

        QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        // Nothing changes before the drop.
        EXPECT_EQ(PathBox(*window, 0)->text(), "before0");
        EXPECT_EQ(PathBox(*window, 1)->text(), "before1");
        if (c.accepted) {
            EXPECT_EQ(enter.dropAction(), Qt::LinkAction); // never moved or copied
        }

        QDropEvent drop(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_EQ(drop.isAccepted(), c.accepted);
        auto expected = [&](const char *after, const char *before) {
            return QString::fromUtf8(after) == "=" ? QString::fromUtf8(before)
                                                   : folders.path() + "/" + after;
        };
        EXPECT_EQ(PathBox(*window, 0)->text(), expected(c.source, "before0"));
        EXPECT_EQ(PathBox(*window, 1)->text(), expected(c.destination, "before1"));
    }
}

// Dropped text is the box's own business, as it always was.
TEST_F(PathBoxTest, DroppedTextIsPastedAsBefore) {
    auto window = Load();
    QLineEdit *box = PathBox(*window, 1);
    QMimeData data;
    data.setText("/typed/elsewhere");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    EXPECT_EQ(box->text(), "/typed/elsewhere");
}

TEST(FolderFromDrop, NothingUsableGivesNothing) {
    EXPECT_FALSE(PathBoxes::FolderFromDrop(nullptr));
    QMimeData empty;
    EXPECT_FALSE(PathBoxes::FolderFromDrop(&empty));
    QMimeData text;
    text.setText(QDir::tempPath());
    EXPECT_FALSE(PathBoxes::FolderFromDrop(&text));
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(QDir::tempPath() + "/")});
    const auto dropped = PathBoxes::FolderFromDrop(&folder);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->folder, QDir::cleanPath(QDir::tempPath())); // no trailing separator
    EXPECT_FALSE(dropped->fromArchive);
}

// The folders of each run started are offered again, newest first, each
// once, ten at most, and kept for the next start.
TEST_F(PathBoxTest, RunsRememberTheirFoldersNewestFirstOnceAndTenAtMost) {
    auto window = Load();
    EXPECT_TRUE(window->RecentFolders().isEmpty());
    Run(*window, in, out);
    EXPECT_EQ(window->RecentFolders(), QStringList({in, out}));
    // A trailing separator names the same folder.
    Run(*window, out + "/", in);
    EXPECT_EQ(window->RecentFolders(), QStringList({out, in}));
    EXPECT_EQ(LoadRecentFolders(), window->RecentFolders());

    // An empty destination stops the run before it starts; its source is
    // remembered all the same.
    for (int i = 0; i < 12; ++i)
        Run(*window, QStringLiteral("/nowhere/%1").arg(i), QString());
    QStringList expected;
    for (int i = 11; i >= 2; --i)
        expected << QStringLiteral("/nowhere/%1").arg(i);
    EXPECT_EQ(window->RecentFolders(), expected);

    // Kept for the next start, and only the list: the options the user did
    // not store stay unstored.
    window->Settings().CheckSubDirs = true;
    Run(*window, in, QString());
    expected.prepend(in);
    expected.removeLast();
    EXPECT_EQ(Load()->RecentFolders(), expected);
    AppSettings stored;
    LoadSettings(stored);
    EXPECT_FALSE(stored.CheckSubDirs);
    EXPECT_EQ(stored.RecentFolders, expected);
}

TEST_F(PathBoxTest, TheDownArrowOffersTheRecentFoldersAndTypingNarrowsThem) {
    SaveRecentFolders({in, out, QStringLiteral("/srv/a"), QStringLiteral("/srv/b")});
    auto window = Load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        QLineEdit *box = PathBox(*window, index);
        box->clear();
        box->setFocus();
        QCompleter *completer = box->completer();
        ASSERT_NE(completer, nullptr);

        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(completer->popup()->isVisible());
        EXPECT_EQ(completer->completionCount(), 4);
        // Down again moves through the list; Enter takes the folder.
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        EXPECT_FALSE(completer->popup()->isVisible());
        EXPECT_EQ(box->text(), out);

        box->clear();
        QTest::keyClicks(box, "/srv/");
        EXPECT_TRUE(completer->popup()->isVisible());
        EXPECT_EQ(completer->completionCount(), 2);
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    }
}

TEST_F(PathBoxTest, WithoutRecentFoldersTheDownArrowOpensNothing) {
    auto window = Load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *box = PathBox(*window, 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(box->completer()->popup()->isVisible());
}

} // namespace
