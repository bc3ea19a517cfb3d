#include "engine/ZipDirectory.h"

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zz {

namespace {

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t Zip64EndSignature = 0x06064b50;
constexpr std::uint32_t Zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndSize = 22;
constexpr std::size_t CentralSize = 46;
constexpr std::size_t LocalSize = 30;

std::uint16_t Get16(const unsigned char *p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t Get32(const unsigned char *p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t Get64(const unsigned char *p) {
    return static_cast<std::uint64_t>(Get32(p)) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}

const unsigned char *Bytes(const std::string &s) {
    return reinterpret_cast<const unsigned char *>(s.data());
}

// Calls `visit(id, data, size)` for each well-formed extra field.
template <typename Visit> void ForEachExtra(const std::string &extra, Visit visit) {
    const unsigned char *p = Bytes(extra);
    std::size_t pos = 0;
    while (pos + 4 <= extra.size()) {
        const std::uint16_t id = Get16(p + pos);
        const std::uint16_t size = Get16(p + pos + 2);
        if (pos + 4 + size > extra.size())
            break;
        visit(id, p + pos + 4, size);
        pos += 4 + size;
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

void AppendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromCp437(const std::string &raw) {
    std::string out;
    out.reserve(raw.size() * 2);
    for (unsigned char c : raw)
        AppendUtf8(out, c < 0x80 ? char32_t(c) : char32_t(Cp437High[c - 0x80]));
    return out;
}

} // namespace

bool ZipEntry::isDirectory() const {
    if (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        return true;
    if (madeOnUnix())
        return (unixMode() & 0170000) == 0040000;
    // MS-DOS attributes: 0x10 marks a folder.
    return (externalAttributes & 0x10) != 0;
}

std::string ValidUtf8(const std::string &bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto *p = Bytes(bytes);
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        AppendUtf8(out, cp);
        i += extra + 1;
    }
    return out;
}

std::string DecodeEntryName(const std::string &raw, bool utf8Flag,
                            const std::string &centralExtra) {
    if (utf8Flag)
        return ValidUtf8(raw);
    std::optional<std::string> unicodePath;
    ForEachExtra(centralExtra, [&](std::uint16_t id, const unsigned char *d, std::uint16_t size) {
        if (id != 0x7075 || size < 5 || d[0] != 1 || unicodePath)
            return;
        const std::uint32_t crc = libdeflate_crc32(0, raw.data(), raw.size());
        if (Get32(d + 1) == crc)
            unicodePath = std::string(reinterpret_cast<const char *>(d + 5), size - 5);
    });
    if (unicodePath)
        return ValidUtf8(*unicodePath);
    return FromCp437(raw);
}

bool ReadAt(int fd, std::uint64_t offset, void *buffer, std::size_t length) {
    auto *out = static_cast<char *>(buffer);
    while (length > 0) {
        const ssize_t n = ::pread(fd, out, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

DirectoryResult ReadZipDirectory(int fd, std::uint64_t fileSize, ZipDirectory &directory) {
    directory = ZipDirectory();
    if (fileSize < EndSize)
        return {DirectoryStatus::NotZip, "not a ZIP archive (too short)"};

    // The end record sits in the last 64 KiB + 22 bytes (its comment can be
    // up to 65,535 bytes long).
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65535 + EndSize);
    std::string tail(tailSize, '\0');
    if (!ReadAt(fd, fileSize - tailSize, tail.data(), tail.size()))
        return {DirectoryStatus::Corrupt, "cannot read the archive"};
    const unsigned char *t = Bytes(tail);
    std::optional<std::size_t> endPos;
    for (std::size_t i = tail.size() - EndSize + 1; i-- > 0;) {
        if (Get32(t + i) != EndSignature)
            continue;
        const std::size_t commentLength = Get16(t + i + 20);
        if (i + EndSize + commentLength <= tail.size()) {
            endPos = i;
            break;
        }
    }
    if (!endPos)
        return {DirectoryStatus::NotZip, "not a ZIP archive (no end of central directory)"};

    const unsigned char *e = t + *endPos;
    const std::uint64_t endOffset = fileSize - tailSize + *endPos;
    std::uint16_t diskNumber = Get16(e + 4);
    std::uint64_t entryCount = Get16(e + 10);
    std::uint64_t cdSize = Get32(e + 12);
    std::uint64_t cdOffset = Get32(e + 16);
    directory.comment.assign(reinterpret_cast<const char *>(e + 22), Get16(e + 20));
    std::uint64_t cdEnd = endOffset; // where the directory should end

    // ZIP64: a locator right before the end record points to a larger one.
    if (endOffset >= 20) {
        unsigned char locator[20];
        if (ReadAt(fd, endOffset - 20, locator, sizeof locator) &&
            Get32(locator) == Zip64LocatorSignature) {
            const std::uint64_t recordOffset = Get64(locator + 8);
            unsigned char record[56];
            // Self-extractors shift every offset; the record must then sit
            // right before the locator.
            std::uint64_t at = recordOffset;
            if (!(at + sizeof record <= fileSize && ReadAt(fd, at, record, sizeof record) &&
                  Get32(record) == Zip64EndSignature)) {
                at = endOffset - 20 - sizeof record;
                if (endOffset < 20 + sizeof record || !ReadAt(fd, at, record, sizeof record) ||
                    Get32(record) != Zip64EndSignature)
                    return {DirectoryStatus::Corrupt, "broken ZIP64 end of central directory"};
            }
            diskNumber = static_cast<std::uint16_t>(Get32(record + 16));
            entryCount = Get64(record + 32);
            cdSize = Get64(record + 40);
            cdOffset = Get64(record + 48);
            cdEnd = at;
        }
    }
    if (diskNumber != 0)
        return {DirectoryStatus::Corrupt, "multi-part archives are not supported"};
    if (cdSize > cdEnd)
        return {DirectoryStatus::Corrupt, "central directory larger than the archive"};

    // Bytes before the archive proper move every offset by the same amount.
    const std::uint64_t cdStart = cdEnd - cdSize;
    if (cdStart < cdOffset) {
        if (cdOffset + cdSize > fileSize)
            return {DirectoryStatus::Truncated, "the archive is truncated"};
        return {DirectoryStatus::Corrupt, "central directory is not where the archive says"};
    }
    directory.prefixBytes = cdStart - cdOffset;

    if (entryCount == 0)
        return {};
    if (entryCount > cdSize / CentralSize)
        return {DirectoryStatus::Corrupt, "central directory too small for its entries"};

    std::string cd(cdSize, '\0');
    if (!ReadAt(fd, cdStart, cd.data(), cd.size()))
        return {DirectoryStatus::Truncated, "cannot read the central directory"};
    const unsigned char *c = Bytes(cd);
    std::size_t pos = 0;
    directory.entries.reserve(entryCount);
    for (std::uint64_t n = 0; n < entryCount; ++n) {
        if (pos + CentralSize > cd.size() || Get32(c + pos) != CentralSignature)
            return {DirectoryStatus::Corrupt,
                    "broken central directory entry #" + std::to_string(n + 1)};
        const unsigned char *h = c + pos;
        const std::size_t nameLength = Get16(h + 28);
        const std::size_t extraLength = Get16(h + 30);
        const std::size_t commentLength = Get16(h + 32);
        if (pos + CentralSize + nameLength + extraLength + commentLength > cd.size())
            return {DirectoryStatus::Corrupt,
                    "broken central directory entry #" + std::to_string(n + 1)};
        ZipEntry entry;
        entry.index = n;
        entry.versionMadeBy = Get16(h + 4);
        entry.flags = Get16(h + 8);
        entry.method = Get16(h + 10);
        entry.dosTime = Get16(h + 12);
        entry.dosDate = Get16(h + 14);
        entry.crc = Get32(h + 16);
        entry.compressedSize = Get32(h + 20);
        entry.size = Get32(h + 24);
        const std::uint16_t startDisk = Get16(h + 34);
        entry.externalAttributes = Get32(h + 38);
        entry.localHeaderOffset = Get32(h + 42);
        entry.rawName.assign(reinterpret_cast<const char *>(h + CentralSize), nameLength);
        const std::string extra(reinterpret_cast<const char *>(h + CentralSize + nameLength),
                                extraLength);
        pos += CentralSize + nameLength + extraLength + commentLength;

        bool zip64Ok = true;
        ForEachExtra(extra, [&](std::uint16_t id, const unsigned char *d, std::uint16_t size) {
            if (id == 0x0001) {
                std::size_t at = 0;
                auto take = [&](std::uint64_t &field) {
                    if (at + 8 > size) {
                        zip64Ok = false;
                        return;
                    }
                    field = Get64(d + at);
                    at += 8;
                };
                if (entry.size == 0xFFFFFFFF)
                    take(entry.size);
                if (entry.compressedSize == 0xFFFFFFFF)
                    take(entry.compressedSize);
                if (entry.localHeaderOffset == 0xFFFFFFFF)
                    take(entry.localHeaderOffset);
            } else if (id == 0x9901 && size >= 7) {
                entry.aesVersion = Get16(d);
                entry.aesStrength = d[4];
                entry.aesMethod = Get16(d + 5);
            } else if (id == 0x5455 && size >= 5 && (d[0] & 1)) {
                entry.unixModifiedTime = static_cast<std::int32_t>(Get32(d + 1));
            }
        });
        if (!zip64Ok)
            return {DirectoryStatus::Corrupt,
                    "broken ZIP64 field in entry #" + std::to_string(n + 1)};
        if (startDisk != 0 && startDisk != 0xFFFF)
            return {DirectoryStatus::Corrupt, "multi-part archives are not supported"};
        entry.name = DecodeEntryName(entry.rawName, entry.utf8Name(), extra);
        entry.localHeaderOffset += directory.prefixBytes;
        directory.entries.push_back(std::move(entry));
    }

    // Local headers: where each entry's data starts, and whether its name
    // agrees with the directory.
    for (ZipEntry &entry : directory.entries) {
        unsigned char local[LocalSize];
        if (entry.localHeaderOffset + LocalSize > cdStart ||
            !ReadAt(fd, entry.localHeaderOffset, local, sizeof local))
            return {DirectoryStatus::Truncated,
                    entry.name + ": local header lies outside the archive"};
        if (Get32(local) != LocalSignature)
            return {DirectoryStatus::Corrupt, entry.name + ": bad local header"};
        const std::size_t nameLength = Get16(local + 26);
        const std::size_t extraLength = Get16(local + 28);
        std::string localName(nameLength, '\0');
        entry.localExtra.assign(extraLength, '\0');
        if (!ReadAt(fd, entry.localHeaderOffset + LocalSize, localName.data(), nameLength) ||
            !ReadAt(fd, entry.localHeaderOffset + LocalSize + nameLength, entry.localExtra.data(),
                    extraLength))
            return {DirectoryStatus::Truncated, entry.name + ": the archive is truncated"};
        if (localName != entry.rawName)
            return {DirectoryStatus::NameMismatch,
                    entry.name + ": the local name differs from the central directory's (" +
                        ValidUtf8(localName) + ")"};
        entry.dataOffset = entry.localHeaderOffset + LocalSize + nameLength + extraLength;
        if (entry.dataOffset > cdStart || entry.compressedSize > cdStart - entry.dataOffset)
            return {DirectoryStatus::Truncated,
                    entry.name + ": entry data runs past the end of the archive"};
    }

    // No two entries may share bytes: each entry's data must end before the
    // next local header starts.
    std::vector<const ZipEntry *> byOffset;
    byOffset.reserve(directory.entries.size());
    for (const ZipEntry &entry : directory.entries)
        byOffset.push_back(&entry);
    std::sort(byOffset.begin(), byOffset.end(), [](const ZipEntry *a, const ZipEntry *b) {
        return a->localHeaderOffset < b->localHeaderOffset;
    });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        const ZipEntry *previous = byOffset[i - 1];
        if (previous->dataOffset + previous->compressedSize > byOffset[i]->localHeaderOffset)
            return {DirectoryStatus::Overlapping,
                    byOffset[i]->name + ": overlaps " + previous->name + " (possible zip bomb)"};
    }
    return {};
}

} // namespace zz
