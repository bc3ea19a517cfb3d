#pragma once

// Owners for the handles the engine holds: file descriptors, iconv
// descriptors, liblzma streams and libzstd decoders. Each
// closes its handle exactly once, when it goes; none can be copied.

#include <iconv.h>
#include <lzma.h>
#include <memory>
#include <string>
#include <utility>
#include <zstd.h>

namespace zz {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    explicit operator bool() const { return valid(); }
    int release() { return std::exchange(m_fd, -1); }
    // Closes the descriptor held (if any) and takes `fd`.
    void reset(int fd = -1);
    // Closes the descriptor now: 0, or the errno that close() gave (a write
    // error that only shows at close, as on some network file systems).
    int Close();

  private:
    int m_fd = -1;
};

// A folder's descriptor that several owners share: the folder cache and the
// files being written in the folder. It is closed when the last one goes.
using SharedFd = std::shared_ptr<const UniqueFd>;

inline SharedFd Share(UniqueFd fd) {
    return std::make_shared<const UniqueFd>(std::move(fd));
}

// An iconv descriptor converting from one code page to another.
class IconvHandle {
  public:
    IconvHandle() = default;
    IconvHandle(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle();
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    bool valid() const { return m_cd != Invalid(); }
    iconv_t get() const { return m_cd; }

  private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd = Invalid();
};

// A liblzma stream; lzma_end() runs whatever state a decoder left in it.
class LzmaStream {
  public:
    LzmaStream() = default;
    ~LzmaStream() { lzma_end(&m_stream); }
    LzmaStream(const LzmaStream &) = delete;
    LzmaStream &operator=(const LzmaStream &) = delete;

    lzma_stream &operator*() { return m_stream; }
    lzma_stream *get() { return &m_stream; }

  private:
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

// A libzstd decompression context; null when it could not be made.
class ZstdStream {
  public:
    ZstdStream() : m_context(ZSTD_createDCtx()) {}
    ~ZstdStream() { ZSTD_freeDCtx(m_context); } // takes null too
    ZstdStream(const ZstdStream &) = delete;
    ZstdStream &operator=(const ZstdStream &) = delete;

    ZSTD_DCtx *get() const { return m_context; }
    explicit operator bool() const { return m_context != nullptr; }

  private:
    ZSTD_DCtx *m_context;
};

} // namespace zz
