#pragma once

// The two ends every decoder works between: where its compressed bytes come
// from, in order, and where the decoded bytes go.

#include <cstddef>

namespace zz {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `length` bytes: how many came, 0 at the end, -1 on error.
    virtual long long Read(unsigned char *buffer, std::size_t length) = 0;
    // For decoders that can go on a long way without reading: whether the
    // work is to stop.
    virtual bool Stopped() const { return false; }
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // False when the bytes could not be taken; the sink keeps its own error.
    virtual bool Write(const unsigned char *data, std::size_t length) = 0;
};

} // namespace zz
