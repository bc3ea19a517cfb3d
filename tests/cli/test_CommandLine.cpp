#include "cli/CommandLine.h"
#include "core/RunState.h"
#include "support/Fixtures.h"
#include "support/OnOneCore.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Result {
    int status = -1;
    QString out, err;
    QString lastLine() const { return out.trimmed().split('\n').last(); }
    // Errors, the run's closing one too, go to standard error.
    QString lastErrorLine() const { return err.trimmed().split('\n').last(); }
};

class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = tmp.path() + "/source";
        dest = tmp.path() + "/dest";
        ASSERT_TRUE(QDir().mkpath(source));
    }
    void Archive(const QString &relative, const std::string &entry = "file.txt") {
        QDir().mkpath(QFileInfo(source + "/" + relative).path());
        ZipBuilder zip;
        zip.Add(entry, "content of " + entry);
        ASSERT_TRUE(zip.Save((source + "/" + relative).toStdString()));
    }
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", tmp.path() + "/config");
        for (const auto &[name, value] : environment)
            env.insert(name, value);
        return env;
    }
    Result Run(const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(ZZ_PROGRAM, arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir tmp;
    QString source, dest;
    std::vector<std::pair<QString, QString>> environment; // more, for one test
};

TEST_F(CommandLineTest, ExtractsAndEndsWithTheOutcome) {
    Archive("a.zip", "a.txt");
    Archive("sub/b.zip", "b.txt");
    Result r = Run({"--extract", source, dest, "--no-subdirs"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Extracting: " + source + "/a.zip  (1 of 1)"));
    // The summary, then the outcome.
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], "a.zip: extracted, 1 file, 16 bytes");
    EXPECT_EQ(r.lastLine(), "Extraction Successful");
    EXPECT_TRUE(QFileInfo::exists(dest + "/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(dest + "/b.txt"));

    r = Run({"--extract", source, dest, "--subdirs", "--new-folder", "--quiet"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.out.contains("Extracting"));
    EXPECT_FALSE(r.out.contains("extracted,"));
    EXPECT_EQ(r.lastLine(), "Extraction Successful");
    EXPECT_TRUE(QFileInfo::exists(dest + "/b/b.txt"));
    // The command line never stores settings.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/config"));
}

TEST_F(CommandLineTest, ExitStatusesForEachEnd) {
    Result r = Run({"--extract", source, dest});
    EXPECT_EQ(r.status, CommandLine::ExitNoArchives);
    EXPECT_EQ(r.lastLine(), "No Zip Files Found");

    r = Run({"--extract", source + "/missing", dest});
    EXPECT_EQ(r.status, static_cast<int>(RunOutcome::InvalidSourcePath));
    EXPECT_EQ(r.lastErrorLine(), "The Source Path Given Was Invalid: " + source + "/missing");
    EXPECT_EQ(r.out, QString());

    Archive("a.zip");
    QFile bad(source + "/broken.zip");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("definitely not a zip archive");
    bad.close();
    r = Run({"--extract", source, dest});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("broken.zip: not a ZIP archive")) << r.err.toStdString();
    EXPECT_EQ(r.lastErrorLine(),
              "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt");
    EXPECT_TRUE(r.lastLine().startsWith("broken.zip: failed")) << r.out.toStdString();

    QFile(dest).remove();
    QDir(dest).removeRecursively();
    QFile blocker(dest);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    r = Run({"--extract", source, dest, "--new-folder"});
    EXPECT_EQ(r.status, CommandLine::ExitTrapped);
    // Checked once, before any archive: one line names it and why.
    EXPECT_EQ(r.lastErrorLine(),
              "The Destination Folder Cannot Be Used: " + dest + " (not a folder)");
    EXPECT_FALSE(r.err.contains("broken.zip")) << r.err.toStdString();
}

// The exit status is the most severe of what happened: cancelled, an
// error, a failed archive, a password, warnings, success.
TEST(ExitStatus, IsTheMostSevereOfWhatHappened) {
    using Kind = ArchiveResult::Kind;
    struct Case {
        RunEnd end;
        RunOutcome outcome;
        std::vector<Kind> archives;
        int status;
    };
    const Case cases[] = {
        {RunEnd::Finished, RunOutcome::Completed, {Kind::Extracted}, 0},
        {RunEnd::Finished, RunOutcome::Completed, {Kind::Extracted, Kind::Warned}, 6},
        {RunEnd::Finished, RunOutcome::WrongPassword, {Kind::Warned, Kind::NoPassword}, 3},
        {RunEnd::Finished,
         RunOutcome::WrongPassword,
         {Kind::Failed, Kind::NoPassword, Kind::Failed},
         2},
        {RunEnd::Finished, RunOutcome::ArchiveError, {Kind::Failed, Kind::Warned}, 2},
        {RunEnd::Finished, RunOutcome::Canceled, {Kind::Failed, Kind::Cancelled}, 5},
        {RunEnd::Trapped, RunOutcome::ArchiveError, {Kind::Failed}, 9},
        {RunEnd::BadDestination, RunOutcome::ArchiveError, {}, 9},
        {RunEnd::Trapped, RunOutcome::Canceled, {}, 5},
        {RunEnd::NoArchives, RunOutcome::Completed, {}, 1},
        {RunEnd::Finished, RunOutcome::InvalidSourcePath, {}, 4},
        {RunEnd::NoPath, RunOutcome::Completed, {}, 64},
    };
    for (const Case &c : cases) {
        RunState state;
        state.Outcome = c.outcome;
        for (const Kind kind : c.archives) {
            ArchiveResult a;
            a.kind = kind;
            state.Archives << a;
        }
        EXPECT_EQ(CommandLine::ExitStatus(c.end, state), c.status)
            << static_cast<int>(c.end) << " " << static_cast<int>(c.outcome);
    }
}

// Warnings are printed, and the run still succeeds, with a status of its
// own; a damaged archive whose entries were recovered still fails it.
TEST_F(CommandLineTest, WarningsSucceedAndDamageFails) {
    ZipBuilder warned;
    warned.Add("../up.txt", "u");
    ASSERT_TRUE(warned.Save((source + "/w.zip").toStdString()));
    Result r = Run({"--extract", source, dest, "--quiet"});
    EXPECT_EQ(r.status, CommandLine::ExitWarnings) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains("warning: " + source + "/w.zip: ../up.txt: unsafe path parts removed"))
        << r.err.toStdString();
    EXPECT_EQ(r.lastLine(), "Extraction Successful");

    const std::string whole = ZipBuilder().Add("kept.txt", std::string(500, 'k')).Build();
    QFile cut(source + "/cut.zip");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.data(), static_cast<qint64>(whole.size() - 30));
    cut.close();
    r = Run({"--extract", source, dest, "--quiet"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("cut.zip: the archive is damaged")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("1 entry recovered")) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + "/kept.txt"));
}

