#include "engine/Lzma.h"

#include <libdeflate.h>
#include <lzma.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace zz {

namespace {

// The adaptive probabilities, 11 bits each, all in one array.
constexpr unsigned ProbBits = 11;
constexpr unsigned ProbInit = 1u << (ProbBits - 1);
constexpr unsigned MoveBits = 5;
constexpr std::uint32_t RangeTop = 1u << 24;
// For the update without a jump: 2048 - 31.
constexpr unsigned ProbBias0 = (1u << ProbBits) - ((1u << MoveBits) - 1);

constexpr unsigned States = 12;
constexpr unsigned LiteralStates = 7; // states below this one came after a literal
constexpr unsigned PosStatesMax = 16;
constexpr unsigned LenToPosStates = 4;
constexpr unsigned EndPosModel = 14;    // distance slots from here on have direct bits
constexpr unsigned FullDistances = 128; // distances below this are modelled whole
constexpr unsigned AlignBits = 4;
constexpr unsigned MatchMinLen = 2;

// A length coder: two choices, 8 low and 8 middle lengths per position
// state, then 256 high ones.
constexpr std::size_t LenChoice = 0;
constexpr std::size_t LenChoice2 = 1;
constexpr std::size_t LenLow = 2;
constexpr std::size_t LenMid = LenLow + PosStatesMax * 8;
constexpr std::size_t LenHigh = LenMid + PosStatesMax * 8;
constexpr std::size_t LenSize = LenHigh + 256;

constexpr std::size_t IsMatch = 0;
constexpr std::size_t IsRep = IsMatch + States * PosStatesMax;
constexpr std::size_t IsRepG0 = IsRep + States;
constexpr std::size_t IsRepG1 = IsRepG0 + States;
constexpr std::size_t IsRepG2 = IsRepG1 + States;
constexpr std::size_t IsRep0Long = IsRepG2 + States;
constexpr std::size_t PosSlot = IsRep0Long + States * PosStatesMax;
constexpr std::size_t DistanceModels = PosSlot + LenToPosStates * 64;
constexpr std::size_t Align = DistanceModels + 1 + FullDistances - EndPosModel;
constexpr std::size_t MatchLen = Align + (1u << AlignBits);
constexpr std::size_t RepLen = MatchLen + LenSize;
constexpr std::size_t Literals = RepLen + LenSize;
constexpr std::size_t LiteralCoderSize = 0x300;
constexpr unsigned LcLpMax = 4;
constexpr std::size_t ProbsMax = Literals + (LiteralCoderSize << LcLpMax);

std::uint32_t Get32Le(const unsigned char *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Where the decoder writes: a buffer that is the dictionary too. A ring
// (streaming) when `size` is the dictionary's, or the whole output.
struct Window {
    unsigned char *buf = nullptr;
    std::size_t size = 0;      // bytes in `buf`; positions wrap at it
    std::size_t pos = 0;       // where the next byte goes
    std::size_t start = 0;     // where the dictionary was last reset
    bool full = false;         // the ring has wrapped: all of it is history
    std::size_t dictLimit = 0; // no match reaches further back than this
};

enum class Stop {
    Limit,  // the output limit was reached
    Input,  // the input ran below its limit, at a symbol's end
    Marker, // the end marker
    Error,  // an invalid distance
};

class Decoder {
  public:
    void SetProperties(unsigned lc, unsigned lp, unsigned pb) {
        m_lc = lc;
        m_lp = lp;
        m_pb = pb;
    }

    // A fresh state: every probability at one half, no distances yet.
    void ResetState() {
        std::fill_n(m_probs, Literals + (LiteralCoderSize << (m_lc + m_lp)), ProbInit);
        m_state = 0;
        m_rep[0] = m_rep[1] = m_rep[2] = m_rep[3] = 0;
        m_remain = 0;
    }

    // The range decoder's first five bytes; the first is always zero.
    bool StartRange(const unsigned char *&in) {
        if (in[0] != 0)
            return false;
        m_code = std::uint32_t(in[1]) << 24 | std::uint32_t(in[2]) << 16 |
                 std::uint32_t(in[3]) << 8 | in[4];
        m_range = 0xFFFFFFFFu;
        in += 5;
        return true;
    }

    // A stream ends cleanly where the encoder flushed its range coder.
    bool RangeFinished() const { return m_code == 0; }
    // Bytes of the last match still to be copied, past the last limit.
    std::uint32_t Remain() const { return m_remain; }

    Stop Run(Window &window, std::size_t limit, const unsigned char *&in,
             const unsigned char *inLimit);

  private:
    std::uint16_t m_probs[ProbsMax];
    unsigned m_lc = 0, m_lp = 0, m_pb = 0;
    std::uint32_t m_range = 0, m_code = 0;
    unsigned m_state = 0;
    std::uint32_t m_rep[4] = {};
    std::uint32_t m_remain = 0;
};

// The range decoder, on locals `range`, `code`, `in` and the scratch
// `prob`, `bound`. After each bit the range is brought back above 2^24 with
// at most one byte, the way the encoder wrote them, so a complete stream is
// read exactly to its last byte.
#define ZZ_NORMALIZE                                                                               \
    if (range < RangeTop) {                                                                        \
        range <<= 8;                                                                               \
        code = (code << 8) | *in++;                                                                \
    }
#define ZZ_IF_BIT0(p)                                                                              \
    prob = *(p);                                                                                   \
    bound = (range >> ProbBits) * prob;                                                            \
    if (code < bound)
#define ZZ_UPDATE0(p)                                                                              \
    range = bound;                                                                                 \
    *(p) = static_cast<std::uint16_t>(prob + (((1u << ProbBits) - prob) >> MoveBits));             \
    ZZ_NORMALIZE
#define ZZ_UPDATE1(p)                                                                              \
    range -= bound;                                                                                \
    code -= bound;                                                                                 \
    *(p) = static_cast<std::uint16_t>(prob - (prob >> MoveBits));                                  \
    ZZ_NORMALIZE
// One bit of a bit tree: `sym` walks down from 1.
#define ZZ_TREE_BIT(probs, sym)                                                                    \
    {                                                                                              \
        std::uint16_t *tp = (probs) + (sym);                                                       \
        ZZ_IF_BIT0(tp) {                                                                           \
            ZZ_UPDATE0(tp);                                                                        \
            sym <<= 1;                                                                             \
        }                                                                                          \
        else {                                                                                     \
            ZZ_UPDATE1(tp);                                                                        \
            sym = (sym << 1) + 1;                                                                  \
        }                                                                                          \
    }
// One bit of a reverse bit tree: `m` walks down from 1, `bit` is where the
// bit goes in `value`.
#define ZZ_REVERSE_BIT(probs, m, value, bit)                                                       \
    {                                                                                              \
        std::uint16_t *tp = (probs) + (m);                                                         \
        ZZ_IF_BIT0(tp) {                                                                           \
            ZZ_UPDATE0(tp);                                                                        \
            m <<= 1;                                                                               \
        }                                                                                          \
        else {                                                                                     \
            ZZ_UPDATE1(tp);                                                                        \
            m = (m << 1) + 1;                                                                      \
            value |= 1u << (bit);                                                                  \
        }                                                                                          \
    }
// A length (0 to 271, before the minimum is added) into `len`.
#define ZZ_LENGTH(coder, posState, len)                                                            \
    {                                                                                              \
        std::uint16_t *lcoder = (coder);                                                           \
        ZZ_IF_BIT0(lcoder + LenChoice) {                                                           \
            ZZ_UPDATE0(lcoder + LenChoice);                                                        \
            std::uint16_t *t = lcoder + LenLow + (posState)*8;                                     \
            unsigned s = 1;                                                                        \
            ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) len = s - 8;                     \
        }                                                                                          \
        else {                                                                                     \
            ZZ_UPDATE1(lcoder + LenChoice);                                                        \
            ZZ_IF_BIT0(lcoder + LenChoice2) {                                                      \
                ZZ_UPDATE0(lcoder + LenChoice2);                                                   \
                std::uint16_t *t = lcoder + LenMid + (posState)*8;                                 \
                unsigned s = 1;                                                                    \
                ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) len = s - 8 + 8;             \
            }                                                                                      \
            else {                                                                                 \
                ZZ_UPDATE1(lcoder + LenChoice2);                                                   \
                std::uint16_t *t = lcoder + LenHigh;                                               \
                unsigned s = 1;                                                                    \
                ZZ_TREE_BIT(t, s)                                                                  \
                ZZ_TREE_BIT(t, s)                                                                  \
                ZZ_TREE_BIT(t, s)                                                                  \
                ZZ_TREE_BIT(t, s)                                                                  \
                ZZ_TREE_BIT(t, s)                                                                  \
                ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) ZZ_TREE_BIT(t, s) len = s - 256 + 16;          \
            }                                                                                      \
        }                                                                                          \
    }

