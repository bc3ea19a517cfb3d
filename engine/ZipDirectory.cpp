#include "engine/ZipDirectory.h"

#include "engine/EntryDecoder.h"
#include "engine/LittleEndian.h"

#include "engine/NameEncoding.h"
#include "engine/Utf8.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace zz {

namespace {

const unsigned char *Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char *>(s.data());
}

// Calls `visit(id, data, size)` for each well-formed extra field.
template <typename Visit> void ForEachExtra(std::string_view extra, Visit visit) {
    const unsigned char *p = Bytes(extra);
    std::size_t pos = 0;
    while (pos + ExtraFieldHeaderSize <= extra.size()) {
        const std::uint16_t id = Get16(p + pos);
        const std::uint16_t size = Get16(p + pos + 2);
        if (pos + ExtraFieldHeaderSize + size > extra.size())
            break;
        visit(id, p + pos + ExtraFieldHeaderSize, size);
        pos += ExtraFieldHeaderSize + size;
    }
}

// Code page 437, upper half, as Unicode.
constexpr char16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

std::string FromCp437(std::string_view raw) {
    std::string out;
    out.reserve(raw.size() * 2);
    for (unsigned char c : raw)
        AppendUtf8(out, c < 0x80 ? char32_t(c) : char32_t(Cp437High[c - 0x80]));
    return out;
}

// A name with a NUL byte is read up to it, its Unicode path too; what was
// stored is kept for the warning.
void CutAtNul(ZipEntry &entry, NameArena &names) {
    const std::size_t nul = entry.rawName.find('\0');
    if (nul != std::string::npos) {
        entry.nameBeforeNul = names.KeepAside(entry.rawName);
        entry.rawName = entry.rawName.substr(0, nul);
    }
    if (entry.nameIsUnicodePath) {
        const std::size_t unicodeNul = entry.name.find('\0');
        if (unicodeNul != std::string::npos) {
            if (entry.nameBeforeNul == 0)
                entry.nameBeforeNul = names.KeepAside(entry.name);
            entry.name = entry.name.substr(0, unicodeNul);
        }
    }
}

// Keeps an entry's name bytes and its Unicode path (found in `extra`) in
// the arena, cut at a NUL.
void KeepNames(ZipEntry &entry, std::string_view raw, std::string_view extra, NameArena &names) {
    entry.rawName = names.Keep(raw);
    entry.name = {};
    entry.nameIsUnicodePath = false;
    if (const std::optional<std::string_view> unicode = UnicodePathFor(raw, extra)) {
        entry.name = names.Keep(*unicode);
        entry.nameIsUnicodePath = true;
    }
    CutAtNul(entry, names);
}

} // namespace

bool ZipEntry::isDirectory() const {
    if (!name.empty() && (name.back() == '/' || (name.back() == '\\' && backslashSeparates())))
        return true;
    if (madeOnUnix())
        return unixFileType() == Attributes::UnixDirectory;
    return (externalAttributes & Attributes::DosDirectory) != 0;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        out.append(bytes, i, length);
        i += length;
    }
    return out;
}

std::optional<std::string_view> UnicodePathFor(std::string_view rawName, std::string_view extra) {
    std::optional<std::string_view> unicodeName;
    ForEachExtra(extra, [&](std::uint16_t id, const unsigned char *d, std::uint16_t size) {
        if (id != UnicodePathExtra::Id || size < UnicodePathExtra::NameAt ||
            d[UnicodePathExtra::VersionAt] != UnicodePathExtra::Version || unicodeName)
            return;
        const std::uint32_t crc = libdeflate_crc32(0, rawName.data(), rawName.size());
        if (Get32(d + UnicodePathExtra::NameCrcAt) == crc)
            unicodeName =
                std::string_view(reinterpret_cast<const char *>(d + UnicodePathExtra::NameAt),
                                 size - UnicodePathExtra::NameAt);
    });
    return unicodeName;
}

std::string DecodeEntryName(std::string_view raw, bool utf8Flag,
                            std::optional<std::string_view> unicodeName,
                            const std::string &legacyEncoding) {
    if (utf8Flag)
        return ValidUtf8(raw);
    if (unicodeName)
        return ValidUtf8(*unicodeName);
    if (IsValidUtf8(raw))
        return std::string(raw);
    if (!legacyEncoding.empty())
        if (std::optional<std::string> decoded = ToUtf8(raw, legacyEncoding))
            return *decoded;
    return FromCp437(raw);
}

bool ReadWhole(std::uint64_t size) {
    return size <= WholeArchiveLimit && std::getenv("ZIPZORPLER_READ_IN_PIECES") == nullptr;
}

std::uint64_t ArchiveInput::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// Reads up to `length` bytes at `offset`: fewer only at the end of the file.
// -1 on error.
long long ReadUpTo(int fd, std::uint64_t offset, void *buffer, std::size_t length) {
    auto *out = static_cast<char *>(buffer);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
}

} // namespace

bool ReadWindow::Read(const ArchiveInput &archive, std::uint64_t offset, void *buffer,
                      std::size_t length) {
    const auto holds = [&] {
        return m_serial == archive.serial() && offset >= m_offset &&
               offset - m_offset <= m_filled && length <= m_filled - (offset - m_offset);
    };
    if (!holds()) {
        if (!m_bytes)
            m_bytes = std::make_unique<unsigned char[]>(Size);
        m_serial = 0;
        const long long got = ReadUpTo(archive.fd(), offset, m_bytes.get(), Size);
        if (got < 0)
            return false;
        m_serial = archive.serial();
        m_offset = offset;
        m_filled = static_cast<std::size_t>(got);
        if (!holds())
            return false; // past the end of the file
    }
    std::memcpy(buffer, m_bytes.get() + (offset - m_offset), length);
    return true;
}