TEST_F(CommandLineTest, NameEncodingOverridesTheDetection) {
    ZipBuilderEntry e;
    e.name = "\xF0\xD2\xC9\xD7\xC5\xD4.txt"; // Привет in KOI8-R
    e.data = "x";
    ZipBuilder zip;
    zip.Add(e);
    ASSERT_TRUE(zip.Save((source + "/r.zip").toStdString()));
    const Result r = Run({"--extract", source, dest, "--name-encoding", "KOI8-R"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + QString::fromUtf8("/Привет.txt")));
}

TEST_F(CommandLineTest, UsageMistakesGiveAMessageAnd64) {
    for (const QStringList &args :
         {QStringList{"--extract"}, QStringList{"--extract", source},
          QStringList{"--extract", source, dest, "--bogus"}, QStringList{"--bogus"},
          QStringList{"--extract", "", dest},
          QStringList{"--extract", source, dest, "--name-encoding", "NO-SUCH-CODE-PAGE"},
          QStringList{"--extract", source, dest, "--new-folder=sometimes"},
          QStringList{"--extract", source, dest, "--test=yes"},
          QStringList{"--extract", "--test"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, CommandLine::ExitUsage) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    Result r = Run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.trimmed(), "zipzorpler 3.0.0");
    r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("--extract SOURCE DEST"));
}

// Every error goes to standard error, nothing of it to the output; the usage
// text follows only a mistake in the arguments, not a problem of another
// kind.
TEST_F(CommandLineTest, ErrorsGoToStandardErrorWithTheUsageOnlyAfterUsageMistakes) {
    struct Case {
        QStringList arguments;
        int status;
        QString error; // a line of standard error holds it
        bool usage;    // the usage text follows
    };
    const QString missing = tmp.path() + "/missing";
    const Case cases[] = {
        {{"--bogus"}, CommandLine::ExitUsage, "'bogus'", true},
        {{"--extract"}, CommandLine::ExitUsage, "--extract takes a source and a destination", true},
        {{"--extract", source, dest, "--password-file"},
         CommandLine::ExitUsage,
         "password-file",
         true},
        {{"--quiet"}, CommandLine::ExitUsage, "nothing to do", true},
        {{"--extract", source, dest, "--new-folder=sometimes"},
         CommandLine::ExitUsage,
         "--new-folder takes no value but auto",
         true},
        {{"--extract", source, dest, "--password-file", missing + ".txt"},
         CommandLine::ExitUsage,
         "zipzorpler: cannot read the password file " + missing + ".txt",
         false},
        {{"--extract", source, dest, "--name-encoding", "NO-SUCH-CODE-PAGE"},
         CommandLine::ExitUsage,
         "zipzorpler: unknown name encoding NO-SUCH-CODE-PAGE",
         false},
        {{"--extract", missing, dest},
         CommandLine::ExitNoSource,
         "The Source Path Given Was Invalid: " + missing,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("Usage: zipzorpler"), c.usage) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("Exit status:"), c.usage);
    }
}

