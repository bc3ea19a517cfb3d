#include "core/AppSettings.h"
#include "core/ArchiveWalk.h"
#include "core/ExtractionRun.h"
#include "core/RunState.h"
#include "core/RunView.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/UserFolders.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A window that records what the run showed.
class RecordingWindow final : public RunWindow, public StatusLine, public ProgressMeter {
  public:
    QString source, destination;
    QStringList statusTexts;
    std::vector<bool> runningStates;
    qint64 maximum = -1, value = -1;
    bool visible = false;
    std::function<void()> onStatus; // runs after each status text

    QString SourceText() const override { return source; }
    QString DestinationText() const override { return destination; }
    void SetRunningState(bool running) override { runningStates.push_back(running); }
    StatusLine *Status() override { return this; }
    ProgressMeter *Progress() override { return this; }
    void SetText(const QString &text) override {
        statusTexts << text;
        if (onStatus)
            onStatus();
    }
    void SetVisible(bool v) override { visible = v; }
    void SetMaximum(qint64 m) override { maximum = m; }
    qint64 Maximum() const override { return maximum; }
    void SetValue(qint64 v) override { value = v; }
    qint64 Value() const override { return value; }
};

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = tmp.path() + "/source";
        dest = tmp.path() + "/dest";
        ASSERT_TRUE(QDir().mkpath(source));
        window.source = source;
        window.destination = dest;
    }
    RunEnd RunExtraction(RunWindow &w) {
        RunContext context{settings, state, dialogs, nullptr, {}};
        return ExtractionRun(context).Run(w);
    }

    void Archive(const QString &relative, const std::string &entry = "file.txt",
                 const std::string &content = "content") {
        const QString path = source + "/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ZipBuilder zip;
        zip.Add(entry, content);
        ASSERT_TRUE(zip.Save(path.toStdString()));
    }
    bool Exists(const QString &relative) const { return QFileInfo::exists(dest + "/" + relative); }
    const MessageRequest &LastMessage() const { return dialogs.messages.back(); }

    AppSettings settings;
    RunState state;
    ScriptedDialogs dialogs;
    QTemporaryDir tmp;
    QString source, dest;
    RecordingWindow window;
};