bool ReadAt(const ArchiveInput &archive, std::uint64_t offset, void *buffer, std::size_t length,
            ReadWindow *window) {
    if (length == 0)
        return true;
    if (archive.InMemory()) {
        const unsigned char *bytes = archive.Bytes(offset, length);
        if (bytes)
            std::memcpy(buffer, bytes, length);
        return bytes != nullptr;
    }
    if (window && length <= ReadWindow::LongestServed)
        return window->Read(archive, offset, buffer, length);
    return ReadUpTo(archive.fd(), offset, buffer, length) == static_cast<long long>(length);
}

namespace {

// Where the central directory lies, as the end records tell.
struct DirectoryPlace {
    std::uint64_t endRecordOffset = 0; // where the (non-ZIP64) end record starts
    std::uint16_t diskNumber = 0;
    std::uint64_t entryCount = 0;
    std::uint64_t size = 0;
    std::uint64_t recordedOffset = 0; // as the archive says, before any prefix
    std::uint64_t end = 0;            // where the directory should end
    std::uint64_t start = 0;          // where it does start, once located
    // An encrypted directory: how it was compressed, its size once
    // decrypted and decompressed, and its CRC when one is stored.
    bool encrypted = false;
    std::uint16_t method = 0;
    std::uint64_t originalSize = 0;
    std::optional<std::uint32_t> crc;
};

std::string EntryCount(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// The position of the archive's end record in its tail. That is the last
// record, unless it lies inside the comment of an earlier one (an archive
// stored in the comment, even one cut short). A last record whose comment
// runs past the end of the file is still the one: an earlier record that
// does not hold it in its comment belongs to an archive stored in an entry.
std::optional<std::size_t> FindEndRecord(std::string_view tail) {
    const unsigned char *t = Bytes(tail);
    std::optional<std::size_t> chosen;
    // Every record is looked at, from the last: the signature's first byte
    // is searched for, which only some bytes in 256 of compressed data are.
    for (std::size_t i = tail.size() - EndRecord::Size + 1;;) {
        const void *p = ::memrchr(t, 'P', i);
        if (!p)
            break;
        i = static_cast<std::size_t>(static_cast<const unsigned char *>(p) - t);
        if (Get32(t + i) != EndRecord::Signature)
            continue;
        const std::size_t commentEnd =
            i + EndRecord::Size + Get16(t + i + EndRecord::CommentLengthAt);
        if (!chosen || commentEnd >= *chosen + EndRecord::Size)
            chosen = i;
    }
    return chosen;
}

// Reads the end record, which sits in the last 64 KiB + 22 bytes (its comment
// can be up to 65,535 bytes long), and the archive's comment.
DirectoryResult ReadEndRecord(const ArchiveInput &archive, std::uint64_t fileSize,
                              DirectoryPlace &place, ZipDirectory &directory) {
    const std::uint64_t tailSize =
        std::min<std::uint64_t>(fileSize, EndRecord::MaxCommentLength + EndRecord::Size);
    // Straight from memory when the archive is there.
    std::string read;
    std::string_view tail;
    if (const unsigned char *bytes = archive.Bytes(fileSize - tailSize, tailSize)) {
        tail = {reinterpret_cast<const char *>(bytes), static_cast<std::size_t>(tailSize)};
    } else {
        read.assign(tailSize, '\0');
        if (!ReadAt(archive, fileSize - tailSize, read.data(), read.size()))
            return {DirectoryStatus::Corrupt, "cannot read the archive"};
        tail = read;
    }
    const std::optional<std::size_t> endPos = FindEndRecord(tail);
    if (!endPos)
        return {DirectoryStatus::NotZip, "not a ZIP archive (no end of central directory)"};

    const unsigned char *e = Bytes(tail) + *endPos;
    place.endRecordOffset = fileSize - tailSize + *endPos;
    place.diskNumber = Get16(e + EndRecord::DiskNumberAt);
    place.entryCount = Get16(e + EndRecord::EntryCountAt);
    place.size = Get32(e + EndRecord::DirectorySizeAt);
    place.recordedOffset = Get32(e + EndRecord::DirectoryOffsetAt);
    place.end = place.endRecordOffset;
    const std::size_t commentLength = Get16(e + EndRecord::CommentLengthAt);
    const std::size_t available = tail.size() - *endPos - EndRecord::Size;
    if (commentLength > available)
        directory.notes.push_back("the archive's comment runs past the end of the file");
    directory.comment.assign(reinterpret_cast<const char *>(e + EndRecord::Size),
                             std::min(commentLength, available));
    return {};
}

// ZIP64: a locator right before the end record points to a larger end
// record, whose counts and offsets replace the short ones. Bytes that only
// look like a locator (in a name or a comment) point at no such record, and
// are ignored.
void FollowZip64Locator(const ArchiveInput &archive, std::uint64_t fileSize,
                        DirectoryPlace &place) {
    const std::uint64_t endOffset = place.endRecordOffset;
    if (endOffset < Zip64Locator::Size)
        return;
    unsigned char locator[Zip64Locator::Size];
    if (!ReadAt(archive, endOffset - Zip64Locator::Size, locator, sizeof locator) ||
        Get32(locator) != Zip64Locator::Signature)
        return;

    unsigned char record[Zip64EndRecord::Size];
    const auto recordAt = [&](std::uint64_t at) {
        return at + sizeof record <= fileSize && ReadAt(archive, at, record, sizeof record) &&
               Get32(record) == Zip64EndRecord::Signature;
    };
    // Self-extractors shift every offset; the record then sits right before
    // the locator.
    std::uint64_t at = Get64(locator + Zip64Locator::EndRecordOffsetAt);
    if (!recordAt(at)) {
        if (endOffset < Zip64Locator::Size + sizeof record)
            return;
        at = endOffset - Zip64Locator::Size - sizeof record;
        if (!recordAt(at))
            return;
    }
    place.diskNumber = static_cast<std::uint16_t>(Get32(record + Zip64EndRecord::DiskNumberAt));
    place.entryCount = Get64(record + Zip64EndRecord::EntryCountAt);
    place.size = Get64(record + Zip64EndRecord::DirectorySizeAt);
    place.recordedOffset = Get64(record + Zip64EndRecord::DirectoryOffsetAt);
    place.end = at;

    // Version 2: the directory is encrypted.
    const std::uint64_t recordSize = Get64(record + Zip64EndRecord::RecordSizeAt) + 12;
    unsigned char v2[Zip64EndRecord::HashAt + 4];
    if (recordSize < Zip64EndRecord::Size + Zip64EndRecord::Version2Size ||
        at + Zip64EndRecord::HashAt > fileSize ||
        !ReadAt(archive, at, v2, std::min<std::uint64_t>(sizeof v2, fileSize - at)) ||
        Get16(v2 + Zip64EndRecord::AlgorithmAt) == 0)
        return;
    place.encrypted = true;
    place.method = Get16(v2 + Zip64EndRecord::MethodAt);
    place.originalSize = Get64(v2 + Zip64EndRecord::OriginalSizeAt);
    if (Get16(v2 + Zip64EndRecord::HashIdAt) == Zip64EndRecord::HashCrc32 &&
        Get16(v2 + Zip64EndRecord::HashLengthAt) == 4 && recordSize >= Zip64EndRecord::HashAt + 4 &&
        at + sizeof v2 <= fileSize)
        place.crc = Get32(v2 + Zip64EndRecord::HashAt);
}

// Finds where the directory really starts. Bytes before the archive proper
// (self-extractors) move every offset by the same amount: `prefixBytes`.
DirectoryResult LocateDirectory(std::uint64_t fileSize, DirectoryPlace &place,
                                std::uint64_t &prefixBytes) {
    if (place.diskNumber != 0)
        return {DirectoryStatus::MultiPart, "multi-part archives are not supported"};
    if (place.size > place.end)
        return {DirectoryStatus::Corrupt, "central directory larger than the archive"};
    place.start = place.end - place.size;
    if (place.start < place.recordedOffset) {
        if (place.recordedOffset + place.size > fileSize)
            return {DirectoryStatus::Truncated, "the archive is truncated"};
        return {DirectoryStatus::Corrupt, "central directory is not where the archive says"};
    }
    prefixBytes = place.start - place.recordedOffset;
    return {};
}

// The ZIP64 extra field: the 64-bit values of the header's fields that hold
// the placeholder. False when the field is too short for them.
bool ReadZip64Extra(const unsigned char *data, std::uint16_t size, ZipEntry &entry) {
    std::size_t at = 0;
    auto take = [&](std::uint64_t &field) {
        if (field != Zip64Placeholder)
            return true;
        if (at + Zip64Extra::ValueSize > size)
            return false;
        field = Get64(data + at);
        at += Zip64Extra::ValueSize;
        return true;
    };
    return take(entry.size) && take(entry.compressedSize) && take(entry.localHeaderOffset);
}

// Takes what the engine uses from a header's extra fields: ZIP64 sizes and
// offset, WinZip AES, the modification time. False when the ZIP64 field is
// broken.
bool ApplyExtra(std::string_view extra, ZipEntry &entry) {
    bool zip64Ok = true;
    ForEachExtra(extra, [&](std::uint16_t id, const unsigned char *d, std::uint16_t size) {
        if (id == Zip64Extra::Id) {
            if (!ReadZip64Extra(d, size, entry))
                zip64Ok = false;
        } else if (id == AesExtra::Id && size >= AesExtra::Size) {
            entry.aesVersion = Get16(d + AesExtra::VendorVersionAt);
            entry.aesStrength = d[AesExtra::StrengthAt];
            entry.aesMethod = Get16(d + AesExtra::MethodAt);
        } else if (id == TimestampExtra::Id && size >= TimestampExtra::ModifiedAt + 4 &&
                   (d[TimestampExtra::FlagsAt] & TimestampExtra::HasModified)) {
            entry.unixModifiedTime =
                static_cast<std::int32_t>(Get32(d + TimestampExtra::ModifiedAt));
            entry.hasUnixModifiedTime = true;
        }
    });
    return zip64Ok;
}

// The fields that local and central headers share, in the same order from
// the flags to the size; `fields` points at the flags.
void ReadSharedFields(const unsigned char *fields, ZipEntry &entry) {
    constexpr std::size_t base = LocalHeader::FlagsAt;
    static_assert(CentralHeader::SizeAt - CentralHeader::FlagsAt == LocalHeader::SizeAt - base);
    entry.flags = Get16(fields);
    entry.method = Get16(fields + LocalHeader::MethodAt - base);
    entry.dosTime = Get16(fields + LocalHeader::TimeAt - base);
    entry.dosDate = Get16(fields + LocalHeader::DateAt - base);
    entry.crc = Get32(fields + LocalHeader::CrcAt - base);
    entry.compressedSize = Get32(fields + LocalHeader::CompressedSizeAt - base);
    entry.size = Get32(fields + LocalHeader::SizeAt - base);
}

// Reads the central header at `pos` of the directory's bytes into `entry`
// (whose index is set) and moves `pos` past it.
DirectoryResult ReadCentralHeader(const std::string &directoryBytes, std::size_t &pos,
                                  std::uint64_t prefixBytes, ZipEntry &entry, NameArena &names) {
    const auto broken = [&] {
        return DirectoryResult{DirectoryStatus::Corrupt, "broken central directory entry #" +
                                                             std::to_string(entry.index + 1)};
    };
    if (pos + CentralHeader::Size > directoryBytes.size() ||
        Get32(Bytes(directoryBytes) + pos) != CentralHeader::Signature)
        return broken();
    const unsigned char *h = Bytes(directoryBytes) + pos;
    const std::size_t nameLength = Get16(h + CentralHeader::NameLengthAt);
    const std::size_t extraLength = Get16(h + CentralHeader::ExtraLengthAt);
    const std::size_t commentLength = Get16(h + CentralHeader::CommentLengthAt);
    const std::size_t recordLength = CentralHeader::Size + nameLength + extraLength + commentLength;
    if (pos + recordLength > directoryBytes.size())
        return broken();

    entry.versionMadeBy = Get16(h + CentralHeader::VersionMadeByAt);
    ReadSharedFields(h + CentralHeader::FlagsAt, entry);
    const std::uint16_t startDisk = Get16(h + CentralHeader::StartDiskAt);
    entry.externalAttributes = Get32(h + CentralHeader::ExternalAttributesAt);
    entry.localHeaderOffset = Get32(h + CentralHeader::LocalHeaderOffsetAt);
    const std::string_view raw(reinterpret_cast<const char *>(h + CentralHeader::Size), nameLength);
    const std::string_view extra(
        reinterpret_cast<const char *>(h + CentralHeader::Size + nameLength), extraLength);
    pos += recordLength;

    if (!ApplyExtra(extra, entry))
        return {DirectoryStatus::Corrupt,
                "broken ZIP64 field in entry #" + std::to_string(entry.index + 1)};
    if (startDisk != 0 && startDisk != Zip64DiskPlaceholder)
        return {DirectoryStatus::MultiPart, "multi-part archives are not supported"};
    KeepNames(entry, raw, extra, names);
    entry.localHeaderOffset += prefixBytes;
    return {};
}

// The most an encrypted directory may take once decrypted and decompressed.
constexpr std::uint64_t EncryptedDirectoryLimit = std::uint64_t(1) << 30;

// Collects decoded bytes, up to a limit.
class StringSink final : public ByteSink {
  public:
    StringSink(std::string &out, std::uint64_t limit) : m_out(out), m_limit(limit) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        if (length > m_limit - m_out.size())
            return false;
        m_out.append(reinterpret_cast<const char *>(data), length);
        return true;
    }

  private:
    std::string &m_out;
    std::uint64_t m_limit;
};

// Decrypts (and decompresses) an encrypted directory into `bytes`, with the
// first password that opens it.
DirectoryResult DecryptDirectory(const ArchiveInput &archive, const DirectoryPlace &place,
                                 const DirectoryPasswords &passwords, std::string &bytes,
                                 ZipDirectory &directory) {
    ZipEntry sealed;
    sealed.flags = GeneralFlag::Encrypted | GeneralFlag::StrongEncryption;
    sealed.method = place.method;
    sealed.dataOffset = place.start;
    sealed.compressedSize = place.size;
    sealed.size = place.originalSize;
    sealed.crc = place.crc.value_or(0);
    sealed.crcKnown = place.crc.has_value();
    // Extra fields about the encryption may come first.
    unsigned char record[ArchiveExtraRecord::Size];
    if (place.size >= sizeof record && ReadAt(archive, place.start, record, sizeof record) &&
        Get32(record) == ArchiveExtraRecord::Signature) {
        const std::uint64_t skip = ArchiveExtraRecord::Size + Get32(record + 4);
        if (skip > place.size)
            return {DirectoryStatus::Corrupt, "broken encrypted central directory"};
        sealed.dataOffset += skip;
        sealed.compressedSize -= skip;
    }
    if (!MethodSupported(sealed.method))
        return {DirectoryStatus::Unsupported,
                "the central directory is compressed with an unsupported method (" +
                    MethodName(sealed.method) + ")"};
    if (place.originalSize > EncryptedDirectoryLimit)
        return {DirectoryStatus::Corrupt, "encrypted central directory too large"};
    const DecodeResult usable = EncryptionUsable(archive, sealed);
    if (usable.status == DecodeStatus::Unsupported)
        return {DirectoryStatus::Unsupported, "the central directory: " + usable.detail};
    if (usable.status != DecodeStatus::Ok)
        return {DirectoryStatus::Corrupt, "encrypted central directory: " + usable.detail};

    bool wrong = false;
    for (bool retry = false; passwords; retry = true) {
        const std::optional<std::string> password = passwords(retry);
        if (!password)
            break;
        if (!PasswordPasses(archive, sealed, *password)) {
            wrong = true;
            continue;
        }
        StringSink sink(bytes, place.originalSize);
        DecodeBuffers buffers;
        const DecodeResult result = DecodeEntry(archive, sealed, *password, sink, buffers);
        if (result.status != DecodeStatus::Ok)
            return {DirectoryStatus::Corrupt,
                    "the encrypted central directory is damaged (" + result.detail + ")"};
        directory.password = password;
        return {};
    }
    return {DirectoryStatus::NoPassword, std::string("the central directory is encrypted: ") +
                                             (wrong ? "wrong password" : "no password given")};
}

// Reads every entry that the directory's bytes hold, even beyond the count of
// the end record (which some writers get wrong).
DirectoryResult ReadCentralDirectory(const ArchiveInput &archive, const DirectoryPlace &place,
                                     const DirectoryPasswords &passwords, ZipDirectory &directory) {
    std::string bytes;
    if (place.encrypted) {
        if (DirectoryResult result = DecryptDirectory(archive, place, passwords, bytes, directory);
            !result.ok())
            return result;
    } else {
        bytes.assign(place.size, '\0');
        if (!ReadAt(archive, place.start, bytes.data(), bytes.size()))
            return {DirectoryStatus::Truncated, "cannot read the central directory"};
    }
    std::size_t pos = 0;
    directory.entries.reserve(place.entryCount);
    for (std::uint64_t n = 0; pos < bytes.size(); ++n) {
        const bool another =
            bytes.size() - pos >= 4 && Get32(Bytes(bytes) + pos) == CentralHeader::Signature;
        if (!another && n >= place.entryCount)
            break; // a signature record, or padding
        ZipEntry entry;
        entry.index = static_cast<std::uint32_t>(n);
        if (DirectoryResult result =
                ReadCentralHeader(bytes, pos, directory.prefixBytes, entry, *directory.names);
            !result.ok())
            return result;
        directory.entries.push_back(std::move(entry));
    }
    if (directory.entries.size() < place.entryCount)
        return {DirectoryStatus::Corrupt,
                "broken central directory entry #" + std::to_string(directory.entries.size() + 1)};
    if (directory.entries.size() > place.entryCount)
        directory.notes.push_back("the end record counts " + EntryCount(place.entryCount) +
                                  ", the central directory holds " +
                                  std::to_string(directory.entries.size()));
    return {};
}

// Decides the code page of the names that are neither flagged nor valid
// UTF-8, from all of them together, and decodes every name.
void DecodeNames(ZipDirectory &directory, const std::string &nameEncoding) {
    std::vector<LegacyName> undecided;
    for (const ZipEntry &entry : directory.entries)
        if (!entry.utf8Name() && !entry.nameIsUnicodePath && !IsValidUtf8(entry.rawName))
            undecided.push_back({entry.rawName, entry.host()});
    if (!nameEncoding.empty())
        directory.legacyEncoding = nameEncoding;
    else if (!undecided.empty())
        directory.legacyEncoding = DetectLegacyEncoding(undecided);
    for (ZipEntry &entry : directory.entries) {
        // Most names are valid UTF-8 as stored: those share their bytes.
        const std::optional<std::string_view> unicode =
            entry.nameIsUnicodePath ? std::optional(entry.name) : std::nullopt;
        if (!unicode && IsValidUtf8(entry.rawName))
            entry.name = entry.rawName;
        else if (unicode && !entry.utf8Name() && IsValidUtf8(*unicode))
            entry.name = *unicode;
        else
            entry.name = directory.names->Keep(DecodeEntryName(entry.rawName, entry.utf8Name(),
                                                               unicode, directory.legacyEncoding));
        entry.nameIsUnicodePath = false;
    }
}

// A decoded name with its separators normalised, for comparisons.
std::string Normalised(std::string_view view) {
    std::string name(view);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::u32string CodePoints(const std::string &utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += length;
    }
    return out;
}

// Whether `placeholder` stands for `name`: as long, equal wherever `name`
// is ASCII, and ASCII wherever it is not.
template <typename Text> bool StandsFor(const Text &placeholder, const Text &name) {
    if (placeholder.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto p = static_cast<std::uint32_t>(placeholder[i]);
        const auto n = static_cast<std::uint32_t>(name[i]);
        const bool nameAscii = n < 0x80;
        if (nameAscii ? p != n : p >= 0x80)
            return false;
    }
    return true;
}

// Whether a local name agrees with the central one: the same once
// separators are normalised, or ASCII placeholders for the central name's
// other characters, one for each character, UTF-8 byte or stored byte (as
// Windows tools write them when the real name lives in the Unicode path
// field).
bool LocalNameAgrees(const std::string &local, const ZipEntry &entry) {
    const std::string l = Normalised(local);
    const std::string c = Normalised(entry.name);
    if (l == c)
        return true;
    if (!std::all_of(l.begin(), l.end(), [](char ch) { return (ch & 0x80) == 0; }))
        return false;
    const std::string raw = Normalised(entry.rawName);
    const auto bytes = [](const std::string &t) {
        std::basic_string<unsigned char> out(t.begin(), t.end());
        return out;
    };
    return StandsFor(CodePoints(l), CodePoints(c)) || StandsFor(bytes(l), bytes(c)) ||
           StandsFor(bytes(l), bytes(raw));
}

// Reads the entry's local header: where its data starts, and whether its
// name agrees with the directory. Everything must lie before `bound` (the
// directory, or the end of the file).
DirectoryResult ReadLocalHeader(const ArchiveInput &archive, std::uint64_t bound, ZipEntry &entry,
                                ZipDirectory &directory, ReadWindow *window = nullptr) {
    // One read for the header, its name and its extra fields, unless they
    // are longer than usual.
    unsigned char head[LocalHeader::Size + 512];
    if (entry.localHeaderOffset + LocalHeader::Size > bound)
        return {DirectoryStatus::Truncated,
                Printable(entry.name) + ": local header lies outside the archive"};
    const std::size_t headLength = static_cast<std::size_t>(
        std::min<std::uint64_t>(sizeof head, bound - entry.localHeaderOffset));
    if (!ReadAt(archive, entry.localHeaderOffset, head, headLength, window))
        return {DirectoryStatus::Truncated,
                Printable(entry.name) + ": local header lies outside the archive"};
    const unsigned char *local = head;
    if (Get32(local) != LocalHeader::Signature)
        return {DirectoryStatus::Corrupt, Printable(entry.name) + ": bad local header"};
    const std::size_t nameLength = Get16(local + LocalHeader::NameLengthAt);
    const std::size_t extraLength = Get16(local + LocalHeader::ExtraLengthAt);
    const std::uint64_t nameOffset = entry.localHeaderOffset + LocalHeader::Size;
    std::string localName, localExtra;
    if (LocalHeader::Size + nameLength + extraLength <= headLength) {
        const char *name = reinterpret_cast<const char *>(head) + LocalHeader::Size;
        localName.assign(name, nameLength);
        localExtra.assign(name + nameLength, extraLength);
    } else {
        localName.assign(nameLength, '\0');
        localExtra.assign(extraLength, '\0');
        if (!ReadAt(archive, nameOffset, localName.data(), nameLength) ||
            !ReadAt(archive, nameOffset + nameLength, localExtra.data(), extraLength))
            return {DirectoryStatus::Truncated,
                    Printable(entry.name) + ": the archive is truncated"};
    }
    // Masked local headers hold placeholders for the names of an encrypted
    // directory.
    const bool masked = Get16(local + LocalHeader::FlagsAt) & GeneralFlag::MaskedLocalHeader;
    if (const std::size_t nul = localName.find('\0'); nul != std::string::npos)
        localName.resize(nul);
    if (localName != entry.rawName && !masked) {
        // Some writers put a placeholder or other separators in the local
        // header; every check was made on the directory's name, so that one
        // is used.
        const std::string decoded =
            DecodeEntryName(localName, Get16(local + LocalHeader::FlagsAt) & GeneralFlag::Utf8Names,
                            UnicodePathFor(localName, localExtra), directory.legacyEncoding);
        if (!LocalNameAgrees(decoded, entry))
            directory.notes.push_back(Printable(entry.name) + ": the local header names it " +
                                      Printable(decoded) +
                                      "; extracted under the central directory's name");
    }
    if (const std::uint16_t method = Get16(local + LocalHeader::MethodAt);
        method != entry.method && !masked)
        entry.localMethod = method;
    entry.dataOffset = nameOffset + nameLength + extraLength;
    if (entry.dataOffset > bound || entry.compressedSize > bound - entry.dataOffset)
        return {DirectoryStatus::Truncated,
                Printable(entry.name) + ": entry data runs past the end of the archive"};
    return {};
}

// No two entries may share bytes: each entry's data must end before the next
// local header starts.
DirectoryResult CheckNoOverlap(const std::vector<ZipEntry> &entries) {
    std::vector<const ZipEntry *> byOffset;
    byOffset.reserve(entries.size());
    for (const ZipEntry &entry : entries)
        byOffset.push_back(&entry);
    std::sort(byOffset.begin(), byOffset.end(), [](const ZipEntry *a, const ZipEntry *b) {
        return a->localHeaderOffset < b->localHeaderOffset;
    });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        const ZipEntry *previous = byOffset[i - 1];
        if (previous->dataOffset + previous->compressedSize > byOffset[i]->localHeaderOffset)
            return {DirectoryStatus::Overlapping, Printable(byOffset[i]->name) + ": overlaps " +
                                                      Printable(previous->name) +
                                                      " (possible zip bomb)"};
    }
    return {};
}

