#pragma once

// What the file system of the tests' temporary folder holds. The engine's
// tests run on ext4 and tmpfs, and on exFAT and NTFS too (TMPDIR on such a
// mount): a test whose subject needs what that file system cannot hold
// (links, permission bits, FIFOs, names with backslashes, nameless files)
// skips there, and says why.

#include "engine/FileSystemRules.h"
#include "engine/Handles.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

struct TestFolderAbilities {
    bool links = true;
    bool permissionBits = true; // a file keeps the mode bits it is given
    bool fifos = true;
    bool backslashNames = true; // '\' may be part of a name
    bool namelessFiles = true;  // O_TMPFILE
};

inline const TestFolderAbilities &TestFolder() {
    static const TestFolderAbilities abilities = [] {
        TestFolderAbilities found;
        QTemporaryDir probe;
        const std::string folder = probe.path().toStdString();
        const zz::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const zz::FileSystemRules rules = zz::LearnFileSystemRules(fd.get());
        found.links = rules.links;
        found.backslashNames = !rules.windowsNames;
        found.namelessFiles = rules.namelessFiles;
        const std::string file = folder + "/mode";
        struct stat st {};
        found.permissionBits = zz::UniqueFd(::open(file.c_str(), O_WRONLY | O_CREAT, 0600)) &&
                               ::chmod(file.c_str(), 0750) == 0 && ::stat(file.c_str(), &st) == 0 &&
                               (st.st_mode & 0777) == 0750;
        found.fifos = ::mkfifo((folder + "/fifo").c_str(), 0600) == 0;
        return found;
    }();
    return abilities;
}

// Skips the test when the test folder's file system cannot hold `what`.
#define ZZ_SKIP_UNLESS_TEST_FOLDER_HOLDS(ability, what)                                            \
    if (!TestFolder().ability)                                                                     \
    GTEST_SKIP() << "the test folder's file system cannot hold " what
