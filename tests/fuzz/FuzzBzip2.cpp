// Feeds arbitrary bytes to the engine's bzip2 decoder as a stream, and to
// libbz2 as the reference: whatever one decodes in full, the other must
// decode in full to the same bytes. (The one exception: a "randomised" block
// longer than 617 bytes, which the engine refuses.)

#include "engine/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Enough for what a few KiB of input can make in most cases; past it the
// two are not compared.
constexpr std::size_t Limit = 32u << 20;

class Source final : public zz::ByteSource {
  public:
    Source(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    long long Read(unsigned char *buffer, std::size_t length) override {
        // Odd pieces, so that refills at every place get their turn.
        const std::size_t n = std::min({length, m_size - m_at, std::size_t{1} + m_at % 4093});
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return static_cast<long long>(n);
    }

  private:
    const std::uint8_t *m_data;
    std::size_t m_size, m_at = 0;
};

class Sink final : public zz::ByteSink {
  public:
    bool Write(const unsigned char *data, std::size_t length) override {
        if (length > Limit - out.size())
            return false;
        out.append(reinterpret_cast<const char *>(data), length);
        return true;
    }
    std::string out;
};

enum class Verdict { Decoded, Failed, TooMuch };

// libbz2, the streams one after the other as the bzip2 tool reads them.
Verdict Reference(const std::uint8_t *data, std::size_t size, std::string &out) {
    std::size_t at = 0;
    std::vector<char> buffer(1 << 16);
    for (bool first = true;; first = false) {
        if (!first) {
            const std::size_t rest = std::min<std::size_t>(size - at, 3);
            if (rest == 0 || std::memcmp(data + at, "BZh", rest) != 0)
                return Verdict::Decoded;
        }
        bz_stream z{};
        if (BZ2_bzDecompressInit(&z, 0, 0) != BZ_OK)
            std::abort();
        z.next_in = const_cast<char *>(reinterpret_cast<const char *>(data + at));
        z.avail_in = static_cast<unsigned>(size - at);
        int status = BZ_OK;
        while (status == BZ_OK) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<unsigned>(buffer.size());
            status = BZ2_bzDecompress(&z);
            out.append(buffer.data(), buffer.size() - z.avail_out);
            if (out.size() > Limit) {
                BZ2_bzDecompressEnd(&z);
                return Verdict::TooMuch;
            }
            if (status == BZ_OK && z.avail_in == 0 && z.avail_out > 0)
                status = BZ_UNEXPECTED_EOF;
        }
        at = size - z.avail_in;
        BZ2_bzDecompressEnd(&z);
        if (status != BZ_STREAM_END)
            return Verdict::Failed;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static std::vector<unsigned char> input(zz::Bzip2InputBytes), output(zz::Bzip2OutputBytes);
    static std::vector<unsigned char> block;
    const zz::Bzip2Memory memory = [](std::size_t bytes) {
        if (bytes > zz::Bzip2BlockMemory)
            std::abort();
        block.resize(bytes);
        return block.data();
    };
    Source source(data, size);
    Sink sink;
    const zz::Bzip2Result result =
        zz::Bzip2Decode(source, sink, input.data(), output.data(), memory);
    if (result == zz::Bzip2Result::Refused || result == zz::Bzip2Result::Randomised)
        return 0;
    std::string reference;
    const Verdict verdict = Reference(data, size, reference);
    if (verdict == Verdict::TooMuch)
        return 0;
    const bool ours = result == zz::Bzip2Result::Ok;
    if (ours != (verdict == Verdict::Decoded)) {
        std::fprintf(stderr, "the engine %s (%d), libbz2 %s\n", ours ? "decoded" : "failed",
                     static_cast<int>(result), ours ? "failed" : "decoded");
        std::abort();
    }
    if (ours && sink.out != reference) {
        std::fprintf(stderr, "different bytes: %zu from the engine, %zu from libbz2\n",
                     sink.out.size(), reference.size());
        std::abort();
    }
    return 0;
}
