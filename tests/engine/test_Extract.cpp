// The engine's typed interface: what the report says of each entry and of the
// archive, and what the observer hears.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/Extract.h"
#include "engine/Handles.h"
#include "engine/OutputTree.h"
#include "engine/TestFolder.h"
#include "engine/ZipDirectory.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using zz::EntryOutcome;
using zz::Reason;

// Records what it hears; gives no password.
class Recorder final : public zz::ExtractObserver {
  public:
    std::vector<zz::EntryReport> done;
    std::vector<std::string> lines;
    std::thread::id caller = std::this_thread::get_id();
    bool otherThread = false;

    void EntryDone(const zz::EntryReport &entry) override {
        otherThread = otherThread || std::this_thread::get_id() != caller;
        done.push_back(entry);
    }
    void Said(zz::Verbosity, const std::string &line) override {
        otherThread = otherThread || std::this_thread::get_id() != caller;
        lines.push_back(line);
    }
};

class ExtractTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        options.archive = tmp.path().toStdString() + "/a.zip";
        options.destination = tmp.path().toStdString() + "/out";
    }
    zz::ArchiveReport Extract(const ZipBuilder &zip) {
        EXPECT_TRUE(zip.Save(options.archive));
        return zz::ExtractArchive(options, observer);
    }
    const zz::EntryReport *Find(const zz::ArchiveReport &report, const std::string &name) {
        for (const zz::EntryReport &entry : report.entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

    QTemporaryDir tmp;
    zz::ExtractOptions options;
    Recorder observer;
};

// Every entry is reported once, with what became of it and why; the first
// problem is the failed entry that comes first in the archive.
TEST_F(ExtractTest, EachEntrySaysWhatBecameOfItAndWhy) {
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/out"));
    ASSERT_TRUE(WriteWholeFile(options.destination + "/kept.txt", "mine"));
    options.overwrite = zz::Overwrite::Never;
    ZipBuilder zip;
    zip.Add("good.txt", "good");
    ZipBuilderEntry crc;
    crc.name = "crc.txt";
    crc.data = "damaged";
    crc.declaredCrc = 0x12345678;
    zip.Add(crc);
    zip.Add("../up.txt", "up");
    zip.Add("kept.txt", "theirs");
    ZipBuilderEntry locked;
    locked.name = "locked.txt";
    locked.data = "secret";
    locked.password = "pw";
    zip.Add(locked);
    ZipBuilderEntry method;
    method.name = "method.bin";
    method.data = "data";
    method.packed = ZipBuilderPacked{19, "xxxx"};
    zip.Add(method);

    const zz::ArchiveReport report = Extract(zip);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Error);
    ASSERT_EQ(report.entries.size(), 6u);
    EXPECT_EQ(observer.done.size(), 6u);
    EXPECT_FALSE(observer.otherThread);

    struct Expected {
        const char *name;
        EntryOutcome outcome;
        Reason reason;
    };
    for (const Expected e : {Expected{"good.txt", EntryOutcome::Written, Reason::None},
                             Expected{"crc.txt", EntryOutcome::Failed, Reason::BadCrc},
                             Expected{"up.txt", EntryOutcome::Warned, Reason::NameCleaned},
                             Expected{"kept.txt", EntryOutcome::Skipped, Reason::Exists},
                             Expected{"locked.txt", EntryOutcome::Skipped, Reason::NoPassword},
                             Expected{"method.bin", EntryOutcome::Failed, Reason::Unsupported}}) {
        SCOPED_TRACE(e.name);
        const zz::EntryReport *entry = Find(report, e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->outcome, e.outcome);
        EXPECT_EQ(entry->reason, e.reason);
    }
    EXPECT_EQ(Find(report, "crc.txt")->message.rfind("bad CRC", 0), 0u);
    EXPECT_EQ(Find(report, "locked.txt")->message, "no password given");
    ASSERT_NE(report.FirstEntryProblem(), nullptr);
    EXPECT_EQ(report.FirstEntryProblem()->name, "crc.txt");
    EXPECT_EQ(report.FirstArchiveProblem(), nullptr);
    EXPECT_EQ(report.files, 2u); // good.txt and up.txt
    EXPECT_EQ(report.bytes, 6u);
    EXPECT_EQ(ReadWholeFile(options.destination + "/kept.txt"), "mine");
}

// A password that was given but wrong is told apart from none at all, on
// every entry it was tried on.
TEST_F(ExtractTest, AWrongPasswordIsNotAMissingOne) {
    class WrongOnce final : public zz::ExtractObserver {
      public:
        int asked = 0;
        std::optional<std::string> AskPassword(const zz::PasswordQuestion &) override {
            return ++asked == 1 ? std::optional<std::string>("wrong") : std::nullopt;
        }
    } wrongOnce;
    ZipBuilder zip;
    for (const char *name : {"one.txt", "two.txt"}) {
        ZipBuilderEntry locked;
        locked.name = name;
        locked.data = "secret";
        locked.password = "pw";
        zip.Add(locked);
    }
    ASSERT_TRUE(zip.Save(options.archive));
    zz::ArchiveReport report = zz::ExtractArchive(options, wrongOnce);
    EXPECT_EQ(report.status, zz::ArchiveStatus::NoPassword);
    ASSERT_EQ(report.entries.size(), 2u);
    for (const zz::EntryReport &entry : report.entries) {
        EXPECT_EQ(entry.reason, Reason::WrongPassword) << entry.name;
        EXPECT_EQ(entry.message, "wrong password") << entry.name;
    }

    // Nobody to ask at all.
    report = zz::ExtractArchive(options, observer);
    ASSERT_EQ(report.entries.size(), 2u);
    EXPECT_EQ(report.entries[0].reason, Reason::NoPassword);
    EXPECT_EQ(report.entries[0].message, "no password given");
}

