#include "engine/EntryDecoder.h"

#include "engine/Handles.h"

#include "engine/Bzip2.h"
#include "engine/Deflate64.h"
#include "engine/LegacyMethods.h"
#include "engine/LittleEndian.h"
#include "engine/Lzma.h"
#include "engine/Ppmd.h"
#include "engine/StrongEncryption.h"
#include "engine/WinZipAes.h"
#include "engine/ZipCrypto.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <lzma.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace zz {

namespace {

bool IsZipCrypto(const ZipEntry &entry) {
    return entry.encrypted() && !entry.isAes() && !entry.strongEncryption();
}

// The decryption header of a strongly encrypted entry, read from the start
// of its data.
StrongHeaderResult ReadStrongHeader(const ArchiveInput &archive, const ZipEntry &entry) {
    const auto tooShort = [] {
        StrongHeaderResult result;
        result.status = StrongHeaderStatus::Broken;
        result.detail = "broken decryption header (too short)";
        return result;
    };
    // Its length is known in two steps: the IV's size, then the record's.
    unsigned char start[2];
    if (entry.compressedSize < sizeof start ||
        !ReadAt(archive, entry.dataOffset, start, sizeof start))
        return tooShort();
    const std::size_t ivSize = Get16(start);
    unsigned char size[4];
    if (entry.compressedSize < 2 + ivSize + 4 ||
        !ReadAt(archive, entry.dataOffset + 2 + ivSize, size, sizeof size))
        return tooShort();
    const std::uint64_t recordSize = Get32(size);
    const std::uint64_t total = 2 + ivSize + 4 + recordSize;
    if (total > entry.compressedSize || total > StrongHeaderMaxSize)
        return tooShort();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(total));
    if (!ReadAt(archive, entry.dataOffset, bytes.data(), bytes.size()))
        return tooShort();
    return ParseStrongHeader(bytes.data(), bytes.size(), entry.crc, entry.size);
}

// Hands decoded bytes on to the sink, keeping the CRC and the count, and
// refusing anything past the declared size. For data whose end the stream
// itself marks (Deflate, stored), more may be taken, up to what the
// compressed bytes could hold; it is kept only when its CRC matches.
class Checked {
  public:
    enum class Beyond { Refused, TakenIfCrcMatches };

    Checked(const ZipEntry &entry, ByteSink &sink, Beyond beyond = Beyond::Refused)
        : m_entry(entry), m_sink(sink),
          m_limit(beyond == Beyond::Refused || !CrcStored(entry)
                      ? entry.size
                      : std::max(entry.size,
                                 std::min(entry.compressedSize, MaxBeyond) * MaxDeflateRatio +
                                     WriteChunk)) {}

    DecodeStatus Put(const unsigned char *data, std::size_t length) {
        if (length > m_limit - m_count)
            return DecodeStatus::TooLong;
        m_crc = libdeflate_crc32(m_crc, data, length);
        m_count += length;
        while (length > 0) {
            const std::size_t piece = std::min(length, WriteChunk);
            if (!m_sink.Write(data, piece))
                return DecodeStatus::SinkFailed;
            data += piece;
            length -= piece;
        }
        return DecodeStatus::Ok;
    }

    DecodeResult Finish() const {
        if (m_count < m_entry.size)
            return {DecodeStatus::Corrupt, "less data than declared"};
        const bool crcMatches = !CrcStored(m_entry) || m_crc == m_entry.crc;
        if (m_count > m_entry.size) {
            if (!crcMatches)
                return {DecodeStatus::TooLong, "more data than declared"};
            DecodeResult result;
            result.sizeFound = m_count;
            return result;
        }
        if (!crcMatches) {
            char text[64];
            std::snprintf(text, sizeof text, "bad CRC %08x (should be %08x)", m_crc, m_entry.crc);
            return {DecodeStatus::BadCrc, text};
        }
        return {};
    }

  private:
    // WinZip AE-2 stores no CRC; its authentication code was checked instead.
    static bool CrcStored(const ZipEntry &entry) {
        return entry.crcKnown && !(entry.isAes() && entry.aesVersion == AesExtra::VersionAe2);
    }
    // Deflate makes at most 1,032 bytes of one; more is not looked for past
    // what a few GiB of compressed data could make.
    static constexpr std::uint64_t MaxDeflateRatio = 1032;
    static constexpr std::uint64_t MaxBeyond = std::uint64_t(1) << 32;

  private:
    const ZipEntry &m_entry;
    ByteSink &m_sink;
    std::uint64_t m_limit;
    std::uint32_t m_crc = 0;
    std::uint64_t m_count = 0;
};

DecodeResult Fail(DecodeStatus status, std::string detail) {
    return {status, std::move(detail)};
}

// An entry refused for the memory its decoder would need.
DecodeResult MemoryRefused(std::uint64_t bytes, const char *what) {
    return Fail(DecodeStatus::Unsupported, std::string(what) + " needs " +
                                               std::to_string(bytes >> 20) +
                                               " MiB, more than the limit of " +
                                               std::to_string(DecoderMemoryLimit >> 20) + " MiB");
}

// What a refused Checked::Put means for the entry.
DecodeResult PutFailed(DecodeStatus status) {
    return Fail(status, status == DecodeStatus::TooLong ? "more data than declared" : "");
}

// Checked as a sink, for the decoders that write into one: it keeps why it
// refused the bytes.
class CheckedSink final : public ByteSink {
  public:
    CheckedSink(const ZipEntry &entry, ByteSink &sink) : m_checked(entry, sink) {}
    bool Write(const unsigned char *data, std::size_t length) override {
        m_status = m_checked.Put(data, length);
        return m_status == DecodeStatus::Ok;
    }
    DecodeResult Finish() const { return m_checked.Finish(); }
    // What a decoder stopped by this sink returns.
    DecodeResult Refused() const { return PutFailed(m_status); }

