/*
 * Checks the options dialog against the three places it touches: the settings in memory, the
 * settings store and the destination box of the main window. A click on a box changes the memory
 * at once, OK writes to the store and carries out an integration change, and Cancel or Esc leaves
 * the store alone. The default folder is different, as its text is taken over only by OK. The
 * fixture opens the dialog on known stored values, and tests reread the store into a separate
 * object to tell what was saved from what was merely changed.
 */
#include "core/AppSettings.h"
#include "core/RunContext.h"
#include "core/shell/Integration.h"
#include "core/shell/RegistryStore.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "widgets/OptionsDialog.h"
#include "widgets/WindowHelpers.h"

#include "Child.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using ShellIntegration::HKEY_CLASSES_ROOT;
using ShellIntegration::VerbKey;

namespace {

// The dialog works on the fixture's settings and destination box, so it must be destroyed before
// them. Dialogs held in local variables of a test are gone before the fixture's members.
class OptionsTest : public ::testing::Test {
  protected:
    // Stores settings, then opens the dialog on them.
    std::unique_ptr<OptionsDialog> Open(const AppSettings &stored = AppSettings()) {
        // The settings in memory and the store start out equal, so a later difference between them
        // comes from the dialog. On "dialog = Open(...)" the new dialog is complete before the old
        // one is destroyed.
        settings = stored;
        SaveSettings(settings);
        auto dialog = std::make_unique<OptionsDialog>(settings, dialogs, nullptr, &destinationBox);
        dialog->Load();
        dialog->show();
        return dialog;
    }
    static QCheckBox *Option(const OptionsDialog &dialog, int index) {
        return Child<QCheckBox>(dialog, QStringLiteral("chkOption%1").arg(index));
    }
    static QLineEdit *DefaultFolderBox(const OptionsDialog &dialog) {
        return Child<QLineEdit>(dialog, "txtDefaultDestDir");
    }
    static QPushButton *Button(const OptionsDialog &dialog, const char *name) {
        return Child<QPushButton>(dialog, QString::fromLatin1(name));
    }

    // Reads the store into a fresh object, leaving the settings used by the dialog untouched. A
    // change that exists only in memory therefore does not show up here.
    AppSettings Stored() {
        AppSettings stored;
        LoadSettings(stored);
        return stored;
    }

