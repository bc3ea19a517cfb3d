#include "engine/LegacyMethods.h"

#include <array>
#include <cstring>
#include <vector>

namespace zz {

namespace {

// Raised wherever a decoder cannot go on; each decoder returns it as its
// result. `detail` points at a string literal.
struct Stop {
    DecodeStatus status;
    const char *detail;
};

// The compressed bits, least significant bit of each byte first.
class BitInput {
  public:
    BitInput(ByteSource &source, const char *damaged) : m_source(source), m_damaged(damaged) {}

    // The next `n` bits (at most 16) as a number, the first bit lowest.
    unsigned Get(int n) {
        while (m_count < n) {
            if (m_at == m_have)
                Refill();
            m_bits |= static_cast<std::uint32_t>(m_buffer[m_at++]) << m_count;
            m_count += 8;
        }
        const unsigned value = m_bits & ((1u << n) - 1);
        m_bits >>= n;
        m_count -= n;
        return value;
    }

    [[noreturn]] void Damaged() const { throw Stop{DecodeStatus::Corrupt, m_damaged}; }

  private:
    void Refill() {
        const long long n = m_source.Read(m_buffer.data(), m_buffer.size());
        if (n < 0)
            throw Stop{DecodeStatus::ReadError, "cannot read the archive"};
        if (n == 0)
            Damaged(); // the data ends before the declared size came out
        m_have = static_cast<std::size_t>(n);
        m_at = 0;
    }

    ByteSource &m_source;
    const char *m_damaged;
    std::array<unsigned char, 4096> m_buffer;
    std::size_t m_have = 0;
    std::size_t m_at = 0;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// The decoded bytes: a window the matches copy from, handed on half a
// window at a time. Bytes before the start of the entry read as zeros.
class WindowOutput {
  public:
    WindowOutput(ByteSink &target, std::uint64_t size)
        : m_target(target), m_size(size), m_window(WindowSize, 0) {}

    bool Full() const { return m_pos == m_size; }
    // How many bytes came out so far.
    std::uint64_t Count() const { return m_pos; }

    void Byte(unsigned char c) {
        if (m_pos == m_size)
            throw Stop{DecodeStatus::TooLong, "more data than declared"};
        m_window[m_pos & Mask] = c;
        ++m_pos;
        if ((m_pos & (Half - 1)) == 0)
            Flush();
    }

    // Repeats `length` bytes from `distance` back (at most 8 KiB).
    void Copy(unsigned distance, unsigned length) {
        for (unsigned i = 0; i < length; ++i)
            Byte(m_window[(m_pos - distance) & Mask]);
    }

    void Flush() {
        const std::size_t n = static_cast<std::size_t>(m_pos - m_flushed);
        if (n == 0)
            return;
        if (!m_target.Write(m_window.data() + (m_flushed & Mask), n))
            throw Stop{DecodeStatus::SinkFailed, ""};
        m_flushed = m_pos;
    }

  private:
    // Larger than any match reaches back, so half can be handed on while
    // the other half still holds what the next matches need.
    static constexpr std::size_t WindowSize = 1u << 16;
    static constexpr std::size_t Half = WindowSize / 2;
    static constexpr std::size_t Mask = WindowSize - 1;