// --help tells both forms: the window, with a folder or none, and the
// command line; on standard output, with nothing on standard error.
TEST_F(CommandLineTest, HelpTellsTheWindowFormToo) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QString());
    const QStringList lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Usage: zipzorpler [FOLDER]");
    EXPECT_EQ(lines[1].trimmed(), "zipzorpler --extract SOURCE DEST [options]");
    EXPECT_EQ(lines[2].trimmed(), "zipzorpler --extract SOURCE [DEST] --test [options]");
    EXPECT_TRUE(r.out.contains("opens the window, with FOLDER\nas its source folder"))
        << r.out.toStdString();
    // Every option's text starts in one column.
    for (const QString &line : lines) {
        if (line.startsWith("  --")) {
            EXPECT_EQ(line.indexOf(QRegularExpression("  [^ -]"), 4) + 2, 33) << line.toStdString();
        }
    }
}

// Every archive gets the whole list, however long.
TEST_F(CommandLineTest, PasswordFileAnswersInOrderAndNeverShows) {
    QFile::copy(ZZ_FIXTURES_DIR "/archives/aes256.zip", source + "/locked.zip");
    QFile::copy(ZZ_FIXTURES_DIR "/archives/aes256.zip", source + "/locked-too.zip");
    QFile list(tmp.path() + "/passwords.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (int i = 0; i < 150; ++i)
        list.write(QStringLiteral("WrongGuess%1\r\n").arg(i).toUtf8());
    list.write("Secret\n");
    list.close();
    Result r = Run({"--extract", source, dest, "--new-folder", "--password-file", list.fileName()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + "/locked/hello.txt"));
    EXPECT_TRUE(QFileInfo::exists(dest + "/locked-too/hello.txt"));
    QFile::remove(source + "/locked-too.zip");
    QDir(dest).removeRecursively();
    r = Run({"--extract", source, dest, "--no-new-folder", "--password-file", list.fileName()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + "/hello.txt"));
    for (const QString &text : {r.out, r.err}) {
        EXPECT_FALSE(text.contains("Secret"));
        EXPECT_FALSE(text.contains("WrongGuess"));
    }

    // Used up, and no terminal: the request is refused.
    QDir(dest).removeRecursively();
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("WrongGuess\n");
    list.close();
    r = Run({"--extract", source, dest, "--password-file", list.fileName()});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.lastErrorLine(), "The Password Was Incorrect.");
    EXPECT_FALSE(QFileInfo::exists(dest + "/hello.txt"));

    r = Run({"--extract", source, dest, "--password-file", tmp.path() + "/missing.txt"});
    EXPECT_EQ(r.status, CommandLine::ExitUsage);
}

TEST_F(CommandLineTest, InterruptCancelsAfterTheCurrentArchive) {
    for (int i = 0; i < 1000; ++i)
        Archive(QStringLiteral("a%1.zip").arg(i), "f" + std::to_string(i));
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(ZZ_PROGRAM, {"--extract", source, dest});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 5) << out.right(300).toStdString();
    EXPECT_EQ(out.trimmed().split('\n').last(),
              "The Procedure Has Been Canceled. Not All Files Have Been Extracted");
    EXPECT_LT(QDir(dest).entryList(QDir::Files).size(), 1000);
}

// Folder and archive names that are not UTF-8 (here Latin-1 é, byte 0xE9)
// keep their bytes from the command line and the listing to the engine.
TEST_F(CommandLineTest, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string root = tmp.path().toStdString();
    const std::string from = root + "/src-caf\xe9", to = root + "/dest-caf\xe9";
    ASSERT_EQ(::mkdir(from.c_str(), 0755), 0);
    ZipBuilder zip;
    zip.Add("inside.txt", "inside");
    ASSERT_TRUE(zip.Save(from + "/caf\xe9.zip"));
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.setWorkingDirectory(tmp.path());
    // The shell hands the program the raw bytes.
    p.start("sh", {"-c",
                   "exec \"$0\" --extract \"$(printf 'src-caf\\351')\" "
                   "\"$(printf 'dest-caf\\351')\" --new-folder",
                   ZZ_PROGRAM});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("caf\\xe9.zip")) << out.toStdString();
    struct stat st {};
    EXPECT_EQ(::stat((to + "/caf\xe9/inside.txt").c_str(), &st), 0);
    // Nothing was made under a lossy name.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(root))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dest-caf\xe9", "source", "src-caf\xe9"}));
    // Qt cannot name these to remove them.
    std::filesystem::remove_all(from);
    std::filesystem::remove_all(to);
}

// Names with control characters reach the terminal escaped.
TEST_F(CommandLineTest, ControlCharactersInNamesAreEscaped) {
    Archive(QString::fromUtf8("clear\x1b[2J\nscreen.zip"), "x.txt");
    const Result r = Run({"--extract", source, dest});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("clear\\x1b[2J\\x0ascreen.zip")) << r.out.toStdString();
    for (const QChar c : r.out + r.err)
        EXPECT_TRUE(c.unicode() >= 0x20 || c == '\n') << int(c.unicode());
}