TEST_F(RunTest, EmptyPathBoxChangesNothing) {
    for (auto [s, d] :
         {std::pair{QString(), QStringLiteral("x")}, std::pair{QStringLiteral("x"), QString()}}) {
        window.source = s;
        window.destination = d;
        EXPECT_EQ(RunExtraction(window), RunEnd::NoPath);
        EXPECT_EQ(LastMessage().text, "You Must Enter A Source And Destination Path");
        EXPECT_EQ(LastMessage().title, "Error - No Path");
        EXPECT_EQ(LastMessage().icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(window.runningStates.empty());
}

TEST_F(RunTest, MissingSourceOrNoArchivesFindsNothing) {
    QFile(source + "/README").open(QIODevice::WriteOnly);
    Archive("sub/only-in-a-subfolder.zip");
    EXPECT_EQ(RunExtraction(window), RunEnd::NoArchives);
    EXPECT_EQ(LastMessage().text, "No Zip Files Found");
    EXPECT_EQ(LastMessage().title, "No Zip Files Found");
    EXPECT_EQ(LastMessage().icon, MsgIcon::Information);
    EXPECT_EQ(window.runningStates, (std::vector<bool>{true, false}));

    // A folder that is not there is not one without archives.
    window.source = tmp.path() + "/missing";
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(LastMessage().text, "The Source Path Given Was Invalid: " + window.source);
    EXPECT_EQ(LastMessage().title, "Error");
    EXPECT_EQ(state.Outcome, RunOutcome::InvalidSourcePath);
}

TEST_F(RunTest, ATildeStandsForTheHomeFolder) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", tmp.path().toUtf8());
    Archive("a.zip", "from-a.txt");
    window.source = "~/source";
    window.destination = "~/dest";
    const RunEnd end = RunExtraction(window);
    qputenv("HOME", home);
    EXPECT_EQ(end, RunEnd::Finished);
    EXPECT_TRUE(Exists("from-a.txt"));
}

TEST_F(RunTest, ExtractsArchivesAndSkipsOtherFiles) {
    Archive("a.zip", "from-a.txt");
    Archive("b.ZIP", "from-b.txt");
    QFile(source + "/README").open(QIODevice::WriteOnly);
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(state.ArchiveCount, 2);
    EXPECT_TRUE(Exists("from-a.txt"));
    EXPECT_TRUE(Exists("from-b.txt"));
    EXPECT_EQ(window.maximum, 2 * ArchiveWalk::StepsPerArchive);
    EXPECT_EQ(window.value, window.maximum);
    EXPECT_TRUE(window.visible);
    // Each archive with its place in the run, in the order the folder lists them.
    ASSERT_EQ(window.statusTexts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(window.statusTexts[i].startsWith("Extracting: " + source + "/"));
        EXPECT_TRUE(window.statusTexts[i].endsWith(QStringLiteral("  (%1 of 2)").arg(i + 1)));
    }
    EXPECT_EQ(LastMessage().text, "Extraction Successful");
    EXPECT_EQ(LastMessage().title, "Completed Extraction");
    EXPECT_EQ(LastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(LastMessage().role, MsgRole::RunEnd);
}

TEST_F(RunTest, EachArchiveGetsAFolderOfItsName) {
    settings.UseFileAsNewDirName = true;
    Archive("backup.2000.zip", "inside.txt");
    Archive("other.zip", "o.txt");
    ASSERT_TRUE(QDir().mkpath(dest + "/other")); // already there: used as it is
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_TRUE(Exists("backup/inside.txt"));
    EXPECT_TRUE(Exists("other/o.txt"));
    EXPECT_EQ(LastMessage().text, "Extraction Successful");
}

// A file where an archive's folder should go fails that archive, by name;
// the run goes on with the others.
TEST_F(RunTest, AFileInTheWayOfAnArchivesFolderFailsThatArchive) {
    settings.UseFileAsNewDirName = true;
    settings.CheckSubDirs = true;
    Archive("sub/x.zip");
    Archive("y.zip", "y.txt");
    ASSERT_TRUE(QDir().mkpath(dest));
    QFile(dest + "/x").open(QIODevice::WriteOnly);
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_TRUE(Exists("y/y.txt"));
    EXPECT_EQ(state.Outcome, RunOutcome::ArchiveError);
    // The text names the archive, the path and the system's reason.
    const QStringList lines = LastMessage().details.split('\n');
    EXPECT_TRUE(lines.contains("sub/x.zip: failed (cannot create its folder: " + dest +
                               "/x: Not a directory), 0 files, 0 bytes extracted"))
        << LastMessage().details.toStdString();
    EXPECT_EQ(window.runningStates, (std::vector<bool>{true, false}));
}

TEST_F(RunTest, CountAndWalkCoverTheSameFolders) {
    settings.CheckSubDirs = true;
    Archive("top.zip", "top.txt");
    Archive("A/one-down.zip", "one.txt");
    Archive("A/B/two-down.zip", "two.txt");
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(state.ArchiveCount, 2);
    EXPECT_EQ(window.value, 2 * ArchiveWalk::StepsPerArchive);
    EXPECT_TRUE(Exists("top.txt"));
    EXPECT_TRUE(Exists("one.txt"));
    EXPECT_FALSE(Exists("two.txt"));
    EXPECT_EQ(LastMessage().text, "Extraction Successful");

    settings.CheckSubDirs = false;
    RunExtraction(window);
    EXPECT_EQ(state.ArchiveCount, 1);
}

// A control character in an archive's name is shown escaped, so that no
// name can forge a line of the summary.
TEST_F(RunTest, NamesAreShownEscaped) {
    Archive("two\nlines.zip", "a.txt");
    Archive("tab\t.zip", "b.txt");
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    const QStringList lines = LastMessage().details.split('\n');
    EXPECT_EQ(lines, (QStringList{"tab\\x09.zip: extracted, 1 file, 7 bytes",
                                  "two\\x0alines.zip: extracted, 1 file, 7 bytes"}));
    EXPECT_TRUE(window.statusTexts.isEmpty() || !window.statusTexts.join("").contains('\n'));
}

// Archives and subfolders go in the order a file manager shows them: case
// ignored, numbers by their value.
TEST_F(RunTest, ArchivesGoInNameOrder) {
    settings.CheckSubDirs = true;
    for (const char *name :
         {"a10.zip", "B.zip", "a2.zip", "a1.zip", "a01.zip", "sub10/z.zip", "Sub9/y.zip", "c.zip"})
        Archive(name);
    settings.OverwriteFiles = true;
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    QStringList order;
    for (const ArchiveResult &a : state.Archives)
        order << a.path;
    EXPECT_EQ(order, (QStringList{"a01.zip", "a1.zip", "a2.zip", "a10.zip", "B.zip", "c.zip",
                                  "Sub9/y.zip", "sub10/z.zip"}));
}

// Two archives of a run that would get the same folder of their own: the
// later one gets "name (2)", and its summary line says so. Folders left by
// an earlier run are used as they are.
TEST_F(RunTest, ArchivesNeverShareAnOwnFolder) {
    struct Case {
        const char *what;
        QStringList archives; // the first two share a folder name
        QString folder;
    };
    const Case cases[] = {
        {"another folder", {"a.zip", "sub/a.zip"}, "a"},
        {"case", {"b.ZIP", "b.zip"}, "b"},
        {"the part before the dot", {"data.1.zip", "data.2.zip"}, "data"},
    };
    settings.UseFileAsNewDirName = true;
    settings.CheckSubDirs = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(source).removeRecursively() && QDir().mkpath(source));
        ASSERT_TRUE(QDir(dest).removeRecursively());
        Archive(c.archives[0], "first.txt");
        Archive(c.archives[1], "second.txt");
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
            EXPECT_EQ(LastMessage().text, "Extraction Successful");
            EXPECT_TRUE(Exists(c.folder + "/first.txt"));
            EXPECT_FALSE(Exists(c.folder + "/second.txt"));
            EXPECT_TRUE(Exists(c.folder + " (2)/second.txt"));
            EXPECT_TRUE(LastMessage().details.split('\n').contains(
                c.archives[1] + " (into " + c.folder + " (2)): extracted, 1 file, 7 bytes"))
                << LastMessage().details.toStdString();
        }
        EXPECT_FALSE(Exists(c.folder + " (3)"));
    }
}