Stop Decoder::Run(Window &window, std::size_t limit, const unsigned char *&inRef,
                  const unsigned char *inLimit) {
    unsigned char *const buf = window.buf;
    const std::size_t bufSize = window.size;
    const std::size_t start = window.start;
    const std::size_t dictLimit = window.dictLimit;
    std::size_t pos = window.pos;
    bool full = window.full;
    const unsigned char *in = inRef;
    std::uint32_t range = m_range, code = m_code;
    unsigned state = m_state;
    std::uint32_t rep0 = m_rep[0], rep1 = m_rep[1], rep2 = m_rep[2], rep3 = m_rep[3];
    std::uint16_t *const probs = m_probs;
    const unsigned pbMask = (1u << m_pb) - 1;
    const unsigned lpMask = (1u << m_lp) - 1;
    const unsigned lc = m_lc;
    unsigned prob;
    std::uint32_t bound;
    Stop stop = Stop::Limit;
    // Copies `len` bytes from rep0 + 1 back, up to the limit; what does not
    // fit is left in m_remain.
    const auto copy = [&](std::uint32_t len) {
        const std::size_t room = limit - pos;
        std::size_t n = len;
        if (n > room) {
            m_remain = static_cast<std::uint32_t>(n - room);
            n = room;
        }
        const std::size_t distance = std::size_t(rep0) + 1;
        std::size_t from = pos >= distance ? pos - distance : pos + bufSize - distance;
        unsigned char *dst = buf + pos;
        pos += n;
        if (from + n <= bufSize) {
            const unsigned char *src = buf + from;
            // Eight at a time where a piece never reads what it writes. (In
            // a ring the source may lie just ahead of the destination: a
            // piece is read whole before it is written, as memmove does.)
            if (distance >= 8) {
                while (n >= 8) {
                    std::memmove(dst, src, 8);
                    dst += 8;
                    src += 8;
                    n -= 8;
                }
            }
            while (n > 0) {
                *dst++ = *src++;
                --n;
            }
        } else {
            while (n > 0) {
                *dst++ = buf[from];
                if (++from == bufSize)
                    from = 0;
                --n;
            }
        }
    };

    if (m_remain > 0 && pos < limit) {
        const std::uint32_t len = m_remain;
        m_remain = 0;
        copy(len);
    }
    while (pos < limit) {
        if (in > inLimit) {
            stop = Stop::Input;
            break;
        }
        const std::size_t rel = pos - start;
        const unsigned posState = static_cast<unsigned>(rel) & pbMask;
        std::uint16_t *p = probs + IsMatch + (state << 4) + posState;
        ZZ_IF_BIT0(p) {
            ZZ_UPDATE0(p);
            unsigned prev = 0;
            if (pos > start)
                prev = buf[pos - 1];
            else if (full)
                prev = buf[bufSize - 1];
            std::uint16_t *lit =
                probs + Literals +
                LiteralCoderSize *
                    ((((static_cast<unsigned>(rel) & lpMask) << lc) + (prev >> (8 - lc))));
            unsigned sym = 1;
            if (state < LiteralStates) {
                // Without a jump on the bits, which a branch predictor
                // cannot guess in data that does not compress much: both
                // children's probabilities are loaded while the bit is
                // worked out, and one of them taken. The update is the
                // usual one: plus (2048 - p) / 32 for a 0, which is
                // p - floor((p - 2017) / 32); minus p / 32 for a 1.
                unsigned cur = lit[1];
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i) {
                    bound = (range >> ProbBits) * cur;
                    const unsigned p0 = lit[2 * sym], p1 = lit[2 * sym + 1];
                    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(code >= bound);
                    range = mask ? range - bound : bound;
                    code -= bound & mask;
                    lit[sym] = static_cast<std::uint16_t>(
                        cur - (static_cast<std::int32_t>(cur - (ProbBias0 & ~mask)) >> MoveBits));
                    sym = (sym << 1) - mask;
                    cur = mask ? p1 : p0;
                    ZZ_NORMALIZE
                }
            } else {
                // After a match: the byte at rep0 guides the bits while they
                // agree with it (its probabilities at 0x100 + 0x100 * its
                // bit), and the plain ones are used once one differs.
                // `offs` is 0x100 while they agree, then 0. Without jumps
                // too: the probabilities for either next bit are loaded
                // ahead (but for the last bit, whose would lie past the
                // coder).
                const std::size_t distance = std::size_t(rep0) + 1;
                unsigned match = buf[pos >= distance ? pos - distance : pos + bufSize - distance];
                unsigned offs = 0x100;
                match <<= 1;
                unsigned index = offs + (match & offs) + sym;
                unsigned cur = lit[index];
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i) {
                    bound = (range >> ProbBits) * cur;
                    match <<= 1;
                    const unsigned matchBit = (match >> 1) & offs;
                    const unsigned offs0 = offs ^ matchBit, offs1 = matchBit;
                    const unsigned i0 = offs0 + (match & offs0) + 2 * sym;
                    const unsigned i1 = offs1 + (match & offs1) + 2 * sym + 1;
                    unsigned p0 = 0, p1 = 0;
                    if (i < 7) {
                        p0 = lit[i0];
                        p1 = lit[i1];
                    }
                    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(code >= bound);
                    range = mask ? range - bound : bound;
                    code -= bound & mask;
                    lit[index] = static_cast<std::uint16_t>(
                        cur - (static_cast<std::int32_t>(cur - (ProbBias0 & ~mask)) >> MoveBits));
                    sym = (sym << 1) - mask;
                    offs = mask ? offs1 : offs0;
                    index = mask ? i1 : i0;
                    cur = mask ? p1 : p0;
                    ZZ_NORMALIZE
                }
            }
            buf[pos++] = static_cast<unsigned char>(sym);
            state = state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
            continue;
        }
        ZZ_UPDATE1(p);
        std::uint32_t len;
        p = probs + IsRep + state;
        ZZ_IF_BIT0(p) {
            // A match with a new distance.
            ZZ_UPDATE0(p);
            ZZ_LENGTH(probs + MatchLen, posState, len);
            state = state < LiteralStates ? 7 : 10;
            std::uint16_t *slots = probs + PosSlot + 64 * std::min<unsigned>(len, 3);
            unsigned slot = 1;
            ZZ_TREE_BIT(slots, slot)
            ZZ_TREE_BIT(slots, slot)
            ZZ_TREE_BIT(slots, slot)
            ZZ_TREE_BIT(slots, slot) ZZ_TREE_BIT(slots, slot) ZZ_TREE_BIT(slots, slot) slot -= 64;
            std::uint32_t distance;
            if (slot < 4) {
                distance = slot;
            } else {
                const unsigned direct = (slot >> 1) - 1;
                distance = (2 | (slot & 1)) << direct;
                if (slot < EndPosModel) {
                    std::uint16_t *models = probs + DistanceModels + distance - slot;
                    unsigned m = 1;
                    for (unsigned i = 0; i < direct; ++i)
                        ZZ_REVERSE_BIT(models, m, distance, i)
                } else {
                    std::uint32_t bits = 0;
                    for (unsigned i = direct - AlignBits; i > 0; --i) {
                        range >>= 1;
                        code -= range;
                        const std::uint32_t t = 0u - (code >> 31);
                        code += range & t;
                        ZZ_NORMALIZE
                        bits = (bits << 1) + (t + 1);
                    }
                    distance += bits << AlignBits;
                    std::uint16_t *align = probs + Align;
                    unsigned m = 1;
                    ZZ_REVERSE_BIT(align, m, distance, 0)
                    ZZ_REVERSE_BIT(align, m, distance, 1)
                    ZZ_REVERSE_BIT(align, m, distance, 2)
                    ZZ_REVERSE_BIT(align, m, distance, 3)
                    if (distance == 0xFFFFFFFFu) {
                        stop = Stop::Marker;
                        break;
                    }
                }
            }
            // Never further back than the bytes decoded since the
            // dictionary's start, nor than the dictionary.
            if (distance >= dictLimit || (!full && distance >= pos - start)) {
                stop = Stop::Error;
                break;
            }
            rep3 = rep2;
            rep2 = rep1;
            rep1 = rep0;
            rep0 = distance;
        }
        else {
            ZZ_UPDATE1(p);
            // A repeated distance: there must be something to repeat.
            if (!full && pos == start) {
                stop = Stop::Error;
                break;
            }
            p = probs + IsRepG0 + state;
            ZZ_IF_BIT0(p) {
                ZZ_UPDATE0(p);
                p = probs + IsRep0Long + (state << 4) + posState;
                ZZ_IF_BIT0(p) {
                    // One byte from rep0.
                    ZZ_UPDATE0(p);
                    const std::size_t distance = std::size_t(rep0) + 1;
                    buf[pos] = buf[pos >= distance ? pos - distance : pos + bufSize - distance];
                    ++pos;
                    state = state < LiteralStates ? 9 : 11;
                    continue;
                }
                ZZ_UPDATE1(p);
            }
            else {
                ZZ_UPDATE1(p);
                std::uint32_t distance;
                p = probs + IsRepG1 + state;
                ZZ_IF_BIT0(p) {
                    ZZ_UPDATE0(p);
                    distance = rep1;
                }
                else {
                    ZZ_UPDATE1(p);
                    p = probs + IsRepG2 + state;
                    ZZ_IF_BIT0(p) {
                        ZZ_UPDATE0(p);
                        distance = rep2;
                    }
                    else {
                        ZZ_UPDATE1(p);
                        distance = rep3;
                        rep3 = rep2;
                    }
                    rep2 = rep1;
                }
                rep1 = rep0;
                rep0 = distance;
            }
            ZZ_LENGTH(probs + RepLen, posState, len);
            state = state < LiteralStates ? 8 : 11;
        }
        copy(len + MatchMinLen);
    }

    if (!full && pos - start >= bufSize)
        full = true;
    window.pos = pos;
    window.full = full;
    inRef = in;
    m_range = range;
    m_code = code;
    m_state = state;
    m_rep[0] = rep0;
    m_rep[1] = rep1;
    m_rep[2] = rep2;
    m_rep[3] = rep3;
    return stop;
}