// When the destination made archives fail, the last line says why.
TEST_F(CommandLineTest, TheFinalLineNamesADestinationCause) {
    ZipBuilder zip;
    zip.Add("big.bin", std::string(256 * 1024, 'b'));
    ASSERT_TRUE(zip.Save((source + "/a.zip").toStdString()));
    const QString failed =
        "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt";

    QFile blocker(dest);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Result r = Run({"--extract", source, dest, "--quiet"});
    EXPECT_EQ(r.status, CommandLine::ExitTrapped);
    EXPECT_EQ(r.lastErrorLine(),
              "The Destination Folder Cannot Be Used: " + dest + " (not a folder)");
    ASSERT_TRUE(QFile::remove(dest));

    // A file-size limit fails writes as a full disk does.
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start("prlimit", {"--fsize=65536", ZZ_PROGRAM, "--extract", source, dest, "--quiet"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QString());
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).trimmed().split('\n').last(),
              failed + " (disk full)");
    EXPECT_FALSE(QFileInfo::exists(dest + "/big.bin"));

    // A read-only file system, where one can be mounted.
    const QString readOnly = tmp.path() + "/ro";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro", "tmpfs", readOnly}) != 0)
        GTEST_SKIP() << "cannot mount a read-only file system here";
    r = Run({"--extract", source, readOnly + "/out", "--quiet"});
    QProcess::execute("umount", {readOnly});
    EXPECT_EQ(r.status, CommandLine::ExitTrapped);
    EXPECT_EQ(r.lastErrorLine(),
              "The Destination Folder Cannot Be Used: " + readOnly + "/out (read-only)");
}

// An archive whose first entry is good and whose second fails: its line in
// the summary names the second entry and why it failed.
TEST_F(CommandLineTest, TheSummaryNamesTheEntryThatFailed) {
    struct Case {
        const char *what;
        ZipBuilderEntry second;
        QStringList prefix;  // the program is started through this
        QStringList options; // after the folders
        int status;
        QString line; // of bad.zip in the summary
    };
    const auto entry = [](std::string data, auto change) {
        ZipBuilderEntry e;
        e.name = "b.bin";
        e.data = std::move(data);
        change(e);
        return e;
    };
    QFile list(tmp.path() + "/passwords.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("not the one\n");
    list.close();
    const Case cases[] = {
        {"bad CRC",
         entry("bbbbb", [](ZipBuilderEntry &e) { e.declaredCrc = 0x12345678; }),
         {},
         {},
         2,
         "bad.zip: failed (b.bin: bad CRC"},
        {"unsupported method",
         entry("bbbbb",
               [](ZipBuilderEntry &e) {
                   e.packed = ZipBuilderPacked{19, "xxxx"};
               }),
         {},
         {},
         2,
         "bad.zip: failed (b.bin: unsupported compression method 19"},
        {"wrong password",
         entry("bbbbb", [](ZipBuilderEntry &e) { e.password = "secret"; }),
         {},
         {"--password-file", list.fileName()},
         3,
         "bad.zip: skipped for want of a password (b.bin: wrong password)"},
        {"full disk",
         entry(std::string(256 * 1024, 'b'), [](ZipBuilderEntry &) {}),
         {"prlimit", "--fsize=65536"},
         {},
         2,
         "bad.zip: failed (b.bin: disk full (file too large))"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dest).removeRecursively());
        ZipBuilder zip;
        zip.Add("a.txt", "good");
        zip.Add(c.second);
        ASSERT_TRUE(zip.Save((source + "/bad.zip").toStdString()));
        QStringList arguments = c.prefix;
        arguments << ZZ_PROGRAM << "--extract" << source << dest << c.options;
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(arguments.takeFirst(), arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.status);
        // The summary is the last line of the output; the outcome, an
        // error, went to standard error.
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QStringList lines = out.trimmed().split('\n');
        ASSERT_GE(lines.size(), 1) << out.toStdString();
        const QString summary = lines.last();
        EXPECT_TRUE(summary.startsWith(c.line)) << summary.toStdString();
        EXPECT_TRUE(summary.endsWith(", 1 file, 4 bytes extracted")) << summary.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dest + "/a.txt"));
    }
}