// The archive as its end record describes it.
DirectoryResult ReadThroughEndRecord(const ArchiveInput &archive, std::uint64_t fileSize,
                                     ZipDirectory &directory, const std::string &nameEncoding,
                                     const DirectoryPasswords &passwords) {
    if (fileSize < EndRecord::Size)
        return {DirectoryStatus::NotZip, "not a ZIP archive (too short)"};
    DirectoryPlace place;
    if (DirectoryResult result = ReadEndRecord(archive, fileSize, place, directory); !result.ok())
        return result;
    FollowZip64Locator(archive, fileSize, place);
    directory.declaredEntries = place.entryCount;
    if (DirectoryResult result = LocateDirectory(fileSize, place, directory.prefixBytes);
        !result.ok())
        return result;
    if (place.entryCount >
        (place.encrypted ? place.originalSize : place.size) / CentralHeader::Size)
        return {DirectoryStatus::Corrupt, "central directory too small for its entries"};
    if (DirectoryResult result = ReadCentralDirectory(archive, place, passwords, directory);
        !result.ok()) {
        // Masked local headers hold nothing to recover the entries from.
        result.recoverable = !place.encrypted;
        return result;
    }
    DecodeNames(directory, nameEncoding);
    // The headers usually follow one another as the entries do.
    ReadWindow window;
    for (ZipEntry &entry : directory.entries)
        if (DirectoryResult result =
                ReadLocalHeader(archive, place.start, entry, directory, &window);
            !result.ok())
            return result;
    return CheckNoOverlap(directory.entries);
}

