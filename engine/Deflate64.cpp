#include "engine/Deflate64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zz {

namespace {

// How far back a match may reach, and how long it may be.
constexpr std::size_t History = 64u << 10;
constexpr std::size_t MaxMatch = 65538;
// Output gathered before it is handed on and the window slides.
constexpr std::size_t Batch = 256u << 10;
static_assert(Deflate64WindowBytes >= History + Batch + MaxMatch + 32);

// Huffman codes are decoded by table: the next bits index a primary table;
// codes longer than its index take a second step through a subtable. An
// entry holds, from bit 0: the bits the code takes (5 bits; for a link, the
// primary index bits), the extra bits that follow it (5 bits; for a link, the
// subtable's index bits), four flags, and in the top 16 bits the value: a
// literal byte, the base of a length or distance, or a subtable's offset.
constexpr std::uint32_t Literal = 1u << 10;
constexpr std::uint32_t EndOfBlock = 1u << 11;
constexpr std::uint32_t Invalid = 1u << 12;
constexpr std::uint32_t Link = 1u << 13;

constexpr std::uint32_t Entry(std::uint32_t value, unsigned extra, std::uint32_t flags = 0) {
    return value << 16 | extra << 5 | flags;
}
constexpr unsigned CodeBits(std::uint32_t e) {
    return e & 31;
}
constexpr unsigned ExtraBits(std::uint32_t e) {
    return (e >> 5) & 31;
}
constexpr std::uint32_t Value(std::uint32_t e) {
    return e >> 16;
}
constexpr std::uint64_t LowBits(std::uint64_t bits, unsigned n) {
    return bits & ((std::uint64_t{1} << n) - 1);
}

constexpr unsigned MaxCodeBits = 15;
constexpr unsigned LitlenPrimaryBits = 11;
constexpr unsigned DistancePrimaryBits = 8;
constexpr unsigned CodeLengthBits = 7;
constexpr unsigned LitlenSymbols = 288;
constexpr unsigned DistanceSymbols = 32;
// Every code longer than the primary index gets at most one subtable of its
// own, as wide as the longest code needs.
constexpr std::size_t LitlenTableSize =
    (1u << LitlenPrimaryBits) + LitlenSymbols * (1u << (MaxCodeBits - LitlenPrimaryBits));
constexpr std::size_t DistanceTableSize =
    (1u << DistancePrimaryBits) + DistanceSymbols * (1u << (MaxCodeBits - DistancePrimaryBits));

constexpr std::array<std::uint32_t, LitlenSymbols> LitlenEntries = [] {
    constexpr std::uint16_t base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 3};
    constexpr std::uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
    std::array<std::uint32_t, LitlenSymbols> entries{};
    for (unsigned i = 0; i < 256; ++i)
        entries[i] = Entry(i, 0, Literal);
    entries[256] = EndOfBlock;
    for (unsigned i = 0; i < 29; ++i)
        entries[257 + i] = Entry(base[i], extra[i]);
    entries[286] = entries[287] = Invalid;
    return entries;
}();

constexpr std::array<std::uint32_t, DistanceSymbols> DistanceEntries = [] {
    std::array<std::uint32_t, DistanceSymbols> entries{};
    std::uint32_t base = 1;
    for (unsigned i = 0; i < DistanceSymbols; ++i) {
        const unsigned extra = i < 4 ? 0 : i / 2 - 1;
        entries[i] = Entry(base, extra);
        base += 1u << extra;
    }
    return entries;
}();
static_assert(Value(DistanceEntries[31]) == 49153 && ExtraBits(DistanceEntries[31]) == 14);

constexpr std::array<std::uint32_t, 19> CodeLengthEntries = [] {
    std::array<std::uint32_t, 19> entries{};
    for (unsigned i = 0; i < 19; ++i)
        entries[i] = Entry(i, 0);
    return entries;
}();

unsigned Reversed(unsigned code, unsigned bits) {
    unsigned r = 0;
    for (unsigned i = 0; i < bits; ++i, code >>= 1)
        r = (r << 1) | (code & 1);
    return r;
}