// Any number of folders extracts under a small open-file limit: the engine
// keeps only a few folders open at a time, whether it creates files or
// replaces them; and the files of many archives waiting together to
// replace others hold no more than the limit allows either.
TEST_F(CommandLineTest, ManyFoldersFitASmallOpenFileLimit) {
    constexpr int Folders = 1500;
    for (const int archives : {1, 100}) {
        SCOPED_TRACE(archives);
        ASSERT_TRUE(QDir(source).removeRecursively() && QDir().mkpath(source));
        ASSERT_TRUE(QDir(dest).removeRecursively());
        for (int a = 0; a < archives; ++a) {
            ZipBuilder zip;
            for (int i = a; i < Folders; i += archives)
                zip.Add("d" + std::to_string(i) + "/f.txt", "file " + std::to_string(i), false);
            ASSERT_TRUE(zip.Save((source + "/many" + QString::number(a) + ".zip").toStdString()));
        }
        for (const char *overwrite : {"--skip-existing", "--overwrite"}) {
            SCOPED_TRACE(overwrite);
            QProcess p;
            p.setProcessEnvironment(Environment());
            p.start("prlimit",
                    {"--nofile=256", ZZ_PROGRAM, "--extract", source, dest, overwrite, "--quiet"});
            ASSERT_TRUE(p.waitForFinished(120000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            int present = 0;
            for (int i = 0; i < Folders; ++i)
                present += QFileInfo(dest + "/d" + QString::number(i) + "/f.txt").size() ==
                           static_cast<qint64>(("file " + std::to_string(i)).size());
            EXPECT_EQ(present, Folders);
        }
    }
}

// A subfolder that cannot be read is reported by name and counts as
// failed; the rest of the run goes on. (Root reads any folder: the program
// then runs without the capabilities that let it.)
TEST_F(CommandLineTest, AnUnreadableSubfolderFailsByNameAndTheRunGoesOn) {
    Archive("a.zip", "a.txt");
    Archive("locked/b.zip", "b.txt");
    Archive("z.zip", "z.txt");
    ASSERT_EQ(::chmod((source + "/locked").toLocal8Bit().constData(), 0), 0);
    QStringList command = {ZZ_PROGRAM, "--extract", source, dest, "--subdirs"};
    if (::geteuid() == 0)
        command = QStringList{"setpriv", "--bounding-set", "-dac_override,-dac_read_search",
                              "--inh-caps", "-dac_override,-dac_read_search"} +
                  command;
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(command.takeFirst(), command);
    ASSERT_TRUE(p.waitForFinished(60000));
    ::chmod((source + "/locked").toLocal8Bit().constData(), 0700);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(source + "/locked: the folder cannot be read: Permission denied"))
        << err.toStdString();
    EXPECT_TRUE(out.contains("locked: failed (the folder cannot be read: Permission denied)"))
        << out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + "/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(dest + "/z.txt"));
}

// --ask on a terminal: yes, no, All, None or cancel; an empty answer asks
// again, and All or None hold for the rest of the run.
TEST_F(CommandLineTest, AskOnATerminalOffersAllAndNone) {
    if (QStandardPaths::findExecutable("script").isEmpty())
        GTEST_SKIP() << "script (util-linux) is not installed: no terminal to ask on";
    struct Case {
        const char *typed;
        const char *kept; // what a.txt and b.txt hold afterwards
        int prompts;
    };
    for (const Case c : {Case{"\nA\n", "new", 2}, Case{"N\n", "old", 1}, Case{"y\nn\n", "", 2}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(QDir(dest).removeRecursively() && QDir().mkpath(dest));
        for (const char *name : {"a.txt", "b.txt"}) {
            QFile old(dest + "/" + name);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ZipBuilder zip;
        zip.Add("a.txt", "new").Add("b.txt", "new");
        ASSERT_TRUE(zip.Save((source + "/two.zip").toStdString()));
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start("script",
                {"-qec",
                 QStringLiteral("'%1' --extract '%2' '%3' --ask").arg(ZZ_PROGRAM, source, dest),
                 "/dev/null"});
        ASSERT_TRUE(p.waitForStarted());
        p.write(c.typed);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        EXPECT_EQ(out.count("[y]es, [n]o, [A]ll, [N]one, [c]ancel: "), c.prompts)
            << out.toStdString();
        EXPECT_TRUE(out.contains("In two.zip: 3 bytes")) << out.toStdString();
        QFile a(dest + "/a.txt"), b(dest + "/b.txt");
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        if (*c.kept) {
            EXPECT_EQ(a.readAll(), c.kept);
            EXPECT_EQ(b.readAll(), c.kept);
        } else {
            EXPECT_EQ(a.readAll(), "new");
            EXPECT_EQ(b.readAll(), "old");
        }
    }
}

// One archive of many files: a signal stops it between two entries.
class StopSignals : public CommandLineTest, public ::testing::WithParamInterface<int> {
  protected:
    void OneBigArchive() {
        ZipBuilder zip;
        for (int i = 0; i < 4000; ++i)
            zip.Add("f" + std::to_string(i) + ".txt", std::string(16 * 1024, 'a' + i % 26));
        ASSERT_TRUE(zip.Save((source + "/big.zip").toStdString()));
    }
    // Every file in the destination is whole, and none is a temporary.
    void ExpectOnlyWholeFiles(int atMost) {
        const QStringList files =
            QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_LT(files.size(), atMost);
        for (const QString &file : files) {
            EXPECT_TRUE(QRegularExpression("^f\\d+\\.txt$").match(file).hasMatch())
                << file.toStdString();
            EXPECT_EQ(QFileInfo(dest + "/" + file).size(), 16 * 1024) << file.toStdString();
        }
    }
};

TEST_P(StopSignals, StopTheLastArchiveBetweenEntries) {
    OneBigArchive();
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(ZZ_PROGRAM, {"--extract", source, dest});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    ::kill(static_cast<pid_t>(p.processId()), GetParam());
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 5) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8("Stopping…"))) << err.toStdString();
    EXPECT_EQ(out.trimmed().split('\n').last(),
              "The Procedure Has Been Canceled. Not All Files Have Been Extracted");
    ExpectOnlyWholeFiles(4000);
}

