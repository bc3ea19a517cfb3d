#pragma once

// Reads a ZIP archive's central directory and the local header of every
// entry, decodes the entries' names, and refuses archives whose layout is
// hostile (overlapping entries). When the directory is missing or broken, the
// complete entries are recovered from their local headers.

#include "engine/ZipFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

// Keeps the names of a directory's entries in large blocks rather than in an
// allocation each: an archive may hold a million entries.
class NameArena {
  public:
    NameArena() = default;
    NameArena(const NameArena &) = delete;
    NameArena &operator=(const NameArena &) = delete;
    // A copy of `text` that lives as long as the arena.
    std::string_view Keep(std::string_view text);
    // Keeps a text of the few entries that have one apart: its number (from
    // 1), for Aside().
    std::uint32_t KeepAside(std::string_view text);
    std::string_view Aside(std::uint32_t number) const {
        return number == 0 ? std::string_view() : m_aside[number - 1];
    }

  private:
    static constexpr std::size_t BlockSize = 64u << 10;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
    std::vector<std::string_view> m_aside;
};

// One entry of the directory. Its names live in the directory's arena. Its
// fields are ordered to keep it small: an archive may hold a million.
struct ZipEntry {
    std::string_view rawName; // the central directory's name bytes
    // Decoded to UTF-8. While the directory is read, the Unicode path
    // field's name when that matches (`nameIsUnicodePath`).
    std::string_view name;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0; // absolute, prefix already added
    std::uint64_t dataOffset = 0;        // absolute start of the entry's data
    // From the extended timestamp field, when `hasUnixModifiedTime`.
    std::int64_t unixModifiedTime = 0;
    std::uint32_t index = 0; // position in the central directory
    std::uint32_t crc = 0;
    // When the name as stored held a NUL byte: its number in the arena's
    // texts kept aside (else 0). The name is read up to the NUL, as other
    // tools read it.
    std::uint32_t nameBeforeNul = 0;
    std::uint32_t externalAttributes = 0;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0; // as stored; Method::WinZipAes for WinZip AES
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    // WinZip AES: key strength 1, 2 or 3 (128, 192, 256 bits), the real method,
    // and the vendor version (1: the CRC is checked; 2: it is not stored).
    std::uint16_t aesMethod = 0;
    std::uint16_t aesVersion = 0;
    std::uint8_t aesStrength = 0;
    // False when the data's check is not a CRC-32 (a directory's other hash).
    bool crcKnown = true;
    // The local header's method, when it differs from the directory's.
    std::optional<std::uint16_t> localMethod;
    // The entry stored no name (or nothing before a NUL): it is given one.
    bool nameStandsIn = false;
    // The directory's method failed where the local header's gave data with
    // a matching CRC: that one is used.
    bool methodFromLocal = false;
    bool nameIsUnicodePath = false; // see `name`
    bool hasUnixModifiedTime = false;

    bool encrypted() const { return flags & GeneralFlag::Encrypted; }
    bool strongEncryption() const { return flags & GeneralFlag::StrongEncryption; }
    bool utf8Name() const { return flags & GeneralFlag::Utf8Names; }
    bool isAes() const { return method == Method::WinZipAes && aesStrength != 0; }
    // The method that decompresses the data (AES entries store it apart).
    std::uint16_t realMethod() const { return isAes() ? aesMethod : method; }
    unsigned host() const { return versionMadeBy >> MadeBy::HostShift; }
    bool madeOnUnix() const { return host() == MadeBy::Unix || host() == MadeBy::OsX; }
    // Whether '\\' separates folders in the name: only on DOS, Windows and OS/2.
    bool backslashSeparates() const {
        return host() == MadeBy::MsDos || host() == MadeBy::Os2Hpfs ||
               host() == MadeBy::WindowsNtfs || host() == MadeBy::Vfat;
    }
    unsigned unixMode() const {
        return madeOnUnix() ? (externalAttributes >> Attributes::UnixModeShift) : 0;
    }
    unsigned unixFileType() const { return unixMode() & Attributes::UnixFileType; }
    bool isDirectory() const;
    bool isSymlink() const { return unixFileType() == Attributes::UnixSymlink; }
};

struct ZipDirectory {
    std::vector<ZipEntry> entries;
    // Where the entries' names are kept; shared by copies of the directory.
    std::shared_ptr<NameArena> names = std::make_shared<NameArena>();
    std::string comment;
    std::uint64_t prefixBytes = 0;  // bytes before the archive proper (self-extractors)
    std::string legacyEncoding;     // the code page of names that are not UTF-8
    std::vector<std::string> notes; // what was odd but harmless, for warnings
    // Set when the directory could not be used and the entries were recovered
    // from their local headers: what was wrong with it.
    std::optional<std::string> damage;
    // How many entries the end record counts, when it could be read.
    std::optional<std::uint64_t> declaredEntries;
    // The password that opened an encrypted directory.
    std::optional<std::string> password;
};