// Fills `table` for a code given by the lengths of its symbols' codes.
// False when the lengths make no usable code. `lenient` accepts what zlib
// accepts for literal/length and distance codes: no code at all, or a single
// one-bit code.
bool BuildTable(const std::uint8_t *lengths, unsigned count, const std::uint32_t *entries,
                unsigned primaryBits, std::uint32_t *table, bool lenient) {
    unsigned perLength[MaxCodeBits + 1] = {};
    for (unsigned i = 0; i < count; ++i)
        ++perLength[lengths[i]];
    perLength[0] = 0;
    unsigned longest = 0;
    for (unsigned b = 1; b <= MaxCodeBits; ++b)
        if (perLength[b])
            longest = b;
    const unsigned primarySize = 1u << primaryBits;
    std::fill(table, table + primarySize, Invalid);
    if (longest == 0)
        return lenient;
    int left = 1;
    for (unsigned b = 1; b <= MaxCodeBits; ++b) {
        left = left * 2 - static_cast<int>(perLength[b]);
        if (left < 0)
            return false; // more codes than bits to tell them apart
    }
    if (left > 0 && !(lenient && longest == 1))
        return false;

    unsigned next[MaxCodeBits + 1] = {};
    for (unsigned b = 1, code = 0; b <= MaxCodeBits; ++b) {
        code = (code + perLength[b - 1]) << 1;
        next[b] = code;
    }
    const unsigned subBits = longest > primaryBits ? longest - primaryBits : 0;
    std::uint32_t nextSub = primarySize;
    for (unsigned symbol = 0; symbol < count; ++symbol) {
        const unsigned length = lengths[symbol];
        if (length == 0)
            continue;
        // Codes are sent first bit first, so the table is indexed by the
        // code's bits in reverse.
        const unsigned code = Reversed(next[length]++, length);
        if (length <= primaryBits) {
            for (unsigned i = code; i < primarySize; i += 1u << length)
                table[i] = entries[symbol] | length;
            continue;
        }
        std::uint32_t &link = table[code & (primarySize - 1)];
        if (!(link & Link)) {
            link = Entry(nextSub, subBits, Link) | primaryBits;
            std::fill(table + nextSub, table + nextSub + (1u << subBits), Invalid);
            nextSub += 1u << subBits;
        }
        std::uint32_t *sub = table + Value(link);
        const unsigned rest = length - primaryBits;
        for (unsigned i = code >> primaryBits; i < (1u << subBits); i += 1u << rest)
            sub[i] = entries[symbol] | rest;
    }
    return true;
}

struct FixedTables {
    std::uint32_t litlen[LitlenTableSize];
    std::uint32_t distance[DistanceTableSize];

    FixedTables() {
        std::uint8_t lengths[LitlenSymbols];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        BuildTable(lengths, LitlenSymbols, LitlenEntries.data(), LitlenPrimaryBits, litlen, false);
        std::fill(lengths, lengths + DistanceSymbols, 5);
        BuildTable(lengths, DistanceSymbols, DistanceEntries.data(), DistancePrimaryBits, distance,
                   false);
    }
};

const FixedTables &Fixed() {
    static const FixedTables tables;
    return tables;
}

