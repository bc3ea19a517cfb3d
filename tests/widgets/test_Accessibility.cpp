#include "core/AppSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "widgets/AboutDialog.h"
#include "widgets/Accessibility.h"
#include "widgets/IntegrationPrompt.h"
#include "widgets/MainWindow.h"
#include "widgets/OptionsDialog.h"
#include "widgets/PasswordDialog.h"
#include "widgets/WidgetDialogs.h"

#include "Child.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What a user reads or works: buttons and boxes of every kind, labels, bars.
bool IsControl(const QWidget *w) {
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QProgressBar *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QLabel *>(w);
}

// The controls of `window` that lack an accessible name or description,
// as "objectName: what is missing". Pop-ups are windows of their own, a
// control's insides are its own business, and widgets never shown (the
// hover areas of the links) are no controls.
QStringList Undescribed(QWidget &window) {
    QStringList missing;
    if (window.accessibleName().isEmpty())
        missing << QStringLiteral("the window: name");
    if (window.accessibleDescription().isEmpty())
        missing << QStringLiteral("the window: description");
    std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() || !w->isVisibleTo(&window))
                continue;
            if (!IsControl(w)) {
                walk(w);
                continue;
            }
            const QString who = w->objectName().isEmpty()
                                    ? QString::fromLatin1(w->metaObject()->className())
                                    : w->objectName();
            if (w->accessibleName().trimmed().isEmpty())
                missing << who + QStringLiteral(": name");
            if (w->accessibleDescription().trimmed().isEmpty())
                missing << who + QStringLiteral(": description");
        }
    };
    walk(&window);
    return missing;
}

// How many controls the walk looked at: a walk that finds none proves
// nothing.
int ControlCount(QWidget &window) {
    int count = 0;
    for (QWidget *w : window.findChildren<QWidget *>())
        count += IsControl(w) && !w->isWindow() && w->isVisibleTo(&window) ? 1 : 0;
    return count;
}