#undef ZZ_NORMALIZE
#undef ZZ_IF_BIT0
#undef ZZ_UPDATE0
#undef ZZ_UPDATE1
#undef ZZ_TREE_BIT
#undef ZZ_REVERSE_BIT
#undef ZZ_LENGTH

// The verdict on a raw LZMA stream once the decoder stopped, with `in`
// where it stopped reading and `end` where the data ends (or, for data
// still to be read, where the bytes held end, LzmaInputSlack or more ahead).
// At the declared size the window must have room for one byte more: where a
// symbol follows that is not the end marker, it is decoded whole, as
// liblzma does, before the verdict.
LzmaResult Ending(Decoder &decoder, Window &window, Stop stop, const unsigned char *in,
                  const unsigned char *end) {
    if (in > end)
        return LzmaResult::EndsEarly;
    if (stop == Stop::Error)
        return LzmaResult::Damaged;
    if (stop == Stop::Marker) // before the declared size
        return LzmaResult::Damaged;
    if (decoder.Remain() > 0)
        return LzmaResult::TooLong;
    if (decoder.RangeFinished())
        return LzmaResult::Ok;
    // The declared size is reached and the stream has not ended: only its
    // end marker may follow, with the range coder flushed after it.
    if (window.pos == window.size)
        window.pos = 0;
    const Stop next = decoder.Run(window, window.pos + 1, in, end);
    if (in > end)
        return LzmaResult::EndsEarly;
    return next == Stop::Marker && decoder.RangeFinished() ? LzmaResult::Ok : LzmaResult::TooLong;
}

} // namespace

