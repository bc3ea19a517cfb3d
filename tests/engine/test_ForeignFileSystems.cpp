// Destinations that hold less than ext4: an exFAT and an NTFS image mounted
// through FUSE on loop devices (as USB sticks and Windows partitions are),
// and tmpfs. Mounting needs root, loop devices, FUSE and the tools; where any
// is missing the tests say so and skip.

#include "engine/Extract.h"
#include "engine/FileSystemRules.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Repeat(const std::string &text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// Runs a tool and waits for it; its standard output in `out`.
bool Run(const QString &program, const QStringList &arguments, QString *out = nullptr) {
    std::vector<std::string> words = {program.toStdString()};
    for (const QString &argument : arguments)
        words.push_back(argument.toStdString());
    std::string output;
    const bool ran = RunProgram(std::move(words), {}, &output);
    if (out)
        *out = QString::fromStdString(output).trimmed();
    return ran;
}

enum class Kind { Exfat, Ntfs, Tmpfs };

const char *Name(Kind kind) {
    return kind == Kind::Exfat ? "exFAT" : kind == Kind::Ntfs ? "NTFS" : "tmpfs";
}

// A folder on a file system of the kind asked for, for as long as the object
// lives: an image made and mounted through FUSE on a loop device, or a
// folder in /dev/shm.
class Mounted {
  public:
    // Why it cannot be had here; empty when it can.
    QString Mount(Kind kind) {
        if (kind == Kind::Tmpfs) {
            m_point = m_shm.path();
            return m_shm.isValid() ? QString() : "no tmpfs at /dev/shm";
        }
        if (::geteuid() != 0)
            return "mounting an image needs root";
        const char *tools[] = {"losetup", kind == Kind::Exfat ? "mkfs.exfat" : "mkntfs",
                               kind == Kind::Exfat ? "mount.exfat-fuse" : "ntfs-3g"};
        for (const char *tool : tools)
            if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin", "/usr/bin"}).isEmpty())
                return QString(tool) + " is not installed";
        if (!QFileInfo::exists("/dev/fuse") || !QFileInfo::exists("/dev/loop-control"))
            return "no FUSE or no loop devices here";
        const QString image = m_dir.path() + "/image";
        m_point = m_dir.path() + "/mnt";
        QDir().mkpath(m_point);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(96 << 20))
            return "cannot make the image";
        file.close();
        if (!Run("losetup", {"-f", "--show", image}, &m_loop) || m_loop.isEmpty())
            return "no free loop device";
        const bool made = kind == Kind::Exfat ? Run("mkfs.exfat", {m_loop})
                                              : Run("mkntfs", {"-F", "-Q", "-q", m_loop});
        if (!made)
            return "cannot make the file system";
        // NTFS as Windows names it: without the characters Windows forbids.
        m_mounted = kind == Kind::Exfat ? Run("mount.exfat-fuse", {m_loop, m_point})
                                        : Run("ntfs-3g", {"-o", "windows_names", m_loop, m_point});
        return m_mounted ? QString() : "the FUSE mount failed";
    }
    ~Mounted() {
        if (m_mounted)
            Run("umount", {m_point});
        if (!m_loop.isEmpty())
            Run("losetup", {"-d", m_loop});
    }
    std::string Point() const { return m_point.toStdString(); }

  private:
    QTemporaryDir m_dir;
    QTemporaryDir m_shm{"/dev/shm/zz-test-XXXXXX"};
    QString m_point, m_loop;
    bool m_mounted = false;
};

// The archive of every name such file systems refuse or change.
const std::string LongStem = Repeat("\xD0\xB6", 252); // 252 times ж
ZipBuilder ForeignNames() {
    ZipBuilder zip;
    zip.Add("what?.txt", "question");
    zip.Add("a<b>.txt", "angles");
    zip.Add("trail.", "trailing dot");
    zip.Add("README.txt", "upper");
    zip.Add("readme.txt", "lower");
    zip.Add("\xD0\x9F\xD0\xA0\xD0\x98.txt", "cyrillic upper"); // ПРИ
    zip.Add("\xD0\xBF\xD1\x80\xD0\xB8.txt", "cyrillic lower"); // при
    zip.Add("\xC3\x89T\xC3\x89.txt", "accented upper");        // ÉTÉ
    zip.Add("\xC3\xA9t\xC3\xA9.txt", "accented lower");        // été
    ZipBuilderEntry link;
    link.name = "link";
    link.data = "README.txt";
    link.unixMode = 0120777;
    zip.Add(link);
    zip.Add(LongStem + "?.txt", "long one");
    zip.Add(LongStem + "*.txt", "long two");
    return zip;
}

