#pragma once

// A streaming decoder for Deflate64 (ZIP method 9), the "enhanced" Deflate
// that Windows Explorer writes for large archives. It is Deflate with a
// 64 KiB window: length code 285 takes 16 extra bits on a base of 3 (lengths
// up to 65538) and distance codes 30 and 31 reach back up to 65536 bytes.
//
// Memory stays bounded: the caller hands in the window and the input buffer,
// the decoder reads the compressed bytes as it needs them and hands the
// output on in pieces.

#include "engine/ByteStreams.h"

#include <cstddef>

namespace zz {

enum class Deflate64Result {
    Ok,
    Damaged,   // the data breaks the format
    EndsEarly, // the compressed bytes end before the last block does
    ReadError, // the source failed
    Refused,   // the sink said no
};

// Sizes of the buffers the caller hands in: the window (the last 64 KiB of
// output, the output not yet handed on, and room for one more match), and the
// compressed input.
inline constexpr std::size_t Deflate64WindowBytes = (64u << 10) + (256u << 10) + (64u << 10) + 64;
inline constexpr std::size_t Deflate64InputBytes = 128u << 10;

// Decodes a whole stream, up to the end of its last block. Bytes after that
// are not read.
Deflate64Result Deflate64Decode(ByteSource &source, ByteSink &sink, unsigned char *window,
                                unsigned char *input);

} // namespace zz