    AppSettings settings;
    ScriptedDialogs dialogs;
    UserFolders home;
    QLineEdit destinationBox;
};

TEST_F(OptionsTest, LayoutAndTexts) {
    // No destination box is passed here, and neither Load() nor show() is called, so texts and
    // positions must already be right after construction.
    OptionsDialog dialog(settings, dialogs);
    const double tx = WindowHelpers::TwipsPerPixelX(&dialog);
    auto px = [tx](int twips) { return WindowHelpers::TwipsToPixels(twips, tx); };
    EXPECT_EQ(dialog.size(), QSize(px(5505), px(6900)));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    struct BoxCase {
        const char *text;
        int left, top, width, height;
    };
    // "Only When Needed" sits under the box it qualifies, as "Prompt For
    // Overwrites" does. The dialog grew to hold the new choices, and
    // everything moved down a row, where its elliptical outline leaves room
    // for the boxes at the top.
    const BoxCase boxes[10] = {
        {"Use Default Destination Directory", 720, 1080, 2775, 375},
        {"Use Subdirectories Inside Zip File", 720, 2520, 2775, 375},
        {"Check Subdirectories In Source Directory", 720, 2880, 3375, 375},
        {"Overwrite Files By Default", 720, 3240, 2295, 375},
        {"Prompt For Overwrites", 1200, 3600, 2295, 255},
#ifdef _WIN32
        {"Integrate With Windows Explorer (enable Right-Click on Folders)", 720, 3960, 2775, 495},
#else
        {"Integrate With The File Manager (enable Right-Click on Folders)", 720, 3960, 2775, 495},
#endif
        {"Unzip Into New SubDirectory Named Same as Zip File", 720, 1800, 4215, 375},
        {"Only When Needed (Several Top-Level Items)", 1200, 2160, 3375, 375},
        {"Only Test The Zip Files (Write Nothing)", 720, 4560, 3375, 375},
        {"Move Archives To The Trash After Extraction", 720, 4920, 3375, 375}};
    // The position in the table is the number in the object name: row 4 describes chkOption4. Rows
    // 4 and 7 begin at 1200 instead of 720, which is an indent of 480 twips, or 32 pixels at 15
    // twips per pixel.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QCheckBox *box = Option(dialog, i);
        EXPECT_EQ(box->text(), boxes[i].text);
        // A box may be wider than designed, to hold its text, but no wider
        // than the dialog; it stays where it was put.
        const QRect designed(px(boxes[i].left), px(boxes[i].top), px(boxes[i].width),
                             px(boxes[i].height));
        EXPECT_EQ(box->pos(), designed.topLeft());
        EXPECT_EQ(box->height(), designed.height());
        EXPECT_GE(box->width(), designed.width());
        EXPECT_LE(box->geometry().right(), dialog.rect().right());
    }
    const QLabel *caption = Child<QLabel>(dialog, "lblNameEncoding");
    EXPECT_EQ(caption->text(), "&Names Not In UTF-8:");
    // The ampersand in the caption works only through the buddy: the shortcut letter moves the
    // focus to the list of encodings.
    EXPECT_EQ(caption->buddy(), Child<QComboBox>(dialog, "cboNameEncoding"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cboNameEncoding")->itemText(0), "Detect");
    const QPushButton *ok = Button(dialog, "cmdOk");
    EXPECT_EQ(ok->text(), "&O.k.");
    EXPECT_EQ(ok->pos(), QPoint(px(1680), px(5760)));
    EXPECT_EQ(Button(dialog, "cmdCancel")->pos(), QPoint(px(2880), px(5760)));
    EXPECT_EQ(Child<QLabel>(dialog, "Label1")->pos(), QPoint(px(2040), px(720)));
    EXPECT_EQ(DefaultFolderBox(dialog)->pos(), QPoint(px(840), px(1440)));
    EXPECT_EQ(Button(dialog, "cmdBrowse")->pos(), QPoint(px(4080), px(1440)));
    EXPECT_EQ(caption->pos(), QPoint(px(840), px(5340)));
    EXPECT_FALSE(ok->isDefault());
    // Qt turns autoDefault on for push buttons inside a QDialog, and such a button can be pressed
    // by Enter. Both properties have to be off to rule that out.
    EXPECT_FALSE(ok->autoDefault());
}

// The choices of a folder only when needed, a test-only run, the trash and
// the code page act on the settings at once, and OK stores them.
TEST_F(OptionsTest, NewerChoicesActAtOnceAndOkStoresThem) {
    auto dialog = Open();
    QComboBox *encoding = Child<QComboBox>(*dialog, "cboNameEncoding");
    EXPECT_EQ(encoding->currentText(), "Detect");
    // "Only When Needed" qualifies the folder per archive: usable with it only.
    EXPECT_FALSE(Option(*dialog, 7)->isEnabled());
    // Box 6 has to be ticked before the loop below, since click() does nothing on a disabled box
    // and 7 would stay unticked.
    Option(*dialog, 6)->click();
    EXPECT_TRUE(Option(*dialog, 7)->isEnabled());
    for (int i : {7, 8, 9})
        Option(*dialog, i)->click();
    encoding->setCurrentIndex(encoding->findText("CP866"));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it to reach the dialog's handler.
    emit encoding->activated(encoding->currentIndex());
    EXPECT_TRUE(settings.NewDirOnlyWhenNeeded);
    EXPECT_TRUE(settings.TestOnly);
    EXPECT_TRUE(settings.MoveToTrash);
    EXPECT_EQ(settings.NameEncoding, "CP866");
    EXPECT_FALSE(Stored().TestOnly); // only OK stores them
    Button(*dialog, "cmdOk")->click();
    const AppSettings stored = Stored();
    EXPECT_TRUE(stored.UseFileAsNewDirName);
    EXPECT_TRUE(stored.NewDirOnlyWhenNeeded);
    EXPECT_TRUE(stored.TestOnly);
    EXPECT_TRUE(stored.MoveToTrash);
    EXPECT_EQ(stored.NameEncoding, "CP866");

    // Opened again: the stored choices; unticking the folder leaves the
    // tick of "Only When Needed" as it is.
    dialog = Open(stored);
    // The earlier pointer belonged to the dialog that has just been replaced, so the list must be
    // looked up again.
    encoding = Child<QComboBox>(*dialog, "cboNameEncoding");
    EXPECT_EQ(encoding->currentText(), "CP866");
    for (int i : {6, 7, 8, 9})
        EXPECT_TRUE(Option(*dialog, i)->isChecked()) << i;
    Option(*dialog, 6)->click();
    EXPECT_FALSE(Option(*dialog, 7)->isEnabled());
    // Disabling the dependent box does not clear its setting, so ticking the folder choice again
    // brings the former combination back.
    EXPECT_TRUE(settings.NewDirOnlyWhenNeeded);
    encoding->setCurrentIndex(0);
    emit encoding->activated(0);
    // "Detect" is represented by an empty name in the settings, not by its caption.
    EXPECT_TRUE(settings.NameEncoding.isEmpty()); // "Detect"

    // A code page written into the settings by hand is shown as it is.
    AppSettings handWritten;
    handWritten.NameEncoding = "CP1255";
    dialog = Open(handWritten);
    EXPECT_EQ(Child<QComboBox>(*dialog, "cboNameEncoding")->currentText(), "CP1255");
}

// Every code page the command line completes is offered, after "Detect".
TEST_F(OptionsTest, TheCodePagesAreTheCommandLines) {
    auto dialog = Open();
    const QComboBox *encoding = Child<QComboBox>(*dialog, "cboNameEncoding");
    QStringList offered;
    // Index 0 is "Detect", which is not a code page, so the comparison starts after it.
    for (int i = 1; i < encoding->count(); ++i)
        offered << encoding->itemText(i);
    EXPECT_EQ(offered, NameEncodingChoices());
    // Two empty lists would also be equal; the named code pages make sure that there is something
    // to compare.
    EXPECT_TRUE(offered.contains("CP866"));
    EXPECT_TRUE(offered.contains("GBK"));
}

TEST_F(OptionsTest, LoadShowsTheStoredValues) {
    AppSettings stored;
    stored.UseDefaultDestDir = false;
    stored.DefaultDestDir = "/srv/out";
    stored.OverwriteFiles = false;
    stored.PromptForOverwrite = true;
    stored.Registered = true;
    auto dialog = Open(stored);
    settings.CheckSubDirs = true; // unsaved: the dialog starts from the store
    dialog->Load();
    EXPECT_EQ(DefaultFolderBox(*dialog)->text(), "/srv/out");
    // The stored folder is shown but cannot be edited or browsed for while the default destination
    // is switched off.
    EXPECT_FALSE(DefaultFolderBox(*dialog)->isEnabled());
    EXPECT_FALSE(Button(*dialog, "cmdBrowse")->isEnabled());
    EXPECT_FALSE(Option(*dialog, 2)->isChecked());
    EXPECT_TRUE(Option(*dialog, 4)->isEnabled());
    EXPECT_TRUE(Option(*dialog, 4)->isChecked());
    EXPECT_TRUE(Option(*dialog, 5)->isChecked());
    // Showing a stored tick must not count as a click; otherwise OK would do integration work that
    // nobody asked for.
    EXPECT_FALSE(dialog->IntegrationChanged());
}

TEST_F(OptionsTest, OverwriteDisablesPromptButKeepsItsTick) {
    AppSettings stored;
    stored.OverwriteFiles = false;
    stored.PromptForOverwrite = true;
    auto dialog = Open(stored);
    // Overwrite goes on, off and on again over the test. The prompt box is disabled, enabled and
    // disabled in step, and its own tick survives each change.
    Option(*dialog, 3)->click();
    EXPECT_TRUE(settings.OverwriteFiles);
    EXPECT_FALSE(Option(*dialog, 4)->isEnabled());
    EXPECT_TRUE(Option(*dialog, 4)->isChecked());
    Option(*dialog, 3)->click();
    EXPECT_TRUE(Option(*dialog, 4)->isEnabled());
    Option(*dialog, 3)->click();
    Button(*dialog, "cmdOk")->click();
    EXPECT_TRUE(Stored().OverwriteFiles);
    // Both values are stored as true: the disabled prompt choice is saved as ticked and is there
    // when overwriting is switched off later.
    EXPECT_TRUE(Stored().PromptForOverwrite);
}

TEST_F(OptionsTest, IntegrationRunsOnlyWhenItsBoxWasClicked) {
    ShellIntegration::Install(dialogs); // installed, but Registered says no
    auto dialog = Open();
    // The settings say not registered while the command is installed. OK on an untouched dialog
    // must not try to reconcile the two, so the key is still there.
    Button(*dialog, "cmdOk")->click(); // untouched: no registry work
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));