bool ParseLzmaProperties(const unsigned char *bytes, LzmaProperties &properties) {
    unsigned d = bytes[0];
    if (d >= 9 * 5 * 5)
        return false;
    properties.lc = d % 9;
    d /= 9;
    properties.lp = d % 5;
    properties.pb = d / 5;
    properties.dictSize = Get32Le(bytes + 1);
    return properties.lc + properties.lp <= LcLpMax;
}

std::size_t LzmaDictionaryBytes(std::uint32_t dictSize) {
    const std::size_t bytes = std::max<std::size_t>(dictSize, 4096);
    return (bytes + 15) & ~std::size_t(15);
}

LzmaResult LzmaDecodeWhole(const LzmaProperties &properties, const unsigned char *in,
                           std::size_t inSize, unsigned char *out, std::size_t size) {
    // (`out` has room for one byte more: see Ending.)
    if (inSize < 5)
        return LzmaResult::EndsEarly;
    auto decoder = std::make_unique<Decoder>();
    decoder->SetProperties(properties.lc, properties.lp, properties.pb);
    decoder->ResetState();
    const unsigned char *end = in + inSize;
    if (!decoder->StartRange(in))
        return LzmaResult::Damaged;
    Window window;
    window.buf = out;
    window.size = size + 1;
    window.dictLimit = LzmaDictionaryBytes(properties.dictSize);
    const Stop stop = decoder->Run(window, size, in, end);
    if (stop == Stop::Input || in > end)
        return LzmaResult::EndsEarly;
    return Ending(*decoder, window, stop, in, end);
}

