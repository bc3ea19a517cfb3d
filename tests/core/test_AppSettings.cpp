#include "core/AppSettings.h"
#include "support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_EQ(a.NewDirOnlyWhenNeeded, b.NewDirOnlyWhenNeeded);
    EXPECT_EQ(a.TestOnly, b.TestOnly);
    EXPECT_EQ(a.MoveToTrash, b.MoveToTrash);
    EXPECT_EQ(a.NameEncoding, b.NameEncoding);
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
    EXPECT_FALSE(settings.NewDirOnlyWhenNeeded);
    EXPECT_FALSE(settings.TestOnly);
    EXPECT_FALSE(settings.MoveToTrash);
    EXPECT_TRUE(settings.NameEncoding.isEmpty());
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
    written.NewDirOnlyWhenNeeded = true;
    written.TestOnly = true;
    written.MoveToTrash = true;
    written.NameEncoding = QStringLiteral("CP866");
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
    EXPECT_EQ(StoredText(store, QStringLiteral("NewDirOnlyWhenNeeded")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("TestOnly")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("MoveToTrash")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("NameEncoding")), QStringLiteral("CP866"));
}

// A settings file written before the folder-when-needed, test-only, trash
// and code-page choices reads as it did: its keys keep their meanings, and
// the new ones take the values that behave as before.
TEST_F(SettingsTest, AFileWithoutTheNewerKeysReadsAsBefore) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    {
        QFile file(store.Location());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Options]\n"
                   "HonorDirectories=False\n"
                   "CheckSubDirs=True\n"
                   "OverwriteFiles=False\n"
                   "PromptForOverwrite=True\n"
                   "UseFileAsNewDirName=True\n"
                   "Version=3.0\n");
    }
    LoadSettings(settings);
    EXPECT_FALSE(settings.HonorDirectories);
    EXPECT_TRUE(settings.CheckSubDirs);
    EXPECT_FALSE(settings.OverwriteFiles);
    EXPECT_TRUE(settings.PromptForOverwrite);
    EXPECT_TRUE(settings.UseFileAsNewDirName); // a folder for every archive, as before
    EXPECT_FALSE(settings.NewDirOnlyWhenNeeded);
    EXPECT_FALSE(settings.TestOnly);
    EXPECT_FALSE(settings.MoveToTrash);
    EXPECT_TRUE(settings.NameEncoding.isEmpty()); // detected
    EXPECT_EQ(settings.Version, QStringLiteral("3.0"));

    // Saved again, the old keys are as they were and the new ones are added.
    const AppSettings read = settings;
    SaveSettings(settings);
    EXPECT_EQ(StoredText(store, QStringLiteral("UseFileAsNewDirName")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("NewDirOnlyWhenNeeded")), QStringLiteral("False"));
    EXPECT_EQ(StoredText(store, QStringLiteral("NameEncoding")), QString());
    settings = AppSettings();
    LoadSettings(settings);
    ExpectSavedFieldsEqual(settings, read);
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

// --- recent folders ---------------------------------------------------------

struct RememberCase {
    const char *name;
    QStringList before;
    QString folder;
    QStringList after;
};

TEST(RecentFolders, RememberPutsTheFolderFirstOnceAndKeepsTen) {
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("/f%1").arg(i);
    QStringList tenWithNewFirst = ten.mid(0, 9);
    tenWithNewFirst.prepend(QStringLiteral("/new"));
    QStringList tenWithLastFirst = ten.mid(0, 9);
    tenWithLastFirst.prepend(QStringLiteral("/f9"));
    const RememberCase cases[] = {
        {"into an empty list", {}, "/a", {"/a"}},
        {"newest first", {"/a"}, "/b", {"/b", "/a"}},
        {"a repeat moves up", {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
        {"the head stays", {"/a", "/b"}, "/a", {"/a", "/b"}},
        {"the oldest goes beyond ten", ten, "/new", tenWithNewFirst},
        {"a repeat of the oldest keeps ten", ten, "/f9", tenWithLastFirst},
        {"empty is ignored", {"/a"}, "", {"/a"}},
        {"blank is ignored", {"/a"}, "  ", {"/a"}},
        {"case counts", {"/A"}, "/a", {"/a", "/A"}},
    };
    for (const RememberCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList recent = c.before;
        RememberFolder(recent, c.folder);
        EXPECT_EQ(recent, c.after);
        EXPECT_LE(recent.size(), RecentFolderLimit);
    }
}

TEST_F(SettingsTest, RecentFoldersPersistInOrderWithoutTouchingTheOptions) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteBool(OptionsSection, QStringLiteral("CheckSubDirs"), true);
    QStringList recent;
    for (int i = 0; i < 12; ++i)
        RememberFolder(recent, QStringLiteral("/run/%1 \u00fc").arg(i));
    SaveRecentFolders(recent);
    EXPECT_EQ(LoadRecentFolders(), recent);
    EXPECT_EQ(LoadRecentFolders().first(), QStringLiteral("/run/11 \u00fc"));
    EXPECT_EQ(LoadRecentFolders().size(), RecentFolderLimit);

    // A shorter list leaves no older folders behind.
    SaveRecentFolders({QStringLiteral("/only")});
    EXPECT_EQ(LoadRecentFolders(), QStringList{QStringLiteral("/only")});
    // Only the list was written: the options keep what was stored.
    EXPECT_EQ(StoredText(store, QStringLiteral("CheckSubDirs")), QStringLiteral("True"));
    EXPECT_EQ(StoredText(store, QStringLiteral("HonorDirectories")), QStringLiteral("<absent>"));

    // The settings carry it both ways.
    LoadSettings(settings);
    EXPECT_EQ(settings.RecentFolders, QStringList{QStringLiteral("/only")});
    settings.RecentFolders = {QStringLiteral("/x"), QStringLiteral("/y")};
    SaveSettings(settings);
    EXPECT_EQ(LoadRecentFolders(), settings.RecentFolders);
}

TEST_F(SettingsTest, AHandEditedRecentListLosesItsGapsAndRepeats) {
    const SettingsStore store = SettingsStore::ForThisProgram();
    store.WriteText(RecentSection, QStringLiteral("Folder1"), QStringLiteral("/a"));
    store.WriteText(RecentSection, QStringLiteral("Folder3"), QStringLiteral("/b"));
    store.WriteText(RecentSection, QStringLiteral("Folder4"), QStringLiteral("/a"));
    store.WriteText(RecentSection, QStringLiteral("Folder11"), QStringLiteral("/beyond"));
    EXPECT_EQ(LoadRecentFolders(), QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
}

} // namespace
