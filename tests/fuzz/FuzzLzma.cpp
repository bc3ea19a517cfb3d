// Feeds arbitrary bytes to the engine's own LZMA decoder, and checks it
// against itself and liblzma. The first byte chooses:
//   even: a raw LZMA stream after five property bytes and a declared size
//         (3 bytes, under 512 KiB); decoded whole and through the ring in small pieces, which
//         must agree, and agree with liblzma on success and its bytes;
//   odd:  xz streams; whatever our decoder accepts, liblzma must decode to
//         the same bytes.

#include "engine/Lzma.h"

#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

class Source final : public zz::ByteSource {
  public:
    Source(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    long long Read(unsigned char *buffer, std::size_t length) override {
        const std::size_t n = std::min({length, std::size_t{333}, m_size - m_at});
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return static_cast<long long>(n);
    }

  private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class Sink final : public zz::ByteSink {
  public:
    bool Write(const unsigned char *data, std::size_t length) override {
        bytes.insert(bytes.end(), data, data + length);
        return true;
    }
    std::vector<unsigned char> bytes;
};

void Lzma1(const std::uint8_t *data, std::size_t size) {
    if (size < 8)
        return;
    zz::LzmaProperties properties;
    if (!zz::ParseLzmaProperties(data, properties))
        return;
    const std::size_t declared =
        data[5] | std::size_t(data[6]) << 8 | std::size_t(data[7] & 0x07) << 16;
    // Small dictionaries, so the ring wraps.
    properties.dictSize = std::min<std::uint32_t>(properties.dictSize & 0xFFFFF,
                                                  std::max<std::size_t>(declared, 4096));
    const std::uint8_t *stream = data + 8;
    const std::size_t streamSize = size - 8;

    std::vector<unsigned char> in(stream, stream + streamSize);
    in.resize(streamSize + zz::LzmaInputSlack);
    std::vector<unsigned char> out(declared + 1);
    const zz::LzmaResult whole =
        zz::LzmaDecodeWhole(properties, in.data(), streamSize, out.data(), declared);

    Source source(stream, streamSize);
    Sink sink;
    std::vector<unsigned char> window(zz::LzmaDictionaryBytes(properties.dictSize));
    std::vector<unsigned char> input(1024 + zz::LzmaInputSlack);
    const zz::LzmaResult streamed = zz::LzmaDecodeStreaming(properties, source, declared, sink,
                                                            window.data(), input.data(), 1024);
    if (whole != streamed)
        Fail("whole and streaming differ");
    if (whole == zz::LzmaResult::Ok &&
        (sink.bytes.size() != declared ||
         !std::equal(sink.bytes.begin(), sink.bytes.end(), out.begin())))
        Fail("whole and streaming give other bytes");

    // liblzma, the way the engine used it.
    lzma_options_lzma options{};
    options.dict_size = static_cast<std::uint32_t>(zz::LzmaDictionaryBytes(properties.dictSize));
    options.lc = properties.lc;
    options.lp = properties.lp;
    options.pb = properties.pb;
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options.ext_size_low = static_cast<std::uint32_t>(declared);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream z = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&z, filters) != LZMA_OK)
        return;
    std::vector<std::uint8_t> expected(declared + 64);
    z.next_in = stream;
    z.avail_in = streamSize;
    z.next_out = expected.data();
    z.avail_out = expected.size();
    const lzma_ret r = lzma_code(&z, LZMA_FINISH);
    const std::uint64_t produced = z.total_out;
    lzma_end(&z);
    const bool theirs = r == LZMA_STREAM_END && produced == declared;
    if (theirs != (whole == zz::LzmaResult::Ok))
        Fail("liblzma decides otherwise");
    if (theirs && !std::equal(out.begin(), out.begin() + declared, expected.begin()))
        Fail("liblzma gives other bytes");
}

void Xz(const std::uint8_t *data, std::size_t size) {
    std::vector<unsigned char> in(data, data + size);
    in.resize(size + zz::LzmaInputSlack);
    std::vector<unsigned char> out(1u << 20);
    std::size_t produced = 0;
    if (zz::XzDecodeWhole(in.data(), size, out.data(), out.size(), 1u << 30, produced) !=
        zz::XzResult::Ok)
        return;
    std::vector<std::uint8_t> expected(out.size());
    std::uint64_t memlimit = UINT64_MAX;
    std::size_t inPos = 0, outPos = 0;
    if (lzma_stream_buffer_decode(&memlimit, LZMA_CONCATENATED, nullptr, data, &inPos, size,
                                  expected.data(), &outPos, expected.size()) != LZMA_OK)
        Fail("xz accepted that liblzma refuses");
    if (outPos != produced || !std::equal(out.begin(), out.begin() + produced, expected.begin()))
        Fail("xz gives other bytes than liblzma");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        Lzma1(data + 1, size - 1);
    else
        Xz(data + 1, size - 1);
    return 0;
}
