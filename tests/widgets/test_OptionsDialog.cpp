#include "core/AppSettings.h"
#include "core/shell/RegistryStore.h"
#include "core/shell/Integration.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "widgets/OptionsDialog.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using modRegistryFunctions::HKEY_CLASSES_ROOT;
using modRegistryFunctions::VerbKey;

namespace {

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { AppSettings = AppSettingsRecord(); }
    // Stores settings, then opens the dialog on them.
    std::unique_ptr<frmOptions> Open(const AppSettingsRecord &stored = AppSettingsRecord()) {
        AppSettings = stored;
        SaveSettings();
        auto dialog = std::make_unique<frmOptions>(nullptr, &destinationBox);
        dialog->Form_Load();
        dialog->show();
        return dialog;
    }
    AppSettingsRecord Stored() {
        const AppSettingsRecord memory = AppSettings;
        LoadSettings();
        const AppSettingsRecord stored = AppSettings;
        AppSettings = memory;
        return stored;
    }

    ScriptedDialogs dialogs;
    UserFolders home;
    QLineEdit destinationBox;
};

TEST_F(OptionsTest, LayoutAndTexts) {
    frmOptions dialog;
    const double tx = modFormFunctions::TwipsPerPixelX(&dialog);
    auto px = [tx](int twips) { return modFormFunctions::TwipsToPixels(twips, tx); };
    EXPECT_EQ(dialog.size(), QSize(px(5505), px(4710)));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    const std::array<const char *, 7> texts = {
        "Use Default Destination Directory",
        "Use Subdirectories Inside Zip File",
        "Check Subdirectories In Source Direcctory",
        "Overwrite Files By Default",
        "Prompt For Overwrites",
        "Integrate With Windows Explorer (enable Right-Click on Folders)",
        "Unzip Into New SubDirectory Named Same as Zip File"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.chkOption[i]->text(), texts[i]);
    EXPECT_EQ(dialog.chkOption[4]->geometry(), QRect(px(1200), px(2880), px(2295), px(255)));
    EXPECT_EQ(dialog.cmdOk->text(), "&O.k.");
    EXPECT_FALSE(dialog.cmdOk->isDefault());
    EXPECT_FALSE(dialog.cmdOk->autoDefault());
}

TEST_F(OptionsTest, LoadShowsTheStoredValues) {
    AppSettingsRecord stored;
    stored.UseDefaultDestDir = false;
    stored.DefaultDestDir = "/srv/out";
    stored.OverwriteFiles = false;
    stored.PromptForOverwrite = true;
    stored.Registered = true;
    auto dialog = Open(stored);
    AppSettings.CheckSubDirs = true; // unsaved: the dialog starts from the store
    dialog->Form_Load();
    EXPECT_EQ(dialog->txtDefaultDestDir->text(), "/srv/out");
    EXPECT_FALSE(dialog->txtDefaultDestDir->isEnabled());
    EXPECT_FALSE(dialog->cmdBrowse->isEnabled());
    EXPECT_FALSE(dialog->chkOption[2]->isChecked());
    EXPECT_TRUE(dialog->chkOption[4]->isEnabled());
    EXPECT_TRUE(dialog->chkOption[4]->isChecked());
    EXPECT_TRUE(dialog->chkOption[5]->isChecked());
    EXPECT_FALSE(dialog->IntegrationChanged);
}

TEST_F(OptionsTest, OverwriteDisablesPromptButKeepsItsTick) {
    AppSettingsRecord stored;
    stored.OverwriteFiles = false;
    stored.PromptForOverwrite = true;
    auto dialog = Open(stored);
    dialog->chkOption[3]->click();
    EXPECT_TRUE(AppSettings.OverwriteFiles);
    EXPECT_FALSE(dialog->chkOption[4]->isEnabled());
    EXPECT_TRUE(dialog->chkOption[4]->isChecked());
    dialog->chkOption[3]->click();
    EXPECT_TRUE(dialog->chkOption[4]->isEnabled());
    dialog->chkOption[3]->click();
    dialog->cmdOk->click();
    EXPECT_TRUE(Stored().OverwriteFiles);
    EXPECT_TRUE(Stored().PromptForOverwrite);
}

TEST_F(OptionsTest, IntegrationRunsOnlyWhenItsBoxWasClicked) {
    modRegistryFunctions::IntegrateWithExplorer(); // installed, but Registered says no
    auto dialog = Open();
    dialog->cmdOk->click(); // untouched: no registry work
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));

    dialog = Open();
    dialog->chkOption[5]->click();
    dialog->chkOption[5]->click(); // ticked, then unticked
    EXPECT_FALSE(AppSettings.Registered);
    EXPECT_TRUE(dialog->IntegrationChanged);
    dialog->cmdOk->click();
    EXPECT_FALSE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));

    dialog = Open();
    dialog->chkOption[5]->click();
    dialog->cmdOk->click();
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey));
    EXPECT_TRUE(Stored().Registered);
}

TEST_F(OptionsTest, OkFillsTheDestinationBoxOnlyWithTheDefaultInUse) {
    destinationBox.setText("/typed/by/user");
    auto dialog = Open();
    dialog->txtDefaultDestDir->setText("/ignored/while/unused");
    dialog->cmdOk->click();
    EXPECT_EQ(destinationBox.text(), "/typed/by/user");
    // The disabled box is stored as it stands.
    EXPECT_EQ(Stored().DefaultDestDir, "/ignored/while/unused");

    dialog = Open();
    dialog->chkOption[0]->click();
    EXPECT_TRUE(dialog->txtDefaultDestDir->isEnabled());
    dialog->txtDefaultDestDir->clear(); // an empty folder is stored too
    dialog->cmdOk->click();
    EXPECT_EQ(destinationBox.text(), "");
    EXPECT_EQ(Stored().DefaultDestDir, "");
    EXPECT_TRUE(Stored().UseDefaultDestDir);
}

TEST_F(OptionsTest, CancelKeepsTheChangesInMemoryOnly) {
    for (auto close : {+[](frmOptions &d) { d.cmdCancel->click(); },
                       +[](frmOptions &d) { QTest::keyClick(&d, Qt::Key_Escape); }}) {
        auto dialog = Open();
        dialog->chkOption[2]->click();
        dialog->chkOption[6]->click();
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(AppSettings.CheckSubDirs); // the next run uses it
        EXPECT_TRUE(AppSettings.UseFileAsNewDirName);
        EXPECT_FALSE(Stored().CheckSubDirs);
        dialog->Form_Load(); // opened again: the stored values
        EXPECT_FALSE(dialog->chkOption[2]->isChecked());
        EXPECT_FALSE(AppSettings.CheckSubDirs);
    }
}

TEST_F(OptionsTest, EnterDoesNotPressOk) {
    auto dialog = Open();
    dialog->chkOption[2]->click();
    QTest::keyClick(dialog->txtDefaultDestDir, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Stored().CheckSubDirs);
}

TEST_F(OptionsTest, BrowseFillsTheDefaultFolderBoxUnlessCancelled) {
    AppSettingsRecord stored;
    stored.UseDefaultDestDir = true;
    stored.DefaultDestDir = "/before";
    auto dialog = Open(stored);
    dialogs.folderAnswers = {std::nullopt, QString("/chosen")};
    dialog->cmdBrowse->click();
    EXPECT_EQ(dialog->txtDefaultDestDir->text(), "/before");
    dialog->cmdBrowse->click();
    EXPECT_EQ(dialog->txtDefaultDestDir->text(), "/chosen");
    EXPECT_EQ(AppSettings.DefaultDestDir, "/before"); // only OK takes it
}

} // namespace