// --- recovery from the local headers ------------------------------------------

constexpr std::uint64_t FirstHeaderSearchLimit = std::uint64_t(64) << 20;
constexpr std::size_t ScanChunk = std::size_t(1) << 20;
constexpr std::uint64_t RecoveredDirectoryLimit = std::uint64_t(64) << 20;

// The first position in [from, limit) where `signature` starts.
std::optional<std::uint64_t> FindSignature(const ArchiveInput &archive, std::uint64_t from,
                                           std::uint64_t limit, std::uint32_t signature) {
    std::string chunk;
    while (from + 4 <= limit) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(ScanChunk, limit - from));
        chunk.resize(n);
        if (!ReadAt(archive, from, chunk.data(), n))
            return std::nullopt;
        for (std::size_t i = 0; i + 4 <= n; ++i)
            if (Get32(Bytes(chunk) + i) == signature)
                return from + i;
        from += n - 3;
    }
    return std::nullopt;
}

// The data descriptor after an entry whose sizes follow its data: the first
// one whose compressed size counts exactly the bytes before it.
struct FoundDescriptor {
    std::uint64_t next = 0; // the position after it
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
};

std::optional<FoundDescriptor> FindDescriptor(const ArchiveInput &archive, std::uint64_t dataStart,
                                              std::uint64_t fileSize, bool zip64) {
    const std::size_t size = 4 + (zip64 ? DataDescriptor::Zip64Size : DataDescriptor::Size);
    // Chunk by chunk, each read with room for a descriptor that starts at its
    // end, so that look-alike signatures in the data cost no extra reads.
    std::string chunk;
    for (std::uint64_t from = dataStart; from + size <= fileSize; from += ScanChunk) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(ScanChunk + size, fileSize - from));
        chunk.resize(n);
        if (!ReadAt(archive, from, chunk.data(), n))
            return std::nullopt;
        const unsigned char *c = Bytes(chunk);
        for (std::size_t i = 0; i < ScanChunk && i + size <= n; ++i) {
            if (Get32(c + i) != DataDescriptor::Signature)
                continue;
            const unsigned char *fields = c + i + 4;
            const std::uint64_t span = from + i - dataStart;
            const std::uint64_t compressedSize =
                zip64 ? Get64(fields + DataDescriptor::CompressedSizeAt)
                      : Get32(fields + DataDescriptor::CompressedSizeAt);
            if (compressedSize == span)
                return FoundDescriptor{from + i + size, Get32(fields + DataDescriptor::CrcAt), span,
                                       zip64 ? Get64(fields + 12) : Get32(fields + 8)};
        }
    }
    return std::nullopt;
}

