#pragma once

// What the destination's file system can hold. USB sticks (exFAT, FAT32),
// Windows partitions (NTFS) and network shares hold less than ext4: some
// characters, long names, links, large files, nameless files, hard links or
// renames that never replace. The rules are learnt once per destination
// folder, and names are fitted to them before anything is written.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace zz {

enum class NameUnit : std::uint8_t {
    Bytes, // ext4, tmpfs, XFS, Btrfs: 255 bytes
    Utf16, // exFAT, FAT, NTFS: 255 UTF-16 code units
};

struct FileSystemRules {
    // Forbids < > : " \ | ? * and control characters, and cannot keep
    // trailing dots and spaces (as Windows reads it): exFAT, FAT, NTFS in
    // Windows-names mode, SMB shares.
    bool windowsNames = false;
    NameUnit nameUnit = NameUnit::Bytes;
    std::size_t nameMax = 255; // in nameUnit
    bool links = true;         // symbolic links can be made
    std::uint64_t maxFileSize = std::numeric_limits<std::uint64_t>::max();
    bool namelessFiles = true;   // O_TMPFILE
    bool hardLinks = true;       // linkat
    bool renameNoReplace = true; // renameat2(RENAME_NOREPLACE)

    // The length of a name in this file system's unit.
    std::size_t Length(std::string_view name) const;
};

// The rules of the file system of `folder`, a folder the caller may write
// in: told by its type where the type is known, else by small probe files
// of its own, removed again. Learnt once per folder in a process.
FileSystemRules LearnFileSystemRules(int folder);

// The rules for a file system type (statfs's f_type) that tells them, with
// `nameMax` bytes where names are counted in bytes; false when the type does
// not tell (FUSE, network file systems, unknown ones).
bool RulesForType(unsigned long type, FileSystemRules &rules);

// Fits one part of a name (a file or folder name, UTF-8) to the rules:
// forbidden characters become '_', trailing dots and spaces go, a reserved
// device name gets a '_' before it, and a name too long is shortened,
// keeping its extension. True when it changed.
bool FitName(std::string &part, const FileSystemRules &rules);

// "name (n).ext" for "name.ext", shortened (keeping the extension and the
// number) to fit the rules' length limit.
std::string NumberedName(const std::string &leaf, int n, const FileSystemRules &rules);

// Whether renames that never replace may be tried. They are, unless the
// environment variable ZIPZORPLER_NO_RENAME_NOREPLACE is set (to test the
// other ways).
bool RenameNoReplaceAllowed();

} // namespace zz