// The folders are listed once, as the run starts: an archive the run writes
// into the source folder is not extracted by the same run.
TEST_F(RunTest, TheRunNeverExtractsItsOwnOutput) {
    settings.CheckSubDirs = true;
    settings.UseFileAsNewDirName = true;
    const std::string inner = ZipBuilder().Add("deep.txt", "deep").Build();
    ZipBuilder outer;
    outer.Add("inner.zip", inner, false);
    ASSERT_TRUE(outer.Save((source + "/outer.zip").toStdString()));
    window.destination = source; // the destination is the source itself
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_TRUE(QFileInfo::exists(source + "/outer/inner.zip"));
    EXPECT_FALSE(QFileInfo::exists(source + "/outer/inner"));
    EXPECT_EQ(state.ArchiveCount, 1);
    EXPECT_EQ(state.Archives.size(), 1);
}

TEST_F(RunTest, CancelDuringTheThirdArchiveStopsItAtItsNextEntry) {
    settings.CheckSubDirs = true;
    for (int i = 1; i <= 5; ++i)
        Archive(QStringLiteral("a%1.zip").arg(i), "from" + std::to_string(i));
    Archive("sub/s.zip", "from-sub");
    window.onStatus = [this] {
        if (window.statusTexts.size() == 3)
            state.CancelRequested = true;
    };
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(state.Outcome, RunOutcome::Canceled);
    EXPECT_EQ(window.statusTexts.size(), 3);
    EXPECT_EQ(QDir(dest).entryList(QDir::Files).size(), 2); // the third stopped before its entry
    EXPECT_FALSE(Exists("from-sub"));
    EXPECT_EQ(LastMessage().text,
              "The Procedure Has Been Canceled. Not All Files Have Been Extracted");
    EXPECT_EQ(LastMessage().title, "Canceled");
    EXPECT_EQ(LastMessage().icon, MsgIcon::Information);

    // The next run starts without the request.
    window.onStatus = nullptr;
    window.statusTexts.clear();
    RunExtraction(window);
    EXPECT_EQ(state.Outcome, RunOutcome::Completed);
    EXPECT_EQ(window.statusTexts.size(), 6);
}