// Reads the complete entry whose local header is at `pos`. Returns where
// the next record starts; no value when the entry is not complete.
std::optional<std::uint64_t> RecoverEntry(const ArchiveInput &archive, std::uint64_t fileSize,
                                          std::uint64_t pos, ZipEntry &entry, NameArena &names) {
    unsigned char h[LocalHeader::Size];
    if (pos + LocalHeader::Size > fileSize || !ReadAt(archive, pos, h, sizeof h) ||
        Get32(h) != LocalHeader::Signature)
        return std::nullopt;
    ReadSharedFields(h + LocalHeader::FlagsAt, entry);
    const std::size_t nameLength = Get16(h + LocalHeader::NameLengthAt);
    const std::size_t extraLength = Get16(h + LocalHeader::ExtraLengthAt);
    const std::uint64_t nameOffset = pos + LocalHeader::Size;
    entry.localHeaderOffset = pos;
    entry.dataOffset = nameOffset + nameLength + extraLength;
    if (entry.dataOffset > fileSize)
        return std::nullopt;
    std::string raw(nameLength, '\0');
    std::string extra(extraLength, '\0');
    if (!ReadAt(archive, nameOffset, raw.data(), nameLength) ||
        !ReadAt(archive, nameOffset + nameLength, extra.data(), extraLength) ||
        !ApplyExtra(extra, entry))
        return std::nullopt;
    KeepNames(entry, raw, extra, names);

    if (entry.flags & GeneralFlag::DataDescriptor) {
        // The sizes follow the data.
        bool zip64 = false;
        ForEachExtra(extra, [&](std::uint16_t id, const unsigned char *, std::uint16_t) {
            zip64 = zip64 || id == Zip64Extra::Id;
        });
        const std::optional<FoundDescriptor> found =
            FindDescriptor(archive, entry.dataOffset, fileSize, zip64);
        if (!found)
            return std::nullopt;
        entry.crc = found->crc;
        entry.compressedSize = found->compressedSize;
        entry.size = found->size;
        return found->next;
    }
    if (entry.compressedSize > fileSize - entry.dataOffset)
        return std::nullopt;
    return entry.dataOffset + entry.compressedSize;
}