    dialog = Open();
    Option(*dialog, 5)->click();
    Option(*dialog, 5)->click(); // ticked, then unticked
    EXPECT_FALSE(settings.Registered);
    // After two clicks the value is the same as at the start, but the box was used. That is what
    // OK goes by, so it now removes the command that the first dialog left alone.
    EXPECT_TRUE(dialog->IntegrationChanged());
    Button(*dialog, "cmdOk")->click();
    EXPECT_FALSE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));

    dialog = Open();
    Option(*dialog, 5)->click();
    Button(*dialog, "cmdOk")->click();
    // A single click leaves the box ticked, so OK installs the command again and also stores the
    // choice.
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));
    EXPECT_TRUE(Stored().Registered);
}

TEST_F(OptionsTest, OkFillsTheDestinationBoxOnlyWithTheDefaultInUse) {
    destinationBox.setText("/typed/by/user");
    auto dialog = Open();
    DefaultFolderBox(*dialog)->setText("/ignored/while/unused");
    Button(*dialog, "cmdOk")->click();
    // With the default switched off, OK leaves the main window's box as the user typed it.
    EXPECT_EQ(destinationBox.text(), "/typed/by/user");
    // The disabled box is stored as it stands.
    EXPECT_EQ(Stored().DefaultDestDir, "/ignored/while/unused");

    dialog = Open();
    Option(*dialog, 0)->click();
    EXPECT_TRUE(DefaultFolderBox(*dialog)->isEnabled());
    DefaultFolderBox(*dialog)->clear(); // an empty folder is stored too
    Button(*dialog, "cmdOk")->click();
    // With the default in use, the empty folder is copied as well and clears the path typed
    // earlier, so an empty text is not treated as "no change".
    EXPECT_EQ(destinationBox.text(), "");
    EXPECT_EQ(Stored().DefaultDestDir, "");
    EXPECT_TRUE(Stored().UseDefaultDestDir);
}

