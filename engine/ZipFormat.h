#pragma once

// The numbers of the ZIP format the engine works with: record signatures and
// the layout of each record's fixed part, extra-field IDs, compression
// methods and flag bits. Numbers in an archive are little-endian; a field's
// offset counts from the start of its record (for extra fields, from the
// start of the field's data, after its ID and size).

#include <cstddef>
#include <cstdint>

namespace zz {

// --- records -----------------------------------------------------------------

// Before each entry's data.
namespace LocalHeader {
inline constexpr std::uint32_t Signature = 0x04034b50;
inline constexpr std::size_t Size = 30; // then the name and the extra fields
inline constexpr std::size_t FlagsAt = 6;
inline constexpr std::size_t MethodAt = 8;
inline constexpr std::size_t TimeAt = 10;
inline constexpr std::size_t DateAt = 12;
inline constexpr std::size_t CrcAt = 14;
inline constexpr std::size_t CompressedSizeAt = 18;
inline constexpr std::size_t SizeAt = 22;
inline constexpr std::size_t NameLengthAt = 26;
inline constexpr std::size_t ExtraLengthAt = 28;
} // namespace LocalHeader

// One per entry in the central directory.
namespace CentralHeader {
inline constexpr std::uint32_t Signature = 0x02014b50;
inline constexpr std::size_t Size = 46; // then the name, the extra fields and the comment
inline constexpr std::size_t VersionMadeByAt = 4;
inline constexpr std::size_t FlagsAt = 8;
inline constexpr std::size_t MethodAt = 10;
inline constexpr std::size_t TimeAt = 12;
inline constexpr std::size_t DateAt = 14;
inline constexpr std::size_t CrcAt = 16;
inline constexpr std::size_t CompressedSizeAt = 20;
inline constexpr std::size_t SizeAt = 24;
inline constexpr std::size_t NameLengthAt = 28;
inline constexpr std::size_t ExtraLengthAt = 30;
inline constexpr std::size_t CommentLengthAt = 32;
inline constexpr std::size_t StartDiskAt = 34;
inline constexpr std::size_t ExternalAttributesAt = 38;
inline constexpr std::size_t LocalHeaderOffsetAt = 42;
} // namespace CentralHeader

// The end of central directory record, the archive's last record but for its
// comment.
namespace EndRecord {
inline constexpr std::uint32_t Signature = 0x06054b50;
inline constexpr std::size_t Size = 22; // then the archive's comment
inline constexpr std::size_t MaxCommentLength = 65535;
inline constexpr std::size_t DiskNumberAt = 4;
inline constexpr std::size_t EntryCountAt = 10; // on all disks
inline constexpr std::size_t DirectorySizeAt = 12;
inline constexpr std::size_t DirectoryOffsetAt = 16;
inline constexpr std::size_t CommentLengthAt = 20;
} // namespace EndRecord

// Right before the end record of a ZIP64 archive: where its ZIP64 end record is.
namespace Zip64Locator {
inline constexpr std::uint32_t Signature = 0x07064b50;
inline constexpr std::size_t Size = 20;
inline constexpr std::size_t EndRecordOffsetAt = 8;
} // namespace Zip64Locator

// The ZIP64 end of central directory record, with 64-bit counts and offsets.
namespace Zip64EndRecord {
inline constexpr std::uint32_t Signature = 0x06064b50;
inline constexpr std::size_t Size = 56; // the fixed part; nothing after it is read
inline constexpr std::size_t DiskNumberAt = 16;
inline constexpr std::size_t EntryCountAt = 32; // on all disks
inline constexpr std::size_t DirectorySizeAt = 40;
inline constexpr std::size_t DirectoryOffsetAt = 48;
inline constexpr std::size_t RecordSizeAt = 4; // bytes after this field and itself
// Version 2, for an encrypted (and perhaps compressed) directory: after the
// fixed part, the method, both sizes, and how the directory is encrypted.
inline constexpr std::size_t Version2Size = 28; // without the hash
inline constexpr std::size_t MethodAt = 56;
inline constexpr std::size_t CompressedSizeAt = 58;
inline constexpr std::size_t OriginalSizeAt = 66;
inline constexpr std::size_t AlgorithmAt = 74;
inline constexpr std::size_t HashIdAt = 80;
inline constexpr std::size_t HashLengthAt = 82;
inline constexpr std::size_t HashAt = 84;
inline constexpr std::uint16_t HashCrc32 = 0x0001;
} // namespace Zip64EndRecord

// Between an encrypted directory's decryption header and the directory, or
// before them: extra fields about the archive's encryption. Skipped.
namespace ArchiveExtraRecord {
inline constexpr std::uint32_t Signature = 0x08064b50;
inline constexpr std::size_t Size = 8; // then the extra fields
inline constexpr std::size_t LengthAt = 4;
} // namespace ArchiveExtraRecord

// After an entry's data when its sizes were not known in advance (flag bit
// GeneralFlag::DataDescriptor). Not read: the central directory has the sizes.
namespace DataDescriptor {
inline constexpr std::uint32_t Signature = 0x08074b50; // optional
inline constexpr std::size_t CrcAt = 0;                // after the signature, if any
inline constexpr std::size_t CompressedSizeAt = 4;
inline constexpr std::size_t Size = 12;      // CRC and two 32-bit sizes
inline constexpr std::size_t Zip64Size = 20; // CRC and two 64-bit sizes
} // namespace DataDescriptor

// A 32-bit size or offset holding this, or a 16-bit disk number holding the
// short one, has its real value in the ZIP64 extra field.
inline constexpr std::uint32_t Zip64Placeholder = 0xFFFFFFFF;
inline constexpr std::uint16_t Zip64DiskPlaceholder = 0xFFFF;

// The version needed to extract that a header claims when it needs every
// feature (6.3).
inline constexpr std::uint16_t VersionNeededLatest = 63;

// --- extra fields --------------------------------------------------------------

// Every extra field starts with its 16-bit ID and the 16-bit size of its data.
inline constexpr std::size_t ExtraFieldHeaderSize = 4;

// ZIP64 sizes and offset: 64-bit values, in this order, for those of the
// header's fields that hold Zip64Placeholder: size, compressed size, local
// header offset.
namespace Zip64Extra {
inline constexpr std::uint16_t Id = 0x0001;
inline constexpr std::size_t ValueSize = 8;
} // namespace Zip64Extra

// Extended timestamp ("UT"): a flags byte, then the times it announces as
// 32-bit Unix times, the modification time first.
namespace TimestampExtra {
inline constexpr std::uint16_t Id = 0x5455;
inline constexpr std::size_t FlagsAt = 0;
inline constexpr std::size_t ModifiedAt = 1;
inline constexpr std::uint8_t HasModified = 0x01;
} // namespace TimestampExtra

// Info-ZIP Unix fields: owners (and, in the old ones, times). Not read: owners
// are never restored, and the permissions come from the external attributes.
namespace InfoZipUnixExtra {
inline constexpr std::uint16_t OldId = 0x5855;   // "UX"
inline constexpr std::uint16_t Type2Id = 0x7855; // "Ux"
inline constexpr std::uint16_t NewId = 0x7875;   // "ux"
} // namespace InfoZipUnixExtra

// Info-ZIP Unicode path ("up"): a version byte, the CRC-32 of the header's
// name bytes, then the name in UTF-8.
namespace UnicodePathExtra {
inline constexpr std::uint16_t Id = 0x7075;
inline constexpr std::uint8_t Version = 1;
inline constexpr std::size_t VersionAt = 0;
inline constexpr std::size_t NameCrcAt = 1;
inline constexpr std::size_t NameAt = 5;
} // namespace UnicodePathExtra

// WinZip AES: the vendor version, the vendor ID "AE", the key strength and the
// real compression method.
namespace AesExtra {
inline constexpr std::uint16_t Id = 0x9901;
inline constexpr std::size_t Size = 7;
inline constexpr std::size_t VendorVersionAt = 0;
inline constexpr std::size_t StrengthAt = 4;
inline constexpr std::size_t MethodAt = 5;
// AE-1 stores the CRC; AE-2 stores none and relies on the authentication code.
inline constexpr std::uint16_t VersionAe1 = 1;
inline constexpr std::uint16_t VersionAe2 = 2;
// Key strengths: AES-128, -192, -256.
inline constexpr int Strength128 = 1;
inline constexpr int Strength192 = 2;
inline constexpr int Strength256 = 3;
} // namespace AesExtra

// --- header fields ---------------------------------------------------------------

// Compression methods.
namespace Method {
inline constexpr std::uint16_t Stored = 0;
inline constexpr std::uint16_t Shrunk = 1;
inline constexpr std::uint16_t Reduced1 = 2; // reduced with compression factors 1 to 4
inline constexpr std::uint16_t Reduced2 = 3;
inline constexpr std::uint16_t Reduced3 = 4;
inline constexpr std::uint16_t Reduced4 = 5;
inline constexpr std::uint16_t Imploded = 6;
inline constexpr std::uint16_t Deflated = 8;
inline constexpr std::uint16_t Deflate64 = 9;
inline constexpr std::uint16_t DclImploded = 10; // PKWARE Data Compression Library
inline constexpr std::uint16_t Bzip2 = 12;
inline constexpr std::uint16_t Lzma = 14;
inline constexpr std::uint16_t IbmTerse = 18;
inline constexpr std::uint16_t IbmLz77 = 19;
inline constexpr std::uint16_t Zstandard = 93;
inline constexpr std::uint16_t Xz = 95;
inline constexpr std::uint16_t Jpeg = 96;
inline constexpr std::uint16_t WavPack = 97;
inline constexpr std::uint16_t Ppmd = 98;
inline constexpr std::uint16_t WinZipAes = 99; // the real method is in the AES extra field
} // namespace Method

// General-purpose flag bits.
namespace GeneralFlag {
inline constexpr std::uint16_t Encrypted = 0x0001;
inline constexpr std::uint16_t DataDescriptor = 0x0008; // sizes and CRC follow the data
inline constexpr std::uint16_t StrongEncryption = 0x0040;
inline constexpr std::uint16_t Utf8Names = 0x0800; // name and comment are UTF-8
// Local headers hold placeholders: the real values are in the (encrypted)
// central directory.
inline constexpr std::uint16_t MaskedLocalHeader = 0x2000;
} // namespace GeneralFlag

// The system an entry was made on: the high byte of "version made by".
namespace MadeBy {
inline constexpr unsigned HostShift = 8;
inline constexpr unsigned MsDos = 0; // and OS/2 on FAT
inline constexpr unsigned Unix = 3;
inline constexpr unsigned Os2Hpfs = 6;
inline constexpr unsigned WindowsNtfs = 10;
inline constexpr unsigned Vfat = 14;
inline constexpr unsigned OsX = 19;
} // namespace MadeBy

// External attributes: entries made on Unix keep their mode in the high 16
// bits; others keep MS-DOS attributes in the low byte.
namespace Attributes {
inline constexpr unsigned UnixModeShift = 16;
inline constexpr unsigned UnixFileType = 0170000;
inline constexpr unsigned UnixRegular = 0100000;
inline constexpr unsigned UnixDirectory = 0040000;
inline constexpr unsigned UnixSymlink = 0120000;
inline constexpr unsigned UnixPermissions = 0777;
inline constexpr std::uint32_t DosDirectory = 0x10;
} // namespace Attributes

// Traditional PKWARE encryption puts this many bytes before the data.
inline constexpr std::size_t ZipCryptoHeaderSize = 12;

// An MS-DOS date and time as stored in the headers, split into its fields as
// they are stored (the month counts from 1; seconds are even).
struct DosDateTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

constexpr DosDateTime SplitDosDateTime(std::uint16_t date, std::uint16_t time) {
    return {((date >> 9) & 0x7F) + 1980, (date >> 5) & 0x0F, date & 0x1F,
            (time >> 11) & 0x1F,         (time >> 5) & 0x3F, (time & 0x1F) * 2};
}

} // namespace zz
