#include "core/AppSettings.h"
#include "support/UserFolders.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a configuration folder of its own.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { AppSettings = AppSettingsRecord(); }

    QString StoredText(const SettingsStore &store, const QString &key) {
        return QSettings(store.Location(), QSettings::IniFormat)
            .value(QStringLiteral("Options/") + key, QStringLiteral("<absent>"))
            .toString();
    }

    UserFolders folders;
};

void ExpectSavedFieldsEqual(const AppSettingsRecord &a, const AppSettingsRecord &b) {
    EXPECT_EQ(a.HonorDirectories, b.HonorDirectories);
    EXPECT_EQ(a.CheckSubDirs, b.CheckSubDirs);
    EXPECT_EQ(a.UseDefaultDestDir, b.UseDefaultDestDir);
    EXPECT_EQ(a.DefaultDestDir, b.DefaultDestDir);
    EXPECT_EQ(a.OverwriteFiles, b.OverwriteFiles);
    EXPECT_EQ(a.PromptForOverwrite, b.PromptForOverwrite);
    EXPECT_EQ(a.Registered, b.Registered);
    EXPECT_EQ(a.DontBother, b.DontBother);
    EXPECT_EQ(a.UseFileAsNewDirName, b.UseFileAsNewDirName);
    EXPECT_EQ(a.Version, b.Version);
}

TEST_F(SettingsTest, FirstStartGivesDefaults) {
    AppSettings.HonorDirectories = false;
    AppSettings.MaskInput = true;
    AppSettings.Version = QStringLiteral("junk");
    LoadSettings();

    EXPECT_TRUE(AppSettings.HonorDirectories);
    EXPECT_TRUE(AppSettings.OverwriteFiles);
    EXPECT_FALSE(AppSettings.CheckSubDirs);
    EXPECT_FALSE(AppSettings.UseDefaultDestDir);
    EXPECT_FALSE(AppSettings.PromptForOverwrite);
    EXPECT_FALSE(AppSettings.MaskInput);
    EXPECT_FALSE(AppSettings.Registered);
    EXPECT_FALSE(AppSettings.DontBother);
    EXPECT_FALSE(AppSettings.UseFileAsNewDirName);
    EXPECT_EQ(AppSettings.DefaultDestDir, DefaultDestDirDefault());
    EXPECT_TRUE(AppSettings.Version.isEmpty());
}

TEST_F(SettingsTest, StoreLivesUnderTheConfigurationFolderByProgramName) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    EXPECT_EQ(store.applicationName(), QStringLiteral("test_core"));
    EXPECT_TRUE(store.Location().startsWith(folders.config() + QLatin1Char('/')))
        << store.Location().toStdString();
}

TEST_F(SettingsTest, SaveThenLoadRoundTripsEveryValueButMaskInput) {
    AppSettingsRecord written;
    written.HonorDirectories = false;
    written.CheckSubDirs = true;
    written.UseDefaultDestDir = true;
    written.DefaultDestDir = QString(); // empty is a value of its own
    written.OverwriteFiles = false;
    written.PromptForOverwrite = true;
    written.MaskInput = true;
    written.Registered = true;
    written.DontBother = true;
    written.UseFileAsNewDirName = true;
    written.Version = QStringLiteral("3.0");
    AppSettings = written;
    SaveSettings();

    AppSettings = AppSettingsRecord();
    LoadSettings();
    ExpectSavedFieldsEqual(AppSettings, written);
    EXPECT_TRUE(AppSettings.DefaultDestDir.isEmpty());
    // SaveSettings never writes MaskInput: it stays absent and reads False.
    EXPECT_FALSE(AppSettings.MaskInput);
    const SettingsStore store = SettingsStore::ForThisProgram();
    EXPECT_EQ(StoredText(store, QStringLiteral("MaskInput")), QStringLiteral("<absent>"));
    EXPECT_EQ(StoredText(store, QStringLiteral("CheckSubDirs")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("OverwriteFiles")), QStringLiteral("False"));
}

TEST_F(SettingsTest, SaveLeavesAStoredMaskInputAlone) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteBool(OptionsSection, QStringLiteral("MaskInput"), true);
    AppSettings.MaskInput = false;
    SaveSettings();
    LoadSettings();
    EXPECT_TRUE(AppSettings.MaskInput);
}

TEST_F(SettingsTest, TextsWithBackslashesAndUnicodeSurvive) {
    AppSettings.DefaultDestDir = QStringLiteral("C:\\Zorple\\Ünïcödé dir");
    SaveSettings();
    AppSettings.DefaultDestDir.clear();
    LoadSettings();
    EXPECT_EQ(AppSettings.DefaultDestDir, QStringLiteral("C:\\Zorple\\Ünïcödé dir"));
}

TEST_F(SettingsTest, AnotherProgramNameSeesOtherSettings) {
    AppSettings.CheckSubDirs = true;
    AppSettings.Version = QStringLiteral("3.0");
    SaveSettings(SettingsStore(QStringLiteral("zipzorpler")));

    LoadSettings(SettingsStore(QStringLiteral("zorpler-copy")));
    EXPECT_FALSE(AppSettings.CheckSubDirs);
    EXPECT_TRUE(AppSettings.Version.isEmpty());

    LoadSettings(SettingsStore(QStringLiteral("zipzorpler")));
    EXPECT_TRUE(AppSettings.CheckSubDirs);
    EXPECT_EQ(AppSettings.Version, QStringLiteral("3.0"));
}

struct BoolTextCase {
    const char *stored;
    bool expectedHonor;    // default True
    bool expectedCheckSub; // default False
};

void PrintTo(const BoolTextCase &c, std::ostream *os) {
    *os << "stored '" << c.stored << "'";
}

class StoredBooleanText : public SettingsTest,
                          public ::testing::WithParamInterface<BoolTextCase> {};

TEST_P(StoredBooleanText, OnlyTrueAndFalseAreRead) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    const QString text = QString::fromUtf8(GetParam().stored);
    store.WriteText(OptionsSection, QStringLiteral("HonorDirectories"), text);
    store.WriteText(OptionsSection, QStringLiteral("CheckSubDirs"), text);
    LoadSettings();
    EXPECT_EQ(AppSettings.HonorDirectories, GetParam().expectedHonor);
    EXPECT_EQ(AppSettings.CheckSubDirs, GetParam().expectedCheckSub);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredBooleanText,
    ::testing::Values(BoolTextCase{"True", true, true}, BoolTextCase{"False", false, false},
                      BoolTextCase{"true", true, false}, BoolTextCase{"FALSE", true, false},
                      BoolTextCase{"1", true, false}, BoolTextCase{"", true, false},
                      BoolTextCase{" True", true, false}));

} // namespace