    ByteSink &m_target;
    std::uint64_t m_size;
    std::vector<unsigned char> m_window;
    std::uint64_t m_pos = 0;
    std::uint64_t m_flushed = 0; // always at a multiple of Half, or m_pos
};

template <typename Body> DecodeResult Run(Body body) {
    try {
        body();
    } catch (const Stop &stop) {
        return {stop.status, stop.detail};
    }
    return {};
}

// --- Shrink -----------------------------------------------------------------
//
// LZW with codes of 9 to 13 bits. Codes below 256 are the bytes themselves;
// 256 is followed by a command: 1 widens the codes by a bit, 2 frees every
// code that no other code extends, and freed codes are taken again lowest
// first. Every code read after the first adds the string of the code before
// it plus the first byte of its own.

constexpr unsigned ShrinkCodes = 1u << 13;
constexpr unsigned ShrinkControl = 256;
constexpr unsigned ShrinkFirstFree = 257;
constexpr std::int16_t ShrinkUnused = -1;

} // namespace

DecodeResult Unshrink(ByteSource &source, std::uint64_t size, ByteSink &target) {
    return Run([&] {
        BitInput in(source, "damaged Shrink data");
        WindowOutput out(target, size);
        // For codes from 257: the code this one extends (or ShrinkUnused),
        // and the byte it adds.
        std::vector<std::int16_t> parent(ShrinkCodes, ShrinkUnused);
        std::vector<unsigned char> suffix(ShrinkCodes, 0);
        std::vector<unsigned char> string(ShrinkCodes + 1);
        std::vector<unsigned char> extended(ShrinkCodes);
        int codeSize = 9;
        int previous = -1;
        unsigned nextFree = ShrinkFirstFree;

        // Writes the string of `code` into the end of `string`; returns
        // where it starts. A chain that does not end at a byte is damage.
        auto spell = [&](unsigned code, std::size_t end) {
            std::size_t at = end;
            while (code >= ShrinkFirstFree) {
                if (at == 0 || parent[code] == ShrinkUnused)
                    in.Damaged();
                string[--at] = suffix[code];
                code = static_cast<unsigned>(parent[code]);
            }
            if (code == ShrinkControl || at == 0)
                in.Damaged();
            string[--at] = static_cast<unsigned char>(code);
            return at;
        };

        while (!out.Full()) {
            const unsigned code = in.Get(codeSize);
            if (code == ShrinkControl) {
                const unsigned command = in.Get(codeSize);
                if (command == 1 && codeSize < 13) {
                    ++codeSize;
                } else if (command == 2) {
                    std::memset(extended.data(), 0, extended.size());
                    for (unsigned c = ShrinkFirstFree; c < ShrinkCodes; ++c)
                        if (parent[c] != ShrinkUnused)
                            extended[static_cast<unsigned>(parent[c])] = 1;
                    for (unsigned c = ShrinkFirstFree; c < ShrinkCodes; ++c)
                        if (!extended[c])
                            parent[c] = ShrinkUnused;
                    nextFree = ShrinkFirstFree;
                } else {
                    in.Damaged();
                }
                continue;
            }
            while (nextFree < ShrinkCodes && parent[nextFree] != ShrinkUnused)
                ++nextFree;

            std::size_t start;
            const std::size_t end = string.size();
            if (code < ShrinkFirstFree || parent[code] != ShrinkUnused) {
                start = spell(code, end);
            } else if (previous >= 0 && code == nextFree) {
                // The code being defined by this very step: the previous
                // string plus its own first byte.
                start = spell(static_cast<unsigned>(previous), end - 1);
                string[end - 1] = string[start];
            } else {
                in.Damaged();
            }

            if (previous >= 0 && nextFree < ShrinkCodes) {
                parent[nextFree] = static_cast<std::int16_t>(previous);
                suffix[nextFree] = string[start];
                ++nextFree;
            }
            previous = static_cast<int>(code);
            for (std::size_t i = start; i < end; ++i)
                out.Byte(string[i]);
        }
        out.Flush();
    });
}

// --- Reduce -----------------------------------------------------------------
//
// Two layers. Underneath, each byte is coded by the one before it: a byte
// with a non-empty follower set is either a 0 bit and an index into the set,
// or a 1 bit and the byte itself. On top, byte 144 (DLE) starts a match:
// DLE 0 is a plain 144; otherwise the next byte holds part of the length and
// the high bits of the distance, a length of all ones is continued by one
// more byte, and a last byte holds the low bits of the distance.

DecodeResult Unreduce(ByteSource &source, int factor, std::uint64_t size, ByteSink &target) {
    return Run([&] {
        BitInput in(source, "damaged Reduce data");
        if (factor < 1 || factor > 4)
            in.Damaged();
        WindowOutput out(target, size);

        constexpr unsigned MaxFollowers = 32;
        // Bits of an index into a set of n followers.
        static constexpr std::array<unsigned char, MaxFollowers + 1> IndexBits = {
            0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4,
            5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        std::array<std::array<unsigned char, MaxFollowers>, 256> followers;
        std::array<unsigned, 256> count;
        for (int j = 255; j >= 0; --j) {
            count[j] = in.Get(6);
            if (count[j] > MaxFollowers)
                in.Damaged();
            for (unsigned i = 0; i < count[j]; ++i)
                followers[j][i] = static_cast<unsigned char>(in.Get(8));
        }

        unsigned last = 0;
        auto next = [&] {
            unsigned c;
            const unsigned n = count[last];
            if (n == 0 || in.Get(1)) {
                c = in.Get(8);
            } else {
                const unsigned index = in.Get(IndexBits[n]);
                if (index >= n)
                    in.Damaged();
                c = followers[last][index];
            }
            last = c;
            return c;
        };

        constexpr unsigned Dle = 144;
        const unsigned lengthMask = 0xFFu >> factor;
        while (!out.Full()) {
            unsigned c = next();
            if (c != Dle) {
                out.Byte(static_cast<unsigned char>(c));
                continue;
            }
            c = next();
            if (c == 0) {
                out.Byte(Dle);
                continue;
            }
            unsigned length = c & lengthMask;
            if (length == lengthMask)
                length += next();
            const unsigned distance = (c >> (8 - factor)) * 256 + next() + 1;
            out.Copy(distance, length + 3);
        }
        out.Flush();
    });
}

// --- Implode ----------------------------------------------------------------
//
// LZ77 with a 4 or 8 KiB window. A 1 bit starts a literal (raw, or coded with
// a tree), a 0 bit a match: the low bits of the distance raw, its upper six
// bits and then the length coded with trees. The trees are stored first as
// runs of code lengths.

namespace {

constexpr int MaxCodeLength = 16;

class ShannonFano {
  public:
    // Reads a tree of `symbols` codes.
    void Read(BitInput &in, unsigned symbols) {
        std::array<unsigned char, 256> lengths{};
        const unsigned bytes = in.Get(8) + 1;
        unsigned filled = 0;
        for (unsigned b = 0; b < bytes; ++b) {
            const unsigned v = in.Get(8);
            const unsigned n = (v >> 4) + 1;
            if (filled + n > symbols)
                in.Damaged();
            for (unsigned i = 0; i < n; ++i)
                lengths[filled++] = static_cast<unsigned char>((v & 15) + 1);
        }
        if (filled != symbols)
            in.Damaged();

        // The symbols by length, shortest first, in their order within a
        // length. The longest get the lowest codes, counted upwards from 0;
        // those of one length have consecutive codes.
        std::array<unsigned char, 256> sorted;
        unsigned at = 0;
        for (int length = 1; length <= MaxCodeLength; ++length)
            for (unsigned s = 0; s < symbols; ++s)
                if (lengths[s] == length)
                    sorted[at++] = static_cast<unsigned char>(s);

        m_first.fill(0);
        m_count.fill(0);
        m_offset.fill(0);
        std::uint32_t code = 0;
        std::uint32_t step = 0;
        int current = 0;
        for (unsigned i = symbols; i-- > 0;) {
            const unsigned symbol = sorted[i];
            const int length = lengths[symbol];
            code += step;
            if (length != current) {
                current = length;
                step = 1u << (MaxCodeLength - length);
                m_first[length] = code >> (MaxCodeLength - length);
                m_offset[length] = symbols - 1 - i;
            }
            // More codes than the lengths allow for, or not a prefix code.
            if (code >= (1u << MaxCodeLength) || (code & (step - 1)) != 0)
                in.Damaged();
            m_symbols[symbols - 1 - i] = static_cast<unsigned char>(symbol);
            ++m_count[length];
        }
    }

    // The first bit read is the code's most significant.
    unsigned Decode(BitInput &in) const {
        std::uint32_t code = 0;
        for (int length = 1; length <= MaxCodeLength; ++length) {
            code = (code << 1) | in.Get(1);
            if (code >= m_first[length] && code - m_first[length] < m_count[length])
                return m_symbols[m_offset[length] + code - m_first[length]];
        }
        in.Damaged();
    }

  private:
    std::array<std::uint32_t, MaxCodeLength + 1> m_first;
    std::array<std::uint32_t, MaxCodeLength + 1> m_count;
    std::array<std::uint32_t, MaxCodeLength + 1> m_offset;
    std::array<unsigned char, 256> m_symbols;
};

} // namespace

DecodeResult Explode(ByteSource &source, std::uint16_t flags, std::uint64_t size,
                     ByteSink &target) {
    return Run([&] {
        BitInput in(source, "damaged Implode data");
        WindowOutput out(target, size);
        const bool literalTree = flags & ImplodeFlag::LiteralTree;
        const int lowBits = flags & ImplodeFlag::BigWindow ? 7 : 6;
        const unsigned minimum = literalTree ? 3 : 2;
        ShannonFano literals, lengths, distances;
        if (literalTree)
            literals.Read(in, 256);
        lengths.Read(in, 64);
        distances.Read(in, 64);

        while (!out.Full()) {
            if (in.Get(1)) {
                const unsigned c = literalTree ? literals.Decode(in) : in.Get(8);
                out.Byte(static_cast<unsigned char>(c));
                continue;
            }
            const unsigned low = in.Get(lowBits);
            const unsigned distance = (distances.Decode(in) << lowBits | low) + 1;
            unsigned length = lengths.Decode(in);
            if (length == 63)
                length += in.Get(8);
            out.Copy(distance, length + minimum);
        }
        out.Flush();
    });
}

// --- DCL Implode ------------------------------------------------------------
//
// LZ77 with a window of 1, 2 or 4 KiB and fixed prefix codes, no trees in the
// data. Two bytes first: 0 for literals as plain bytes or 1 for literals
// coded, then the window as 4, 5 or 6 (the number of low distance bits). The
// rest is read least significant bit first. A 0 bit starts a literal; a 1 bit
// a match: a length code and its extra bits (lengths 2 to 518; 519 ends the
// data), then the upper six bits of the distance coded and its low bits
// plain (two of them for a match of length 2, else as many as the header
// says). The distance is one more than the number they make.
//
// The three codes are canonical: ordered by length, then by symbol, each
// code one more than the one before, shifted left when the length grows. The
// data holds every code inverted, its first bit the highest.

namespace {

constexpr int DclMaxCodeLength = 13;

// The code lengths of the 256 coded literals, by byte value.
constexpr std::array<unsigned char, 256> DclLiteralLengths = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12, // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12, // 0x10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,  // 0x20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11, // 0x30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,  // 0x40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,  // 0x50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,  // 0x60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12, // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13, // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0xF0
};

// The 16 length codes: their code lengths, and the extra bits each is
// followed by. Code 0 is length 2; each code's lengths follow on from the
// code before.
constexpr std::array<unsigned char, 16> DclLengthLengths = {3, 2, 3, 3, 4, 4, 4, 5,
                                                            5, 5, 5, 6, 6, 6, 7, 7};
constexpr std::array<unsigned char, 16> DclLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0,
                                                          1, 2, 3, 4, 5, 6, 7, 8};
constexpr unsigned DclShortestMatch = 2;
constexpr unsigned DclEndOfData = 519;

// The 64 codes of the distance's upper bits.
constexpr std::array<unsigned char, 64> DclDistanceLengths = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// A canonical code, decoded a bit at a time.
class DclCode {
  public:
    template <std::size_t N>
    constexpr explicit DclCode(const std::array<unsigned char, N> &lengths) {
        for (const unsigned char length : lengths)
            ++m_count[length];
        // The symbols in code order, and where each length's run starts.
        std::array<unsigned, DclMaxCodeLength + 2> next{};
        for (int length = 1; length <= DclMaxCodeLength; ++length)
            next[length + 1] = next[length] + m_count[length];
        for (unsigned symbol = 0; symbol < N; ++symbol)
            m_symbols[next[lengths[symbol]]++] = static_cast<unsigned char>(symbol);
    }

