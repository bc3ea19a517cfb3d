#pragma once

// A streaming decoder for bzip2 (ZIP method 12). A stream is "BZh" and a
// level '1'..'9' (blocks of at most level x 100,000 bytes), then blocks, each
// a Burrows-Wheeler transformed, move-to-front and Huffman coded piece of
// data with its own CRC, then an end marker with the CRC of all the blocks.
// Several streams may follow one another, as the bzip2 tool writes and reads
// them; bytes after the last stream that start no other are not looked at.
//
// Memory stays bounded: the caller hands in the input and output buffers and
// the blocks' memory (4 bytes for each byte of the largest block, 3.6 MB);
// the output goes to the sink in pieces as each block is undone.

#include "engine/ByteStreams.h"

#include <cstddef>
#include <functional>

namespace zz {

enum class Bzip2Result {
    Ok,
    Damaged,    // the data breaks the format, or a block's or a stream's CRC
    EndsEarly,  // the compressed bytes end before the last stream does
    Randomised, // a block in the "randomised" form only bzip2 0.9.0 wrote
    ReadError,  // the source failed
    Refused,    // the sink said no
    Stopped,    // the source says the work is to stop
};

// Sizes of the input and output buffers the caller hands in. The output
// buffer goes to the sink in pieces of about Bzip2OutputPiece bytes; the rest
// is room for what one step of the decoder can add.
inline constexpr std::size_t Bzip2InputBytes = 128u << 10;
inline constexpr std::size_t Bzip2OutputPiece = 128u << 10;
inline constexpr std::size_t Bzip2OutputBytes = Bzip2OutputPiece + (64u << 10);

// The memory a stream of the largest level needs for its blocks; streams of
// lower levels use what their blocks leave of it to undo them faster.
inline constexpr std::size_t Bzip2BlockMemory = 4 * 900000;

// Where the blocks' memory comes from: at least the bytes asked for (always
// Bzip2BlockMemory), which the caller keeps. What it holds does not matter.
using Bzip2Memory = std::function<unsigned char *(std::size_t)>;

// Decodes streams up to the end of the last, and the first bytes after it
// that could start another.
Bzip2Result Bzip2Decode(ByteSource &source, ByteSink &sink, unsigned char *input,
                        unsigned char *output, const Bzip2Memory &memory);

} // namespace zz