  private:
    Checked m_checked;
    DecodeStatus m_status = DecodeStatus::Ok;
};

// Reads the entry's stored bytes in order, decrypting on the way, so the
// decoders only ever see plain compressed data.
class RawReader final : public ByteSource {
  public:
    RawReader(const ArchiveInput &archive, const ZipEntry &entry, const std::string &password,
              StopFlag stop = nullptr, AesKeyMemo *keys = nullptr, bool keepKeys = false,
              ReadWindow *window = nullptr)
        : m_archive(archive), m_offset(entry.dataOffset), m_left(entry.compressedSize),
          m_stop(stop), m_window(window) {
        if (IsZipCrypto(entry)) {
            m_crypto.emplace(password);
            unsigned char header[ZipCryptoHeaderSize];
            m_ok = m_left >= ZipCryptoHeaderSize &&
                   ReadAt(archive, m_offset, header, sizeof header, m_window);
            if (m_ok) {
                m_passwordOk = m_crypto->CheckHeader(
                    header, ZipCryptoCheckByte(entry.flags, entry.crc, entry.dosTime));
                m_offset += ZipCryptoHeaderSize;
                m_left -= ZipCryptoHeaderSize;
            }
        } else if (entry.encrypted() && entry.isAes()) {
            const std::size_t salt = WinZipAes::SaltLength(entry.aesStrength);
            unsigned char
                header[WinZipAes::SaltLength(AesExtra::Strength256) + WinZipAes::VerifierLength];
            m_ok = m_left >= WinZipAes::Overhead(entry.aesStrength) &&
                   ReadAt(archive, m_offset, header, salt + WinZipAes::VerifierLength, m_window);
            if (m_ok) {
                m_aes.emplace();
                // A check keeps the keys for the decode that follows it.
                std::optional<WinZipAesKeys> known;
                if (keys && !keepKeys)
                    known = keys->Take(&entry, password);
                if (known && known->strength == entry.aesStrength) {
                    m_passwordOk = m_aes->Init(*known, header + salt);
                } else {
                    WinZipAesKeys derived;
                    m_passwordOk =
                        m_aes->Init(password, entry.aesStrength, header, header + salt, &derived);
                    if (keys && keepKeys && m_passwordOk)
                        keys->Keep(&entry, password, derived);
                }
                m_offset += salt + WinZipAes::VerifierLength;
                m_left -= WinZipAes::Overhead(entry.aesStrength);
            }
        } else if (entry.strongEncryption()) {
            OpenStrong(entry, password);
        }
    }

    bool ok() const { return m_ok; }
    bool passwordOk() const { return m_passwordOk; }
    std::uint64_t left() const { return m_left; }
    // Whether the caller asked for the work to stop.
    bool Stopped() const override { return StopSet(m_stop); }

