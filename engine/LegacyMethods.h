#pragma once

// Decoders for the methods of the first PKZIP versions: Shrink (1), Reduce
// (2 to 5) and Implode (6); and for PKWARE's Data Compression Library
// Implode (10), a different format despite the name. Each reads the entry's
// compressed bytes from a source, in order, and hands the decoded bytes on as
// they come, and never reads past the end of the source. The first three stop
// once the declared size has come out; DCL Implode marks its own end, and is
// read up to that mark.

#include "engine/EntryDecoder.h"

#include <cstddef>
#include <cstdint>

namespace zz {

// Implode's options, in the general-purpose flags.
namespace ImplodeFlag {
inline constexpr std::uint16_t BigWindow = 0x0002;   // 8 KiB window, else 4 KiB
inline constexpr std::uint16_t LiteralTree = 0x0004; // literals are coded with a tree
} // namespace ImplodeFlag

// `size` is the entry's declared size. A result of Ok means exactly `size`
// bytes were handed on; a CRC is not checked here. A sink that refuses bytes
// stops the decoder with SinkFailed.
DecodeResult Unshrink(ByteSource &source, std::uint64_t size, ByteSink &target);
// `factor` is 1 to 4 (methods 2 to 5).
DecodeResult Unreduce(ByteSource &source, int factor, std::uint64_t size, ByteSink &target);
// `flags` are the entry's general-purpose flags.
DecodeResult Explode(ByteSource &source, std::uint16_t flags, std::uint64_t size, ByteSink &target);
// Damaged data fails as Corrupt, "corrupt DCL imploded data".
DecodeResult DclExplode(ByteSource &source, std::uint64_t size, ByteSink &target);

} // namespace zz
