#pragma once

// Decodes one entry's data: decryption, decompression, the size limit and
// the CRC, handing the bytes to a sink as they come.

#include "engine/ByteStreams.h"
#include "engine/ZipDirectory.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct libdeflate_decompressor;
struct inflate_state;

namespace zz {

class AesKeyMemo;

enum class DecodeStatus {
    Ok,
    WrongPassword, // the password is wrong; nothing was handed to the sink
    BadCrc,
    Corrupt,     // the compressed data is broken or shorter than declared
    TooLong,     // more data than the entry declares
    Unsupported, // a method or encryption this engine cannot read
    ReadError,   // the archive could not be read
    SinkFailed,
    Stopped, // the caller's stop flag was set: abandoned
};

struct DecodeResult {
    DecodeResult() = default;
    DecodeResult(DecodeStatus s, std::string d = {}) : status(s), detail(std::move(d)) {}

    DecodeStatus status = DecodeStatus::Ok;
    std::string detail;
    // Ok, although the data held more than the entry declares: it ended
    // cleanly, and its CRC matches. How much it held.
    std::optional<std::uint64_t> sizeFound;
};

// Buffers kept from one entry to the next, so they are not allocated and
// cleared for every entry.
struct DecodeBuffers {
    DecodeBuffers();
    ~DecodeBuffers();
    DecodeBuffers(const DecodeBuffers &) = delete;
    DecodeBuffers &operator=(const DecodeBuffers &) = delete;

    struct Free {
        void operator()(unsigned char *p) const { std::free(p); }
    };
    using Buffer = std::unique_ptr<unsigned char[], Free>;

    Buffer input;
    std::size_t inputCapacity = 0;
    Buffer output;
    std::size_t outputCapacity = 0;
    // A decoder's model (PPMd's) or blocks (bzip2's), kept from one entry to
    // the next of a run.
    Buffer model;
    std::size_t modelCapacity = 0;
    // A small archive, read whole (ArchiveInput).
    Buffer archive;
    std::size_t archiveCapacity = 0;
    // A larger one's short reads.
    ReadWindow window;
    libdeflate_decompressor *inflater = nullptr;
    // ISA-L's state for Deflate in pieces (88 KiB), made when first needed.
    struct FreeState {
        void operator()(inflate_state *state) const;
    };
    std::unique_ptr<inflate_state, FreeState> streaming;

    unsigned char *Input(std::size_t size);
    unsigned char *Output(std::size_t size);
    inflate_state &Streaming();
    unsigned char *Model(std::size_t size);
    unsigned char *Archive(std::size_t size);
};

// Buffers outlive the engine call that used them: fresh memory costs a page
// fault per page on first use, which dominated the time of large entries.
// A few sets are kept for the next call.
class PooledBuffers {
  public:
    PooledBuffers();
    ~PooledBuffers();
    PooledBuffers(const PooledBuffers &) = delete;
    PooledBuffers &operator=(const PooledBuffers &) = delete;
    DecodeBuffers &operator*() { return *m_buffers; }
    DecodeBuffers *operator->() { return m_buffers.get(); }

  private:
    std::unique_ptr<DecodeBuffers> m_buffers;
};

// Entries whose data is at most this large are inflated whole in memory, by
// libdeflate; larger ones in pieces of InflateChunk, by ISA-L, so that the
// buffers stay small whatever the entries' sizes.
inline constexpr std::uint64_t WholeEntryLimit = 512u << 10;
inline constexpr std::size_t InflateChunk = 256u << 10;
// No decoder may ask for more memory than this for one entry (an LZMA or xz
// dictionary, ...): an entry that would is refused before anything is
// allocated. bzip2 (under 4 MiB), PPMd (at most 256 MiB by its header) and
// Zstandard (libzstd's default window limit, 128 MiB) stay below it anyway.
inline constexpr std::uint64_t DecoderMemoryLimit = 1ull << 30;
// No single write to a file is larger than this.
inline constexpr std::size_t WriteChunk = 1u << 17;

// A readable name of a compression method, for messages.
std::string MethodName(std::uint16_t method);
// Whether this engine can decompress the method.
bool MethodSupported(std::uint16_t method);

// For encrypted entries: whether `password` passes the check stored with the
// data (ZipCrypto's header byte, WinZip AES's verification value). A wrong
// password passes now and then; decoding then fails on the CRC or the AES
// authentication code.
// A WinZip AES entry's derived keys are kept in `keys`, when given, for its
// decode.
bool PasswordPasses(const ArchiveInput &archive, const ZipEntry &entry, const std::string &password,
                    AesKeyMemo *keys = nullptr);

// A flag another thread may set to have work abandoned at its next buffer;
// unheard once `deaf` is set (the work of a call that returned before its
// end, which a later request no longer concerns).
struct StopFlag {
    StopFlag(const std::atomic<bool> *set = nullptr, const std::atomic<bool> *unheard = nullptr)
        : flag(set), deaf(unheard) {}
    const std::atomic<bool> *flag;
    const std::atomic<bool> *deaf;
};

inline bool StopSet(StopFlag stop) {
    return stop.flag && stop.flag->load(std::memory_order_relaxed) &&
           !(stop.deaf && stop.deaf->load(std::memory_order_relaxed));
}

// How far a password is known to be right for an entry.
enum class PasswordVerdict {
    Wrong,       // it fails the quick check
    Passes,      // it passes the quick check, which wrong ones pass now and then
    Proven,      // a check no wrong password passes in practice proved it
    FailsOnData, // it passed the quick check and then failed the data's check
};

struct PasswordCheck {
    PasswordVerdict verdict = PasswordVerdict::Wrong;
    DecodeResult failure; // for FailsOnData: what failed
};

// Checks `password` on the entry as far as can be done without decoding:
// ZipCrypto's check byte (Passes), WinZip AES's verification value and
// authentication code, strong encryption's validation data (Proven).
PasswordCheck CheckPassword(const ArchiveInput &archive, const ZipEntry &entry,
                            const std::string &password, DecodeBuffers &buffers,
                            StopFlag stop = nullptr, AesKeyMemo *keys = nullptr);

// For strongly encrypted entries: whether the decryption header can be read
// and asks for what this engine has (a password, a known algorithm). Ok for
// every other entry.
DecodeResult EncryptionUsable(const ArchiveInput &archive, const ZipEntry &entry);

// Decodes the entry into `sink`. `password` is used for encrypted entries.
// Once `stop` is set, the entry is abandoned at its next buffer (Stopped).
// Keys a check kept in `keys` for this entry and password are used (and
// taken) instead of being derived again.
DecodeResult DecodeEntry(const ArchiveInput &archive, const ZipEntry &entry,
                         const std::string &password, ByteSink &sink, DecodeBuffers &buffers,
                         StopFlag stop = nullptr, AesKeyMemo *keys = nullptr);

} // namespace zz
