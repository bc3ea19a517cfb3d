#pragma once

// Our own LZMA decoder, for LZMA entries (method 14) and for the LZMA2 data
// of plain xz streams (method 95). Unlike a resumable decoder it keeps its
// range decoder in locals and decodes straight into the output: small
// entries whole, from their compressed bytes held in memory, larger ones
// through a dictionary-sized ring flushed to the sink in pieces.

#include "engine/ByteStreams.h"

#include <cstddef>
#include <cstdint>

namespace zz {

// Input buffers handed to these decoders hold this many bytes more than
// their data: the decoder reads ahead into them rather than checking every
// byte, and finds out afterwards whether it went past the end.
inline constexpr std::size_t LzmaInputSlack = 64;

struct LzmaProperties {
    unsigned lc = 0, lp = 0, pb = 0;
    std::uint32_t dictSize = 0;
};

// The five property bytes: lc/lp/pb packed in one byte (under 225, with
// lc + lp at most 4, as liblzma insists too), then the dictionary size.
bool ParseLzmaProperties(const unsigned char *bytes, LzmaProperties &properties);

enum class LzmaResult {
    Ok,
    Damaged,   // invalid data: a distance before the start, a bad marker, ...
    EndsEarly, // the compressed data ends before the stream does
    TooLong,   // the stream goes on past the declared size
    ReadError,
    SinkFailed,
    Stopped,
};

// The memory a dictionary of `dictSize` stands for: at least 4 KiB, in
// whole 16 bytes. Matches may reach back this far, no further.
std::size_t LzmaDictionaryBytes(std::uint32_t dictSize);

// A raw LZMA stream of exactly `size` bytes, with or without an end marker
// right at that size. `in` holds `inSize` bytes followed by LzmaInputSlack
// more; `out` has room for `size` + 1 (the byte after is scratch).
LzmaResult LzmaDecodeWhole(const LzmaProperties &properties, const unsigned char *in,
                           std::size_t inSize, unsigned char *out, std::size_t size);

// The same, read from `source` in pieces into `input` (inputSize bytes plus
// LzmaInputSlack) and decoded through `window`, a ring of
// LzmaDictionaryBytes(properties.dictSize) bytes, handed to `sink` in pieces.
// The source's Stopped() is asked between pieces.
LzmaResult LzmaDecodeStreaming(const LzmaProperties &properties, ByteSource &source,
                               std::uint64_t size, ByteSink &sink, unsigned char *window,
                               unsigned char *input, std::size_t inputSize);

enum class XzResult {
    Ok,
    // Anything else: broken, longer than `outSize`, or using something this
    // decoder leaves to liblzma (filters besides LZMA2, a SHA-256 check, a
    // dictionary near the memory limit, ...). The caller decodes the stream
    // again with liblzma, which decides and words the error.
    NotDecoded,
};

// xz streams (one or more, with stream padding between them), all in
// memory: `in` holds `inSize` bytes followed by LzmaInputSlack more. Their
// data goes to `out`, `produced` bytes of at most `outSize`. Only streams
// made of blocks with a single LZMA2 filter are decoded; their headers, index
// and checks (CRC-32, CRC-64) are verified.
XzResult XzDecodeWhole(const unsigned char *in, std::size_t inSize, unsigned char *out,
                       std::size_t outSize, std::uint64_t dictionaryLimit, std::size_t &produced);

} // namespace zz