    // Reads up to `length` bytes; 0 at the end, -1 on error.
    long long Read(unsigned char *buffer, std::size_t length) override {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length, m_left));
        if (n == 0)
            return 0;
        if (m_strong)
            return ReadStrong(buffer, n);
        if (StopSet(m_stop) || !ReadAt(m_archive, m_offset, buffer, n, m_window))
            return -1;
        if (m_crypto)
            m_crypto->Decrypt(buffer, n);
        else if (m_aes)
            m_aes->Decrypt(buffer, n);
        m_offset += n;
        m_left -= n;
        return static_cast<long long>(n);
    }

    // The next `length` bytes as they stand in the archive, without a copy:
    // only where the archive is in memory and the data is not encrypted;
    // else null, and Read() is the way.
    const unsigned char *Direct(std::size_t length) {
        if (m_crypto || m_aes || m_strong || length > m_left)
            return nullptr;
        const unsigned char *bytes = m_archive.Bytes(m_offset, length);
        if (bytes) {
            m_offset += length;
            m_left -= length;
        }
        return bytes;
    }

    // For AES: checks the authentication code over all of the encrypted
    // data, before any of it is decrypted, so that tampered data never
    // reaches a decompressor. Always true for other entries.
    bool Authenticated(unsigned char *scratch, std::size_t scratchSize) {
        if (!m_aes)
            return true;
        std::uint64_t offset = m_offset;
        for (std::uint64_t left = m_left; left > 0;) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(scratchSize, left));
            if (StopSet(m_stop) || !ReadAt(m_archive, offset, scratch, n))
                return false;
            m_aes->Authenticate(scratch, n);
            offset += n;
            left -= n;
        }
        unsigned char code[WinZipAes::CodeLength];
        return ReadAt(m_archive, offset, code, sizeof code) && m_aes->Verify(code);
    }

  private:
    // Strong encryption: the stream after the decryption header starts with
    // the validation data, and its last block ends in padding.
    void OpenStrong(const ZipEntry &entry, const std::string &password) {
        const StrongHeaderResult parsed = ReadStrongHeader(m_archive, entry);
        m_ok = parsed.status == StrongHeaderStatus::Ok;
        if (!m_ok)
            return;
        const StrongHeader &header = parsed.header;
        m_offset += header.headerSize;
        m_left -= header.headerSize;
        const std::size_t span = StrongCipher::ValidationSpan(header);
        m_strong = std::make_unique<StrongCipher>();
        std::vector<unsigned char> start(span);
        m_ok = m_left >= span && ReadAt(m_archive, m_offset, start.data(), span);
        if (!m_ok)
            return;
        m_passwordOk = m_strong->Open(header, password, start.data(), span);
        if (!m_passwordOk)
            return;
        const std::size_t block = m_strong->BlockSize();
        std::size_t pad = 0;
        if (block > 1) {
            // The padding, from the last block alone: CBC needs only the
            // block before it.
            unsigned char tail[32] = {};
            if (m_left == block) // the IV comes before the only block
                std::memcpy(tail, header.iv.data(), std::min(header.iv.size(), block));
            const std::size_t read = m_left == block ? block : 2 * block;
            m_ok = m_left % block == 0 &&
                   ReadAt(m_archive, m_offset + m_left - read, tail + 2 * block - read, read);
            if (!m_ok)
                return;
            m_strong->DecryptAlone(tail, tail + block);
            pad = tail[2 * block - 1];
            m_ok = pad >= 1 && pad <= block && m_left - pad >= header.validationSize &&
                   std::all_of(tail + 2 * block - pad, tail + 2 * block,
                               [pad](unsigned char c) { return c == pad; });
            if (!m_ok)
                return;
        }
        m_cipherLeft = m_left;
        m_skip = header.validationSize;
        m_left -= header.validationSize + pad;
    }

    long long ReadStrong(unsigned char *buffer, std::size_t n) {
        std::size_t given = 0;
        while (given < n) {
            if (m_plainAt == m_plain.size()) {
                if (StopSet(m_stop) || m_cipherLeft == 0)
                    return -1;
                const std::size_t block = m_strong->BlockSize();
                const std::size_t chunk = static_cast<std::size_t>(
                    std::min<std::uint64_t>(m_cipherLeft, StrongChunk / block * block));
                m_plain.resize(chunk);
                if (!ReadAt(m_archive, m_offset, m_plain.data(), chunk))
                    return -1;
                m_strong->Decrypt(m_plain.data(), chunk);
                m_offset += chunk;
                m_cipherLeft -= chunk;
                m_plainAt = std::min(m_skip, chunk);
                m_skip -= m_plainAt;
                continue;
            }
            const std::size_t piece = std::min(n - given, m_plain.size() - m_plainAt);
            std::memcpy(buffer + given, m_plain.data() + m_plainAt, piece);
            m_plainAt += piece;
            given += piece;
        }
        m_left -= n;
        return static_cast<long long>(n);
    }

    static constexpr std::size_t StrongChunk = 1u << 16;

    ArchiveInput m_archive;
    std::uint64_t m_offset;
    std::uint64_t m_left;
    StopFlag m_stop;
    ReadWindow *m_window; // for short reads; may be null
    std::optional<ZipCrypto> m_crypto;
    std::optional<WinZipAes> m_aes;
    std::unique_ptr<StrongCipher> m_strong;
    std::vector<unsigned char> m_plain; // decrypted, not yet handed out
    std::size_t m_plainAt = 0;
    std::size_t m_skip = 0; // validation bytes still to drop
    std::uint64_t m_cipherLeft = 0;
    bool m_ok = true;
    bool m_passwordOk = true;
};

DecodeResult DecodeStored(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                          DecodeBuffers &buffers) {
    Checked out(entry, sink, Checked::Beyond::TakenIfCrcMatches);
    const auto whole = static_cast<std::size_t>(reader.left());
    if (const unsigned char *data = reader.Direct(whole)) {
        if (const DecodeStatus s = out.Put(data, whole); s != DecodeStatus::Ok)
            return PutFailed(s);
        return out.Finish();
    }
    unsigned char *buffer = buffers.Input(WriteChunk);
    for (;;) {
        const long long n = reader.Read(buffer, WriteChunk);
        if (n < 0)
            return Fail(DecodeStatus::ReadError, "cannot read the archive");
        if (n == 0)
            break;
        if (const DecodeStatus s = out.Put(buffer, static_cast<std::size_t>(n));
            s != DecodeStatus::Ok)
            return PutFailed(s);
    }
    return out.Finish();
}

DecodeResult InflateStreaming(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                              DecodeBuffers &buffers, const unsigned char *read = nullptr,
                              std::size_t readSize = 0);

DecodeResult InflateWhole(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                          DecodeBuffers &buffers) {
    const auto inSize = static_cast<std::size_t>(reader.left());
    const unsigned char *in = reader.Direct(inSize);
    if (!in) {
        unsigned char *read = buffers.Input(inSize);
        if (inSize > 0 && reader.Read(read, inSize) != static_cast<long long>(inSize))
            return Fail(DecodeStatus::ReadError, "cannot read the archive");
        in = read;
    }
    const auto outSize = static_cast<std::size_t>(entry.size);
    unsigned char *out = buffers.Output(outSize);
    std::size_t produced = 0;
    const libdeflate_result r =
        libdeflate_deflate_decompress(buffers.inflater, in, inSize, out, outSize, &produced);
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) // more than declared: in pieces, from memory
        return InflateStreaming(reader, entry, sink, buffers, in, inSize);
    if (r != LIBDEFLATE_SUCCESS)
        return Fail(DecodeStatus::Corrupt, "invalid compressed data");
    Checked checked(entry, sink);
    if (const DecodeStatus s = checked.Put(out, produced); s != DecodeStatus::Ok)
        return PutFailed(s);
    return checked.Finish();
}