INSTANTIATE_TEST_SUITE_P(Table, StopSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// A signal is heard inside an entry, not after it or after the entries
// already queued: one huge entry, or several, stop within a moment, leave
// nothing partial, and end as cancelled.
TEST_F(StopSignals, ASignalStopsInsideAnEntry) {
    // On many cores, five writers could be through with five entries
    // before a loaded machine comes to send the signal.
    const OnOneCore oneCore;
    for (const int entries : {1, 5}) {
        SCOPED_TRACE(entries);
        ASSERT_TRUE(QDir(dest).removeRecursively());
        ZipBuilder zip;
        for (int i = 0; i < entries; ++i)
            zip.Add(DeflatedZeros("huge" + std::to_string(i) + ".bin", 1u << 30));
        ASSERT_TRUE(zip.Save((source + "/huge.zip").toStdString()));
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(ZZ_PROGRAM, {"--extract", source, dest});
        ASSERT_TRUE(p.waitForReadyRead(30000)); // "Extracting: ..."
        // Into the entry, but well short of its end: a gibibyte of zeros
        // inflates and is written in a few tenths of a second.
        QThread::msleep(30);
        const QElapsedTimer stopping = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        ASSERT_TRUE(p.waitForFinished(60000));
        const qint64 took = stopping.elapsed();
        EXPECT_EQ(p.exitCode(), 5) << p.readAllStandardError().toStdString();
        // Writing what was left would take seconds; stopping takes a moment.
        EXPECT_LT(took, 3000);
        const QFileInfoList left =
            QDir(dest).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : left)
            EXPECT_EQ(file.size(), qint64(1) << 30) << file.fileName().toStdString();
        EXPECT_LT(left.size(), entries);
    }
}

// A second signal ends the program at once; the temporary files it was
// writing under names of their own go with it.
TEST_F(StopSignals, ASecondSignalEndsAtOnceAndLeavesNoTemporary) {
    OneBigArchive();
    QProcess p;
    QProcessEnvironment env = Environment();
    env.insert("ZIPZORPLER_NO_O_TMPFILE", "1");
    p.setProcessEnvironment(env);
    p.start(ZZ_PROGRAM, {"--extract", source, dest});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    // Two different signals, delivered together once it goes on (two of
    // the same kind would merge into one).
    const auto pid = static_cast<pid_t>(p.processId());
    ::kill(pid, SIGSTOP);
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGHUP);
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(p.exitCode() == 128 + SIGTERM || p.exitCode() == 128 + SIGHUP) << p.exitCode();
    ExpectOnlyWholeFiles(4000);
}

// The program on a terminal of its own (a pseudo-terminal, 120 columns):
// its standard input, output and error. `watch` hears the program's id and
// all it wrote so far whenever it writes. What it wrote, as the terminal
// got it, and its exit status (or 128 + the signal that ended it).
struct TerminalRun {
    int status = -1;
    QByteArray screen;
};