enum class DirectoryStatus {
    Ok,
    NotZip,      // no end-of-directory record
    Truncated,   // the archive ends before its directory or data does
    Corrupt,     // a record is broken
    Overlapping, // entries share bytes: a zip bomb
    MultiPart,   // one part of a split archive
    NoPassword,  // the directory is encrypted, and no password given opened it
    Unsupported, // the directory is encrypted in a way this engine cannot read
};

struct DirectoryResult {
    DirectoryStatus status = DirectoryStatus::Ok;
    std::string message;     // what is wrong, for the printed text
    bool recoverable = true; // whether the local headers may stand in for the directory
    bool ok() const { return status == DirectoryStatus::Ok; }
};

// The archive being read: its descriptor and, for a small archive, all of its
// bytes, read at once, so that its records and entries cost no read each.
class ArchiveInput {
  public:
    ArchiveInput(int fd) : m_fd(fd), m_serial(NextSerial()) {} // read as it is needed
    ArchiveInput(int fd, const unsigned char *bytes, std::uint64_t size)
        : m_fd(fd), m_bytes(bytes), m_size(size), m_serial(NextSerial()) {}

    int fd() const { return m_fd; }
    // Tells this archive (and its copies) from every other one opened by the
    // process, even on a reused descriptor.
    std::uint64_t serial() const { return m_serial; }
    bool InMemory() const { return m_bytes != nullptr; }
    // The `length` bytes at `offset` where the archive is in memory and
    // holds them; else null.
    const unsigned char *Bytes(std::uint64_t offset, std::size_t length) const {
        return m_bytes && offset <= m_size && length <= m_size - offset ? m_bytes + offset
                                                                        : nullptr;
    }

  private:
    static std::uint64_t NextSerial();

    int m_fd;
    const unsigned char *m_bytes = nullptr; // the whole archive, when read at once
    std::uint64_t m_size = 0;
    std::uint64_t m_serial;
};

// Small reads of an archive read in pieces, served from one larger read: the
// local headers, and the data of small entries, lie one after another, so
// that one read covers many of them. Each thread that reads keeps its own.
class ReadWindow {
  public:
    static constexpr std::size_t Size = 32u << 10;
    // Reads up to this through the window; longer ones go straight to the file.
    static constexpr std::size_t LongestServed = Size / 4;

    // Exactly `length` bytes at `offset`; false on error or end of file.
    bool Read(const ArchiveInput &archive, std::uint64_t offset, void *buffer, std::size_t length);

  private:
    std::unique_ptr<unsigned char[]> m_bytes;
    std::uint64_t m_serial = 0; // of the archive the bytes are from; 0: none
    std::uint64_t m_offset = 0;
    std::size_t m_filled = 0;
};

// Archives up to this size are read whole at once: one read instead of two
// for each entry (its local header, then its data) and a few for the
// directory. Larger ones are read as they are needed.
inline constexpr std::uint64_t WholeArchiveLimit = 4u << 20;

// Whether an archive of `size` bytes is read whole at once. Not when the
// environment variable ZIPZORPLER_READ_IN_PIECES is set (to test the other
// way).
bool ReadWhole(std::uint64_t size);

// Passwords for an encrypted directory, one for each call (`retry`: the one
// before was wrong), until one opens it; no value gives up.
using DirectoryPasswords = std::function<std::optional<std::string>(bool retry)>;

// Reads the directory of `archive`, of `fileSize` bytes.
// `nameEncoding`, when not empty, is the code page of names that are neither
// flagged nor valid UTF-8; else it is detected from those names. An
// encrypted directory is opened with `passwords`.
DirectoryResult ReadZipDirectory(const ArchiveInput &archive, std::uint64_t fileSize,
                                 ZipDirectory &directory, const std::string &nameEncoding = {},
                                 const DirectoryPasswords &passwords = {});

// Reads exactly `length` bytes at `offset`; false on error or end of file.
// A short read goes through `window` when one is given.
bool ReadAt(const ArchiveInput &archive, std::uint64_t offset, void *buffer, std::size_t length,
            ReadWindow *window = nullptr);

// Decodes an entry name: UTF-8 when the entry says so (invalid sequences
// replaced), else the Unicode path, else the raw bytes when they are valid
// UTF-8, else the legacy code page (code page 437 for bytes that are not
// valid in it). The result is always valid UTF-8.
std::string DecodeEntryName(std::string_view raw, bool utf8Flag,
                            std::optional<std::string_view> unicodeName,
                            const std::string &legacyEncoding);

// The Unicode path field among `extra`, when its checksum matches `rawName`.
std::optional<std::string_view> UnicodePathFor(std::string_view rawName, std::string_view extra);

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// A name or text as it may be printed: valid UTF-8, with NUL, control
// characters and bytes that are not UTF-8 shown as \xNN escapes.
std::string Printable(std::string_view text);

} // namespace zz