// Deflate in pieces, by ISA-L: as fast as inflating whole, in a few hundred
// KiB whatever the entry's size. `read`: compressed bytes already read from
// `reader`, inflated first.
DecodeResult InflateStreaming(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                              DecodeBuffers &buffers, const unsigned char *read,
                              std::size_t readSize) {
    inflate_state &z = buffers.Streaming();
    isal_inflate_init(&z);
    z.crc_flag = ISAL_DEFLATE;
    // Bytes already read sit in the input buffer: it is not read into again
    // before they are used up.
    unsigned char *in = read ? nullptr : buffers.Input(WriteChunk);
    unsigned char *out = buffers.Output(InflateChunk);
    if (read) {
        z.next_in = const_cast<unsigned char *>(read);
        z.avail_in = static_cast<std::uint32_t>(readSize);
    }
    Checked checked(entry, sink, Checked::Beyond::TakenIfCrcMatches);
    bool inputEnded = false;
    while (z.block_state != ISAL_BLOCK_FINISH) {
        if (z.avail_in == 0 && !inputEnded) {
            if (!in)
                in = buffers.Input(WriteChunk);
            const long long n = reader.Read(in, WriteChunk);
            if (n < 0)
                return Fail(DecodeStatus::ReadError, "cannot read the archive");
            inputEnded = n == 0;
            z.next_in = in;
            z.avail_in = static_cast<std::uint32_t>(n);
        }
        z.next_out = out;
        z.avail_out = static_cast<std::uint32_t>(InflateChunk);
        if (isal_inflate(&z) < 0)
            return Fail(DecodeStatus::Corrupt, "invalid compressed data");
        const std::size_t produced = InflateChunk - z.avail_out;
        if (const DecodeStatus s = checked.Put(out, produced); s != DecodeStatus::Ok)
            return PutFailed(s);
        if (produced == 0 && z.avail_in == 0 && inputEnded && z.block_state != ISAL_BLOCK_FINISH)
            return Fail(DecodeStatus::Corrupt, "compressed data ends early");
    }
    return checked.Finish();
}

// Runs a liblzma decoder (raw LZMA, or an xz stream under the memory limit)
// over the entry's data, and ends it. `read`: compressed bytes already read
// from `reader`, decoded first.
DecodeResult RunLzma(LzmaStream &stream, RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                     DecodeBuffers &buffers, const unsigned char *read = nullptr,
                     std::size_t readSize = 0) {
    lzma_stream &z = *stream;
    // Bytes already read sit in the input buffer: it is not read into again
    // before they are used up.
    unsigned char *in = read ? nullptr : buffers.Input(WriteChunk);
    if (read) {
        z.next_in = read;
        z.avail_in = readSize;
    }
    unsigned char *out = buffers.Output(WriteChunk);
    Checked checked(entry, sink);
    lzma_ret status = LZMA_OK;
    while (status != LZMA_STREAM_END) {
        lzma_action action = LZMA_RUN;
        if (z.avail_in == 0) {
            if (!in)
                in = buffers.Input(WriteChunk);
            const long long n = reader.Read(in, WriteChunk);
            if (n < 0)
                return Fail(DecodeStatus::ReadError, "cannot read the archive");
            z.next_in = in;
            z.avail_in = static_cast<std::size_t>(n);
            if (n == 0)
                action = LZMA_FINISH; // no more input: the stream must end here
        }
        z.next_out = out;
        z.avail_out = WriteChunk;
        status = lzma_code(&z, action);
        if (status == LZMA_MEMLIMIT_ERROR)
            return MemoryRefused(lzma_memusage(&z), "xz dictionary");
        if (status == LZMA_MEM_ERROR)
            throw std::bad_alloc();
        if (status == LZMA_BUF_ERROR)
            return Fail(DecodeStatus::Corrupt, "compressed data ends early");
        // All that was declared came out, and the stream still goes on.
        if (status == LZMA_DATA_ERROR && z.total_out == entry.size)
            return Fail(DecodeStatus::TooLong, "more data than declared");
        if (status != LZMA_OK && status != LZMA_STREAM_END)
            return Fail(DecodeStatus::Corrupt, "invalid compressed data");
        const std::size_t produced = WriteChunk - z.avail_out;
        if (const DecodeStatus s = checked.Put(out, produced); s != DecodeStatus::Ok)
            return PutFailed(s);
    }
    return checked.Finish();
}

// Reads all that is left of the entry's compressed bytes into the input
// buffer, followed by the zero bytes our LZMA decoder may read ahead into.
const unsigned char *ReadWhole(RawReader &reader, DecodeBuffers &buffers, std::size_t &size) {
    size = static_cast<std::size_t>(reader.left());
    unsigned char *in = buffers.Input(size + LzmaInputSlack);
    if (size > 0 && reader.Read(in, size) != static_cast<long long>(size))
        return nullptr;
    std::memset(in + size, 0, LzmaInputSlack);
    return in;
}

// Whether an entry is decoded whole, from its compressed bytes in memory
// into an output buffer that is its dictionary too.
bool DecodedWhole(const RawReader &reader, const ZipEntry &entry) {
    return entry.size <= WholeEntryLimit && reader.left() <= WholeEntryLimit;
}

// LZMA compressed bytes read at a time for larger entries.
constexpr std::size_t LzmaInputChunk = 128u << 10;
// Dictionaries larger than this are a decoder's model: not kept for the next
// entry of a run.
constexpr std::size_t LzmaWindowKept = 4u << 20;