TEST_F(OptionsTest, CancelKeepsTheChangesInMemoryOnly) {
    // The unary plus turns each lambda into a plain function pointer. The two lambdas have
    // different types, and the list in the loop needs a single one.
    for (auto close : {+[](OptionsDialog &d) { Button(d, "cmdCancel")->click(); },
                       +[](OptionsDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }}) {
        // Opening also resets the settings and the store, so the second way of closing does not
        // start from the changes left by the first.
        auto dialog = Open();
        Option(*dialog, 2)->click();
        Option(*dialog, 6)->click();
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(settings.CheckSubDirs); // the next run uses it
        EXPECT_TRUE(settings.UseFileAsNewDirName);
        EXPECT_FALSE(Stored().CheckSubDirs);
        dialog->Load(); // opened again: the stored values
        EXPECT_FALSE(Option(*dialog, 2)->isChecked());
        // Load() overwrites the memory as well as the boxes, so the cancelled changes last only
        // until the dialog is loaded again.
        EXPECT_FALSE(settings.CheckSubDirs);
    }
}

TEST_F(OptionsTest, EnterDoesNotPressOk) {
    auto dialog = Open();
    Option(*dialog, 2)->click();
    // The key goes to the line edit, from where a dialog would normally pass it on to its default
    // button.
    QTest::keyClick(DefaultFolderBox(*dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Box 2 was ticked beforehand, so a press of OK would have left a trace in the store.
    EXPECT_FALSE(Stored().CheckSubDirs);
}

TEST_F(OptionsTest, BrowseFillsTheDefaultFolderBoxUnlessCancelled) {
    AppSettings stored;
    stored.UseDefaultDestDir = true;
    stored.DefaultDestDir = "/before";
    auto dialog = Open(stored);
    // The first browse is cancelled and keeps "/before"; the second returns "/chosen", which
    // appears in the box only.
    dialogs.folderAnswers = {std::nullopt, QString("/chosen")};
    Button(*dialog, "cmdBrowse")->click();
    EXPECT_EQ(DefaultFolderBox(*dialog)->text(), "/before");
    Button(*dialog, "cmdBrowse")->click();
    EXPECT_EQ(DefaultFolderBox(*dialog)->text(), "/chosen");
    EXPECT_EQ(settings.DefaultDestDir, "/before"); // only OK takes it
}

} // namespace