LzmaResult LzmaDecodeStreaming(const LzmaProperties &properties, ByteSource &source,
                               std::uint64_t size, ByteSink &sink, unsigned char *windowBytes,
                               unsigned char *input, std::size_t inputSize) {
    auto decoder = std::make_unique<Decoder>();
    decoder->SetProperties(properties.lc, properties.lp, properties.pb);
    decoder->ResetState();
    // The input: what is held runs from `in` to `end`; the decoder goes on
    // while it has at least LzmaInputSlack bytes ahead, or to the end once
    // the source has none left.
    const unsigned char *in = input;
    const unsigned char *end = input;
    bool ended = false;
    const auto refill = [&]() -> bool {
        const std::size_t kept = static_cast<std::size_t>(end - in);
        std::memmove(input, in, kept);
        std::size_t held = kept;
        while (!ended && held < inputSize) {
            const long long n = source.Read(input + held, inputSize - held);
            if (n < 0)
                return false;
            if (n == 0)
                ended = true;
            held += static_cast<std::size_t>(n);
        }
        std::memset(input + held, 0, LzmaInputSlack);
        in = input;
        end = input + held;
        return true;
    };
    if (!refill())
        return LzmaResult::ReadError;
    if (end - in < 5)
        return LzmaResult::EndsEarly;
    if (!decoder->StartRange(in))
        return LzmaResult::Damaged;

    Window window;
    window.buf = windowBytes;
    window.dictLimit = LzmaDictionaryBytes(properties.dictSize);
    window.size = window.dictLimit;
    // Output is handed on at most this much at a time, and the stop flag
    // looked at as often.
    constexpr std::size_t Piece = std::size_t(1) << 20;
    std::uint64_t done = 0;
    for (;;) {
        if (source.Stopped())
            return LzmaResult::Stopped;
        const std::size_t from = window.pos;
        const std::uint64_t left = size - done;
        const std::size_t limit = static_cast<std::size_t>(
            std::min<std::uint64_t>(window.size, from + std::min<std::uint64_t>(left, Piece)));
        const unsigned char *inLimit = ended ? end : end - LzmaInputSlack;
        const Stop stop = decoder->Run(window, limit, in, inLimit);
        const std::size_t made = window.pos - from;
        if (made > 0 && !sink.Write(window.buf + from, made))
            return LzmaResult::SinkFailed;
        done += made;
        if (window.pos == window.size)
            window.pos = 0;
        if (stop == Stop::Input) {
            if (ended)
                return LzmaResult::EndsEarly;
            if (!refill())
                return LzmaResult::ReadError;
            continue;
        }
        if (in > end && ended)
            return LzmaResult::EndsEarly;
        if (stop != Stop::Limit || done == size) {
            // The end marker may still have to be read: with real bytes.
            if (!ended && end - in < std::ptrdiff_t(LzmaInputSlack) && !refill())
                return LzmaResult::ReadError;
            return Ending(*decoder, window, stop, in, end);
        }
    }
}