// LZMA as ZIP stores it: the encoder's version (2 bytes), the size of the
// properties (2 bytes, always 5), the properties, then a raw LZMA stream. The
// stream may or may not end with an end marker, so the decoder is told the
// declared size and accepts a marker only right after it: output past the
// declared size, or a stream that ends short of it, is an error. (libarchive's
// reader gives its decoder output room only up to the declared size; with an
// empty entry that is none at all, so it cannot even read the end marker and
// fails with LZMA_BUF_ERROR.) Decoded by our own decoder in Lzma.cpp: whole in
// memory up to WholeEntryLimit, through a ring the dictionary's size beyond.
DecodeResult DecodeLzma(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                        DecodeBuffers &buffers) {
    constexpr std::size_t PropertiesSize = 5;
    unsigned char header[4 + PropertiesSize];
    if (reader.left() < sizeof header)
        return Fail(DecodeStatus::Corrupt, "LZMA header missing");
    if (reader.Read(header, sizeof header) != static_cast<long long>(sizeof header))
        return Fail(DecodeStatus::ReadError, "cannot read the archive");
    if (header[2] != PropertiesSize || header[3] != 0)
        return Fail(DecodeStatus::Corrupt, "invalid LZMA header");

    LzmaProperties properties;
    if (!ParseLzmaProperties(header + 4, properties))
        return Fail(DecodeStatus::Corrupt, "invalid LZMA properties");
    // No match reaches further back than the entry is long, so a larger
    // dictionary than that would only be memory asked for and never used.
    const std::uint64_t dictSize = std::min<std::uint64_t>(
        properties.dictSize, std::max<std::uint64_t>(entry.size, LZMA_DICT_SIZE_MIN));
    if (dictSize > DecoderMemoryLimit)
        return MemoryRefused(dictSize, "LZMA dictionary");
    properties.dictSize = static_cast<std::uint32_t>(dictSize);

    CheckedSink out(entry, sink);
    LzmaResult result;
    if (DecodedWhole(reader, entry)) {
        std::size_t inSize = 0;
        const unsigned char *in = ReadWhole(reader, buffers, inSize);
        if (!in)
            return Fail(DecodeStatus::ReadError, "cannot read the archive");
        const auto size = static_cast<std::size_t>(entry.size);
        unsigned char *decoded = buffers.Output(size + 1);
        result = LzmaDecodeWhole(properties, in, inSize, decoded, size);
        if (result == LzmaResult::Ok && !out.Write(decoded, size))
            result = LzmaResult::SinkFailed;
    } else {
        const std::size_t windowSize = LzmaDictionaryBytes(properties.dictSize);
        unsigned char *window =
            windowSize > LzmaWindowKept ? buffers.Model(windowSize) : buffers.Output(windowSize);
        result =
            LzmaDecodeStreaming(properties, reader, entry.size, out, window,
                                buffers.Input(LzmaInputChunk + LzmaInputSlack), LzmaInputChunk);
    }
    switch (result) {
    case LzmaResult::Ok:
        return out.Finish();
    case LzmaResult::Damaged:
        return Fail(DecodeStatus::Corrupt, "invalid compressed data");
    case LzmaResult::EndsEarly:
        return Fail(DecodeStatus::Corrupt, "compressed data ends early");
    case LzmaResult::TooLong:
        return Fail(DecodeStatus::TooLong, "more data than declared");
    case LzmaResult::ReadError:
        return Fail(DecodeStatus::ReadError, "cannot read the archive");
    case LzmaResult::Stopped:
        return Fail(DecodeStatus::Stopped, "stopped");
    case LzmaResult::SinkFailed:
        break;
    }
    return out.Refused();
}

// xz is decoded with liblzma's stream decoder, which is told the memory
// limit: a block whose dictionary would need more is refused as it is read,
// before the memory is asked for. Small entries made of plain LZMA2 blocks
// are decoded whole by our own decoder first; anything it does not take on
// (other filters, a SHA-256 check, damage, more data than declared, ...)
// goes to liblzma after all, from the bytes in memory, so liblzma has the
// verdict and its wording.
DecodeResult DecodeXz(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                      DecodeBuffers &buffers) {
    const unsigned char *read = nullptr;
    std::size_t readSize = 0;
    if (DecodedWhole(reader, entry)) {
        read = ReadWhole(reader, buffers, readSize);
        if (!read)
            return Fail(DecodeStatus::ReadError, "cannot read the archive");
        const auto size = static_cast<std::size_t>(entry.size);
        unsigned char *decoded = buffers.Output(size);
        std::size_t produced = 0;
        // liblzma counts more than the dictionary against the limit: at and
        // near it, it decides.
        if (XzDecodeWhole(read, readSize, decoded, size, DecoderMemoryLimit - (1u << 20),
                          produced) == XzResult::Ok) {
            Checked checked(entry, sink);
            if (const DecodeStatus s = checked.Put(decoded, produced); s != DecodeStatus::Ok)
                return PutFailed(s);
            return checked.Finish();
        }
    }
    LzmaStream z;
    if (lzma_stream_decoder(z.get(), DecoderMemoryLimit, LZMA_CONCATENATED) != LZMA_OK)
        throw std::bad_alloc();
    return RunLzma(z, reader, entry, sink, buffers, read, readSize);
}

// A Zstandard frame names the window it needs. Frames that need more than
// this are refused as their header is read, before the window is allocated:
// 128 MiB, libzstd's own default limit and the most the zstd tool writes
// unless told to (--long=28 and above, or a window set by hand).
constexpr int ZstdWindowLogMax = 27;
static_assert((std::uint64_t{1} << ZstdWindowLogMax) < DecoderMemoryLimit);

