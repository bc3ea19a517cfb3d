#include "support/ScriptedDialogs.h"
#include "widgets/FolderOpener.h"
#include "widgets/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

TEST(FolderOpener, TheDesktopsOpenerIsXdgOpen) {
    EXPECT_EQ(FolderOpener::DefaultCommand(), QStringList{"xdg-open"});
}

// The opener's end is watched: when it fails, or never starts, the user is
// told which folder could not be opened.
TEST(FolderOpener, AnOpenerThatFailsIsToldWithTheFolder) {
    struct Case {
        const char *name;
        QStringList command;
        bool opened;
    };
    const Case cases[] = {
        {"it succeeds", {"true"}, true},
        {"it fails", {"false"}, false},
        {"no file manager (exit status 3)", {"sh", "-c", "exit 3", "sh"}, false},
        {"it is missing", {"/nonexistent/xdg-open"}, false},
        {"it crashes", {"sh", "-c", "kill -9 $$", "sh"}, false},
        {"it is given the folder", {"sh", "-c", "test -d \"$1\"", "sh"}, true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        FolderOpener opener(dialogs);
        opener.SetCommand(c.command);
        QSignalSpy finished(&opener, &FolderOpener::Finished);
        opener.Open(folder.path());
        // Returns before the opener ends: nothing is told yet.
        EXPECT_TRUE(dialogs.messages.empty());
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(finished.at(0).at(0).toString(), folder.path());
        EXPECT_EQ(finished.at(0).at(1).toBool(), c.opened);
        if (c.opened) {
            EXPECT_TRUE(dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Open Destination");
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(dialogs.messages[0].text.contains(folder.path()))
            << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.startsWith("No program could open the folder"));
    }
}

// Through the real boxes: Open Destination on a machine without xdg-open
// (a PATH without it) closes the run's box, and a second box says so.
TEST(FolderOpener, OpenDestinationWithoutAnOpenerSaysSo) {
    QTemporaryDir emptyPath;
    ASSERT_TRUE(emptyPath.isValid());
    // Put back however the test ends.
    struct PathAsBefore {
        QByteArray path = qgetenv("PATH");
        ~PathAsBefore() { qputenv("PATH", path); }
    } pathAsBefore;
    qputenv("PATH", emptyPath.path().toLocal8Bit());

    WidgetDialogs dialogs;
    MessageRequest end;
    end.text = "Extraction Successful";
    end.title = "Completed Extraction";
    end.folderToOpen = "/srv/out";
    QString told;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->windowTitle() == "Completed Extraction") {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == "Open Destination")
                    b->click();
        } else if (box->windowTitle() == "Open Destination") {
            told = box->text();
            box->accept();
            watch.stop();
        }
    });
    watch.start();
    EXPECT_EQ(dialogs.ShowMessage(end), MsgAnswer::Ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(told.contains("/srv/out")) << told.toStdString();
}

#endif

} // namespace
