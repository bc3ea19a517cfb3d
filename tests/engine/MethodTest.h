#pragma once

// A scratch folder for the tests of one compression method or encryption:
// the archive a test writes, the folder it extracts into, and what landed
// there.

#include "engine/EngineHarness.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

class MethodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        archive = tmp.path().toStdString() + "/a.zip";
        dest = tmp.path().toStdString() + "/out";
    }
    std::optional<std::string> Out(const std::string &relative) const {
        return ReadWholeFile(dest + "/" + relative);
    }
    // Files and folders in the destination.
    QStringList Extracted() const {
        return QDir(QString::fromStdString(dest))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Extracts an archive of this one entry.
    EngineRun ExtractOne(const ZipBuilderEntry &entry) {
        ZipBuilder zip;
        zip.Add(entry);
        EXPECT_TRUE(zip.Save(archive));
        return RunEngine(archive, dest);
    }
    // The entry `name` was extracted as `contents`.
    void ExpectWritten(const EngineRun &run, const std::string &name,
                       const std::string &contents) const {
        EXPECT_EQ(run.result, UzOk) << run.printed;
        const std::optional<std::string> got = Out(name);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->size(), contents.size());
        EXPECT_TRUE(*got == contents); // not printed: it may be megabytes
    }
    // The entry `name` failed, saying `detail` after its name, and nothing
    // was written.
    void ExpectFailedClean(const EngineRun &run, const std::string &name,
                           const std::string &detail) const {
        EXPECT_EQ(run.result, UzError) << run.printed;
        EXPECT_NE(run.printed.find(name + ": " + detail), std::string::npos) << run.printed;
        EXPECT_EQ(Extracted(), QStringList());
    }

    QTemporaryDir tmp;
    std::string archive, dest;
};

// An entry holding `stream`, compressed with `method`, that stands for
// `contents` (its CRC and size).
inline ZipBuilderEntry PackedEntry(std::uint16_t method, const std::string &name,
                                   const std::string &stream, const std::string &contents) {
    ZipBuilderEntry e;
    e.name = name;
    e.data = contents;
    e.packed = ZipBuilderPacked{method, stream, 0};
    return e;
}

inline std::string Sha256(const std::string &bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}