DecodeResult ZstdFailed(std::size_t code) {
    switch (ZSTD_getErrorCode(code)) {
    case ZSTD_error_frameParameter_windowTooLarge:
        return Fail(DecodeStatus::Unsupported,
                    "Zstandard window larger than the limit of " +
                        std::to_string((std::uint64_t{1} << ZstdWindowLogMax) >> 20) + " MiB");
    case ZSTD_error_memory_allocation:
        throw std::bad_alloc();
    default:
        return Fail(DecodeStatus::Corrupt,
                    std::string("invalid compressed data (") + ZSTD_getErrorName(code) + ")");
    }
}

// Zstandard, streamed through libzstd: any number of frames one after the
// other, skippable frames among them, as the zstd tool reads them. (libarchive,
// which read it before, failed on entries whose size is a multiple of
// 128 KiB: "Truncated zstd file body".) The decoder is called until it has
// nothing more to give, and the data are complete only when the last call
// that did anything said its frame had ended.
DecodeResult DecodeZstd(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                        DecodeBuffers &buffers) {
    const ZstdStream z;
    if (!z)
        throw std::bad_alloc();
    if (ZSTD_isError(ZSTD_DCtx_setParameter(z.get(), ZSTD_d_windowLogMax, ZstdWindowLogMax)))
        return Fail(DecodeStatus::Corrupt, "cannot start the Zstandard decoder");
    unsigned char *in = buffers.Input(WriteChunk);
    unsigned char *out = buffers.Output(WriteChunk);
    Checked checked(entry, sink);
    ZSTD_inBuffer input{in, 0, 0};
    // libzstd's answer: 0 once a frame has ended and all of it has come out.
    // No frame at all is not a complete stream.
    std::size_t pending = 1;
    bool outputFull = false; // the last call may have more to give
    for (;;) {
        if (input.pos == input.size && !outputFull) {
            const long long n = reader.Read(in, WriteChunk);
            if (n < 0)
                return Fail(DecodeStatus::ReadError, "cannot read the archive");
            if (n == 0)
                break;
            input = {in, static_cast<std::size_t>(n), 0};
        } else if (reader.Stopped()) {
            // A little input can decode to a great deal.
            return Fail(DecodeStatus::Stopped, "stopped");
        }
        ZSTD_outBuffer output{out, WriteChunk, 0};
        const std::size_t consumed = input.pos;
        const std::size_t r = ZSTD_decompressStream(z.get(), &output, &input);
        if (ZSTD_isError(r))
            return ZstdFailed(r);
        if (const DecodeStatus s = checked.Put(out, output.pos); s != DecodeStatus::Ok)
            return PutFailed(s);
        // A call that moved nothing (asked to drain a decoder that had just
        // finished its frame) starts looking for the next frame's header:
        // what it says is not about the stream read so far.
        if (output.pos > 0 || input.pos > consumed)
            pending = r;
        outputFull = output.pos == output.size;
    }
    if (pending != 0)
        return Fail(DecodeStatus::Corrupt, "compressed data ends early");
    return checked.Finish();
}

DecodeResult DecodeDeflate64(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                             DecodeBuffers &buffers) {
    CheckedSink out(entry, sink);
    switch (Deflate64Decode(reader, out, buffers.Output(Deflate64WindowBytes),
                            buffers.Input(Deflate64InputBytes))) {
    case Deflate64Result::Ok:
        return out.Finish();
    case Deflate64Result::Damaged:
        return Fail(DecodeStatus::Corrupt, "damaged Deflate64 data");
    case Deflate64Result::EndsEarly:
        return Fail(DecodeStatus::Corrupt, "less data than declared");
    case Deflate64Result::ReadError:
        return Fail(DecodeStatus::ReadError, "cannot read the archive");
    case Deflate64Result::Refused:
        break;
    }
    return out.Refused();
}

// bzip2, by the decoder in Bzip2.cpp. A stream may be followed by others
// (as the bzip2 tool reads them); bytes after the last that start no stream
// are left.
DecodeResult DecodeBzip2(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                         DecodeBuffers &buffers) {
    CheckedSink out(entry, sink);
    const Bzip2Memory memory = [&buffers](std::size_t size) { return buffers.Model(size); };
    switch (Bzip2Decode(reader, out, buffers.Input(Bzip2InputBytes),
                        buffers.Output(Bzip2OutputBytes), memory)) {
    case Bzip2Result::Ok:
        return out.Finish();
    case Bzip2Result::Damaged:
        return Fail(DecodeStatus::Corrupt, "invalid compressed data");
    case Bzip2Result::EndsEarly:
        return Fail(DecodeStatus::Corrupt, "compressed data ends early");
    case Bzip2Result::Randomised:
        return Fail(DecodeStatus::Unsupported, "randomised bzip2 blocks (bzip2 0.9.0)");
    case Bzip2Result::ReadError:
        return Fail(DecodeStatus::ReadError, "cannot read the archive");
    case Bzip2Result::Stopped:
        return Fail(DecodeStatus::Stopped, "stopped");
    case Bzip2Result::Refused:
        break;
    }
    return out.Refused();
}

// Shrink, Reduce, Implode and DCL Implode, by the decoders in
// LegacyMethods.cpp.
DecodeResult DecodeLegacy(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                          DecodeBuffers &) {
    CheckedSink out(entry, sink);
    const std::uint16_t method = entry.realMethod();
    DecodeResult result;
    if (method == Method::Shrunk)
        result = Unshrink(reader, entry.size, out);
    else if (method == Method::Imploded)
        result = Explode(reader, entry.flags, entry.size, out);
    else if (method == Method::DclImploded)
        result = DclExplode(reader, entry.size, out);
    else
        result = Unreduce(reader, method - Method::Reduced1 + 1, entry.size, out);
    if (result.status == DecodeStatus::SinkFailed)
        return out.Refused();
    if (result.status != DecodeStatus::Ok)
        return result;
    return out.Finish();
}

