#include "core/PathHelpers.h"

#include <gtest/gtest.h>

using PathHelpers::GetFileNameFromPath;
using PathHelpers::ParsePath;

namespace {

struct SplitCase {
    const char *path;
    char separator;
    const char *drive, *folder, *name, *extension;
};

void PrintTo(const SplitCase &c, std::ostream *os) {
    *os << c.path;
}

class ParsePathTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParsePathTable, Splits) {
    const SplitCase &c = GetParam();
    // Outputs hold an earlier call's values: every one must be replaced.
    QString drive = "X:", folder = "old", name = "old", extension = ".zip";
    EXPECT_TRUE(ParsePath(QString::fromUtf8(c.path), drive, folder, name, extension,
                          QLatin1Char(c.separator)));
    EXPECT_EQ(drive, QString::fromUtf8(c.drive));
    EXPECT_EQ(folder, QString::fromUtf8(c.folder));
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(extension, QString::fromUtf8(c.extension));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParsePathTable,
    ::testing::Values(SplitCase{"C:\\src\\data.zip", '\\', "C:", "\\src\\", "data", ".zip"},
                      SplitCase{"C:\\src\\data.2000.zip", '\\', "C:", "\\src\\", "data", ".zip"},
                      SplitCase{"C:\\src\\README", '\\', "C:", "\\src\\", "README", ""},
                      SplitCase{"C:\\src\\e.zip.", '\\', "C:", "\\src\\", "e", ".zip"},
                      SplitCase{"report.txt", '\\', "", "", "report", ".txt"},
                      SplitCase{"C:\\src\\x.tar.zip", '\\', "C:", "\\src\\", "x", ".zip"},
                      SplitCase{"/home/me/Downloads/b.ZIP", '/', "", "/home/me/Downloads/", "b",
                                ".ZIP"},
                      SplitCase{"/home/me/.hidden.zip", '/', "", "/home/me/", "", ".zip"},
                      SplitCase{"/home/me/dir.d/plain", '/', "", "/home/me/dir.d/", "plain", ""},
                      SplitCase{"/srv/trailing/", '/', "", "/srv/", "trailing/", ""}));

TEST(ParsePathTest, HandlesPathsLongerThan32767Characters) {
    const QString path =
        QStringLiteral("/") + QString(40000, QLatin1Char('d')) + QStringLiteral("/archive.zip");
    QString drive, folder, name, extension;
    EXPECT_TRUE(ParsePath(path, drive, folder, name, extension, QLatin1Char('/')));
    EXPECT_EQ(name, QStringLiteral("archive"));
    EXPECT_EQ(extension, QStringLiteral(".zip"));
    EXPECT_EQ(folder.size(), 40002);
}

TEST(GetFileNameFromPathTest, GivesTheLastComponent) {
    const QChar back = QLatin1Char('\\');
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("C:\\src\\a.zip"), back), QStringLiteral("a.zip"));
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("a.zip"), back), QStringLiteral("a.zip"));
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("C:\\src\\"), back), QString());
    EXPECT_EQ(GetFileNameFromPath(QStringLiteral("/srv/in/b.zip"), QLatin1Char('/')),
              QStringLiteral("b.zip"));
}

TEST(IsArchiveTest, LooksAtTheExtensionOnly) {
    for (const char *yes : {"/s/a.zip", "/s/B.ZIP", "/s/c.Zip", "/s/e.zip."})
        EXPECT_TRUE(PathHelpers::IsArchive(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"/s/d.zip.bak", "/s/f.zip2", "/s/README", "/s/zip"})
        EXPECT_FALSE(PathHelpers::IsArchive(QString::fromUtf8(no))) << no;
}

} // namespace
