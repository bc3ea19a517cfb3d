#include "core/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using PathHelpers::GetLongPath;

namespace {

class GetLongPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Backups 2024/Photos")));
    }
    QTemporaryDir dir;
    QString root;
};

#ifndef Q_OS_WIN

TEST_F(GetLongPathTest, ExistingFoldersKeepTheirStoredNames) {
    const QString path = root + QStringLiteral("/Backups 2024/Photos");
    EXPECT_EQ(GetLongPath(path), path);
    EXPECT_EQ(GetLongPath(QStringLiteral("/")), QStringLiteral("/"));
}

TEST_F(GetLongPathTest, ComponentsThatCannotBeLookedUpStayAsTheyWere) {
    // On a case-sensitive file system another letter case is another name.
    const QString missing = root + QStringLiteral("/backups 2024/Nowhere/x");
    EXPECT_EQ(GetLongPath(missing), missing);
}

TEST_F(GetLongPathTest, SeparatorsDotsAndLinksAreKept) {
    const QString trailing = root + QStringLiteral("/Backups 2024/");
    EXPECT_EQ(GetLongPath(trailing), trailing);
    const QString dotted = root + QStringLiteral("/Backups 2024/../Backups 2024/./Photos");
    EXPECT_EQ(GetLongPath(dotted), dotted);

    const QString link = root + QStringLiteral("/Link");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Backups 2024"), link));
    EXPECT_EQ(GetLongPath(link + QStringLiteral("/Photos")), link + QStringLiteral("/Photos"));
}

TEST_F(GetLongPathTest, RelativePathsAreLeftAlone) {
    EXPECT_EQ(GetLongPath(QStringLiteral("relative/path")), QStringLiteral("relative/path"));
    EXPECT_EQ(GetLongPath(QString()), QString());
}

#endif

} // namespace