// PPMd, by the decoder in Ppmd.cpp.
DecodeResult DecodePpmd(RawReader &reader, const ZipEntry &entry, ByteSink &sink,
                        DecodeBuffers &buffers) {
    CheckedSink out(entry, sink);
    const PpmdMemory memory = [&buffers](std::size_t size) { return buffers.Model(size); };
    switch (PpmdDecode(reader, entry.size, out, buffers.Input(PpmdInputBytes),
                       buffers.Output(PpmdOutputBytes), memory)
                .result) {
    case PpmdResult::Ok:
        return out.Finish();
    case PpmdResult::BadHeader:
        return Fail(DecodeStatus::Corrupt, "invalid PPMd header");
    case PpmdResult::Unsupported:
        return Fail(DecodeStatus::Unsupported, "PPMd restoration method 2 (freeze)");
    case PpmdResult::Damaged:
        return Fail(DecodeStatus::Corrupt, "damaged PPMd data");
    case PpmdResult::EndsEarly:
        return Fail(DecodeStatus::Corrupt, "compressed data ends early");
    case PpmdResult::ReadError:
        return Fail(DecodeStatus::ReadError, "cannot read the archive");
    case PpmdResult::Stopped:
        return Fail(DecodeStatus::Stopped, "stopped");
    case PpmdResult::Refused:
        break;
    }
    return out.Refused();
}

} // namespace

DecodeBuffers::DecodeBuffers() : inflater(libdeflate_alloc_decompressor()) {
    if (!inflater)
        throw std::bad_alloc();
}

DecodeBuffers::~DecodeBuffers() {
    libdeflate_free_decompressor(inflater);
}

void DecodeBuffers::FreeState::operator()(inflate_state *state) const {
    delete state;
}

inflate_state &DecodeBuffers::Streaming() {
    if (!streaming)
        streaming.reset(new inflate_state);
    return *streaming;
}

namespace {

// The buffer sets kept between engine calls for PooledBuffers. Process-wide
// on purpose: they are what a call finds ready. Initialised before anything
// runs, so they outlive the writer threads, which hand theirs back when the
// process ends.
struct SpareBuffers {
    std::mutex mutex;
    std::vector<std::unique_ptr<DecodeBuffers>> sets;
};
constinit SpareBuffers spares;
constexpr std::size_t MaxSpareSets = 4;

} // namespace

PooledBuffers::PooledBuffers() {
    {
        std::lock_guard lock(spares.mutex);
        if (!spares.sets.empty()) {
            m_buffers = std::move(spares.sets.back());
            spares.sets.pop_back();
        }
    }
    if (!m_buffers)
        m_buffers = std::make_unique<DecodeBuffers>();
}

PooledBuffers::~PooledBuffers() {
    // A model may be hundreds of MiB: it is not kept past the call.
    m_buffers->model.reset();
    m_buffers->modelCapacity = 0;
    std::lock_guard lock(spares.mutex);
    if (spares.sets.size() < MaxSpareSets)
        spares.sets.push_back(std::move(m_buffers));
}

namespace {

// Buffers are never cleared: every byte is written before it is read. Fresh
// memory costs a page fault per page on first use, which weighed on large
// entries. Large buffers therefore grow by half at least, come in whole
// 2 MiB steps and ask for huge pages: one fault instead of 512.
constexpr std::size_t HugePage = 2u << 20;

unsigned char *Grow(DecodeBuffers::Buffer &buffer, std::size_t &capacity, std::size_t size) {
    if (buffer && size <= capacity)
        return buffer.get();
    std::size_t wanted = std::max<std::size_t>({size, capacity + capacity / 2, 1});
    void *memory = nullptr;
    if (wanted >= HugePage / 2) {
        wanted = (wanted + HugePage - 1) / HugePage * HugePage;
        memory = std::aligned_alloc(HugePage, wanted);
#ifdef MADV_HUGEPAGE
        if (memory)
            ::madvise(memory, wanted, MADV_HUGEPAGE);
#endif
    } else {
        memory = std::malloc(wanted);
    }
    if (!memory)
        throw std::bad_alloc();
    buffer.reset(static_cast<unsigned char *>(memory));
    capacity = wanted;
    return buffer.get();
}

} // namespace

unsigned char *DecodeBuffers::Input(std::size_t size) {
    return Grow(input, inputCapacity, size);
}

unsigned char *DecodeBuffers::Output(std::size_t size) {
    return Grow(output, outputCapacity, size);
}

unsigned char *DecodeBuffers::Archive(std::size_t size) {
    return Grow(archive, archiveCapacity, size);
}

unsigned char *DecodeBuffers::Model(std::size_t size) {
    // No more than asked for (and the rest of its last huge page): the old
    // block goes first, and this one does not grow by half.
    if (model && size > modelCapacity) {
        model.reset();
        modelCapacity = 0;
    }
    return Grow(model, modelCapacity, size);
}

std::string MethodName(std::uint16_t method) {
    switch (method) {
    case Method::Stored:
        return "stored";
    case Method::Shrunk:
        return "Shrink";
    case Method::Reduced1:
    case Method::Reduced2:
    case Method::Reduced3:
    case Method::Reduced4:
        return "Reduce";
    case Method::Imploded:
        return "Implode";
    case Method::Deflated:
        return "Deflate";
    case Method::Deflate64:
        return "Deflate64";
    case Method::DclImploded:
        return "PKWARE DCL Implode";
    case Method::Bzip2:
        return "bzip2";
    case Method::Lzma:
        return "LZMA";
    case Method::IbmTerse:
        return "IBM TERSE";
    case Method::IbmLz77:
        return "IBM LZ77";
    case Method::Zstandard:
        return "Zstandard";
    case Method::Xz:
        return "xz";
    case Method::Jpeg:
        return "JPEG";
    case Method::WavPack:
        return "WavPack";
    case Method::Ppmd:
        return "PPMd";
    case Method::WinZipAes:
        return "AES";
    default:
        return "method " + std::to_string(method);
    }
}