// Central records found after the recovered entries: where they match an
// entry, they give what local headers lack (the system it was made on, the
// file's type and permissions, its full name).
void AdoptCentralRecords(const ArchiveInput &archive, std::uint64_t fileSize, std::uint64_t pos,
                         std::vector<ZipEntry> &entries, std::vector<bool> &adopted,
                         NameArena &names) {
    const std::uint64_t length = std::min(fileSize - pos, RecoveredDirectoryLimit);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!ReadAt(archive, pos, bytes.data(), bytes.size()))
        return;
    std::vector<ZipEntry> records;
    for (std::size_t at = 0;;) {
        ZipEntry record;
        record.index = static_cast<std::uint32_t>(records.size());
        if (!ReadCentralHeader(bytes, at, 0, record, names).ok())
            break;
        records.push_back(std::move(record));
    }
    if (records.empty())
        return;
    // The offsets in the records count from the start of the archive proper.
    std::uint64_t lowest = records.front().localHeaderOffset;
    for (const ZipEntry &record : records)
        lowest = std::min(lowest, record.localHeaderOffset);
    const std::uint64_t first = entries.front().localHeaderOffset;
    if (lowest > first)
        return;
    const std::uint64_t shift = first - lowest;
    std::map<std::uint64_t, std::size_t> byOffset;
    for (std::size_t i = 0; i < entries.size(); ++i)
        byOffset.emplace(entries[i].localHeaderOffset, i);
    for (ZipEntry &record : records) {
        const auto found = byOffset.find(record.localHeaderOffset + shift);
        if (found == byOffset.end() || adopted[found->second])
            continue;
        ZipEntry &entry = entries[found->second];
        entry.versionMadeBy = record.versionMadeBy;
        entry.externalAttributes = record.externalAttributes;
        entry.flags = static_cast<std::uint16_t>((entry.flags & ~GeneralFlag::Utf8Names) |
                                                 (record.flags & GeneralFlag::Utf8Names));
        entry.rawName = record.rawName;
        entry.name = record.name;
        entry.nameIsUnicodePath = record.nameIsUnicodePath;
        entry.nameBeforeNul = record.nameBeforeNul;
        if (record.hasUnixModifiedTime) {
            entry.unixModifiedTime = record.unixModifiedTime;
            entry.hasUnixModifiedTime = true;
        }
        adopted[found->second] = true;
    }
}