TerminalRun RunOnATerminal(const QStringList &arguments, const QProcessEnvironment &environment,
                           const std::function<void(pid_t, const QByteArray &)> &watch = {}) {
    std::vector<std::string> words{ZZ_PROGRAM}, variables;
    for (const QString &a : arguments)
        words.push_back(a.toStdString());
    for (const QString &v : environment.toStringList())
        variables.push_back(v.toStdString());
    std::vector<char *> argv, envp;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    TerminalRun run;
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 120;
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "forkpty: " << std::strerror(errno);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd fd{terminal, POLLIN, 0};
        if (::poll(&fd, 1, 200) < 0 && errno != EINTR)
            break;
        if (clock.elapsed() > 60000) {
            ADD_FAILURE() << "the program did not end within a minute";
            ::kill(pid, SIGKILL);
            break;
        }
        if (!(fd.revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[4096];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the program and its terminal are gone
        run.screen.append(buffer, n);
        if (watch)
            watch(pid, run.screen);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Whether what the terminal shows ends on a clean line: the cursor at the
// start of an empty line, so that the shell's prompt stands alone.
bool EndsOnACleanLine(const QByteArray &screen) {
    return screen.endsWith("\n") || screen.endsWith("\r\033[K");
}

// On a terminal the progress is one line, redrawn: the bar, the share done,
// which archive of how many, the speed so far, the time left and the
// archive's name; it is cleared before the summary, and the output ends on a
// clean line.
TEST_F(CommandLineTest, TheProgressLineShowsShareSpeedAndTimeLeft) {
    for (int i = 0; i < 12; ++i) {
        ZipBuilder zip;
        zip.Add("f" + std::to_string(i) + ".bin", std::string(512 * 1024, char('a' + i)), false);
        ASSERT_TRUE(zip.Save((source + QStringLiteral("/a%1.zip").arg(i)).toStdString()));
    }
    const TerminalRun run = RunOnATerminal({"--extract", source, dest}, Environment());
    EXPECT_EQ(run.status, 0) << run.screen.toStdString();
    const QString screen = QString::fromUtf8(run.screen);
    const QRegularExpression drawn(
        "\\r\\x1b\\[K\\[[#.]{30}\\] (?<share>\\d{1,3})%  (?<number>\\d+) of 12  "
        "\\d[\\d,.]* (bytes|[KMGTPE]B)/s  (?<left>-:--|(\\d+:)?\\d+:\\d\\d) left  "
        "(?<name>a\\d+\\.zip)");
    // Every drawing of the line has the whole form.
    const int draws = int(screen.count("\x1b[K["));
    EXPECT_GT(draws, 0) << run.screen.toStdString();
    int matched = 0, lastShare = 0;
    bool timeLeftShown = false;
    for (auto it = drawn.globalMatch(screen); it.hasNext(); ++matched) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_GE(m.captured("share").toInt(), lastShare) << m.captured(0).toStdString();
        lastShare = m.captured("share").toInt();
        EXPECT_LE(lastShare, 100);
        timeLeftShown = timeLeftShown || m.captured("left") != "-:--";
        EXPECT_EQ(m.captured("name"),
                  "a" + QString::number(m.captured("number").toInt() - 1) + ".zip");
    }
    EXPECT_EQ(matched, draws) << run.screen.toStdString();
    EXPECT_TRUE(timeLeftShown) << run.screen.toStdString();
    // The line is cleared before the summary, which starts a line of its own.
    const qsizetype summary = screen.indexOf("a0.zip: extracted");
    ASSERT_GT(summary, 0);
    EXPECT_TRUE(screen.mid(0, summary).endsWith("\r\x1b[K")) << run.screen.toStdString();
    EXPECT_TRUE(screen.endsWith("Extraction Successful\r\n")) << run.screen.toStdString();
    EXPECT_TRUE(EndsOnACleanLine(run.screen));
}

// A signal while the progress line stands: "Stopping…" starts a line of
// its own; a second signal ends the program at once, and the terminal is
// left on a clean line all the same.
TEST_F(StopSignals, OnATerminalEverySignalLeavesACleanLine) {
    // Two huge entries: the run is still inside the first when the signal
    // comes, however soon the line shows.
    ZipBuilder zip;
    for (int i = 0; i < 2; ++i)
        zip.Add(DeflatedZeros("huge" + std::to_string(i) + ".bin", 1u << 30));
    ASSERT_TRUE(zip.Save((source + "/huge.zip").toStdString()));
    struct Case {
        const char *what;
        std::vector<int> stops; // delivered together once the line stands
        int status;
    };
    const Case cases[] = {
        {"one signal", {SIGINT}, CommandLine::ExitCancelled},
        {"two signals", {SIGTERM, SIGHUP}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dest).removeRecursively());
        bool sent = false;
        const TerminalRun run = RunOnATerminal({"--extract", source, dest}, Environment(),
                                               [&](pid_t pid, const QByteArray &screen) {
                                                   if (sent || !screen.contains("\x1b[K["))
                                                       return;
                                                   sent = true;
                                                   // Two signals of different kinds, delivered
                                                   // together once it goes on.
                                                   ::kill(pid, SIGSTOP);
                                                   for (const int signal : c.stops)
                                                       ::kill(pid, signal);
                                                   ::kill(pid, SIGCONT);
                                               });
        ASSERT_TRUE(sent) << run.screen.toStdString();
        if (c.status >= 0)
            EXPECT_EQ(run.status, c.status);
        else
            EXPECT_TRUE(run.status == 128 + SIGTERM || run.status == 128 + SIGHUP) << run.status;
        // Two signals may be handled at once on two threads: the second
        // may end the program before the first has said "Stopping…".
        const qsizetype stopping = run.screen.indexOf("Stopping\xE2\x80\xA6");
        if (c.stops.size() == 1) {
            EXPECT_GT(stopping, 0) << run.screen.toStdString();
        }
        if (stopping > 0) {
            EXPECT_TRUE(EndsOnACleanLine(run.screen.left(stopping))) << run.screen.toStdString();
        }
        EXPECT_TRUE(EndsOnACleanLine(run.screen)) << run.screen.toStdString();
        // Nothing partial is left.
        for (const QFileInfo &file :
             QDir(dest).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_EQ(file.size(), qint64(1) << 30) << file.fileName().toStdString();
    }
}

TEST_F(CommandLineTest, WithoutADisplayTheUsageIsShown) {
    QProcess p;
    QProcessEnvironment env = Environment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(variable);
    p.setProcessEnvironment(env);
    p.start(ZZ_PROGRAM, QStringList());
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), CommandLine::ExitUsage);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("no display")) << err.toStdString();
    EXPECT_TRUE(err.contains("--extract SOURCE DEST"));
}