// About one wrong ZipCrypto password in 256 passes the check byte; it fails
// on the CRC, and the next candidate is tried: the rest of the list, then
// the questions. A list has no limit on its length.
TEST_F(ExtractTest, AWrongPasswordThatPassesTheCheckDoesNotBlockTheRightOne) {
    ZipBuilder zip;
    for (const char *name : {"one.txt", "two.txt"}) {
        ZipBuilderEntry locked;
        locked.name = name;
        locked.data = FixtureHello();
        locked.password = "right";
        zip.Add(locked);
    }
    ASSERT_TRUE(zip.Save(options.archive));
    std::string impostor;
    {
        zz::UniqueFd fd(::open(options.archive.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat st {};
        ASSERT_EQ(::fstat(fd.get(), &st), 0);
        zz::ZipDirectory directory;
        ASSERT_TRUE(
            zz::ReadZipDirectory(fd.get(), static_cast<std::uint64_t>(st.st_size), directory).ok());
        for (int i = 0; i < 100000 && impostor.empty(); ++i)
            if (zz::PasswordPasses(fd.get(), directory.entries[0], "w" + std::to_string(i)))
                impostor = "w" + std::to_string(i);
    }
    ASSERT_FALSE(impostor.empty());

    const auto fresh = [this] {
        QDir(QString::fromStdString(options.destination)).removeRecursively();
        QDir().mkpath(QString::fromStdString(options.destination));
    };
    fresh();
    for (int i = 0; i < 150; ++i)
        options.passwords.push_back("guess" + std::to_string(i));
    options.passwords.push_back(impostor);
    options.passwords.push_back("right");
    zz::ArchiveReport report = zz::ExtractArchive(options, observer);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(ReadWholeFile(options.destination + "/one.txt"), FixtureHello());
    EXPECT_EQ(ReadWholeFile(options.destination + "/two.txt"), FixtureHello());

    class Answers final : public zz::ExtractObserver {
      public:
        std::vector<std::string> answers;
        int asked = 0;
        std::optional<std::string> AskPassword(const zz::PasswordQuestion &) override {
            if (static_cast<std::size_t>(asked) >= answers.size())
                return std::nullopt;
            return answers[static_cast<std::size_t>(asked++)];
        }
    };
    fresh();
    options.passwords.clear();
    Answers answers;
    answers.answers = {impostor, "right"};
    report = zz::ExtractArchive(options, answers);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(answers.asked, 2); // the right one is used again without asking
    EXPECT_EQ(ReadWholeFile(options.destination + "/two.txt"), FixtureHello());

    // Only the impostor: its failure on the data is what is told, and
    // nothing is written.
    fresh();
    Answers onlyImpostor;
    onlyImpostor.answers = {impostor};
    report = zz::ExtractArchive(options, onlyImpostor);
    ASSERT_EQ(report.entries.size(), 2u);
    EXPECT_EQ(report.entries[0].outcome, EntryOutcome::Failed);
    EXPECT_NE(report.entries[0].message.find("incorrect password?"), std::string::npos);
    EXPECT_FALSE(ReadWholeFile(options.destination + "/one.txt"));
}

// Data that holds more than its entry declares (and matches its CRC) counts
// in the total too: progress never passes it.
TEST_F(ExtractTest, ProgressStaysWithinItsTotalWhenASizeWasWrong) {
    class Counting final : public zz::ExtractObserver {
      public:
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        bool past = false;
        void Progress(std::uint64_t, std::uint64_t d, std::uint64_t t, bool last) override {
            past = past || d > t;
            if (last) {
                done = d;
                total = t;
            }
        }
    } progress;
    ZipBuilderEntry longer;
    longer.name = "a.txt";
    longer.data = std::string(59, 'x');
    longer.declaredSize = 50;
    ZipBuilder zip;
    zip.Add(longer);
    ASSERT_TRUE(zip.Save(options.archive));
    const zz::ArchiveReport report = zz::ExtractArchive(options, progress);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Warning);
    EXPECT_EQ(report.bytes, 59u);
    EXPECT_EQ(progress.done, 59u);
    EXPECT_EQ(progress.total, 59u);
    EXPECT_FALSE(progress.past);
}

// What fuzzing found, tried again: whatever the input, progress stays within
// its total and nothing is written beside the destination.
TEST_F(ExtractTest, FuzzFindingsStayHarmless) {
    class Counting final : public zz::ExtractObserver {
      public:
        bool past = false;
        void Progress(std::uint64_t, std::uint64_t done, std::uint64_t total, bool) override {
            past = past || done > total;
        }
    };
    const QDir findings(QStringLiteral(ZZ_FIXTURES_DIR "/fuzz"));
    const QStringList inputs = findings.entryList({QStringLiteral("*.zip")}, QDir::Files);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        options.archive = findings.filePath(input).toStdString();
        Counting counting;
        zz::ExtractArchive(options, counting);
        EXPECT_FALSE(counting.past);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"out"});
    }
}

// What the system said comes with the report as its errno: a destination
// that is a file, and a folder that a file stands in the way of.
TEST_F(ExtractTest, TheSystemsReasonComesAsItsErrno) {
    ZipBuilder zip;
    zip.Add("a.txt", "a").Add("sub/b.txt", "b");

    ASSERT_TRUE(WriteWholeFile(options.destination, "a file"));
    zz::ArchiveReport report = Extract(zip);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Error);
    ASSERT_NE(report.FirstArchiveProblem(), nullptr);
    EXPECT_EQ(report.FirstArchiveProblem()->reason, Reason::DestinationFailed);
    EXPECT_EQ(report.FirstError(), ENOTDIR);
    EXPECT_TRUE(report.entries.empty());

    ASSERT_TRUE(QFile::remove(QString::fromStdString(options.destination)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(options.destination)));
    ASSERT_TRUE(WriteWholeFile(options.destination + "/sub", "in the way"));
    report = Extract(zip);
    ASSERT_NE(report.FirstEntryProblem(), nullptr);
    EXPECT_EQ(report.FirstEntryProblem()->name, "sub/b.txt");
    EXPECT_EQ(report.FirstEntryProblem()->reason, Reason::FolderFailed);
    EXPECT_EQ(report.FirstError(), ENOTDIR);
}

// Without the plainly written entries, the report still lists every other
// one, and the observer still hears of each.
TEST_F(ExtractTest, WrittenEntriesMayBeLeftOutOfTheReport) {
    options.reportWrittenEntries = false;
    ZipBuilder zip;
    for (int i = 0; i < 50; ++i)
        zip.Add("f" + std::to_string(i) + ".txt", "x");
    zip.Add("../up.txt", "u");
    const zz::ArchiveReport report = Extract(zip);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Warning);
    EXPECT_EQ(observer.done.size(), 51u);
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].outcome, EntryOutcome::Warned);
    EXPECT_EQ(report.files, 51u);
}