std::map<std::string, std::string> Files(const std::string &folder) {
    std::map<std::string, std::string> files;
    for (const QFileInfo &info :
         QDir(QString::fromStdString(folder))
             .entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const std::string name = QFile::encodeName(info.fileName()).toStdString();
        files[name] = info.isSymLink() ? "-> " + info.symLinkTarget().toStdString()
                                       : ReadWholeFile(folder + "/" + name).value_or("?");
    }
    return files;
}

// Each file system, with what it makes of every name: exFAT maps
// forbidden characters and trailing dots, ignores case, holds no links and
// counts names in UTF-16 units; NTFS in Windows-names mode maps the same
// characters but keeps case and links (beyond ASCII too); tmpfs keeps every character, and only
// its limit of 255 bytes shortens names. Collision renames stay within the
// limit on each.
struct ForeignCase {
    Kind kind;
    std::map<std::string, std::string> (*expected)(const std::string &out);
};

class ForeignNamesTest : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignNamesTest, EveryEntryArrivesUnderItsOwnOrAMappedName) {
    Mounted destination;
    if (const QString why = destination.Mount(GetParam().kind); !why.isEmpty())
        GTEST_SKIP() << "no " << Name(GetParam().kind) << " here: " << why.toStdString();
    QTemporaryDir tmp;
    zz::ExtractOptions options;
    options.archive = tmp.path().toStdString() + "/foreign.zip";
    options.destination = destination.Point() + "/out";
    ASSERT_TRUE(ForeignNames().Save(options.archive));
    zz::ExtractObserver quiet;
    const zz::ArchiveReport report = zz::ExtractArchive(options, quiet);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Warning);
    const std::map<std::string, std::string> expected = GetParam().expected(options.destination);
    EXPECT_EQ(Files(options.destination), expected);
    // A link the file system cannot hold is skipped with a warning.
    if (expected.count("link") == 0) {
        const auto link = std::find_if(report.entries.begin(), report.entries.end(),
                                       [](const zz::EntryReport &e) { return e.name == "link"; });
        ASSERT_NE(link, report.entries.end());
        EXPECT_EQ(link->reason, zz::Reason::LinksImpossible);
        EXPECT_EQ(link->message, "this file system cannot hold links: link skipped");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForeignNamesTest,
    ::testing::Values(ForeignCase{Kind::Exfat,
                                  [](const std::string &) {
                                      return std::map<std::string, std::string>{
                                          {"what_.txt", "question"},
                                          {"a_b_.txt", "angles"},
                                          {"trail", "trailing dot"},
                                          {"README.txt", "upper"},
                                          {"readme (2).txt", "lower"},
                                          {"\xD0\x9F\xD0\xA0\xD0\x98.txt", "cyrillic upper"},
                                          {"\xD0\xBF\xD1\x80\xD0\xB8 (2).txt", "cyrillic lower"},
                                          {"\xC3\x89T\xC3\x89.txt", "accented upper"},
                                          {"\xC3\xA9t\xC3\xA9 (2).txt", "accented lower"},
                                          {Repeat("\xD0\xB6", 251) + ".txt", "long one"},
                                          {Repeat("\xD0\xB6", 247) + " (2).txt", "long two"},
                                      };
                                  }},
                      ForeignCase{Kind::Ntfs,
                                  [](const std::string &out) {
                                      return std::map<std::string, std::string>{
                                          {"what_.txt", "question"},
                                          {"a_b_.txt", "angles"},
                                          {"trail", "trailing dot"},
                                          {"README.txt", "upper"},
                                          {"readme.txt", "lower"},
                                          {"\xD0\x9F\xD0\xA0\xD0\x98.txt", "cyrillic upper"},
                                          {"\xD0\xBF\xD1\x80\xD0\xB8.txt", "cyrillic lower"},
                                          {"\xC3\x89T\xC3\x89.txt", "accented upper"},
                                          {"\xC3\xA9t\xC3\xA9.txt", "accented lower"},
                                          {"link", "-> " + out + "/README.txt"},
                                          {Repeat("\xD0\xB6", 251) + ".txt", "long one"},
                                          {Repeat("\xD0\xB6", 247) + " (2).txt", "long two"},
                                      };
                                  }},
                      ForeignCase{Kind::Tmpfs,
                                  [](const std::string &out) {
                                      return std::map<std::string, std::string>{
                                          {"what?.txt", "question"},
                                          {"a<b>.txt", "angles"},
                                          {"trail.", "trailing dot"},
                                          {"README.txt", "upper"},
                                          {"readme.txt", "lower"},
                                          {"\xD0\x9F\xD0\xA0\xD0\x98.txt", "cyrillic upper"},
                                          {"\xD0\xBF\xD1\x80\xD0\xB8.txt", "cyrillic lower"},
                                          {"\xC3\x89T\xC3\x89.txt", "accented upper"},
                                          {"\xC3\xA9t\xC3\xA9.txt", "accented lower"},
                                          {"link", "-> " + out + "/README.txt"},
                                          {Repeat("\xD0\xB6", 125) + ".txt", "long one"},
                                          {Repeat("\xD0\xB6", 123) + " (2).txt", "long two"},
                                      };
                                  }}),
    [](const ::testing::TestParamInfo<ForeignCase> &tested) {
        return std::string(Name(tested.param.kind));
    });