// --test checks every archive as a real run would and writes nothing; its
// lines say "tested", and its statuses are a real run's.
TEST_F(CommandLineTest, TestOnlyWritesNothingAndEndsWithTheSameStatuses) {
    ZipBuilderEntry broken;
    broken.name = "broken.txt";
    broken.data = std::string(2000, 'b');
    broken.corruptData = true;
    ZipBuilderEntry secret;
    secret.name = "secret.txt";
    secret.data = "hidden";
    secret.password = "pw";
    struct Case {
        const char *what;
        ZipBuilder archive;
        std::string prefix; // bytes before the archive: a warning
        int status;
        QString line;
    };
    const Case cases[] = {
        {"clean", ZipBuilder().Add("a.txt", "aaa"), "", 0, "x.zip: tested, 1 file, 3 bytes"},
        {"warned", ZipBuilder().Add("a.txt", "aaa"), "stub", CommandLine::ExitWarnings,
         "x.zip: tested with warnings, 1 file, 3 bytes"},
        {"damaged", ZipBuilder().Add(broken), "", CommandLine::ExitFailed,
         "x.zip: failed (broken.txt: "},
        {"encrypted", ZipBuilder().Add(secret), "", CommandLine::ExitPassword,
         "x.zip: skipped for want of a password (secret.txt: no password given), 0 files, 0 "
         "bytes tested"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            WriteWholeFile((source + "/x.zip").toStdString(), c.prefix + c.archive.Build()));
        // With a destination, and without one.
        for (const QStringList &folders : {QStringList{source, dest}, QStringList{source}}) {
            const Result r = Run(QStringList{"--extract"} + folders +
                                 QStringList{"--test", "--new-folder", "--trash"});
            EXPECT_EQ(r.status, c.status) << r.err.toStdString();
            EXPECT_TRUE(r.out.contains("Testing: " + source + "/x.zip  (1 of 1)"))
                << r.out.toStdString();
            EXPECT_TRUE(r.out.contains("\n" + c.line)) << r.out.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dest));
            EXPECT_TRUE(QFileInfo::exists(source + "/x.zip"));
            if (c.status == 0) {
                EXPECT_EQ(r.lastLine(), "Test Successful");
            }
        }
    }
}

TEST_F(CommandLineTest, NewFolderAutoMakesAFolderOnlyWhenNeeded) {
    ZipBuilder own;
    own.Add("project/a.txt", "a").Add("project/b.txt", "b");
    ASSERT_TRUE(own.Save((source + "/project.zip").toStdString()));
    ZipBuilder loose;
    loose.Add("c.txt", "c").Add("d.txt", "d");
    ASSERT_TRUE(loose.Save((source + "/loose.zip").toStdString()));
    struct Case {
        QStringList options; // the later of two contradicting ones counts
        QStringList files;
    };
    const Case cases[] = {
        {{"--new-folder=auto"}, {"loose/c.txt", "loose/d.txt", "project/a.txt", "project/b.txt"}},
        {{"--new-folder=auto", "--new-folder"},
         {"loose/c.txt", "loose/d.txt", "project/project/a.txt", "project/project/b.txt"}},
        {{"--new-folder", "--new-folder=auto", "--no-new-folder"},
         {"c.txt", "d.txt", "project/a.txt", "project/b.txt"}},
        {{"--new-folder=auto", "--junk-paths"},
         {"loose/c.txt", "loose/d.txt", "project/a.txt", "project/b.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        QDir(dest).removeRecursively();
        const Result r = Run(QStringList{"--extract", source, dest, "--quiet"} + c.options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QStringList files;
        QDirIterator it(dest, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(dest).relativeFilePath(it.next());
        files.sort();
        EXPECT_EQ(files, c.files);
    }
}

// The saved choices count as options not given, but for the window's
// test-only choice: the command line tests only when given --test.
TEST_F(CommandLineTest, SavedChoicesApplyButTestOnlyIsTheWindows) {
    ZipBuilder own;
    own.Add("project/a.txt", "a");
    ASSERT_TRUE(own.Save((source + "/project.zip").toStdString()));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/config/zipzorpler"));
    ASSERT_TRUE(WriteWholeFile((tmp.path() + "/config/zipzorpler/zipzorpler.conf").toStdString(),
                               "[Options]\nUseFileAsNewDirName=True\nNewDirOnlyWhenNeeded=True\n"
                               "TestOnly=True\n"));
    const Result r = Run({"--extract", source, dest});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dest + "/project/a.txt"));
    EXPECT_TRUE(r.out.contains("Extracting: ")) << r.out.toStdString();
}

// --trash moves each archive extracted cleanly to the desktop's trash.
TEST_F(CommandLineTest, TrashMovesCleanArchivesToTheTrash) {
    const QString home = tmp.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home + "/data"));
    environment = {{"HOME", home}, {"XDG_DATA_HOME", home + "/data"}};
    Archive("clean.zip", "clean.txt");
    ASSERT_TRUE(WriteWholeFile((source + "/broken.zip").toStdString(), "not an archive"));

    Result r = Run({"--extract", source, dest, "--trash", "--no-trash"});
    EXPECT_FALSE(r.out.contains("trash")) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(source + "/clean.zip"));

    r = Run({"--extract", source, dest, "--trash"});
    EXPECT_EQ(r.status, CommandLine::ExitFailed) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nclean.zip: extracted, 1 file, 20 bytes, moved to the trash\n"))
        << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(source + "/clean.zip"));
    EXPECT_TRUE(QFileInfo::exists(source + "/broken.zip"));
    EXPECT_TRUE(QFileInfo::exists(home + "/data/Trash/files/clean.zip"));
    EXPECT_TRUE(QFileInfo::exists(home + "/data/Trash/info/clean.zip.trashinfo"));
}

} // namespace