// Recovers the complete entries of an archive whose directory cannot be
// used, by following its local headers from the first one. False when there
// is none.
bool RecoverFromLocalHeaders(const ArchiveInput &archive, std::uint64_t fileSize,
                             ZipDirectory &directory, const std::string &nameEncoding) {
    const std::optional<std::uint64_t> first = FindSignature(
        archive, 0, std::min(fileSize, FirstHeaderSearchLimit), LocalHeader::Signature);
    if (!first)
        return false;
    std::vector<ZipEntry> entries;
    std::uint64_t pos = *first;
    unsigned char signature[4];
    while (pos + 4 <= fileSize && ReadAt(archive, pos, signature, 4) &&
           Get32(signature) == LocalHeader::Signature) {
        ZipEntry entry;
        entry.index = static_cast<std::uint32_t>(entries.size());
        const std::optional<std::uint64_t> next =
            RecoverEntry(archive, fileSize, pos, entry, *directory.names);
        if (!next)
            break;
        entries.push_back(std::move(entry));
        pos = *next;
    }
    if (entries.empty())
        return false;
    std::vector<bool> adopted(entries.size(), false);
    if (pos + 4 <= fileSize && Get32(signature) == CentralHeader::Signature)
        AdoptCentralRecords(archive, fileSize, pos, entries, adopted, *directory.names);

    directory.entries = std::move(entries);
    directory.prefixBytes = *first;
    DecodeNames(directory, nameEncoding);
    for (std::size_t i = 0; i < directory.entries.size(); ++i)
        if (adopted[i]) {
            ZipEntry &entry = directory.entries[i];
            const std::uint64_t dataOffset = entry.dataOffset;
            ReadLocalHeader(archive, fileSize, entry, directory); // compares the names
            entry.dataOffset = dataOffset;
        }
    return true;
}

} // namespace