namespace {

// xz, for the streams this decoder takes on itself.

constexpr unsigned char XzMagic[6] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
constexpr std::size_t XzHeaderSize = 12;
constexpr unsigned CheckNone = 0, CheckCrc32 = 1, CheckCrc64 = 4;

std::uint32_t Crc32(const unsigned char *data, std::size_t size) {
    return libdeflate_crc32(0, data, size);
}

// A variable-length integer: 7 bits a byte, at most 9 bytes, no needless
// trailing zero byte.
bool ReadVli(const unsigned char *&p, const unsigned char *end, std::uint64_t &value) {
    value = 0;
    for (unsigned i = 0; i < 9; ++i) {
        if (p == end)
            return false;
        const unsigned char b = *p++;
        value |= std::uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80))
            return i == 0 || b != 0;
    }
    return false;
}

struct BlockRecord {
    std::uint64_t unpadded = 0;
    std::uint64_t uncompressed = 0;
};

// LZMA2: chunks of LZMA data or stored bytes, each with its sizes, ending in
// a zero byte. Decoded into out[pos, outSize); the dictionary starts afresh
// at the block's first chunk.
bool DecodeLzma2(Decoder &decoder, const unsigned char *&p, const unsigned char *end,
                 unsigned char *out, std::size_t outSize, std::size_t &pos, std::size_t dictLimit) {
    Window window;
    window.buf = out;
    window.size = outSize;
    window.pos = pos;
    window.start = pos;
    window.dictLimit = dictLimit;
    bool needDictReset = true;
    bool needProperties = true;
    for (;;) {
        if (p >= end)
            return false;
        const unsigned control = *p++;
        if (control == 0x00)
            break;
        if (control >= 0xE0 || control == 0x01) {
            needProperties = true;
            needDictReset = false;
            window.start = window.pos;
        } else if (needDictReset) {
            return false;
        }
        if (control < 0x80) {
            if (control > 0x02 || end - p < 2)
                return false;
            const std::size_t n = ((std::size_t(p[0]) << 8) | p[1]) + 1;
            p += 2;
            if (std::size_t(end - p) < n || outSize - window.pos < n)
                return false;
            std::memcpy(out + window.pos, p, n);
            p += n;
            window.pos += n;
            continue;
        }
        if (end - p < 4)
            return false;
        const std::size_t unpacked =
            ((std::size_t(control & 0x1F) << 16) | (std::size_t(p[0]) << 8) | p[1]) + 1;
        const std::size_t packed = ((std::size_t(p[2]) << 8) | p[3]) + 1;
        p += 4;
        const unsigned reset = (control >> 5) & 3;
        if (reset >= 2) {
            if (p >= end)
                return false;
            LzmaProperties properties;
            unsigned char bytes[5] = {*p++, 0, 0, 0, 0};
            if (!ParseLzmaProperties(bytes, properties) || properties.pb > 4)
                return false;
            decoder.SetProperties(properties.lc, properties.lp, properties.pb);
            needProperties = false;
            decoder.ResetState();
        } else if (needProperties) {
            return false;
        } else if (reset == 1) {
            decoder.ResetState();
        }
        if (std::size_t(end - p) < packed || packed < 5 || outSize - window.pos < unpacked)
            return false;
        const unsigned char *chunkEnd = p + packed;
        if (!decoder.StartRange(p))
            return false;
        const Stop stop = decoder.Run(window, window.pos + unpacked, p, chunkEnd);
        // A chunk ends exactly where its range coder was flushed, with
        // nothing of a match left over.
        if (stop != Stop::Limit || p != chunkEnd || decoder.Remain() > 0 ||
            !decoder.RangeFinished())
            return false;
    }
    pos = window.pos;
    return true;
}

