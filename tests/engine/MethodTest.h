#pragma once

// A scratch folder for the tests of one compression method or encryption:
// the archive a test writes, the folder it extracts into, and what landed
// there.

#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    QTemporaryDir tmp;
    std::string archive, dest;
};

inline std::string Sha256(const std::string &bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}