std::uint32_t NameArena::KeepAside(std::string_view text) {
    m_aside.push_back(text);
    return static_cast<std::uint32_t>(m_aside.size());
}

std::string_view NameArena::Keep(std::string_view text) {
    if (text.empty())
        return {};
    if (text.size() > BlockSize / 4) { // a long name gets a block of its own
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
        std::memcpy(m_blocks.back().get(), text.data(), text.size());
        return {m_blocks.back().get(), text.size()};
    }
    if (m_left < text.size()) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
        m_next = m_blocks.back().get();
        m_left = BlockSize;
    }
    char *kept = m_next;
    std::memcpy(kept, text.data(), text.size());
    m_next += text.size();
    m_left -= text.size();
    return {kept, text.size()};
}

std::string Printable(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    const auto escaped = [](unsigned char c) {
        return std::string{'\\', 'x', hex[c >> 4], hex[c & 0xF]};
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += escaped(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, or a byte that is not part of one.
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            out += escaped(c);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

DirectoryResult ReadZipDirectory(const ArchiveInput &archive, std::uint64_t fileSize,
                                 ZipDirectory &directory, const std::string &nameEncoding,
                                 const DirectoryPasswords &passwords) {
    directory = ZipDirectory();
    const DirectoryResult result =
        ReadThroughEndRecord(archive, fileSize, directory, nameEncoding, passwords);
    if (result.ok() || result.status == DirectoryStatus::Overlapping ||
        result.status == DirectoryStatus::MultiPart || !result.recoverable)
        return result;
    ZipDirectory recovered;
    if (!RecoverFromLocalHeaders(archive, fileSize, recovered, nameEncoding))
        return result;
    recovered.declaredEntries = directory.declaredEntries;
    directory = std::move(recovered);
    directory.damage = result.message;
    return CheckNoOverlap(directory.entries);
}

} // namespace zz
