#pragma once

// Builds small ZIP archives in memory for tests, including broken and
// hostile ones that no archiver would write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Bytes compressed elsewhere, with a method this builder cannot write.
struct ZipBuilderPacked {
    std::uint16_t method = 0;
    std::string bytes;
    std::uint16_t flags = 0; // method bits of the general purpose flags
};

struct ZipBuilderEntry {
    std::string name;                    // raw name bytes, as stored
    std::string data;                    // uncompressed contents
    bool deflate = true;                 // else stored
    std::optional<std::string> password; // ZipCrypto
    std::optional<unsigned> unixMode;    // full st_mode, made on Unix when set
    bool utf8Flag = false;
    bool dataDescriptor = false;
    std::string centralExtra;                  // extra fields of the central record
    std::optional<std::string> localName;      // a local name that differs
    std::optional<std::uint32_t> declaredSize; // a size that lies
    std::optional<std::uint32_t> declaredCrc;  // a CRC that lies
    std::optional<ZipBuilderPacked> packed;    // stored as given; `data` gives the CRC and size
    std::uint16_t dosDate = (41 << 9) | (6 << 5) | 15;   // 2021-06-15
    std::uint16_t dosTime = (12 << 11) | (34 << 5) | 28; // 12:34:56
    std::optional<std::size_t> sameLocalAs; // central record points at another entry's data
    bool corruptData = false;               // damage the compressed bytes
    std::optional<unsigned> madeOnHost;     // "version made by" host (0 MS-DOS, 3 Unix, ...)
    std::string localExtra;                 // extra fields of the local header
};

class ZipBuilder {
  public:
    ZipBuilder &Add(ZipBuilderEntry entry) {
        m_entries.push_back(std::move(entry));
        return *this;
    }
    ZipBuilder &Add(const std::string &name, const std::string &data, bool deflate = true) {
        ZipBuilderEntry e;
        e.name = name;
        e.data = data;
        e.deflate = deflate;
        return Add(std::move(e));
    }
    std::string comment;
    std::optional<std::uint16_t> endRecordCount;         // an entry count that lies
    std::optional<std::uint16_t> endRecordCommentLength; // a comment length that lies

    std::string Build() const;
    // Writes the archive to `path`; false on error.
    bool Save(const std::string &path) const;

  private:
    std::vector<ZipBuilderEntry> m_entries;
};

// The unicode path extra field (0x7075) for a raw name.
std::string UnicodePathExtra(const std::string &rawName, const std::string &utf8Name);

std::uint32_t Crc32(const std::string &data);

// Raw Deflate (no zlib header), as entries hold it.
std::string Deflate(const std::string &data);

// The first entry's method, flags and compressed bytes, as its local header
// gives them: to build damaged copies of another tool's entry.
ZipBuilderPacked FirstEntryPacked(const std::string &archive);

// An entry of `size` zero bytes, deflated in pieces (so that nothing holds
// them whole): a large file that takes a while to write. Made once per size.
ZipBuilderEntry DeflatedZeros(const std::string &name, std::uint32_t size);