class AccessibilityTest : public ::testing::Test {
  public: // the windows of the table below are made from them
    ScriptedDialogs dialogs;
    UserFolders home;
    AppSettings settings;
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasANameAndADescription) {
    struct Window {
        const char *name;
        std::function<std::unique_ptr<QWidget>(AccessibilityTest &)> make;
    };
    const Window windows[] = {
        {"main window",
         [](AccessibilityTest &t) { return std::make_unique<MainWindow>(t.dialogs); }},
        {"main window after load",
         [](AccessibilityTest &t) {
             auto w = std::make_unique<MainWindow>(t.dialogs);
             w->Load({}, QString());
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"options",
         [](AccessibilityTest &t) {
             auto d = std::make_unique<OptionsDialog>(t.settings, t.dialogs);
             d->Load();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"password",
         [](AccessibilityTest &) {
             auto d = std::make_unique<PasswordDialog>();
             PasswordRequest request;
             request.archiveFileName = QStringLiteral("backup.zip");
             request.retry = true;
             d->Load(request);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"integration prompt",
         [](AccessibilityTest &) { return std::make_unique<IntegrationPrompt>(); }},
        {"about",
         [](AccessibilityTest &t) {
             auto d = std::make_unique<AboutDialog>(t.dialogs);
             d->Load();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window = w.make(*this);
        EXPECT_GE(ControlCount(*window), 4);
        EXPECT_EQ(Undescribed(*window), QStringList());
    }
}

// Labels that caption a field are its buddies: a screen reader reads the
// caption with the field.
TEST_F(AccessibilityTest, CaptionsAreTheBuddiesOfTheirFields) {
    MainWindow main(dialogs);
    OptionsDialog options(settings, dialogs);
    PasswordDialog password;
    struct Buddy {
        QWidget *window;
        const char *label;
        const char *field;
    };
    const Buddy buddies[] = {
        {&main, "Label1", "txtPath0"},
        {&main, "Label2", "txtPath1"},
        {&options, "lblNameEncoding", "cboNameEncoding"},
        {&password, "Label1", "txtPassword"},
    };
    for (const Buddy &b : buddies) {
        SCOPED_TRACE(b.label);
        const QLabel *label = Child<QLabel>(*b.window, QString::fromLatin1(b.label));
        EXPECT_EQ(label->buddy(), Child<QWidget>(*b.window, QString::fromLatin1(b.field)));
    }
}

// A label whose text changes is read out as it stands now.
TEST_F(AccessibilityTest, ChangingLabelsAreReadAsTheyStand) {
    PasswordDialog password;
    PasswordRequest request;
    request.archiveFileName = QStringLiteral("photos.zip");
    request.retry = true;
    password.Load(request);
    EXPECT_EQ(Child<QLabel>(password, "lblFileName")->accessibleName(), "photos.zip");
    EXPECT_EQ(Child<QLabel>(password, "Label1")->accessibleName(), "Wrong Password. Try Again:");

    AboutDialog about(dialogs);
    about.Load();
    const QLabel *version = Child<QLabel>(about, "lblLabel1");
    EXPECT_EQ(version->accessibleName(), version->text());
    EXPECT_TRUE(version->text().startsWith("Version 3."));

    MainWindow window(dialogs);
    window.Status()->SetText(QStringLiteral("Status..."));
    EXPECT_EQ(Child<QLabel>(window, "lblStatus")->accessibleName(), "Status...");
    // Shown shortened in its middle, read out whole.
    const QString longPath = QStringLiteral("/very/long/folder").repeated(20) + "/a.zip";
    window.Status()->ShowArchive(longPath, 2, 5, false);
    EXPECT_EQ(Child<QLabel>(window, "lblStatus")->accessibleName(),
              "Extracting: " + longPath + "  (2 of 5)");
}

TEST(AccessibleNames, TheAccessKeyMarkIsNoPartOfAName) {
    const std::pair<const char *, const char *> cases[] = {
        {"&Zorple", "Zorple"},
        {"E&xit", "Exit"},
        {"Options", "Options"},
        {"Save && &Close", "Save & Close"},
        {"", ""},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(Accessibility::NameFromText(QString::fromUtf8(text)), QString::fromUtf8(name))
            << text;
}

// The program's message boxes, as they are shown: every control named and
// described, and the buttons told apart by what they answer.
TEST(AccessibleMessageBoxes, EveryControlHasANameAndADescription) {
    MessageRequest end;
    end.text = "Extraction Successful";
    end.title = "Completed Extraction";
    end.icon = MsgIcon::Exclamation;
    end.details = "a.zip: extracted, 1 file, 1 bytes";
    end.folderToOpen = "/tmp";
    MessageRequest overwrite;
    overwrite.text = "Overwrite a.txt?";
    overwrite.title = "File Already Exists!";
    overwrite.icon = MsgIcon::Exclamation;
    overwrite.buttons = MsgButtons::YesNoAllNoneCancel;
    MessageRequest plain;
    plain.text = "You Must Enter A Source And Destination Path";
    plain.title = "Error - No Path";
    plain.icon = MsgIcon::Critical;
    MessageRequest question = overwrite;
    question.buttons = MsgButtons::YesNoCancel;
    question.icon = MsgIcon::None;

    WidgetDialogs dialogs;
    for (const MessageRequest &request : {end, overwrite, plain, question}) {
        SCOPED_TRACE(request.title.toStdString());
        QStringList missing{QStringLiteral("not shown")};
        QStringList buttonNames;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            missing = Undescribed(*box);
            for (const QPushButton *b : box->findChildren<QPushButton *>())
                buttonNames << b->accessibleName();
            EXPECT_EQ(box->accessibleName(), request.title);
            EXPECT_EQ(box->accessibleDescription(), request.text);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs.ShowMessage(request);
        EXPECT_EQ(missing, QStringList());
        // Each button is told apart from the others.
        buttonNames.sort();
        EXPECT_EQ(buttonNames.removeDuplicates(), 0) << buttonNames.join(", ").toStdString();
        if (!request.folderToOpen.isEmpty()) {
            EXPECT_TRUE(buttonNames.contains("Open Destination"));
            EXPECT_TRUE(buttonNames.contains("Details"));
        }
    }
}

// --- the focus ring ---------------------------------------------------------

QImage Look(QWidget *w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool HasColour(const QImage &image, const QColor &colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A button the keyboard has moved to wears a ring of the highlight colour,
// on the window's own colours as well; without the focus it looks as a
// button without the ring does.
TEST_F(AccessibilityTest, AFocusedButtonShowsARingAndAnUnfocusedOneLooksAsBefore) {
    MainWindow window(dialogs);
    window.Load({}, QString());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton *options = Child<QPushButton>(window, "cmdOption");
    const QColor ring = options->palette().color(QPalette::Active, QPalette::Highlight);

    // The same button, without the ring.
    QPushButton plain(options->text(), &window);
    plain.setGeometry(options->geometry());
    plain.setFont(options->font());
    plain.show();

    Child<QLineEdit>(window, "txtPath0")->setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(options->hasFocus());
    const QImage unfocused = Look(options);
    EXPECT_EQ(unfocused, Look(&plain));
    EXPECT_FALSE(HasColour(unfocused, ring));

    // Focused by the mouse, as by a click: no ring, as with the styles'
    // own focus rectangles.
    options->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(options->hasFocus());
    EXPECT_EQ(Look(options), unfocused);

    // Tabbed to.
    Child<QLineEdit>(window, "txtPath0")->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 10 && !options->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(options->hasFocus());
    const QImage focused = Look(options);
    EXPECT_NE(focused, unfocused);
    EXPECT_TRUE(HasColour(focused, ring));
    // The ring lies inside the button, clear of its edge.
    EXPECT_EQ(focused.pixelColor(3, focused.height() / 2), ring);
}

TEST_F(AccessibilityTest, EveryWindowPutsTheRingOnItsButtons) {
    MainWindow main(dialogs);
    OptionsDialog options(settings, dialogs);
    PasswordDialog password;
    IntegrationPrompt prompt;
    AboutDialog about(dialogs);
    for (QWidget *window :
         std::initializer_list<QWidget *>{&main, &options, &password, &prompt, &about}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const auto buttons = window->findChildren<QAbstractButton *>();
        EXPECT_FALSE(buttons.isEmpty());
        for (const QAbstractButton *b : buttons)
            EXPECT_TRUE(b->property("zzFocusRing").toBool()) << b->objectName().toStdString();
    }
}

} // namespace