bool MethodSupported(std::uint16_t method) {
    switch (method) {
    case Method::Stored:
    case Method::Shrunk:
    case Method::Reduced1:
    case Method::Reduced2:
    case Method::Reduced3:
    case Method::Reduced4:
    case Method::Imploded:
    case Method::Deflated:
    case Method::Deflate64:
    case Method::DclImploded:
    case Method::Bzip2:
    case Method::Lzma:
    case Method::Zstandard:
    case Method::Xz:
    case Method::Ppmd:
        return true;
    default:
        return false;
    }
}

DecodeResult EncryptionUsable(const ArchiveInput &archive, const ZipEntry &entry) {
    if (!entry.strongEncryption())
        return {};
    const StrongHeaderResult parsed = ReadStrongHeader(archive, entry);
    switch (parsed.status) {
    case StrongHeaderStatus::Ok:
        return {};
    case StrongHeaderStatus::Broken:
        return Fail(DecodeStatus::Corrupt, parsed.detail);
    case StrongHeaderStatus::Unsupported:
        break;
    }
    return Fail(DecodeStatus::Unsupported, parsed.detail);
}

PasswordCheck CheckPassword(const ArchiveInput &archive, const ZipEntry &entry,
                            const std::string &password, DecodeBuffers &buffers, StopFlag stop,
                            AesKeyMemo *keys) {
    RawReader reader(archive, entry, password, stop, keys, true);
    if (!reader.ok())
        return {PasswordVerdict::FailsOnData,
                Fail(DecodeStatus::Corrupt, entry.strongEncryption()
                                                ? "broken encrypted data"
                                                : "encryption header missing")};
    if (!reader.passwordOk())
        return {};
    if (entry.strongEncryption())
        return {PasswordVerdict::Proven, {}};
    if (entry.isAes()) {
        if (reader.Authenticated(buffers.Input(WriteChunk), WriteChunk))
            return {PasswordVerdict::Proven, {}};
        return {PasswordVerdict::FailsOnData,
                Fail(DecodeStatus::BadCrc,
                     "authentication code mismatch (incorrect password or damaged data)")};
    }
    return {PasswordVerdict::Passes, {}};
}

bool PasswordPasses(const ArchiveInput &archive, const ZipEntry &entry, const std::string &password,
                    AesKeyMemo *keys) {
    RawReader reader(archive, entry, password, nullptr, keys, true);
    return reader.ok() && reader.passwordOk();
}

namespace {

DecodeResult DecodeEntryData(const ArchiveInput &archive, const ZipEntry &entry,
                             const std::string &password, ByteSink &sink, DecodeBuffers &buffers,
                             StopFlag stop, AesKeyMemo *keys) {
    RawReader reader(archive, entry, password, stop, keys, false, &buffers.window);
    if (!reader.ok())
        return Fail(DecodeStatus::Corrupt, entry.strongEncryption() ? "broken encrypted data"
                                                                    : "encryption header missing");
    if (!reader.passwordOk())
        return Fail(DecodeStatus::WrongPassword, "incorrect password");
    // A wrong AES password that passed the verification value, or damaged
    // data, fails here, before anything is decoded.
    if (!reader.Authenticated(buffers.Input(WriteChunk), WriteChunk))
        return Fail(DecodeStatus::BadCrc,
                    "authentication code mismatch (incorrect password or damaged data)");
    const std::uint16_t method = entry.realMethod();
    DecodeResult result;
    if (method == Method::Stored)
        result = DecodeStored(reader, entry, sink, buffers);
    else if (method == Method::Deflated && entry.size <= WholeEntryLimit &&
             reader.left() <= WholeEntryLimit)
        result = InflateWhole(reader, entry, sink, buffers);
    else if (method == Method::Deflated)
        result = InflateStreaming(reader, entry, sink, buffers);
    else if (method == Method::Lzma)
        result = DecodeLzma(reader, entry, sink, buffers);
    else if (method == Method::Xz)
        result = DecodeXz(reader, entry, sink, buffers);
    else if (method == Method::Zstandard)
        result = DecodeZstd(reader, entry, sink, buffers);
    else if (method == Method::Bzip2)
        result = DecodeBzip2(reader, entry, sink, buffers);
    else if (method == Method::Deflate64)
        result = DecodeDeflate64(reader, entry, sink, buffers);
    else if ((method >= Method::Shrunk && method <= Method::Imploded) ||
             method == Method::DclImploded)
        result = DecodeLegacy(reader, entry, sink, buffers);
    else
        result = DecodePpmd(reader, entry, sink, buffers);
    return result;
}

} // namespace

DecodeResult DecodeEntry(const ArchiveInput &archive, const ZipEntry &entry,
                         const std::string &password, ByteSink &sink, DecodeBuffers &buffers,
                         StopFlag stop, AesKeyMemo *keys) {
    DecodeResult result = DecodeEntryData(archive, entry, password, sink, buffers, stop, keys);
    // Whatever failed once the flag was set failed because of it.
    if (result.status != DecodeStatus::Ok && StopSet(stop))
        return {DecodeStatus::Stopped, "stopped"};
    return result;
}

} // namespace zz