// One block, from its header to its check. Ok with its record.
bool DecodeBlock(Decoder &decoder, const unsigned char *&p, const unsigned char *end,
                 unsigned checkType, unsigned char *out, std::size_t outSize, std::size_t &pos,
                 std::uint64_t dictionaryLimit, BlockRecord &record) {
    const unsigned char *header = p;
    const std::size_t headerSize = (std::size_t(header[0]) + 1) * 4;
    if (std::size_t(end - header) < headerSize)
        return false;
    if (Crc32(header, headerSize - 4) != Get32Le(header + headerSize - 4))
        return false;
    const unsigned flags = header[1];
    // One filter, no reserved bits.
    if ((flags & 0x3F) != 0)
        return false;
    const unsigned char *h = header + 2;
    const unsigned char *hEnd = header + headerSize - 4;
    std::uint64_t compressedSize = 0, uncompressedSize = 0, id = 0, propertiesSize = 0;
    if ((flags & 0x40) && (!ReadVli(h, hEnd, compressedSize) || compressedSize == 0))
        return false;
    if ((flags & 0x80) && !ReadVli(h, hEnd, uncompressedSize))
        return false;
    if (!ReadVli(h, hEnd, id) || id != 0x21 || !ReadVli(h, hEnd, propertiesSize) ||
        propertiesSize != 1 || h >= hEnd)
        return false;
    const unsigned dictByte = *h++;
    if (dictByte > 40)
        return false;
    const std::uint64_t dictSize =
        dictByte == 40 ? 0xFFFFFFFFu : std::uint64_t(2 | (dictByte & 1)) << (dictByte / 2 + 11);
    // Near the memory limit liblzma decides, and refuses in its words.
    if (dictSize > dictionaryLimit)
        return false;
    for (; h < hEnd; ++h)
        if (*h != 0)
            return false;

    p = header + headerSize;
    const unsigned char *data = p;
    const std::size_t before = pos;
    if (!DecodeLzma2(decoder, p, end, out, outSize, pos,
                     LzmaDictionaryBytes(static_cast<std::uint32_t>(dictSize))))
        return false;
    const std::uint64_t compressed = static_cast<std::uint64_t>(p - data);
    const std::uint64_t uncompressed = pos - before;
    if (((flags & 0x40) && compressed != compressedSize) ||
        ((flags & 0x80) && uncompressed != uncompressedSize))
        return false;
    // Padding to four bytes, then the check.
    while ((p - header) % 4 != 0) {
        if (p >= end || *p != 0)
            return false;
        ++p;
    }
    const std::size_t checkSize = checkType == CheckNone ? 0 : checkType == CheckCrc32 ? 4 : 8;
    if (std::size_t(end - p) < checkSize)
        return false;
    if (checkType == CheckCrc32 && libdeflate_crc32(0, out + before, uncompressed) != Get32Le(p))
        return false;
    if (checkType == CheckCrc64) {
        const std::uint64_t crc = lzma_crc64(out + before, uncompressed, 0);
        const std::uint64_t stored = Get32Le(p) | std::uint64_t(Get32Le(p + 4)) << 32;
        if (crc != stored)
            return false;
    }
    p += checkSize;
    record.unpadded = headerSize + compressed + checkSize;
    record.uncompressed = uncompressed;
    return true;
}