// The rules, as a table: what each kind of file system makes of a name.
TEST(FileSystemRules, FitNamesToWhatTheFileSystemHolds) {
    zz::FileSystemRules windows;
    ASSERT_TRUE(zz::RulesForType(0x2011BAB0, windows)); // exFAT
    zz::FileSystemRules posix;
    ASSERT_TRUE(zz::RulesForType(0xEF53, posix)); // ext4
    struct Case {
        std::string name;
        const zz::FileSystemRules &rules;
        std::string fitted;
    };
    const Case cases[] = {
        {"plain.txt", windows, "plain.txt"},
        {"a:b|c*d.txt", windows, "a_b_c_d.txt"},
        {"quote\".txt", windows, "quote_.txt"},
        {"dots...", windows, "dots"},
        {"space ", windows, "space"},
        {"...", windows, "_"},
        {"CON.txt", windows, "_CON.txt"},
        {"what?.txt", posix, "what?.txt"},
        {Repeat("a", 300) + ".tar.gz", posix, Repeat("a", 252) + ".gz"},
        {Repeat("a", 300) + ".txt", windows, Repeat("a", 251) + ".txt"},
        // A character is never cut in two.
        {Repeat("\xE2\x82\xAC", 100) + ".txt", posix, Repeat("\xE2\x82\xAC", 83) + ".txt"},
        // Beyond U+FFFF a character is two UTF-16 units.
        {Repeat("\xF0\x9F\x98\x80", 200), windows, Repeat("\xF0\x9F\x98\x80", 127)},
    };
    for (const Case &c : cases) {
        std::string name = c.name;
        const bool changed = zz::FitName(name, c.rules);
        EXPECT_EQ(changed, c.fitted != c.name) << c.name;
        EXPECT_EQ(name, c.fitted) << c.name;
        EXPECT_LE(c.rules.Length(name), c.rules.nameMax);
    }
    EXPECT_EQ(zz::NumberedName("notes.txt", 2, posix), "notes (2).txt");
    EXPECT_EQ(zz::NumberedName(".profile", 3, posix), ".profile (3)");
    EXPECT_EQ(zz::NumberedName(Repeat("b", 255), 12, posix), Repeat("b", 250) + " (12)");
}

// A file larger than the file system holds (FAT32: 4 GiB - 1) fails before
// its data is written, and says what the limit is; a link where none can be
// made is skipped with a warning. Told as rules, not by writing 4 GiB.
TEST(FileSystemRules, WhatCannotBeHeldIsRefusedBeforeWriting) {
    QTemporaryDir tmp;
    zz::FileSystemRules fat;
    ASSERT_TRUE(zz::RulesForType(0x4D44, fat));
    EXPECT_EQ(fat.maxFileSize, 0xFFFFFFFFull);
    fat.maxFileSize = 1000; // the same rule, for a file of a few kilobytes
    ZipBuilder zip;
    zip.Add("small.txt", "small");
    zip.Add("big.bin", std::string(5000, 'b'));
    ZipBuilderEntry link;
    link.name = "link";
    link.data = "small.txt";
    link.unixMode = 0120777;
    zip.Add(link);
    zz::ExtractOptions options;
    options.archive = tmp.path().toStdString() + "/a.zip";
    options.destination = tmp.path().toStdString() + "/out";
    options.destinationRules = fat;
    ASSERT_TRUE(zip.Save(options.archive));
    zz::ExtractObserver quiet;
    const zz::ArchiveReport report = zz::ExtractArchive(options, quiet);
    EXPECT_EQ(report.status, zz::ArchiveStatus::Error);
    ASSERT_NE(report.FirstEntryProblem(), nullptr);
    EXPECT_EQ(report.FirstEntryProblem()->name, "big.bin");
    EXPECT_EQ(report.FirstEntryProblem()->reason, zz::Reason::TooLarge);
    EXPECT_EQ(report.FirstEntryProblem()->message,
              "too large for the destination's file system (5000 bytes; it holds at most 1000)");
    EXPECT_EQ(Files(options.destination),
              (std::map<std::string, std::string>{{"small.txt", "small"}}));
}