// A stop from another thread is heard inside an entry, not after it: the
// entries being written and those queued are given up, nothing of them is
// left, and the call ends as Aborted.
TEST_F(ExtractTest, AStopIsHeardInsideAnEntry) {
    class StopWhenUnderWay final : public zz::ExtractObserver {
      public:
        std::atomic<bool> stop{false};
        std::uint64_t total = 0;
        void Progress(std::uint64_t, std::uint64_t done, std::uint64_t all, bool last) override {
            total = all;
            if (!last && done > 0)
                stop = true;
        }
    } stopping;
    options.stop = &stopping.stop;
    ZipBuilder zip;
    for (const char *name : {"a.bin", "b.bin", "c.bin", "d.bin"})
        zip.Add(DeflatedZeros(name, 1u << 30));
    ASSERT_TRUE(zip.Save(options.archive));

    const auto start = std::chrono::steady_clock::now();
    const zz::ArchiveReport report = zz::ExtractArchive(options, stopping);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(stopping.stop);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Aborted);
    EXPECT_EQ(report.files, 0u);
    EXPECT_EQ(stopping.total, 4ull << 30);
    // Nothing is left: neither files nor temporaries.
    EXPECT_TRUE(QDir(QString::fromStdString(options.destination))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    // Writing 4 GiB would take far longer on any machine.
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Only a regular file is read as an archive: a FIFO put in its place (after
// the folder was listed) fails at once instead of hanging the call.
TEST_F(ExtractTest, AFifoInTheArchivesPlaceDoesNotHang) {
    ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(fifos, "FIFOs");
    ASSERT_EQ(::mkfifo(options.archive.c_str(), 0600), 0);
    auto call =
        std::async(std::launch::async, [this] { return zz::ExtractArchive(options, observer); });
    ASSERT_EQ(call.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the call hangs on the FIFO";
    const zz::ArchiveReport report = call.get();
    EXPECT_EQ(report.status, zz::ArchiveStatus::NotAZip);
    ASSERT_NE(report.FirstArchiveProblem(), nullptr);
    EXPECT_EQ(report.FirstArchiveProblem()->message,
              "cannot find or open the archive (not a regular file)");
}

// A process that forks once the writer threads are up still extracts in the
// child, on the calling thread, instead of waiting on the parent's writers,
// which the child does not have.
TEST_F(ExtractTest, AForkedChildStillExtracts) {
#if defined(__SANITIZE_ADDRESS__)
    // This compiler's AddressSanitizer does not hold its allocator's lock
    // across fork (later sanitizer runtimes do, from pthread_atfork): a
    // child forked while a writer is still freeing its buffers, as happens
    // on a loaded machine within the pause below, inherits the lock taken
    // and waits on it for ever. glibc's malloc, in the other builds, is
    // safe across fork.
    GTEST_SKIP() << "AddressSanitizer's allocator is not safe across a threaded fork here";
#endif
    ZipBuilder zip;
    for (int i = 0; i < 64; ++i)
        zip.Add("f" + std::to_string(i), std::string(2000 + i, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(zip.Save(options.archive));
    const auto extractInto = [&](const std::string &folder) {
        options.destination = tmp.path().toStdString() + "/" + folder;
        const zz::ArchiveReport report = zz::ExtractArchive(options, observer);
        return report.status == zz::ArchiveStatus::Ok && report.files == 64 &&
               ReadWholeFile(options.destination + "/f63") == std::string(2063, 'a' + 63 % 26);
    };
    // Now the writers wait for work, the state that the child inherits.
    ASSERT_TRUE(extractInto("parent"));
    for (int round = 0; round < 5; ++round) {
        // Long enough for the writers to be asleep, waiting for work.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(extractInto("child" + std::to_string(round)) && extractInto("again") ? 0 : 1);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1200 && !ended; ++i) { // a minute, for a loaded machine
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            // Where it waits, for whoever reads the failure.
            for (const QFileInfo &task : QDir(QString("/proc/%1/task").arg(child))
                                             .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile stack(task.filePath() + "/stack");
                if (stack.open(QIODevice::ReadOnly))
                    std::cerr << "thread " << task.fileName().toStdString() << ":\n"
                              << stack.readAll().toStdString();
            }
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_TRUE(ended) << "the child hangs";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The parent's writers are still its own.
    EXPECT_TRUE(extractInto("parent again"));
}

// Short reads of an archive read in pieces come through a window onto one
// larger read: wherever they fall they give the file's bytes, they fail past
// its end, and a window never gives one archive's bytes for another's that
// has the same descriptor.
TEST(ReadWindowTest, GivesTheFilesBytesWhereverTheReadsFall) {
    QTemporaryDir tmp;
    const auto pattern = [](std::size_t size, unsigned seed) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + seed) ^ (i >> 9));
        return bytes;
    };
    const std::string first = pattern(3 * zz::ReadWindow::Size + 123, 1);
    const std::string a = tmp.path().toStdString() + "/a.bin";
    const std::string b = tmp.path().toStdString() + "/b.bin";
    ASSERT_TRUE(WriteWholeFile(a, first));
    ASSERT_TRUE(WriteWholeFile(b, pattern(first.size(), 2)));
    zz::UniqueFd fd(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.valid());
    const zz::ArchiveInput input(fd.get());
    zz::ReadWindow window;
    const std::size_t end = first.size(), longest = zz::ReadWindow::LongestServed;
    const std::pair<std::size_t, std::size_t> reads[] = {
        {0, 30},
        {30, 100},                               // inside the window
        {10, 5},                                 // back, still inside
        {zz::ReadWindow::Size - 10, 30},         // across its end
        {zz::ReadWindow::Size + 1, longest},     // the longest it serves
        {2 * zz::ReadWindow::Size, longest + 1}, // longer: straight from the file
        {5, 7},                                  // far back
        {end - 40, 40},                          // the last bytes
        {end - 1, 1},
        {end, 0},
    };
    for (const auto &[offset, length] : reads) {
        SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(length));
        std::string got(length, '\0');
        ASSERT_TRUE(zz::ReadAt(input, offset, got.data(), length, &window));
        EXPECT_EQ(got, first.substr(offset, length));
    }
    char byte[16];
    EXPECT_FALSE(zz::ReadAt(input, end - 10, byte, 11, &window));
    EXPECT_FALSE(zz::ReadAt(input, end + 5, byte, 1, &window));
    // Another archive on the very same descriptor number, read where the
    // window holds the first one's bytes.
    std::string held(30, '\0');
    ASSERT_TRUE(zz::ReadAt(input, 30, held.data(), held.size(), &window));
    zz::UniqueFd other(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(::dup2(other.get(), fd.get()), 0);
    const zz::ArchiveInput next(fd.get());
    std::string got(30, '\0');
    ASSERT_TRUE(zz::ReadAt(next, 30, got.data(), got.size(), &window));
    EXPECT_EQ(got, pattern(first.size(), 2).substr(30, 30));
}

// --- files that replace others, waiting across calls ------------------------

// Several calls with one ReplacementBatch, as a run of several archives
// makes them: the files that replace existing ones wait, and are placed
// only once made durable, for several archives at once.
class BatchTest : public ExtractTest {
  protected:
    void SetUp() override {
        ExtractTest::SetUp();
        out = options.destination;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
    }
    // An archive of its own, `name`, extracted with the batch.
    zz::ArchiveReport Call(const std::string &name, const ZipBuilder &zip) {
        options.archive = tmp.path().toStdString() + "/" + name;
        EXPECT_TRUE(zip.Save(options.archive));
        options.replacements = &batch;
        return zz::ExtractArchive(options, observer);
    }
    std::optional<std::string> Out(const std::string &name) const {
        return ReadWholeFile(out + "/" + name);
    }
    // The names in the destination, temporaries too.
    QStringList Left() const {
        return QDir(QString::fromStdString(out))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // The finished archives, by ticket.
    std::map<std::uint64_t, zz::ReplacementBatch::Finished> Take() {
        std::map<std::uint64_t, zz::ReplacementBatch::Finished> finished;
        for (zz::ReplacementBatch::Finished &f : batch.TakeFinished())
            finished[f.ticket] = std::move(f);
        return finished;
    }

    std::string out;
    zz::ReplacementBatch batch;
};

ZipBuilderEntry Dated(const std::string &name, const std::string &data, int year) {
    ZipBuilderEntry e;
    e.name = name;
    e.data = data;
    e.dosDate = static_cast<std::uint16_t>((year - 1980) << 9 | 1 << 5 | 1); // 1 January
    return e;
}

// Answers the replace questions from a script, and records them.
class Answering final : public zz::ExtractObserver {
  public:
    std::vector<zz::ReplaceAnswer> answers;
    std::vector<zz::ReplaceQuestion> asked;
    zz::ReplaceAnswer AskReplace(const zz::ReplaceQuestion &question) override {
        asked.push_back(question);
        const std::size_t n = asked.size() - 1;
        return n < answers.size() ? answers[n] : zz::ReplaceAnswer::No;
    }
};

// A later archive names a file that an earlier one still waits to replace:
// it is decided about against the file as the earlier archive left it, and
// the later content wins where it is written.
TEST_F(BatchTest, ALaterArchiveMeetsTheFileAsTheEarlierLeftIt) {
    struct Case {
        const char *what;
        zz::Overwrite overwrite;
        zz::Newer newer;
        std::vector<zz::ReplaceAnswer> answers;
        const char *result;
        bool firstWaits; // the first archive's file waits after its call
    };
    const Case cases[] = {
        {"always", zz::Overwrite::Always, zz::Newer::Any, {}, "second", true},
        // The second's file (2015) is newer than the old one (2010), not
        // than the first's (2020).
        {"newer only", zz::Overwrite::Always, zz::Newer::Update, {}, "first!!", true},
        {"freshen", zz::Overwrite::Always, zz::Newer::Freshen, {}, "first!!", true},
        {"skip existing", zz::Overwrite::Never, zz::Newer::Any, {}, "old", false},
        {"asked: yes, then no",
         zz::Overwrite::Ask,
         zz::Newer::Any,
         {zz::ReplaceAnswer::Yes, zz::ReplaceAnswer::No},
         "first!!",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(QString::fromStdString(out)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
        ASSERT_TRUE(WriteWholeFile(out + "/a.txt", "old"));
        // Both times given: exfat-fuse ignores a new modification time
        // when the access time is to stay as it is.
        const timespec times[2] = {{1262347200, 0}, {1262347200, 0}}; // 2010
        ASSERT_EQ(::utimensat(AT_FDCWD, (out + "/a.txt").c_str(), times, 0), 0);
        options.overwrite = c.overwrite;
        options.newer = c.newer;
        Answering answering;
        answering.answers = c.answers;
        ZipBuilder first, second;
        first.Add(Dated("a.txt", "first!!", 2020)).Add("one.txt", "1");
        second.Add(Dated("a.txt", "second", 2015)).Add("two.txt", "2");

        options.archive = tmp.path().toStdString() + "/first.zip";
        ASSERT_TRUE(first.Save(options.archive));
        options.replacements = &batch;
        const zz::ArchiveReport one = zz::ExtractArchive(options, answering);
        EXPECT_EQ(one.waitingTicket != 0, c.firstWaits);
        // Not placed yet: the old file is whole.
        EXPECT_EQ(Out("a.txt"), "old");
        options.archive = tmp.path().toStdString() + "/second.zip";
        ASSERT_TRUE(second.Save(options.archive));
        const zz::ArchiveReport two = zz::ExtractArchive(options, answering);
        batch.Flush();
        std::map<std::uint64_t, zz::ReplacementBatch::Finished> finished = Take();
        EXPECT_TRUE(batch.Empty());
        EXPECT_EQ(Out("a.txt"), c.result);
        // Freshening writes no new file.
        if (c.newer == zz::Newer::Freshen) {
            EXPECT_EQ(Left(), QStringList{"a.txt"});
        } else {
            EXPECT_EQ(Out("one.txt"), "1");
            EXPECT_EQ(Out("two.txt"), "2");
            EXPECT_EQ(Left(), (QStringList{"a.txt", "one.txt", "two.txt"}));
        }
        // Each archive's report is final once, its own way.
        for (const zz::ArchiveReport *report : {&one, &two}) {
            const zz::ArchiveReport &final =
                report->waitingTicket ? finished.at(report->waitingTicket).report : *report;
            EXPECT_EQ(final.waitingTicket, 0u);
            EXPECT_EQ(final.status, zz::ArchiveStatus::Ok);
        }
        EXPECT_EQ(finished.size(), std::size_t(one.waitingTicket != 0) + (two.waitingTicket != 0));
        // The second question shows the file that the first archive wrote.
        if (c.overwrite == zz::Overwrite::Ask) {
            ASSERT_EQ(answering.asked.size(), 2u);
            EXPECT_EQ(answering.asked[0].existingSize, 3u);
            EXPECT_EQ(answering.asked[1].existingSize, 7u);
            EXPECT_EQ(answering.asked[1].existingModified, answering.asked[0].entryModified);
        }
    }
}

// Placed late, a file may still fail (here a folder took its name
// meanwhile): its archive's final report says so, as a failure to write it;
// its other files are in place.
TEST_F(BatchTest, AFailureWhenPlacingIsTheArchivesFailure) {
    for (const char *name : {"a.txt", "b.txt"})
        ASSERT_TRUE(WriteWholeFile(out + "/" + name, "old"));
    ZipBuilder zip;
    zip.Add("a.txt", "new a").Add("b.txt", "new b").Add("c.txt", "new c");
    const zz::ArchiveReport waiting = Call("x.zip", zip);
    ASSERT_NE(waiting.waitingTicket, 0u);
    EXPECT_EQ(waiting.status, zz::ArchiveStatus::Ok); // so far
    EXPECT_EQ(waiting.files, 1u);                     // c.txt, a new file
    ASSERT_TRUE(QFile::remove(QString::fromStdString(out + "/b.txt")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out + "/b.txt")));
    batch.Flush();
    std::map<std::uint64_t, zz::ReplacementBatch::Finished> finished = Take();
    ASSERT_EQ(finished.count(waiting.waitingTicket), 1u);
    const zz::ReplacementBatch::Finished &done = finished.at(waiting.waitingTicket);
    EXPECT_EQ(done.report.status, zz::ArchiveStatus::Error);
    EXPECT_EQ(done.report.files, 2u);
    const zz::EntryReport *b = Find(done.report, "b.txt");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->outcome, EntryOutcome::Failed);
    EXPECT_EQ(b->reason, Reason::WriteFailed);
    EXPECT_EQ(b->error, EISDIR);
    EXPECT_EQ(done.report.FirstEntryProblem(), Find(done.report, "b.txt"));
    EXPECT_EQ(done.report.FirstError(), EISDIR);
    bool told = false;
    for (const auto &[verbosity, line] : done.lines)
        told = told ||
               (verbosity == zz::Verbosity::Always && line.find(": b.txt: ") != std::string::npos);
    EXPECT_TRUE(told);
    EXPECT_EQ(Out("a.txt"), "new a");
    EXPECT_EQ(Out("c.txt"), "new c");
    EXPECT_EQ(Left(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// Cancelled, what waits is dropped: every old file stays whole, no
// temporary is left, and the archives that waited end as stopped; however
// the batch hears of it.
TEST_F(BatchTest, ACancelLeavesEveryOldFileWhole) {
    enum class How { StopInTheNextCall, Drop, BatchGoes };
    for (const How how : {How::StopInTheNextCall, How::Drop, How::BatchGoes}) {
        SCOPED_TRACE(static_cast<int>(how));
        ASSERT_TRUE(QDir(QString::fromStdString(out)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
        options.stop = nullptr;
        QStringList names;
        std::vector<std::uint64_t> tickets;
        auto owned = std::make_unique<zz::ReplacementBatch>();
        options.replacements = owned.get();
        for (int i = 0; i < 3; ++i) {
            ZipBuilder zip;
            for (int j = 0; j < 5; ++j) {
                const std::string name = "f" + std::to_string(i) + std::to_string(j) + ".bin";
                names << QString::fromStdString(name);
                ASSERT_TRUE(WriteWholeFile(out + "/" + name, "old"));
                zip.Add(name, std::string(100000, char('a' + j)));
            }
            options.archive = tmp.path().toStdString() + "/" + std::to_string(i) + ".zip";
            ASSERT_TRUE(zip.Save(options.archive));
            const zz::ArchiveReport report = zz::ExtractArchive(options, observer);
            tickets.push_back(report.waitingTicket);
        }
        for (const std::uint64_t ticket : tickets)
            EXPECT_NE(ticket, 0u);
        std::atomic<bool> stop{true};
        std::vector<zz::ReplacementBatch::Finished> finished;
        switch (how) {
        case How::StopInTheNextCall: {
            options.stop = &stop;
            ZipBuilder next;
            next.Add("f00.bin", "newest");
            options.archive = tmp.path().toStdString() + "/next.zip";
            ASSERT_TRUE(next.Save(options.archive));
            EXPECT_EQ(zz::ExtractArchive(options, observer).status, zz::ArchiveStatus::Aborted);
            finished = owned->TakeFinished();
            break;
        }
        case How::Drop:
            owned->Drop();
            finished = owned->TakeFinished();
            break;
        case How::BatchGoes:
            owned.reset();
            break;
        }
        for (const QString &name : names)
            EXPECT_EQ(Out(name.toStdString()), "old") << name.toStdString();
        names.sort();
        EXPECT_EQ(Left(), names);
        if (how == How::BatchGoes)
            continue;
        ASSERT_EQ(finished.size(), tickets.size());
        for (std::size_t i = 0; i < finished.size(); ++i) {
            EXPECT_EQ(finished[i].ticket, tickets[i]);
            EXPECT_EQ(finished[i].report.status, zz::ArchiveStatus::Aborted);
            EXPECT_EQ(finished[i].report.files, 0u);
            ASSERT_EQ(finished[i].report.entries.size(), 5u);
            EXPECT_EQ(finished[i].report.entries[0].reason, Reason::Stopped);
        }
    }
}

// Many files placed at once (by several threads, where there are enough of
// them) each get their own outcome: the one whose name a folder took
// meanwhile fails, as itself, and every other one is in place.
TEST_F(BatchTest, ManyFilesPlacedAtOnceEachHaveTheirOwnOutcome) {
    // Few enough to wait together even under a low open-file limit (256),
    // many enough for more than one thread.
    constexpr int Files = 40, Blocked = 27;
    ZipBuilder zip;
    for (int i = 0; i < Files; ++i) {
        ASSERT_TRUE(WriteWholeFile(out + "/f" + std::to_string(i), "old"));
        zip.Add("f" + std::to_string(i), "new " + std::to_string(i));
    }
    const zz::ArchiveReport waiting = Call("many.zip", zip);
    ASSERT_NE(waiting.waitingTicket, 0u);
    const std::string blocked = "f" + std::to_string(Blocked);
    ASSERT_EQ(Out(blocked), "old"); // still waiting
    ASSERT_TRUE(QFile::remove(QString::fromStdString(out + "/" + blocked)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out + "/" + blocked)));
    batch.Flush();
    std::map<std::uint64_t, zz::ReplacementBatch::Finished> finished = Take();
    ASSERT_EQ(finished.count(waiting.waitingTicket), 1u);
    const zz::ArchiveReport &done = finished.at(waiting.waitingTicket).report;
    EXPECT_EQ(done.status, zz::ArchiveStatus::Error);
    EXPECT_EQ(done.files, std::uint64_t(Files - 1));
    for (const zz::EntryReport &entry : done.entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.outcome,
                  entry.name == blocked ? EntryOutcome::Failed : EntryOutcome::Written);
        if (entry.name == blocked) {
            EXPECT_EQ(entry.error, EISDIR);
        }
    }
    for (int i = 0; i < Files; ++i) {
        if (i != Blocked) {
            EXPECT_EQ(Out("f" + std::to_string(i)), "new " + std::to_string(i)) << i;
        }
    }
    QStringList names = Left();
    EXPECT_EQ(names.size(), Files); // and no temporary is left
}

// Calls that may return while their last files are still being written
// (finishLater), one after another into one folder, as a run makes them:
// each later archive decides against the earlier one's files as they end
// up, every archive's report is final once, in the order of the calls, and
// each file written is said once, by its call or by the batch.
TEST_F(BatchTest, CallsThatFinishLaterMissNothingOfTheOneBefore) {
    struct Case {
        const char *what;
        zz::Overwrite overwrite;
        int sharedFrom; // the archive whose shared.txt is left
    };
    constexpr int Archives = 30, Files = 20;
    const Case cases[] = {
        {"always", zz::Overwrite::Always, Archives - 1},
        {"never", zz::Overwrite::Never, 0},
        {"asked, yes", zz::Overwrite::Ask, Archives - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(QString::fromStdString(out)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
        options.overwrite = c.overwrite;
        options.finishLater = true;
        class Asked final : public zz::ExtractObserver {
          public:
            std::vector<std::uint64_t> sizes;  // of the file asked about
            std::map<std::uint64_t, int> said; // "inflating" lines, by archive
            int archive = 0;
            zz::ReplaceAnswer AskReplace(const zz::ReplaceQuestion &question) override {
                sizes.push_back(question.existingSize);
                return zz::ReplaceAnswer::Yes;
            }
            void Said(zz::Verbosity, const std::string &line) override {
                said[archive] += line.find("inflating: ") != std::string::npos;
            }
        } asked;
        std::vector<zz::ArchiveReport> reports;
        std::map<std::uint64_t, int> byTicket;
        for (int a = 0; a < Archives; ++a) {
            ZipBuilder zip;
            zip.Add("shared.txt", "from archive " + std::to_string(a));
            for (int f = 0; f < Files; ++f)
                zip.Add("a" + std::to_string(a) + "/f" + std::to_string(f),
                        std::string(100 + f, 'x'));
            options.archive = tmp.path().toStdString() + "/" + std::to_string(a) + ".zip";
            ASSERT_TRUE(zip.Save(options.archive));
            options.replacements = &batch;
            asked.archive = a;
            reports.push_back(zz::ExtractArchive(options, asked));
            if (reports.back().waitingTicket)
                byTicket[reports.back().waitingTicket] = a;
        }
        EXPECT_FALSE(byTicket.empty()) << "no call returned before its end";
        batch.Flush();
        EXPECT_TRUE(batch.Empty());
        std::vector<zz::ReplacementBatch::Finished> finished = batch.TakeFinished();
        int previous = -1;
        for (zz::ReplacementBatch::Finished &f : finished) {
            ASSERT_EQ(byTicket.count(f.ticket), 1u);
            const int a = byTicket[f.ticket];
            EXPECT_GT(a, previous); // in the order of the calls
            previous = a;
            EXPECT_EQ(f.report.waitingTicket, 0u);
            for (const auto &[verbosity, line] : f.lines)
                asked.said[a] += line.find("inflating: ") != std::string::npos;
            reports[a] = std::move(f.report);
        }
        for (int a = 0; a < Archives; ++a) {
            SCOPED_TRACE(a);
            const zz::ArchiveReport &report = reports[a];
            EXPECT_EQ(report.waitingTicket, 0u) << "never finished";
            const bool keptShared = c.overwrite == zz::Overwrite::Never && a > 0;
            EXPECT_EQ(report.status, zz::ArchiveStatus::Ok);
            EXPECT_EQ(report.files, std::uint64_t(Files + (keptShared ? 0 : 1)));
            EXPECT_EQ(asked.said[a], Files + (keptShared ? 0 : 1));
            for (int f = 0; f < Files; ++f)
                EXPECT_EQ(Out("a" + std::to_string(a) + "/f" + std::to_string(f)),
                          std::string(100 + f, 'x'));
        }
        EXPECT_EQ(Out("shared.txt"), "from archive " + std::to_string(c.sharedFrom));
        // Each question saw the file that the archive before wrote, whole.
        if (c.overwrite == zz::Overwrite::Ask) {
            ASSERT_EQ(asked.sizes.size(), std::size_t(Archives - 1));
            for (int a = 1; a < Archives; ++a)
                EXPECT_EQ(asked.sizes[a - 1], ("from archive " + std::to_string(a - 1)).size());
        }
        EXPECT_EQ(Left().size(), Archives + 1); // nothing temporary is left
    }
}

// A Cancel that comes once a call has returned no longer stops its last
// files: they are written whole, and the archive counts as extracted; the
// next call hears it.
TEST_F(BatchTest, ACancelAfterACallReturnedLeavesItsLastFilesWhole) {
    std::atomic<bool> stop{false};
    options.stop = &stop;
    options.finishLater = true;
    ZipBuilder zip;
    for (int f = 0; f < 40; ++f)
        zip.Add("f" + std::to_string(f), std::string(5000, static_cast<char>('a' + f % 26)));
    // Until a call returns before its end (almost always the first).
    zz::ArchiveReport returned;
    for (int attempt = 0; attempt < 50 && !returned.waitingTicket; ++attempt) {
        ASSERT_TRUE(QDir(QString::fromStdString(out)).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
        returned = Call("a.zip", zip);
        if (!returned.waitingTicket) {
            batch.Flush();
            batch.TakeFinished();
        }
    }
    if (!returned.waitingTicket)
        GTEST_SKIP() << "no call returned before its end here";
    stop = true;
    const zz::ArchiveReport next = Call("b.zip", ZipBuilder().Add("late.txt", "late"));
    EXPECT_EQ(next.status, zz::ArchiveStatus::Aborted);
    batch.Drop();
    std::map<std::uint64_t, zz::ReplacementBatch::Finished> finished = Take();
    ASSERT_EQ(finished.count(returned.waitingTicket), 1u);
    const zz::ArchiveReport &done = finished.at(returned.waitingTicket).report;
    EXPECT_EQ(done.status, zz::ArchiveStatus::Ok);
    EXPECT_EQ(done.files, 40u);
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(Out("f" + std::to_string(f)), std::string(5000, static_cast<char>('a' + f % 26)));
    EXPECT_FALSE(Out("late.txt"));
    EXPECT_EQ(Left().size(), 40);
}

// However few descriptors the process may open, the files that wait from
// every call together never use them up: each archive's files are written.
TEST_F(BatchTest, FewDescriptorsStillPlaceEveryFile) {
    constexpr int Archives = 40, Files = 3;
    for (int i = 0; i < Archives; ++i)
        for (int j = 0; j < Files; ++j)
            ASSERT_TRUE(WriteWholeFile(out + "/f" + std::to_string(i * 100 + j), "old"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{48, 48};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        bool whole = true;
        for (int i = 0; i < Archives; ++i) {
            ZipBuilder zip;
            for (int j = 0; j < Files; ++j)
                zip.Add("f" + std::to_string(i * 100 + j), "new" + std::to_string(j));
            const zz::ArchiveReport report = Call(std::to_string(i) + ".zip", zip);
            whole = whole && report.status == zz::ArchiveStatus::Ok;
        }
        batch.Flush();
        for (const zz::ReplacementBatch::Finished &f : batch.TakeFinished())
            whole = whole && f.report.status == zz::ArchiveStatus::Ok && f.report.files > 0;
        _exit(whole ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < Archives; ++i)
        for (int j = 0; j < Files; ++j)
            EXPECT_EQ(Out("f" + std::to_string(i * 100 + j)), "new" + std::to_string(j));
}

// Whether the test folder's file system ignores the case of names.
bool TestFolderIgnoresCase(const QString &folder) {
    return WriteWholeFile((folder + "/CaseProbe").toStdString(), "x") &&
           QFileInfo::exists(folder + "/caseprobe");
}

// Folders that the archive itself made stand in the way of its later files
// of the same name (or, where the destination ignores case, of a name that
// differs in case only): those entries fail as in the way, and nothing
// written is lost. Every other name is written, however alike.
struct InTheWayCase {
    const char *label;
    std::vector<std::string> entries;  // a name ending in '/': a folder
    std::vector<std::string> blocked;  // the entries that fail
    bool onlyWhereCaseIgnored = false; // written where case matters
};

void PrintTo(const InTheWayCase &c, std::ostream *os) {
    *os << c.label;
}

class FoldersInTheWay : public ExtractTest, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(FoldersInTheWay, OfTheArchivesOwnFilesAreFound) {
    const InTheWayCase &c = GetParam();
    ZipBuilder zip;
    for (const std::string &name : c.entries)
        zip.Add(name, name.ends_with('/') ? "" : "contents of " + name);
    const zz::ArchiveReport report = Extract(zip);
    const bool blocking = !c.onlyWhereCaseIgnored || TestFolderIgnoresCase(tmp.path());
    const auto isBlocked = [&](const std::string &name) {
        return blocking && std::find(c.blocked.begin(), c.blocked.end(), name) != c.blocked.end();
    };
    EXPECT_EQ(report.status,
              blocking && !c.blocked.empty() ? zz::ArchiveStatus::Error : zz::ArchiveStatus::Ok);
    ASSERT_EQ(report.entries.size(), c.entries.size());
    for (const zz::EntryReport &reported : report.entries) {
        const zz::EntryReport *entry = &reported;
        const std::string &name = c.entries.at(entry->index);
        SCOPED_TRACE(name);
        if (isBlocked(name)) {
            EXPECT_EQ(entry->outcome, EntryOutcome::Failed);
            EXPECT_EQ(entry->reason, Reason::InTheWay);
            EXPECT_EQ(entry->message, "cannot replace, a folder or device is in the way");
        } else if (name.ends_with('/')) {
            EXPECT_EQ(entry->outcome, EntryOutcome::Written);
            EXPECT_TRUE(
                QFileInfo(QString::fromStdString(options.destination + "/" + name)).isDir());
        } else {
            EXPECT_EQ(entry->outcome, EntryOutcome::Written);
            EXPECT_EQ(ReadWholeFile(options.destination + "/" + name), "contents of " + name);
        }
    }
    // Nothing else is there, no temporary file either.
    QDirIterator it(QString::fromStdString(options.destination),
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string path = it.next().toStdString().substr(options.destination.size() + 1);
        EXPECT_TRUE(std::find(c.entries.begin(), c.entries.end(), path) != c.entries.end() &&
                    !isBlocked(path))
            << path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FoldersInTheWay,
    ::testing::Values(
        InTheWayCase{"a folder made for a file", {"d/sub/x.txt", "d/sub"}, {"d/sub"}},
        InTheWayCase{"a folder entry", {"d/sub/", "d/sub"}, {"d/sub"}},
        InTheWayCase{"folders on the way", {"d/e/f/x.txt", "d/e/f", "d/e"}, {"d/e/f", "d/e"}},
        InTheWayCase{"a folder in capitals", {"d/SUB/x.txt", "d/sub"}, {"d/sub"}, true},
        InTheWayCase{"a folder in capitals beyond ASCII",
                     {"d/\xC3\x9C\x42\x45R/x.txt", "d/\xC3\xBC\x62\x65r"}, // ÜBER, über
                     {"d/\xC3\xBC\x62\x65r"},
                     true},
        InTheWayCase{"names alike",
                     {"d/sub/x.txt", "d/sub.txt", "d/su", "d/sub2", "d/sub/y/z.txt", "d/sub/y.txt"},
                     {}}));

// A file or a folder that another process makes meanwhile, where a file is
// to be placed in a folder this run made, is found when the file is placed:
// it is kept unless files are replaced, the other entries are written, and
// no temporary file is left.
struct AppearingCase {
    const char *label;
    bool folder; // what appears: a folder, else a file
    zz::Overwrite overwrite;
    bool replaced; // ours is written over it
};

void PrintTo(const AppearingCase &c, std::ostream *os) {
    *os << c.label;
}

class AppearingMeanwhile : public ExtractTest,
                           public ::testing::WithParamInterface<AppearingCase> {};

TEST_P(AppearingMeanwhile, InAFolderOfTheRunsOwnIsFound) {
    const AppearingCase &c = GetParam();
    // Makes "d/b.txt" just before the run comes to that entry.
    class Meddler final : public zz::ExtractObserver {
      public:
        std::string path;
        bool folder = false;
        bool made = false;
        std::vector<zz::EntryReport> done;
        bool ShouldStop(const std::string &name, std::uint64_t) override {
            if (name == "d/b.txt")
                made = folder ? QDir().mkpath(QString::fromStdString(path))
                              : WriteWholeFile(path, "theirs");
            return false;
        }
        void EntryDone(const zz::EntryReport &entry) override { done.push_back(entry); }
    } meddler;
    meddler.path = options.destination + "/d/b.txt";
    meddler.folder = c.folder;
    options.overwrite = c.overwrite;
    ZipBuilder zip;
    zip.Add("d/a.txt", "a").Add("d/b.txt", "b").Add("d/c.txt", "c");
    ASSERT_TRUE(zip.Save(options.archive));
    for (const ArchiveReading reading : {ArchiveReading::Whole, ArchiveReading::InPieces}) {
        SCOPED_TRACE(Name(reading));
        const ReadArchives readArchives(reading);
        QDir(QString::fromStdString(options.destination)).removeRecursively();
        meddler.done.clear();
        const zz::ArchiveReport report = zz::ExtractArchive(options, meddler);
        ASSERT_TRUE(meddler.made);
        EXPECT_EQ(report.status, c.replaced ? zz::ArchiveStatus::Ok : zz::ArchiveStatus::Error);
        ASSERT_EQ(meddler.done.size(), 3u);
        for (const zz::EntryReport &entry : meddler.done)
            EXPECT_EQ(entry.outcome == EntryOutcome::Written, entry.name != "d/b.txt" || c.replaced)
                << entry.name << ": " << entry.message;
        EXPECT_EQ(ReadWholeFile(options.destination + "/d/a.txt"), "a");
        EXPECT_EQ(ReadWholeFile(options.destination + "/d/c.txt"), "c");
        if (c.folder)
            EXPECT_TRUE(QFileInfo(QString::fromStdString(meddler.path)).isDir());
        else
            EXPECT_EQ(ReadWholeFile(meddler.path), c.replaced ? "b" : "theirs");
        EXPECT_EQ(
            QDir(QString::fromStdString(options.destination + "/d"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"a.txt", "b.txt", "c.txt"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppearingMeanwhile,
    ::testing::Values(AppearingCase{"a file, kept", false, zz::Overwrite::Never, false},
                      AppearingCase{"a file, asked about", false, zz::Overwrite::Ask, false},
                      AppearingCase{"a file, replaced", false, zz::Overwrite::Always, true},
                      AppearingCase{"a folder", true, zz::Overwrite::Always, false}));

// Where nothing but another process can have made a name: in a folder the
// tree made itself, where it made no folder of that name, the same but for
// case, or one whose likeness it cannot tell.
TEST(OutputTreeTest, KnowsWhereOnlyAnotherProcessCanHaveMadeAName) {
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString() + "/out";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/old")));
    zz::IoError error;
    {
        // Names as Linux's own file systems hold them, whatever the test
        // folder's file system is.
        const zz::FileSystemRules plain;
        zz::OutputTree tree(2);
        ASSERT_FALSE(tree.Open(root, plain));
        std::uint32_t old = 0, made = 0, other = 0, third = 0;
        ASSERT_TRUE(tree.Folder({"old"}, error, &old));
        ASSERT_TRUE(tree.Folder({"new"}, error, &made));
        EXPECT_FALSE(tree.OnlyOthersMayHave(0, "x")); // the root was there
        EXPECT_FALSE(tree.OnlyOthersMayHave(old, "x"));
        EXPECT_TRUE(tree.OnlyOthersMayHave(made, "x"));
        ASSERT_TRUE(tree.Folder({"new", "Sub"}, error));
        for (const char *taken : {"Sub", "sub", "SUB"})
            EXPECT_FALSE(tree.OnlyOthersMayHave(made, taken)) << taken;
        for (const char *free : {"x", "Sub2", "su", "\xC3\xBC"})
            EXPECT_EQ(tree.OnlyOthersMayHave(made, free), std::string(free) != "\xC3\xBC") << free;
        // A folder beyond ASCII: no name is compared any more.
        ASSERT_TRUE(tree.Folder({"new", "\xC3\x9C"}, error));
        EXPECT_FALSE(tree.OnlyOthersMayHave(made, "x"));
        // A folder closed (two are kept open) and opened again may not be
        // the one made.
        ASSERT_TRUE(tree.Folder({"other"}, error, &other));
        EXPECT_TRUE(tree.OnlyOthersMayHave(other, "x"));
        ASSERT_TRUE(tree.Folder({"third"}, error, &third));
        ASSERT_TRUE(tree.Folder({"fourth"}, error));
        ASSERT_TRUE(tree.Folder({"other"}, error, &other));
        EXPECT_FALSE(tree.OnlyOthersMayHave(other, "x"));
    }
    {
        // Where names are Windows names, other likenesses may hold (short
        // names): a folder with folders in it is never sure.
        zz::FileSystemRules windows;
        windows.windowsNames = true;
        zz::OutputTree tree;
        ASSERT_FALSE(tree.Open(root, windows));
        std::uint32_t made = 0;
        ASSERT_TRUE(tree.Folder({"win"}, error, &made));
        EXPECT_TRUE(tree.OnlyOthersMayHave(made, "x"));
        ASSERT_TRUE(tree.Folder({"win", "sub"}, error));
        EXPECT_FALSE(tree.OnlyOthersMayHave(made, "x"));
    }
}

} // namespace

namespace {

// Times are converted once per date and hour; every minute of a day gives
// what converting it alone gives, on the days the clocks change too.
TEST(LocalTimesTest, AgreeWithConvertingEachTimeAlone) {
    const char *saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    for (const char *zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        ::tzset();
        zz::LocalTimes times;
        // 2021-03-28 and 2021-10-31 (Europe), 2021-03-14 and 2021-11-07
        // (America), 2021-04-04 (Lord Howe, half an hour), and a plain day.
        for (const std::uint16_t date :
             {std::uint16_t((41 << 9) | (3 << 5) | 28), std::uint16_t((41 << 9) | (10 << 5) | 31),
              std::uint16_t((41 << 9) | (3 << 5) | 14), std::uint16_t((41 << 9) | (11 << 5) | 7),
              std::uint16_t((41 << 9) | (4 << 5) | 4), std::uint16_t((41 << 9) | (6 << 5) | 15)})
            for (unsigned hour = 0; hour < 24; ++hour)
                for (unsigned minute = 0; minute < 60; minute += 7)
                    for (unsigned twoSeconds : {0u, 29u}) {
                        const auto time =
                            static_cast<std::uint16_t>(hour << 11 | minute << 5 | twoSeconds);
                        ASSERT_EQ(times.ToUnix(date, time), zz::DosToUnixTime(date, time))
                            << hour << ":" << minute;
                    }
    }
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