// The index at `p` lists exactly the blocks decoded, and the footer after
// it matches the header's flags.
bool CheckIndexAndFooter(const unsigned char *&p, const unsigned char *end,
                         const unsigned char *streamFlags, const BlockRecord *records,
                         std::size_t count) {
    const unsigned char *index = p;
    if (p >= end || *p++ != 0x00)
        return false;
    std::uint64_t listed = 0;
    if (!ReadVli(p, end, listed) || listed != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t unpadded = 0, uncompressed = 0;
        if (!ReadVli(p, end, unpadded) || !ReadVli(p, end, uncompressed) ||
            unpadded != records[i].unpadded || uncompressed != records[i].uncompressed)
            return false;
    }
    while ((p - index) % 4 != 0) {
        if (p >= end || *p != 0)
            return false;
        ++p;
    }
    if (end - p < 4 || Crc32(index, static_cast<std::size_t>(p - index)) != Get32Le(p))
        return false;
    p += 4;
    const std::size_t indexSize = static_cast<std::size_t>(p - index);
    if (std::size_t(end - p) < XzHeaderSize)
        return false;
    const unsigned char *footer = p;
    p += XzHeaderSize;
    return Crc32(footer + 4, 6) == Get32Le(footer) &&
           (std::uint64_t(Get32Le(footer + 4)) + 1) * 4 == indexSize &&
           std::memcmp(footer + 8, streamFlags, 2) == 0 && footer[10] == 'Y' && footer[11] == 'Z';
}

} // namespace

XzResult XzDecodeWhole(const unsigned char *in, std::size_t inSize, unsigned char *out,
                       std::size_t outSize, std::uint64_t dictionaryLimit, std::size_t &produced) {
    const unsigned char *p = in;
    const unsigned char *const end = in + inSize;
    std::size_t pos = 0;
    auto decoder = std::make_unique<Decoder>();
    std::vector<BlockRecord> records;
    bool first = true;
    while (p < end || first) {
        if (!first) {
            // Stream padding: zero bytes in fours, then the end or another
            // stream.
            const unsigned char *padding = p;
            while (p < end && *p == 0)
                ++p;
            if ((p - padding) % 4 != 0)
                return XzResult::NotDecoded;
            if (p == end)
                break;
        }
        first = false;
        if (std::size_t(end - p) < XzHeaderSize || std::memcmp(p, XzMagic, 6) != 0)
            return XzResult::NotDecoded;
        const unsigned char *flags = p + 6;
        if (Crc32(flags, 2) != Get32Le(p + 8) || flags[0] != 0)
            return XzResult::NotDecoded;
        const unsigned checkType = flags[1];
        if (checkType != CheckNone && checkType != CheckCrc32 && checkType != CheckCrc64)
            return XzResult::NotDecoded;
        p += XzHeaderSize;
        records.clear();
        while (p < end && *p != 0x00) {
            BlockRecord record;
            if (!DecodeBlock(*decoder, p, end, checkType, out, outSize, pos, dictionaryLimit,
                             record))
                return XzResult::NotDecoded;
            records.push_back(record);
        }
        if (!CheckIndexAndFooter(p, end, flags, records.data(), records.size()))
            return XzResult::NotDecoded;
    }
    produced = pos;
    return XzResult::Ok;
}

} // namespace zz
