#pragma once

// A decoder for PPMd variant I revision 1 as ZIP stores it (method 98):
// Dmitry Shkarin's PPMII model with Dmitry Subbotin's carryless range coder.
// The data start with two bytes (little-endian) that give the model's order
// less one (bits 0-3), its memory in MiB less one (bits 4-11) and what is done
// when that memory runs out (bits 12-15): 0 restarts the model, 1 cuts it
// down. The model must grow exactly as the encoder's did, so every step of
// it, its memory allocator included, follows the published algorithm.
//
// Memory: the model's own (at most 256 MiB, as its header says) and the
// buffers, all handed in by the caller.

#include "engine/ByteStreams.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zz {

enum class PpmdResult {
    Ok,          // all the bytes asked for came out, or the stream ended sooner
    BadHeader,   // an order below 2 or an unknown restoration method
    Unsupported, // restoration method 2 ("freeze"), which no ZIP writer uses
    Damaged,     // the data breaks the model or the range coder
    EndsEarly,   // the compressed bytes end before the data does
    ReadError,   // the source failed
    Refused,     // the sink said no
    Stopped,     // the source says the work is to stop
};

// Sizes of the buffers the caller hands in.
inline constexpr std::size_t PpmdInputBytes = 256u << 10;
inline constexpr std::size_t PpmdOutputBytes = 128u << 10;

struct PpmdOutcome {
    PpmdResult result = PpmdResult::Ok;
    std::uint64_t produced = 0; // bytes handed to the sink
};

// Where the model's memory comes from: a block of at least the bytes asked
// for, which the caller keeps. What it holds does not matter; reusing it from
// one entry to the next spares the page faults of fresh memory.
using PpmdMemory = std::function<unsigned char *(std::size_t)>;

// Decodes up to `size` bytes into `sink`, stopping early at the stream's end
// marker. The memory asked for is the header's model size (at most 256 MiB)
// and a few KiB.
PpmdOutcome PpmdDecode(ByteSource &source, std::uint64_t size, ByteSink &sink, unsigned char *input,
                       unsigned char *output, const PpmdMemory &memory);

} // namespace zz