std::uint64_t Load64(const unsigned char *p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Appends `length` bytes that repeat the output from `distance` back. Writes
// up to 15 bytes past the end, which the window has room for.
inline void CopyMatch(unsigned char *out, std::size_t distance, std::size_t length) {
    const unsigned char *src = out - distance;
    unsigned char *const end = out + length;
    if (distance >= 16) {
        do {
            std::memcpy(out, src, 16);
            out += 16;
            src += 16;
        } while (out < end);
    } else if (distance == 1) {
        std::memset(out, *src, length);
    } else {
        // A short repeat: after the first few bytes the pattern repeats at a
        // multiple of its period that is at least 8, from where whole words
        // can be copied.
        const std::size_t period = distance * ((8 + distance - 1) / distance);
        const std::size_t first = std::min(length, period - distance);
        for (std::size_t i = 0; i < first; ++i)
            out[i] = src[i];
        out += first;
        src = out - period;
        while (out < end) {
            std::memcpy(out, src, 8);
            out += 8;
            src += 8;
        }
    }
}

class Decoder {
  public:
    Decoder(ByteSource &source, ByteSink &sink, unsigned char *window, unsigned char *input)
        : m_source(source), m_sink(sink), m_input(input), m_in(input), m_end(input),
          m_window(window), m_out(window), m_flushed(window) {}

    Deflate64Result Run() {
        bool last = false;
        while (!last && m_failure == Deflate64Result::Ok) {
            Refill();
            last = m_bits & 1;
            const unsigned type = (m_bits >> 1) & 3;
            Drop(3);
            if (type == 0) {
                Stored();
            } else if (type == 1) {
                Huffman(Fixed().litlen, Fixed().distance);
            } else if (type == 2) {
                if (ReadTables())
                    Huffman(m_litlen, m_distance);
            } else {
                m_failure = Deflate64Result::Damaged;
            }
        }
        // Bits past the end of the input were taken: the stream was cut.
        if (m_count < 8 * m_overrun)
            return Deflate64Result::EndsEarly;
        if (m_failure != Deflate64Result::Ok)
            return m_failure;
        if (!Flush())
            return m_failure;
        return Deflate64Result::Ok;
    }

  private:
    // The bit buffer: m_count bits of input, first bit lowest. Bits above
    // them are zero or the input that follows, so a refill may OR the same
    // bytes in again. Past the end of the input zero bytes come in, counted
    // in m_overrun.
    void Refill() {
        if (m_end - m_in >= 8) [[likely]] {
            m_bits |= Load64(m_in) << m_count;
            m_in += (63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        RefillSlow();
    }

    void RefillSlow() {
        if (!m_inputDone)
            ReadMore();
        if (m_end - m_in >= 8) {
            Refill();
            return;
        }
        while (m_count < 56) {
            std::uint64_t byte = 0;
            if (m_in < m_end)
                byte = *m_in++;
            else
                ++m_overrun;
            m_bits |= byte << m_count;
            m_count += 8;
        }
        if (m_overrun > 16 && m_failure == Deflate64Result::Ok)
            m_failure = Deflate64Result::EndsEarly;
    }

    // Keeps the unread input and reads more after it.
    void ReadMore() {
        const std::size_t rest = static_cast<std::size_t>(m_end - m_in);
        std::memmove(m_input, m_in, rest);
        m_in = m_input;
        m_end = m_input + rest;
        const long long n = m_source.Read(m_input + rest, Deflate64InputBytes - rest);
        if (n < 0)
            m_failure = Deflate64Result::ReadError;
        if (n <= 0)
            m_inputDone = true;
        else
            m_end += n;
    }

    void Drop(unsigned n) {
        m_bits >>= n;
        m_count -= n;
    }

    unsigned Take(unsigned n) {
        const auto v = static_cast<unsigned>(LowBits(m_bits, n));
        Drop(n);
        return v;
    }

    // Hands the output on and slides the window.
    bool Flush() {
        if (m_out > m_flushed &&
            !m_sink.Write(m_flushed, static_cast<std::size_t>(m_out - m_flushed))) {
            m_failure = Deflate64Result::Refused;
            return false;
        }
        if (static_cast<std::size_t>(m_out - m_window) > History) {
            std::memmove(m_window, m_out - History, History);
            m_out = m_window + History;
        }
        m_flushed = m_out;
        return true;
    }

    unsigned char *FlushPoint() const { return m_window + History + Batch; }

    void Stored() {
        Drop(m_count & 7);
        Refill();
        const unsigned length = Take(16);
        const unsigned complement = Take(16);
        if (length != (~complement & 0xFFFF)) {
            m_failure = Deflate64Result::Damaged;
            return;
        }
        if (m_out >= FlushPoint() && !Flush())
            return;
        unsigned left = length;
        for (; left > 0 && m_count >= 8; --left)
            *m_out++ = static_cast<unsigned char>(Take(8));
        if (m_count < 8 * m_overrun)
            return; // Run() reports the cut
        if (m_count == 0)
            m_bits = 0; // what was above belongs to the bytes copied next
        while (left > 0) {
            if (m_in == m_end) {
                if (m_inputDone) {
                    m_failure = Deflate64Result::EndsEarly;
                    return;
                }
                ReadMore();
                continue;
            }
            const auto n = std::min<std::size_t>(left, static_cast<std::size_t>(m_end - m_in));
            std::memcpy(m_out, m_in, n);
            m_out += n;
            m_in += n;
            left -= static_cast<unsigned>(n);
        }
    }

    // Reads a dynamic block's code lengths and builds its tables.
    bool ReadTables() {
        Refill();
        const unsigned litlenCount = Take(5) + 257;
        const unsigned distanceCount = Take(5) + 1;
        const unsigned codeLengthCount = Take(4) + 4;
        if (litlenCount > 286) {
            m_failure = Deflate64Result::Damaged;
            return false;
        }
        static constexpr std::uint8_t order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::uint8_t codeLengths[19] = {};
        for (unsigned i = 0; i < codeLengthCount; ++i) {
            if (m_count < 3)
                Refill();
            codeLengths[order[i]] = static_cast<std::uint8_t>(Take(3));
        }
        std::uint32_t codeLengthTable[1u << CodeLengthBits];
        if (!BuildTable(codeLengths, 19, CodeLengthEntries.data(), CodeLengthBits, codeLengthTable,
                        false)) {
            m_failure = Deflate64Result::Damaged;
            return false;
        }

        std::uint8_t lengths[286 + DistanceSymbols];
        const unsigned total = litlenCount + distanceCount;
        for (unsigned i = 0; i < total;) {
            if (m_count < 16)
                Refill();
            const std::uint32_t e = codeLengthTable[LowBits(m_bits, CodeLengthBits)];
            Drop(CodeBits(e));
            const unsigned symbol = Value(e);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            unsigned repeat = 0;
            std::uint8_t value = 0;
            if (symbol == 16) {
                if (i == 0) {
                    m_failure = Deflate64Result::Damaged;
                    return false;
                }
                value = lengths[i - 1];
                repeat = 3 + Take(2);
            } else if (symbol == 17) {
                repeat = 3 + Take(3);
            } else {
                repeat = 11 + Take(7);
            }
            if (repeat > total - i) {
                m_failure = Deflate64Result::Damaged;
                return false;
            }
            std::fill(lengths + i, lengths + i + repeat, value);
            i += repeat;
        }
        if (lengths[256] == 0 ||
            !BuildTable(lengths, litlenCount, LitlenEntries.data(), LitlenPrimaryBits, m_litlen,
                        true) ||
            !BuildTable(lengths + litlenCount, distanceCount, DistanceEntries.data(),
                        DistancePrimaryBits, m_distance, true)) {
            m_failure = Deflate64Result::Damaged;
            return false;
        }
        return true;
    }

    // Decodes a Huffman block up to its end code. The state lives in locals
    // here, where the compiler keeps it in registers; output written through
    // a char pointer could otherwise alias the members.
    void Huffman(const std::uint32_t *litlen, const std::uint32_t *distance) {
        std::uint64_t bits = m_bits;
        unsigned count = m_count;
        const unsigned char *in = m_in;
        const unsigned char *end = m_end;
        unsigned char *out = m_out;
        unsigned char *const window = m_window;
        unsigned char *const flushPoint = FlushPoint();
        auto save = [&] {
            m_bits = bits;
            m_count = count;
            m_in = in;
            m_out = out;
        };
        auto load = [&] {
            bits = m_bits;
            count = m_count;
            in = m_in;
            end = m_end;
            out = m_out;
        };
        auto refill = [&] {
            if (end - in >= 8) [[likely]] {
                bits |= Load64(in) << count;
                in += (63 - count) >> 3;
                count |= 56;
                return true;
            }
            save();
            RefillSlow();
            load();
            return m_failure == Deflate64Result::Ok;
        };
        auto fail = [&] {
            m_failure = Deflate64Result::Damaged;
            save();
        };

        for (;;) {
            if (out >= flushPoint) [[unlikely]] {
                save();
                if (!Flush())
                    return;
                load();
            }
            // At least 56 bits: a length code with its extra bits takes
            // 15 + 16, a distance code with its extra bits 15 + 14.
            if (!refill()) [[unlikely]]
                return;
            std::uint32_t e = litlen[LowBits(bits, LitlenPrimaryBits)];
            if (e & Link) [[unlikely]] {
                bits >>= LitlenPrimaryBits;
                count -= LitlenPrimaryBits;
                e = litlen[Value(e) + LowBits(bits, ExtraBits(e))];
            }
            bits >>= CodeBits(e);
            count -= CodeBits(e);
            if (e & Literal) [[likely]] {
                *out++ = static_cast<unsigned char>(Value(e));
                continue;
            }
            if (e & (EndOfBlock | Invalid)) [[unlikely]] {
                if (e & Invalid)
                    return fail();
                save();
                return;
            }
            const std::size_t length = Value(e) + LowBits(bits, ExtraBits(e));
            bits >>= ExtraBits(e);
            count -= ExtraBits(e);

            if (!refill()) [[unlikely]]
                return;
            e = distance[LowBits(bits, DistancePrimaryBits)];
            if (e & Link) [[unlikely]] {
                bits >>= DistancePrimaryBits;
                count -= DistancePrimaryBits;
                e = distance[Value(e) + LowBits(bits, ExtraBits(e))];
            }
            bits >>= CodeBits(e);
            count -= CodeBits(e);
            if (e & Invalid) [[unlikely]]
                return fail();
            const std::size_t back = Value(e) + LowBits(bits, ExtraBits(e));
            bits >>= ExtraBits(e);
            count -= ExtraBits(e);
            if (back > static_cast<std::size_t>(out - window)) [[unlikely]]
                return fail(); // before the start of the output
            CopyMatch(out, back, length);
            out += length;
        }
    }

    ByteSource &m_source;
    ByteSink &m_sink;
    Deflate64Result m_failure = Deflate64Result::Ok;

    unsigned char *const m_input;
    const unsigned char *m_in;
    const unsigned char *m_end;
    bool m_inputDone = false;
    unsigned m_overrun = 0;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;

    unsigned char *const m_window;
    unsigned char *m_out;
    unsigned char *m_flushed;

    std::uint32_t m_litlen[LitlenTableSize];
    std::uint32_t m_distance[DistanceTableSize];
};

} // namespace

Deflate64Result Deflate64Decode(ByteSource &source, ByteSink &sink, unsigned char *window,
                                unsigned char *input) {
    // The tables are too large for a thread's stack to carry comfortably.
    auto decoder = std::make_unique<Decoder>(source, sink, window, input);
    return decoder->Run();
}

} // namespace zz