// Two processes extract into the same folder at once, keeping existing
// files, where renames that never replace are not to be had: no file that
// one of them placed is ever replaced by the other. On tmpfs (a hard link
// takes the name) and on exFAT (no hard links either). The same in a folder
// that both archives hold, which one of them makes: the one that made it
// does not look for files before placing its own.
class NoReplaceWithoutTheFlag : public ::testing::TestWithParam<Kind> {
  protected:
    // Runs two children extracting `a` and `b` into `folder`, their files in
    // `inside` (a folder of the archives', or nothing); each writes the names
    // it placed into a file of its own.
    void RaceInto(const std::string &folder, const std::string &inside = "") {
        const std::string root = tmp.path().toStdString();
        const std::string prefix = inside.empty() ? "" : inside + "/";
        for (const char *which : {"a", "b"}) {
            ZipBuilder zip;
            for (int i = 0; i < 300; ++i)
                zip.Add(prefix + "f" + std::to_string(i) + ".txt", std::string(2000, which[0]),
                        false);
            ASSERT_TRUE(zip.Save(root + "/" + which + ".zip"));
        }
        // Named temporaries, placed by a rename (a nameless file takes its
        // name by a link, which never replaces anyway).
        ::setenv("ZIPZORPLER_NO_RENAME_NOREPLACE", "1", 1);
        ::setenv("ZIPZORPLER_NO_O_TMPFILE", "1", 1);
        std::vector<pid_t> children;
        for (const char *which : {"a", "b"}) {
            const pid_t child = ::fork();
            if (child == 0) {
                class Placed final : public zz::ExtractObserver {
                  public:
                    std::ofstream out;
                    void EntryDone(const zz::EntryReport &entry) override {
                        if (entry.outcome == zz::EntryOutcome::Written)
                            out << entry.name << "\n";
                    }
                } placed;
                placed.out.open(root + "/" + which + ".placed");
                zz::ExtractOptions options;
                options.archive = root + "/" + which + ".zip";
                options.destination = folder;
                options.overwrite = zz::Overwrite::Never;
                zz::ExtractArchive(options, placed);
                placed.out.close();
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::unsetenv("ZIPZORPLER_NO_RENAME_NOREPLACE");
        ::unsetenv("ZIPZORPLER_NO_O_TMPFILE");
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        std::map<std::string, std::string> placedBy;
        for (const char *which : {"a", "b"}) {
            std::ifstream in(root + "/" + which + ".placed");
            for (std::string name; std::getline(in, name);) {
                EXPECT_EQ(placedBy.count(name), 0u) << name << " was placed by both";
                placedBy[name] = which;
            }
        }
        const std::map<std::string, std::string> files = Files(folder + "/" + inside);
        EXPECT_EQ(files.size(), 300u);
        for (const auto &[name, content] : files) {
            ASSERT_EQ(placedBy.count(prefix + name), 1u) << name;
            EXPECT_EQ(content, std::string(2000, placedBy[prefix + name][0])) << name;
        }
    }
    QTemporaryDir tmp;
};

TEST_P(NoReplaceWithoutTheFlag, NoFileIsPlacedTwice) {
    Mounted destination;
    if (const QString why = destination.Mount(GetParam()); !why.isEmpty())
        GTEST_SKIP() << "no " << Name(GetParam()) << " here: " << why.toStdString();
    RaceInto(destination.Point() + "/out");
    RaceInto(destination.Point() + "/both", "made");
}

INSTANTIATE_TEST_SUITE_P(Table, NoReplaceWithoutTheFlag,
                         ::testing::Values(Kind::Tmpfs, Kind::Exfat),
                         [](const ::testing::TestParamInfo<Kind> &tested) {
                             return std::string(Name(tested.param));
                         });

} // namespace