    unsigned Decode(BitInput &in) const {
        unsigned code = 0;  // the bits so far, the first highest
        unsigned first = 0; // the first code of this length
        unsigned index = 0; // the first symbol of this length, in code order
        for (int length = 1; length <= DclMaxCodeLength; ++length) {
            code = code << 1 | (in.Get(1) ^ 1);
            if (code - first < m_count[length])
                return m_symbols[index + code - first];
            index += m_count[length];
            first = (first + m_count[length]) << 1;
        }
        in.Damaged(); // the codes here are complete: never reached
    }

  private:
    std::array<unsigned, DclMaxCodeLength + 1> m_count{};
    std::array<unsigned char, 256> m_symbols{};
};

// Whether the lengths use up every code: then any bits decode to something.
template <std::size_t N> constexpr bool Complete(const std::array<unsigned char, N> &lengths) {
    unsigned long space = 0;
    for (const unsigned char length : lengths)
        space += 1ul << (DclMaxCodeLength - length);
    return space == 1ul << DclMaxCodeLength;
}
static_assert(Complete(DclLiteralLengths) && Complete(DclLengthLengths) &&
              Complete(DclDistanceLengths));

constexpr DclCode DclLiterals(DclLiteralLengths);
constexpr DclCode DclLengths(DclLengthLengths);
constexpr DclCode DclDistances(DclDistanceLengths);

constexpr std::array<unsigned, 16> DclLengthBases() {
    std::array<unsigned, 16> base{};
    base[0] = DclShortestMatch;
    for (std::size_t i = 1; i < base.size(); ++i)
        base[i] = base[i - 1] + (1u << DclLengthExtra[i - 1]);
    return base;
}
constexpr std::array<unsigned, 16> DclLengthBase = DclLengthBases();
static_assert(DclLengthBase[15] + 255 == DclEndOfData);

} // namespace

DecodeResult DclExplode(ByteSource &source, std::uint64_t size, ByteSink &target) {
    return Run([&] {
        BitInput in(source, "corrupt DCL imploded data");
        WindowOutput out(target, size);
        const unsigned literalCoding = in.Get(8);
        const unsigned lowBits = in.Get(8);
        if (literalCoding > 1 || lowBits < 4 || lowBits > 6)
            in.Damaged();
        for (;;) {
            if (in.Get(1) == 0) {
                const unsigned c = literalCoding ? DclLiterals.Decode(in) : in.Get(8);
                out.Byte(static_cast<unsigned char>(c));
                continue;
            }
            const unsigned code = DclLengths.Decode(in);
            const unsigned length = DclLengthBase[code] + in.Get(DclLengthExtra[code]);
            if (length == DclEndOfData)
                break;
            const int low = length == DclShortestMatch ? 2 : static_cast<int>(lowBits);
            const unsigned upper = DclDistances.Decode(in);
            const unsigned distance = (upper << low | in.Get(low)) + 1;
            if (distance > out.Count()) // before the first byte
                in.Damaged();
            out.Copy(distance, length);
        }
        if (!out.Full())
            throw Stop{DecodeStatus::Corrupt, "less data than declared"};
        out.Flush();
    });
}

} // namespace zz
