#pragma once

// A scratch folder for the tests of one compression method or encryption:
// the archive a test writes, the folder it extracts into, and what landed
// there.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/ZipDirectory.h"
#include "support/Fixtures.h"
#include "support/ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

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

// Bytes that do not compress, the same for the same seed.
inline std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char &c : out)
        c = static_cast<char>(rng());
    return out;
}

// 7-Zip's program, which writes fixtures of several methods; empty when it
// is not installed.
inline std::string SevenZip() {
    return QStandardPaths::findExecutable("7zz").toStdString();
}

// The only file of an archive (folders aside), as read from its directory.
inline std::optional<zz::ZipEntry> OnlyEntry(const std::string &archive) {
    const std::optional<std::string> bytes = ReadWholeFile(archive);
    if (!bytes)
        return std::nullopt;
    const int fd = ::open(archive.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    zz::ZipDirectory directory;
    const bool read = zz::ReadZipDirectory(fd, bytes->size(), directory).ok();
    ::close(fd);
    std::vector<zz::ZipEntry> files;
    for (const zz::ZipEntry &e : directory.entries)
        if (!e.name.empty() && e.name.back() != '/')
            files.push_back(e);
    if (!read || files.size() != 1)
        return std::nullopt;
    return files.front();
}

struct StopOutcome {
    zz::DecodeStatus status = zz::DecodeStatus::Ok;
    std::uint64_t received = 0; // bytes the sink took before the stop was heard
};

// Decodes the only file of `archive` into a sink that asks to stop as soon
// as it gets its first bytes: how long the decoder goes on before it hears.
inline StopOutcome DecodeStoppingAtOnce(const std::string &archive) {
    const std::optional<zz::ZipEntry> entry = OnlyEntry(archive);
    EXPECT_TRUE(entry);
    if (!entry)
        return {};
    struct StopAtOnce final : zz::ByteSink {
        std::atomic<bool> stop{false};
        std::uint64_t received = 0;
        bool Write(const unsigned char *, std::size_t length) override {
            received += length;
            stop = true;
            return true;
        }
    } sink;
    const int fd = ::open(archive.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    zz::PooledBuffers buffers;
    const zz::DecodeResult result = zz::DecodeEntry(fd, *entry, "", sink, *buffers, &sink.stop);
    ::close(fd);
    return {result.status, sink.received};
}
