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
    QString StoredText(const SettingsStore &store, const QString &key) {
        return QSettings(store.Location(), QSettings::IniFormat)
            .value(QStringLiteral("Options/") + key, QStringLiteral("<absent>"))
            .toString();
    }

    UserFolders folders;
    AppSettings settings;
};

void ExpectSavedFieldsEqual(const AppSettings &a, const AppSettings &b) {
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
    settings.HonorDirectories = false;
    settings.MaskInput = true;
    settings.Version = QStringLiteral("junk");
    LoadSettings(settings);

    EXPECT_TRUE(settings.HonorDirectories);
    EXPECT_TRUE(settings.OverwriteFiles);
    EXPECT_FALSE(settings.CheckSubDirs);
    EXPECT_FALSE(settings.UseDefaultDestDir);
    EXPECT_FALSE(settings.PromptForOverwrite);
    EXPECT_FALSE(settings.MaskInput);
    EXPECT_FALSE(settings.Registered);
    EXPECT_FALSE(settings.DontBother);
    EXPECT_FALSE(settings.UseFileAsNewDirName);
    EXPECT_EQ(settings.DefaultDestDir, DefaultDestDirDefault());
    EXPECT_TRUE(settings.Version.isEmpty());
}

TEST_F(SettingsTest, StoreLivesUnderTheConfigurationFolderByProgramName) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    EXPECT_EQ(store.applicationName(), QStringLiteral("test_core"));
    EXPECT_TRUE(store.Location().startsWith(folders.config() + QLatin1Char('/')))
        << store.Location().toStdString();
}

TEST_F(SettingsTest, SaveThenLoadRoundTripsEveryValueButMaskInput) {
    AppSettings written;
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
    settings = written;
    SaveSettings(settings);

    settings = AppSettings();
    LoadSettings(settings);
    ExpectSavedFieldsEqual(settings, written);
    EXPECT_TRUE(settings.DefaultDestDir.isEmpty());
    // SaveSettings never writes MaskInput: it stays absent and reads False.
    EXPECT_FALSE(settings.MaskInput);
    const SettingsStore store = SettingsStore::ForThisProgram();
    EXPECT_EQ(StoredText(store, QStringLiteral("MaskInput")), QStringLiteral("<absent>"));
    EXPECT_EQ(StoredText(store, QStringLiteral("CheckSubDirs")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("OverwriteFiles")), QStringLiteral("False"));
}

TEST_F(SettingsTest, SaveLeavesAStoredMaskInputAlone) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteBool(OptionsSection, QStringLiteral("MaskInput"), true);
    settings.MaskInput = false;
    SaveSettings(settings);
    LoadSettings(settings);
    EXPECT_TRUE(settings.MaskInput);
}

TEST_F(SettingsTest, TextsWithBackslashesAndUnicodeSurvive) {
    settings.DefaultDestDir = QStringLiteral("C:\\Zorple\\Ünïcödé dir");
    SaveSettings(settings);
    settings.DefaultDestDir.clear();
    LoadSettings(settings);
    EXPECT_EQ(settings.DefaultDestDir, QStringLiteral("C:\\Zorple\\Ünïcödé dir"));
}

TEST_F(SettingsTest, AnotherProgramNameSeesOtherSettings) {
    settings.CheckSubDirs = true;
    settings.Version = QStringLiteral("3.0");
    SaveSettings(settings, SettingsStore(QStringLiteral("zipzorpler")));

    LoadSettings(settings, SettingsStore(QStringLiteral("zorpler-copy")));
    EXPECT_FALSE(settings.CheckSubDirs);
    EXPECT_TRUE(settings.Version.isEmpty());

    LoadSettings(settings, SettingsStore(QStringLiteral("zipzorpler")));
    EXPECT_TRUE(settings.CheckSubDirs);
    EXPECT_EQ(settings.Version, QStringLiteral("3.0"));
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
    LoadSettings(settings);
    EXPECT_EQ(settings.HonorDirectories, GetParam().expectedHonor);
    EXPECT_EQ(settings.CheckSubDirs, GetParam().expectedCheckSub);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredBooleanText,
    ::testing::Values(BoolTextCase{"True", true, true}, BoolTextCase{"False", false, false},
                      BoolTextCase{"true", true, false}, BoolTextCase{"FALSE", true, false},
                      BoolTextCase{"1", true, false}, BoolTextCase{"", true, false},
                      BoolTextCase{" True", true, false}));

} // namespace