TEST_F(RunTest, ACorruptArchiveIsReportedAndTheWalkGoesOn) {
    Archive("a.zip", "a.txt");
    ASSERT_TRUE(WriteWholeFile((source + "/b.zip").toStdString(), "not an archive"));
    Archive("c.zip", "c.txt");
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_TRUE(Exists("c.txt"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const MessageRequest &report = dialogs.messages[0];
    EXPECT_TRUE(report.text.contains("b.zip: not a ZIP archive")) << report.text.toStdString();
    EXPECT_EQ(report.title, ApplicationTitle());
    EXPECT_EQ(report.icon, MsgIcon::None);
    EXPECT_EQ(report.role, MsgRole::ArchiveReport);
    EXPECT_EQ(state.Outcome, RunOutcome::ArchiveError);
    EXPECT_EQ(LastMessage().text,
              "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt");
}

// The closing message lists every archive: what became of it, its files and
// their bytes. Folders made for archives that gave nothing are gone again.
TEST_F(RunTest, TheSummaryNamesEveryArchiveAndEmptyFoldersGo) {
    settings.UseFileAsNewDirName = true;
    settings.CheckSubDirs = true;
    ZipBuilder good;
    good.Add("one.txt", "12345").Add("two.txt", "123");
    ASSERT_TRUE(good.Save((source + "/good.zip").toStdString()));
    ASSERT_TRUE(WriteWholeFile((source + "/bad.zip").toStdString(), "not an archive"));
    ZipBuilderEntry secret;
    secret.name = "secret.txt";
    secret.data = "hidden";
    secret.password = "pw";
    ZipBuilder locked;
    locked.Add(secret);
    ASSERT_TRUE(QDir().mkpath(source + "/sub"));
    ASSERT_TRUE(locked.Save((source + "/sub/locked.zip").toStdString()));
    // No password is given: the password question is cancelled.

    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    const MessageRequest &end = LastMessage();
    EXPECT_EQ(end.role, MsgRole::RunEnd);
    EXPECT_EQ(end.folderToOpen, dest);
    const QStringList lines = end.details.split('\n');
    ASSERT_EQ(lines.size(), 3) << end.details.toStdString();
    EXPECT_TRUE(lines.contains("good.zip: extracted, 2 files, 8 bytes"))
        << end.details.toStdString();
    EXPECT_TRUE(lines.contains(
        "bad.zip: failed (not a ZIP archive (too short)), 0 files, 0 bytes extracted"))
        << end.details.toStdString();
    EXPECT_TRUE(lines.contains("sub/locked.zip: skipped for want of a password (secret.txt: no "
                               "password given), 0 files, 0 bytes extracted"))
        << end.details.toStdString();
    // The skipped archive was reported by name as the run went.
    bool reported = false;
    for (const MessageRequest &m : dialogs.messages)
        reported = reported || m.text.startsWith(source + "/sub/locked.zip: skipped for want of a "
                                                          "password");
    EXPECT_TRUE(reported);

    EXPECT_TRUE(QFileInfo::exists(dest + "/good/one.txt"));
    EXPECT_FALSE(QFileInfo::exists(dest + "/bad"));
    EXPECT_FALSE(QFileInfo::exists(dest + "/locked"));
}

// An archive extracted whole with warnings counts as extracted: its warnings
// are shown, and the run still ends in success.
TEST_F(RunTest, WarningsAreShownButTheRunSucceeds) {
    ZipBuilder zip;
    zip.Add("../up.txt", "u").Add("plain.txt", "p");
    ASSERT_TRUE(WriteWholeFile((source + "/w.zip").toStdString(), "stub" + zip.Build()));
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_TRUE(Exists("up.txt"));
    EXPECT_TRUE(Exists("plain.txt"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const MessageRequest &report = dialogs.messages[0];
    EXPECT_EQ(report.role, MsgRole::ArchiveReport);
    EXPECT_EQ(report.icon, MsgIcon::Information);
    EXPECT_EQ(report.text.split("\r\n").size(), 3) << report.text.toStdString();
    EXPECT_TRUE(report.text.startsWith(source + "/w.zip: extracted, with warnings\r\n"));
    EXPECT_TRUE(report.text.contains("4 extra bytes at the beginning"));
    EXPECT_TRUE(report.text.contains("../up.txt: unsafe path parts removed"));
    EXPECT_FALSE(report.text.contains("inflating"));
    EXPECT_EQ(state.Outcome, RunOutcome::Completed);
    EXPECT_EQ(state.WarnedArchives, 1);
    EXPECT_EQ(state.FailedArchives, 0);
    EXPECT_EQ(LastMessage().text, "Extraction Successful");
}

TEST_F(RunTest, TheDestinationInsideTheSourceIsNeverSearched) {
    settings.CheckSubDirs = true;
    window.destination = source + "/out";
    // The archive holds an archive: extracted into the destination, it must
    // not be found again.
    ZipBuilder inner;
    inner.Add("deep.txt", "deep");
    ZipBuilder outer;
    outer.Add("inner.zip", inner.Build(), false);
    ASSERT_TRUE(outer.Save((source + "/outer.zip").toStdString()));
    for (int run = 0; run < 2; ++run) {
        dialogs.messages.clear();
        EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
        EXPECT_EQ(state.ArchiveCount, 1);
        EXPECT_EQ(LastMessage().text, "Extraction Successful");
    }
    // The second time the destination holds an archive, and the run says
    // that it skips it.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              source + "/out: the destination lies in the searched folder; the archives in it "
                       "are skipped");
    EXPECT_TRUE(QFileInfo::exists(source + "/out/inner.zip"));
    EXPECT_FALSE(QFileInfo::exists(source + "/out/deep.txt"));
}

TEST_F(RunTest, OptionsReachTheEngine) {
    ZipBuilder zip;
    zip.Add("folder/file.txt", "new");
    ASSERT_TRUE(zip.Save((source + "/a.zip").toStdString()));
    ASSERT_TRUE(QDir().mkpath(dest));
    ASSERT_TRUE(WriteWholeFile((dest + "/file.txt").toStdString(), "old"));

    settings.HonorDirectories = false;
    settings.OverwriteFiles = false;
    settings.PromptForOverwrite = false;
    RunExtraction(window);
    EXPECT_EQ(ReadWholeFile((dest + "/file.txt").toStdString()), "old");

    settings.OverwriteFiles = true;
    settings.PromptForOverwrite = true; // plays no part when overwriting
    RunExtraction(window);
    EXPECT_EQ(ReadWholeFile((dest + "/file.txt").toStdString()), "new");
    EXPECT_FALSE(Exists("folder"));

    settings.HonorDirectories = true;
    RunExtraction(window);
    EXPECT_TRUE(Exists("folder/file.txt"));
}

// Every file under a folder, relative to it, in order.
QStringList FilesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// With "only when needed", an archive gets its folder only when its top
// level holds more than one item; else it goes straight into the
// destination. The archive is "project.zip", so that one holding its own
// "project/" is not nested in a second one.
TEST_F(RunTest, AFolderOnlyWhenTheTopLevelHoldsMoreThanOneItem) {
    struct Case {
        const char *what;
        std::vector<std::string> entries;
        bool keepPaths;
        QStringList files; // under the destination afterwards
    };
    const Case cases[] = {
        {"one top folder",
         {"project/", "project/a.txt", "project/sub/b.txt"},
         true,
         {"project/a.txt", "project/sub/b.txt"}},
        {"one file", {"only.txt"}, true, {"only.txt"}},
        {"several items", {"a.txt", "docs/b.txt"}, true, {"project/a.txt", "project/docs/b.txt"}},
        {"an empty archive", {}, true, {}},
        // The folder macOS adds does not count (the peers leave it out too).
        {"a top folder and __MACOSX",
         {"project/a.txt", "__MACOSX/project/._a.txt"},
         true,
         {"__MACOSX/project/._a.txt", "project/a.txt"}},
        {"two folders",
         {"one/a.txt", "two/b.txt"},
         true,
         {"project/one/a.txt", "project/two/b.txt"}},
        // Counted as the engine names them: made safe.
        {"names made safe into one folder",
         {"../project/a.txt", "/project/b.txt"},
         true,
         {"project/a.txt", "project/b.txt"}},
        // A file stored without a name takes the archive's: one more item.
        {"a nameless file beside another",
         {"", "b.txt"},
         true,
         {"project/b.txt", "project/project"}},
        // Without the stored folders, every file lands at the top.
        {"one top folder, paths junked",
         {"project/a.txt", "project/b.txt"},
         false,
         {"project/a.txt", "project/b.txt"}},
        {"one file deep down, paths junked", {"deep/er/only.txt"}, false, {"only.txt"}},
        {"a folder entry beside one file, paths junked",
         {"empty/", "x/only.txt"},
         false,
         {"only.txt"}},
        {"a file and __MACOSX, paths junked",
         {"x/only.txt", "__MACOSX/x/._only.txt"},
         false,
         {"._only.txt", "only.txt"}},
    };
    settings.UseFileAsNewDirName = true;
    settings.NewDirOnlyWhenNeeded = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dest).removeRecursively());
        settings.HonorDirectories = c.keepPaths;
        ZipBuilder zip;
        for (const std::string &entry : c.entries)
            zip.Add(entry, entry.ends_with('/') ? std::string() : "data of " + entry);
        ASSERT_TRUE(zip.Save((source + "/project.zip").toStdString()));
        EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
        EXPECT_EQ(FilesUnder(dest), c.files);
        if (c.files.isEmpty()) {
            EXPECT_FALSE(Exists("project")); // no folder was made for nothing
        }
    }
}

// Straight into the destination, an archive still never mixes with another
// of the same run: an item whose name an earlier archive took (its own
// folder, or its one item) makes it take its own folder.
TEST_F(RunTest, AnArchiveThatNeedsNoFolderStillMixesWithNoOther) {
    settings.UseFileAsNewDirName = true;
    settings.NewDirOnlyWhenNeeded = true;
    const std::pair<const char *, std::vector<std::string>> archives[] = {
        {"a.zip", {"shared/x.txt"}},
        {"b.zip", {"shared/y.txt"}},   // the same top folder as a.zip
        {"c.zip", {"1.txt", "2.txt"}}, // needs its folder: "c"
        {"d.zip", {"c/z.txt"}},        // a top folder named as c.zip's
    };
    for (const auto &[name, entries] : archives) {
        ZipBuilder zip;
        for (const std::string &entry : entries)
            zip.Add(entry, "x");
        ASSERT_TRUE(zip.Save((source + "/" + name).toStdString()));
    }
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(FilesUnder(dest),
              (QStringList{"b/shared/y.txt", "c/1.txt", "c/2.txt", "d/c/z.txt", "shared/x.txt"}));
    EXPECT_EQ(LastMessage().text, "Extraction Successful");
}

// A run that only tests checks every archive as a real run would, asks for
// passwords as it would, and writes nothing: no destination, no folder of
// an archive's own, nothing moved to the trash. Its lines say "tested".
TEST_F(RunTest, ATestRunChecksEveryArchiveAndWritesNothing) {
    settings.TestOnly = true;
    settings.UseFileAsNewDirName = true;
    settings.MoveToTrash = true;
    Archive("clean.zip", "a.txt");
    ZipBuilderEntry broken;
    broken.name = "broken.txt";
    broken.data = std::string(2000, 'b');
    broken.corruptData = true;
    ASSERT_TRUE(ZipBuilder().Add(broken).Save((source + "/damaged.zip").toStdString()));
    ZipBuilderEntry secret;
    secret.name = "secret.txt";
    secret.data = "hidden";
    secret.password = "pw";
    ASSERT_TRUE(ZipBuilder().Add(secret).Save((source + "/locked.zip").toStdString()));

    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_FALSE(QFileInfo::exists(dest));
    EXPECT_EQ(FilesUnder(source), (QStringList{"clean.zip", "damaged.zip", "locked.zip"}));
    ASSERT_EQ(window.statusTexts.size(), 3);
    for (const QString &text : window.statusTexts)
        EXPECT_TRUE(text.startsWith("Testing: " + source + "/")) << text.toStdString();
    ASSERT_EQ(dialogs.passwordRequests.size(), 1u); // asked as a real run asks
    const MessageRequest tested = LastMessage();
    const RunOutcome testOutcome = state.Outcome;
    const QStringList lines = tested.details.split('\n');
    ASSERT_EQ(lines.size(), 3) << tested.details.toStdString();
    EXPECT_EQ(lines[0], "clean.zip: tested, 1 file, 7 bytes");
    EXPECT_TRUE(lines[1].startsWith("damaged.zip: failed (broken.txt: ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("), 0 files, 0 bytes tested")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "locked.zip: skipped for want of a password (secret.txt: no password "
                        "given), 0 files, 0 bytes tested");
    EXPECT_TRUE(tested.folderToOpen.isEmpty());

    // A real run ends the same way, with "extracted" for "tested".
    settings.TestOnly = false;
    settings.MoveToTrash = false;
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(state.Outcome, testOutcome);
    EXPECT_EQ(LastMessage().text, tested.text);
    EXPECT_EQ(LastMessage().details, QString(tested.details).replace(" tested", " extracted"));
    ASSERT_TRUE(QDir(dest).removeRecursively());
    settings.TestOnly = true;

    // With the password, and without the damaged one, the test succeeds; a
    // test needs no destination.
    ASSERT_TRUE(QFile::remove(source + "/damaged.zip"));
    state.PasswordList = {"pw"};
    window.destination.clear();
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(LastMessage().details,
              "clean.zip: tested, 1 file, 7 bytes\nlocked.zip: tested, 1 file, 6 bytes");
    EXPECT_EQ(LastMessage().text, "Test Successful");
    EXPECT_EQ(LastMessage().title, "Completed Test");
    EXPECT_FALSE(QFileInfo::exists(dest));
    EXPECT_EQ(FilesUnder(source), (QStringList{"clean.zip", "locked.zip"}));
}

// Archives that replace existing files: their files wait to be made durable
// together, and each archive is done only once its own are in place.
class ReplacingRunTest : public RunTest {
  protected:
    // a0.zip ... : each replaces r<i>.txt ("old") with "new <i>"; with a
    // warning of its own, so that each has a line to show.
    void ReplacingArchives(int n, bool warned = false) {
        ASSERT_TRUE(QDir().mkpath(dest));
        for (int i = 0; i < n; ++i) {
            const std::string index = std::to_string(i);
            ASSERT_TRUE(
                WriteWholeFile((dest + "/r" + QString::number(i) + ".txt").toStdString(), "old"));
            ZipBuilder zip;
            zip.Add("r" + index + ".txt", "new " + index);
            if (warned)
                zip.Add("../w" + index + ".txt", "w");
            ASSERT_TRUE(zip.Save((source + "/a" + QString::number(i) + ".zip").toStdString()));
        }
    }
    std::optional<std::string> Replaced(int i) const {
        return ReadWholeFile((dest + "/r" + QString::number(i) + ".txt").toStdString());
    }
};

// When an archive's line comes, the files it replaced hold their new
// content already, and it is counted; the lines come in the walk's order.
TEST_F(ReplacingRunTest, AnArchivesLineComesOnceItsFilesAreInPlace) {
    constexpr int Archives = 6;
    ReplacingArchives(Archives, true);
    int lines = 0;
    dialogs.onMessage = [&](const MessageRequest &message) {
        if (message.role != MsgRole::ArchiveReport)
            return;
        const QString archive = "a" + QString::number(lines) + ".zip";
        EXPECT_TRUE(message.text.contains(archive + ": extracted, with warnings"))
            << message.text.toStdString();
        EXPECT_EQ(Replaced(lines), "new " + std::to_string(lines));
        EXPECT_EQ(state.Archives.size(), lines + 1);
        ++lines;
    };
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(lines, Archives);
    for (int i = 0; i < Archives; ++i)
        EXPECT_EQ(Replaced(i), "new " + std::to_string(i));
    ASSERT_EQ(state.Archives.size(), Archives);
    for (int i = 0; i < Archives; ++i)
        EXPECT_EQ(state.Archives[i].path, "a" + QString::number(i) + ".zip");
}

// A file that cannot be placed late (a folder took its name while it
// waited) fails its own archive, not a later one, and not the run's end.
TEST_F(ReplacingRunTest, AFailureWhenPlacingFailsThatArchive) {
    ReplacingArchives(3);
    window.onStatus = [this] {
        // The first archive's call is over; its file waits.
        if (window.statusTexts.size() == 2) {
            ASSERT_TRUE(QFile::remove(dest + "/r0.txt"));
            ASSERT_TRUE(QDir().mkpath(dest + "/r0.txt"));
        }
    };
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    ASSERT_EQ(state.Archives.size(), 3);
    EXPECT_EQ(state.Archives[0].kind, ArchiveResult::Kind::Failed);
    EXPECT_EQ(state.Archives[0].files, 0);
    EXPECT_TRUE(state.Archives[0].reason.startsWith("r0.txt: "))
        << state.Archives[0].reason.toStdString();
    EXPECT_EQ(state.Archives[1].kind, ArchiveResult::Kind::Extracted);
    EXPECT_EQ(state.Archives[2].kind, ArchiveResult::Kind::Extracted);
    EXPECT_EQ(state.FailedArchives, 1);
    EXPECT_EQ(state.Outcome, RunOutcome::ArchiveError);
    EXPECT_TRUE(QFileInfo(dest + "/r0.txt").isDir());
    EXPECT_EQ(Replaced(1), "new 1");
    EXPECT_EQ(Replaced(2), "new 2");
    ASSERT_GE(dialogs.messages.size(), 2u);
    const MessageRequest &report = dialogs.messages[0];
    EXPECT_EQ(report.role, MsgRole::ArchiveReport);
    EXPECT_TRUE(report.text.contains("a0.zip: r0.txt: ")) << report.text.toStdString();
}

// A cancel drops the files still waiting: every old file is whole (or the
// new one is), no temporary is left, and an archive counts as extracted
// exactly when its file is in place.
TEST_F(ReplacingRunTest, ACancelLeavesOldFilesWholeAndNoTemporary) {
    constexpr int Archives = 5;
    ReplacingArchives(Archives);
    window.onStatus = [this] {
        if (window.statusTexts.size() == 3)
            state.CancelRequested = true;
    };
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    EXPECT_EQ(state.Outcome, RunOutcome::Canceled);
    QStringList expected;
    for (int i = 0; i < Archives; ++i)
        expected << "r" + QString::number(i) + ".txt";
    EXPECT_EQ(FilesUnder(dest), expected);
    ASSERT_EQ(state.Archives.size(), 3);
    for (int i = 0; i < Archives; ++i) {
        const std::optional<std::string> content = Replaced(i);
        const bool placed = content == "new " + std::to_string(i);
        EXPECT_TRUE(placed || content == "old") << i;
        if (i < state.Archives.size())
            EXPECT_EQ(state.Archives[i].kind == ArchiveResult::Kind::Extracted, placed) << i;
        else
            EXPECT_FALSE(placed) << i;
    }
    EXPECT_EQ(state.Archives[2].kind, ArchiveResult::Kind::Cancelled);
}

// The trash is the desktop's: $XDG_DATA_HOME/Trash for files on the home
// folder's file system, which the scratch home and the archives share here.
class TrashTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        m_home = qgetenv("HOME");
        qputenv("HOME", folders.root().toLocal8Bit());
        // The trash is made in it, as in every user's home.
        ASSERT_TRUE(QDir().mkpath(folders.data()));
        settings.MoveToTrash = true;
    }
    void TearDown() override { qputenv("HOME", m_home); }
    QString Trash() const { return folders.data() + "/Trash"; }

    UserFolders folders; // XDG_DATA_HOME, put back afterwards
    QByteArray m_home;
};

// Only an archive whose every entry was written cleanly goes: not one with
// a warning, a failure, or a file kept after a "No" to replacing it.
TEST_F(TrashTest, OnlyCleanArchivesAreMovedToTheTrash) {
    settings.OverwriteFiles = false;
    settings.PromptForOverwrite = true;
    ASSERT_TRUE(QDir().mkpath(dest));
    for (const char *existing : {"no.txt", "yes.txt"})
        ASSERT_TRUE(WriteWholeFile((dest + "/" + existing).toStdString(), "old"));
    Archive("a-no.zip", "no.txt");   // "No" to replacing: a file skipped
    Archive("b-yes.zip", "yes.txt"); // "Yes": written cleanly
    Archive("c-clean.zip", "clean.txt");
    ASSERT_TRUE(WriteWholeFile((source + "/d-failed.zip").toStdString(), "not an archive"));
    ASSERT_TRUE(WriteWholeFile((source + "/e-warned.zip").toStdString(),
                               "stub" + ZipBuilder().Add("w.txt", "w").Build()));
    dialogs.messageAnswers = {MsgAnswer::No, MsgAnswer::Yes};

    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    const QStringList lines = LastMessage().details.split('\n');
    EXPECT_EQ(lines.filter(", moved to the trash"),
              (QStringList{"b-yes.zip: extracted, 1 file, 7 bytes, moved to the trash",
                           "c-clean.zip: extracted, 1 file, 7 bytes, moved to the trash"}))
        << LastMessage().details.toStdString();
    EXPECT_EQ(FilesUnder(source), (QStringList{"a-no.zip", "d-failed.zip", "e-warned.zip"}));
    EXPECT_EQ(FilesUnder(Trash()),
              (QStringList{"files/b-yes.zip", "files/c-clean.zip", "info/b-yes.zip.trashinfo",
                           "info/c-clean.zip.trashinfo"}));
    const std::optional<std::string> info =
        ReadWholeFile((Trash() + "/info/c-clean.zip.trashinfo").toStdString());
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("[Trash Info]"), std::string::npos) << *info;
    EXPECT_NE(
        info->find("Path=" + QUrl::toPercentEncoding(source + "/c-clean.zip", "/").toStdString()),
        std::string::npos)
        << *info;
    EXPECT_EQ(ReadWholeFile((Trash() + "/files/c-clean.zip").toStdString()),
              ZipBuilder().Add("clean.txt", "content").Build());
}

// Where no trash can be made, the archive stays and its line says so.
TEST_F(TrashTest, WithoutATrashTheArchiveStays) {
    ASSERT_TRUE(WriteWholeFile((folders.root() + "/not-a-folder").toStdString(), ""));
    qputenv("XDG_DATA_HOME", (folders.root() + "/not-a-folder/data").toLocal8Bit());
    Archive("clean.zip", "clean.txt");
    EXPECT_EQ(RunExtraction(window), RunEnd::Finished);
    const QString line = LastMessage().details;
    EXPECT_TRUE(line.startsWith("clean.zip: extracted, 1 file, 7 bytes, not moved to the trash ("))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith("): it stays")) << line.toStdString();
    EXPECT_EQ(FilesUnder(source), QStringList{"clean.zip"});
    EXPECT_EQ(state.Outcome, RunOutcome::Completed);
    EXPECT_EQ(LastMessage().text, "Extraction Successful");
}

} // namespace
