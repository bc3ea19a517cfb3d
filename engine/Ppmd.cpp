#include "engine/Ppmd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define ZZ_PPMD_SSE2 1
#else
#define ZZ_PPMD_SSE2 0
#endif

namespace zz {

namespace {

// ---- The model's constants ----

constexpr unsigned MinOrder = 2;
constexpr unsigned MaxOrder = 16;
// Everything the model keeps lives in 12-byte units: a context, two symbol
// states, or a free block's header.
constexpr std::uint32_t UnitSize = 12;
// Free blocks are kept in lists by size: 1-4 units, 6-12 by 2, 15-24 by 3,
// then 28-128 by 4.
constexpr unsigned NumIndexes = 38;
constexpr unsigned MaxFreq = 124;
constexpr unsigned PeriodBits = 7;
constexpr unsigned BinScale = 1u << 14;
constexpr std::uint32_t EmptyNode = 0xFFFFFFFF;
// No chain of suffixes is longer than the highest order allows; a longer one
// means the model is broken.
constexpr unsigned MaxChain = 256;
// Contexts whose order is at most this keep their only symbol when the model
// is cut down, even without a successor.
constexpr unsigned KeepOrder = 9;

enum Restoration : unsigned { Restart = 0, CutDown = 1, Freeze = 2 };

constexpr std::uint8_t ExpEscape[16] = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};
constexpr std::uint16_t InitBinEsc[8] = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3,
                                         0x64A1, 0x5ABC, 0x6632, 0x6051};

struct Tables {
    std::uint8_t indexToUnits[NumIndexes] = {};
    std::uint8_t unitsToIndex[128] = {};
    // By a binary context's suffix's symbol count less one: a column offset
    // among the binary probabilities.
    std::uint8_t suffixColumn[256] = {};
    // By a symbol count (less one, plus a few): a row of probabilities.
    std::uint8_t countIndex[260] = {};
    // By a binary context's frequency: its row of binary probabilities.
    std::uint8_t binRow[256] = {};
    // By a context's symbol count less one: its row of escape estimators.
    std::uint8_t seeRow[256] = {};
};

constexpr Tables MakeTables() {
    Tables t;
    unsigned k = 0;
    for (unsigned i = 0; i < NumIndexes; i++) {
        for (unsigned step = i >= 12 ? 4 : (i >> 2) + 1; step > 0; step--)
            t.unitsToIndex[k++] = static_cast<std::uint8_t>(i);
        t.indexToUnits[i] = static_cast<std::uint8_t>(k);
    }
    t.suffixColumn[0] = 0;
    t.suffixColumn[1] = 2;
    for (unsigned i = 2; i < 11; i++)
        t.suffixColumn[i] = 4;
    for (unsigned i = 11; i < 256; i++)
        t.suffixColumn[i] = 6;
    unsigned i = 0;
    for (; i < 5; i++)
        t.countIndex[i] = static_cast<std::uint8_t>(i);
    for (unsigned m = i, step = 1; i < 260; i++) {
        t.countIndex[i] = static_cast<std::uint8_t>(m);
        if (--step == 0)
            step = ++m - 4;
    }
    // A frequency of 0 never reaches a binary context; its row is kept in
    // range all the same.
    for (unsigned f = 1; f < 256; f++)
        t.binRow[f] = std::min<std::uint8_t>(t.countIndex[f - 1], 24);
    for (unsigned n = 1; n < 255; n++)
        t.seeRow[n] = static_cast<std::uint8_t>(t.countIndex[n + 2] - 3);
    return t;
}

constexpr Tables tables = MakeTables();
static_assert(tables.indexToUnits[NumIndexes - 1] == 128);
static_assert(tables.countIndex[195] <= 24 && tables.countIndex[256] == 26);

constexpr unsigned I2U(unsigned index) {
    return tables.indexToUnits[index];
}
constexpr unsigned U2I(unsigned units) {
    return tables.unitsToIndex[units - 1];
}
constexpr std::uint32_t U2B(unsigned units) {
    return units * UnitSize;
}
constexpr std::uint8_t HighSymbol3(unsigned symbol) {
    return symbol >= 0x40 ? 0x08 : 0;
}
constexpr std::uint8_t HighSymbol4(unsigned symbol) {
    return symbol >= 0x40 ? 0x10 : 0;
}

// ---- What the model's memory holds ----
// References inside it are 32-bit offsets from its start; 0 is none. The
// three views of a unit overlap, so they may alias each other.

// Laid out as symbol, then frequency: the escape scan reads both at once
// (little-endian).
struct [[gnu::may_alias]] State {
    std::uint8_t symbol;
    std::uint8_t freq;
    std::uint16_t successorLow;
    std::uint16_t successorHigh;
};
static_assert(sizeof(State) == 6);
static_assert(std::endian::native == std::endian::little);

// A context with one symbol keeps its state in place of summFreq and stats.
struct [[gnu::may_alias]] Context {
    std::uint8_t numStats; // symbols less one
    std::uint8_t flags;
    std::uint16_t summFreq;
    std::uint32_t stats;
    std::uint32_t suffix;
};
static_assert(sizeof(Context) == UnitSize);

struct [[gnu::may_alias]] Node {
    std::uint32_t stamp; // EmptyNode while free
    std::uint32_t next;
    std::uint32_t nu; // units
};
static_assert(sizeof(Node) == UnitSize);

// Secondary escape estimation: an adaptive estimate of the escape frequency.
struct See {
    std::uint16_t summ;
    std::uint8_t shift;
    std::uint8_t count;
};

inline std::uint32_t Successor(const State *s) {
    return s->successorLow | static_cast<std::uint32_t>(s->successorHigh) << 16;
}
inline void SetSuccessor(State *s, std::uint32_t v) {
    s->successorLow = static_cast<std::uint16_t>(v);
    s->successorHigh = static_cast<std::uint16_t>(v >> 16);
}
inline State *OneState(Context *c) {
    return reinterpret_cast<State *>(&c->summFreq);
}

// ---- The compressed bytes ----

// Reads the source in large pieces; past its end it gives zeros and counts
// them: the range coder reads a little ahead, but never past the bytes the
// encoder flushed.
class Input {
  public:
    Input(ByteSource &source, unsigned char *buffer)
        : m_source(source), m_buffer(buffer), m_next(buffer), m_end(buffer) {}

    unsigned Byte() {
        if (m_next != m_end) [[likely]]
            return *m_next++;
        return Refill();
    }
    std::uint64_t beyond() const { return m_beyond; }
    bool failed() const { return m_failed; }

  private:
    unsigned Refill() {
        if (!m_ended) {
            const long long n = m_source.Read(m_buffer, PpmdInputBytes);
            if (n > 0) {
                m_next = m_buffer;
                m_end = m_buffer + n;
                return *m_next++;
            }
            m_failed = n < 0;
            m_ended = true;
        }
        m_beyond++;
        return 0;
    }

    ByteSource &m_source;
    unsigned char *const m_buffer;
    const unsigned char *m_next;
    const unsigned char *m_end;
    bool m_ended = false;
    bool m_failed = false;
    std::uint64_t m_beyond = 0;
};

// ---- The model and the range decoder ----

class Model {
  public:
    explicit Model(Input &input) : m_in(input) {
        std::fill(std::begin(m_mask), std::end(m_mask), ~0u);
    }

    // Takes the model's memory: `size` bytes, and a little room around them.
    void Allocate(std::uint32_t size, const PpmdMemory &memory) {
        m_base = memory(Align + size + Slack);
        m_size = size;
        m_limit = Align + size;
        // The room before and after is never handed out: zeros there stop
        // any walk over free blocks.
        std::memset(m_base, 0, Align);
        std::memset(m_base + m_limit, 0, Slack);
    }

    // Starts the range decoder on the first four bytes: false when they
    // cannot start a stream.
    bool StartDecoder() {
        m_low = 0;
        m_range = 0xFFFFFFFF;
        m_code = 0;
        for (int i = 0; i < 4; i++)
            m_code = m_code << 8 | m_in.Byte();
        return m_code < 0xFFFFFFFF;
    }

    void Start(unsigned order, unsigned restoration) {
        m_maxOrder = order;
        m_restoration = restoration;
        RestartModel();
    }

    // The next byte; -1 at the end marker, -2 for data the model cannot
    // have made.
    int DecodeSymbol();

    // Whether the model met a state the algorithm never makes: the data is
    // not what an encoder wrote, and decoding must end.
    bool broken() const { return m_broken; }

  private:
    static constexpr std::uint32_t Align = UnitSize;
    // More than the furthest any access reaches past a unit it starts at
    // (256 states).
    static constexpr std::size_t Slack = 2048;

    template <class T> T *At(std::uint32_t ref) const {
        return reinterpret_cast<T *>(m_base + ref);
    }
    std::uint32_t Ref(const void *p) const {
        return static_cast<std::uint32_t>(static_cast<const unsigned char *>(p) - m_base);
    }
    Context *Ctx(std::uint32_t ref) const { return At<Context>(ref); }
    State *Stats(const Context *c) const { return At<State>(c->stats); }
    Context *Suffix(const Context *c) const { return At<Context>(c->suffix); }

    void Break() { m_broken = true; }

    // Asks the cache for the context a state leads to, which is likely the
    // next one read, while the range decoder and the update go on.
    void PrefetchSuccessor(const State *s) const {
#if defined(__GNUC__) || defined(__clang__)
        const std::uint32_t successor = Successor(s);
        __builtin_prefetch(m_base + (successor < m_limit ? successor : 0));
#else
        static_cast<void>(s);
#endif
    }

    // ---- Range decoder ----
    std::uint32_t Threshold(std::uint32_t total) {
        if (total - 1 >= m_range) [[unlikely]] { // no total, or one too large
            Break();
            total = 1;
        }
        m_range /= total;
        return m_code / m_range;
    }
    void Decode(std::uint32_t start, std::uint32_t size) {
        start *= m_range;
        m_low += start;
        m_code -= start;
        m_range *= size;
        for (;;) {
            if ((m_low ^ (m_low + m_range)) >= (1u << 24)) {
                if (m_range >= (1u << 15))
                    break;
                m_range = (0 - m_low) & ((1u << 15) - 1);
                if (m_range == 0) [[unlikely]] {
                    Break();
                    m_range = 1u << 15;
                }
            }
            m_code = m_code << 8 | m_in.Byte();
            m_range <<= 8;
            m_low <<= 8;
        }
    }

    // ---- Memory allocator ----
    void InsertNode(std::uint32_t ref, unsigned index) {
        Node *node = At<Node>(ref);
        node->stamp = EmptyNode;
        node->next = m_freeList[index];
        node->nu = I2U(index);
        m_freeList[index] = ref;
        m_stamps[index]++;
    }
    std::uint32_t RemoveNode(unsigned index) {
        const std::uint32_t ref = m_freeList[index];
        if (ref < Align || ref > m_limit - UnitSize) [[unlikely]] {
            Break();
            m_freeList[index] = 0;
            return 0;
        }
        m_freeList[index] = At<Node>(ref)->next;
        m_stamps[index]--;
        return ref;
    }
    void SplitBlock(std::uint32_t ref, unsigned oldIndex, unsigned newIndex) {
        const unsigned nu = I2U(oldIndex) - I2U(newIndex);
        ref += U2B(I2U(newIndex));
        unsigned i = U2I(nu);
        if (I2U(i) != nu) {
            const unsigned k = I2U(--i);
            InsertNode(ref + U2B(k), nu - k - 1);
        }
        InsertNode(ref, i);
    }
    void GlueFreeBlocks();
    std::uint32_t AllocUnitsRare(unsigned index);
    std::uint32_t AllocUnits(unsigned index) {
        if (m_freeList[index] != 0)
            return RemoveNode(index);
        const std::uint32_t bytes = U2B(I2U(index));
        if (m_hiUnit - m_loUnit >= bytes) {
            const std::uint32_t ref = m_loUnit;
            m_loUnit += bytes;
            return ref;
        }
        return AllocUnitsRare(index);
    }
    void CopyUnits(std::uint32_t to, std::uint32_t from, unsigned units) {
        std::memmove(m_base + to, m_base + from, U2B(units));
    }
    std::uint32_t ShrinkUnits(std::uint32_t ref, unsigned oldNU, unsigned newNU) {
        const unsigned i0 = U2I(oldNU);
        const unsigned i1 = U2I(newNU);
        if (i0 == i1)
            return ref;
        if (m_freeList[i1] != 0) {
            const std::uint32_t moved = RemoveNode(i1);
            if (moved == 0)
                return ref;
            CopyUnits(moved, ref, newNU);
            InsertNode(ref, i0);
            return moved;
        }
        SplitBlock(ref, i0, i1);
        return ref;
    }
    void FreeUnits(std::uint32_t ref, unsigned nu) {
        InsertNode(ref, U2I(nu));
    }
    void SpecialFreeUnit(std::uint32_t ref) {
        if (ref != m_unitsStart)
            InsertNode(ref, 0);
        else
            m_unitsStart += UnitSize;
    }
    void ExpandTextArea();
    std::uint32_t UsedMemory() const {
        std::uint32_t units = 0;
        for (unsigned i = 0; i < NumIndexes; i++)
            units += m_stamps[i] * I2U(i);
        return m_size - (m_hiUnit - m_loUnit) - (m_unitsStart - m_text) - U2B(units);
    }

    // ---- Model ----
    void RestartModel();
    void Refresh(Context *ctx, unsigned oldNU, unsigned scale);
    std::uint32_t CutOff(Context *ctx, unsigned order);
    void RestoreModel(Context *ctxError);
    Context *CreateSuccessors(bool skip, State *s1, Context *c);
    Context *ReduceOrder(State *s1, Context *c);
    void UpdateModel();
    void Rescale();
    See *MakeEscFreq(unsigned numMasked, std::uint32_t &escFreq);
    // The state for `symbol` in a context of several, or null.
    State *Find(Context *c, std::uint8_t symbol) {
        State *s = Stats(c);
        unsigned left = c->numStats + 1u;
#if ZZ_PPMD_SSE2
        // Eight states are 48 bytes: three loads compared at once, of whose
        // bytes every sixth is a symbol.
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(symbol));
        for (; left >= 8; left -= 8, s += 8) {
            const auto *block = reinterpret_cast<const __m128i *>(s);
            const auto hits = [&](int k) {
                const __m128i bytes = _mm_loadu_si128(block + k);
                return static_cast<std::uint64_t>(
                           static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
                       << (16 * k);
            };
            const std::uint64_t symbols = (hits(0) | hits(1) | hits(2)) & 0x041041041041u;
            if (symbols != 0)
                return s + std::countr_zero(symbols) / sizeof(State);
        }
#endif
        // Four states a step while four are left, then one by one.
        for (; left >= 4; left -= 4, s += 4) {
            if (s[0].symbol == symbol)
                return s;
            if (s[1].symbol == symbol)
                return s + 1;
            if (s[2].symbol == symbol)
                return s + 2;
            if (s[3].symbol == symbol)
                return s + 3;
        }
        for (; left != 0; left--, s++)
            if (s->symbol == symbol)
                return s;
        Break();
        return nullptr;
    }

    // Rules out the symbols of `count` states.
    void Mask(const State *states, unsigned count) {
        for (unsigned j = 0; j < count; j++)
            m_mask[states[j].symbol] = 0;
        if (m_maskedBlocks < MaskedBlocks) {
            m_masked[m_maskedBlocks++] = {states, count};
            m_maskedStates += count;
        } else {
            m_maskedBlocks = MaskedBlocks + 1; // too many to open one by one
        }
    }
    // Makes every symbol possible again, before the model changes.
    void Unmask() {
        if (m_maskedBlocks > MaskedBlocks || m_maskedStates > FewMasked) {
            std::fill(std::begin(m_mask), std::end(m_mask), ~0u);
        } else {
            for (unsigned b = 0; b < m_maskedBlocks; b++)
                for (unsigned j = 0; j < m_masked[b].count; j++)
                    m_mask[m_masked[b].states[j].symbol] = ~0u;
        }
        m_maskedBlocks = 0;
        m_maskedStates = 0;
    }

    void NextContext() {
        const std::uint32_t successor = Successor(m_foundState);
        if (m_orderFall == 0 && successor >= m_unitsStart && successor < m_limit)
            m_minContext = m_maxContext = Ctx(successor);
        else
            UpdateModel();
    }
    void Update1() {
        State *s = m_foundState;
        const unsigned freq = s->freq + 4u;
        m_minContext->summFreq = static_cast<std::uint16_t>(m_minContext->summFreq + 4);
        s->freq = static_cast<std::uint8_t>(freq);
        if (freq > s[-1].freq) {
            std::swap(s[0], s[-1]);
            m_foundState = --s;
            if (freq > MaxFreq)
                Rescale();
        }
        NextContext();
    }
    void Update1First() {
        State *s = m_foundState;
        Context *mc = m_minContext;
        unsigned freq = s->freq;
        const unsigned summFreq = mc->summFreq;
        m_prevSuccess = 2 * freq >= summFreq;
        m_runLength += static_cast<std::int32_t>(m_prevSuccess);
        mc->summFreq = static_cast<std::uint16_t>(summFreq + 4);
        freq += 4;
        s->freq = static_cast<std::uint8_t>(freq);
        if (freq > MaxFreq)
            Rescale();
        NextContext();
    }
    void UpdateBin() {
        const unsigned freq = m_foundState->freq;
        m_foundState->freq = static_cast<std::uint8_t>(freq + (freq < 196));
        m_prevSuccess = 1;
        m_runLength++;
        NextContext();
    }
    void Update2() {
        State *s = m_foundState;
        const unsigned freq = s->freq + 4u;
        m_runLength = m_initRL;
        m_minContext->summFreq = static_cast<std::uint16_t>(m_minContext->summFreq + 4);
        s->freq = static_cast<std::uint8_t>(freq);
        if (freq > MaxFreq)
            Rescale();
        UpdateModel();
    }

    Input &m_in;
    unsigned char *m_base = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_limit = 0; // the end of the model's memory

    std::uint32_t m_range = 0, m_code = 0, m_low = 0;

    Context *m_minContext = nullptr, *m_maxContext = nullptr;
    State *m_foundState = nullptr;
    unsigned m_orderFall = 0, m_initEsc = 0, m_prevSuccess = 0, m_maxOrder = 0;
    unsigned m_restoration = Restart;
    std::int32_t m_runLength = 0, m_initRL = 0;
    std::uint32_t m_glueCount = 0;
    // Offsets: the text (the symbols seen, from the bottom up), the units
    // below and above the gap that is still unused.
    std::uint32_t m_text = 0, m_unitsStart = 0, m_loUnit = 0, m_hiUnit = 0;
    bool m_broken = false;

    std::uint32_t m_freeList[NumIndexes] = {};
    std::uint32_t m_stamps[NumIndexes] = {};
    See m_dummySee{};
    See m_see[24][32] = {};
    std::uint16_t m_binSumm[25][64] = {};
    // By symbol: all ones while the symbol is still possible, 0 once a
    // context escaped from ruled it out. The blocks of states that did so
    // are kept, so that only their symbols need opening again; past
    // MaskedBlocks of them, or when they are long, the whole mask is.
    static constexpr unsigned MaskedBlocks = 8;
    static constexpr unsigned FewMasked = 48;
    std::uint32_t m_mask[256];
    struct MaskedBlock {
        const State *states;
        unsigned count;
    };
    MaskedBlock m_masked[MaskedBlocks] = {};
    unsigned m_maskedBlocks = 0;
    unsigned m_maskedStates = 0;
    std::uint16_t m_totals[256] = {};
};

void Model::RestartModel() {
    std::memset(m_freeList, 0, sizeof m_freeList);
    std::memset(m_stamps, 0, sizeof m_stamps);
    m_text = Align;
    m_hiUnit = m_text + m_size;
    m_loUnit = m_unitsStart = m_hiUnit - m_size / 8 / UnitSize * 7 * UnitSize;
    m_glueCount = 0;

    m_orderFall = m_maxOrder;
    m_runLength = m_initRL = -static_cast<std::int32_t>(std::min(m_maxOrder, 12u)) - 1;
    m_prevSuccess = 0;

    m_hiUnit -= UnitSize;
    Context *mc = Ctx(m_hiUnit);
    State *s = At<State>(m_loUnit);
    m_loUnit += U2B(256 / 2);
    m_minContext = m_maxContext = mc;
    m_foundState = s;
    mc->flags = 0;
    mc->numStats = 255;
    mc->summFreq = 256 + 1;
    mc->stats = Ref(s);
    mc->suffix = 0;
    for (unsigned i = 0; i < 256; i++, s++) {
        s->symbol = static_cast<std::uint8_t>(i);
        s->freq = 1;
        SetSuccessor(s, 0);
    }

    for (unsigned i = 0, m = 0; m < 25; m++) {
        while (tables.countIndex[i] == m)
            i++;
        for (unsigned k = 0; k < 8; k++) {
            const auto value = static_cast<std::uint16_t>(BinScale - InitBinEsc[k] / (i + 1));
            for (unsigned r = 0; r < 64; r += 8)
                m_binSumm[m][k + r] = value;
        }
    }
    for (unsigned i = 0, m = 0; m < 24; m++) {
        while (tables.countIndex[i + 3] == m + 3)
            i++;
        for (See &see : m_see[m])
            see = {static_cast<std::uint16_t>((2 * i + 5) << (PeriodBits - 4)), PeriodBits - 4, 7};
    }
    m_dummySee = {0, PeriodBits, 64};
}

void Model::GlueFreeBlocks() {
    m_glueCount = 1u << 13;
    std::memset(m_stamps, 0, sizeof m_stamps);
    // A guard where the unused gap starts; the last unit is always the
    // order-0 context, and the slack after it is zeros.
    if (m_loUnit != m_hiUnit)
        At<Node>(m_loUnit)->stamp = 0;

    // Every free block, joined with the free blocks right after it, goes
    // into one list.
    const std::uint64_t maxSteps = m_size / UnitSize + 1;
    std::uint64_t steps = 0;
    std::uint32_t head = 0;
    std::uint32_t *prev = &head;
    for (unsigned i = 0; i < NumIndexes; i++) {
        std::uint32_t next = m_freeList[i];
        m_freeList[i] = 0;
        while (next != 0) {
            if (++steps > maxSteps || next < Align || next > m_limit - UnitSize) [[unlikely]] {
                Break();
                *prev = 0;
                return;
            }
            Node *node = At<Node>(next);
            std::uint32_t nu = node->nu;
            *prev = next;
            const std::uint32_t ref = next;
            next = node->next;
            if (nu == 0)
                continue;
            prev = &node->next;
            for (;;) {
                const std::uint64_t after = ref + std::uint64_t{nu} * UnitSize;
                if (after > m_limit) [[unlikely]] {
                    Break();
                    *prev = 0;
                    return;
                }
                Node *node2 = At<Node>(static_cast<std::uint32_t>(after));
                if (node2->stamp != EmptyNode)
                    break;
                nu += node2->nu;
                node2->nu = 0;
                node->nu = nu;
            }
        }
    }
    *prev = 0;

    // Then back into the lists by size.
    steps = 0;
    while (head != 0) {
        if (++steps > maxSteps) [[unlikely]] {
            Break();
            return;
        }
        std::uint32_t ref = head;
        Node *node = At<Node>(ref);
        std::uint32_t nu = node->nu;
        head = node->next;
        if (nu == 0)
            continue;
        for (; nu > 128; nu -= 128, ref += U2B(128))
            InsertNode(ref, NumIndexes - 1);
        unsigned i = U2I(nu);
        if (I2U(i) != nu) {
            const unsigned k = I2U(--i);
            InsertNode(ref + U2B(k), nu - k - 1);
        }
        InsertNode(ref, i);
    }
}

std::uint32_t Model::AllocUnitsRare(unsigned index) {
    if (m_glueCount == 0) {
        GlueFreeBlocks();
        if (m_freeList[index] != 0)
            return RemoveNode(index);
    }
    unsigned i = index;
    do {
        if (++i == NumIndexes) {
            const std::uint32_t bytes = U2B(I2U(index));
            m_glueCount--;
            if (m_unitsStart - m_text > bytes) {
                m_unitsStart -= bytes;
                return m_unitsStart;
            }
            return 0;
        }
    } while (m_freeList[i] == 0);
    const std::uint32_t block = RemoveNode(i);
    if (block == 0)
        return 0;
    SplitBlock(block, i, index);
    return block;
}

void Model::ExpandTextArea() {
    std::uint32_t count[NumIndexes] = {};
    if (m_loUnit != m_hiUnit)
        At<Node>(m_loUnit)->stamp = 0;
    // The free blocks right at the start of the units go to the text.
    std::uint32_t ref = m_unitsStart;
    for (;;) {
        Node *node = At<Node>(ref);
        if (node->stamp != EmptyNode)
            break;
        const std::uint32_t nu = node->nu;
        if (nu == 0 || nu > 128 || ref + U2B(nu) > m_limit) [[unlikely]] {
            Break();
            return;
        }
        node->stamp = 0;
        count[U2I(nu)]++;
        ref += U2B(nu);
    }
    m_unitsStart = ref;

    // They leave their lists.
    const std::uint64_t maxSteps = m_size / UnitSize + 1;
    for (unsigned i = 0; i < NumIndexes; i++) {
        std::uint32_t left = count[i];
        if (left == 0)
            continue;
        std::uint32_t *prev = &m_freeList[i];
        std::uint32_t next = *prev;
        m_stamps[i] -= left;
        for (std::uint64_t steps = 0;; steps++) {
            if (next < Align || next > m_limit - UnitSize || steps > maxSteps) [[unlikely]] {
                Break();
                return;
            }
            Node *node = At<Node>(next);
            next = node->next;
            if (node->stamp != 0) {
                prev = &node->next;
                continue;
            }
            *prev = next;
            if (--left == 0)
                break;
        }
    }
}

// Called when symbols left a context: shrinks its states' block, and scales
// the frequencies down by `scale` bits (0 or 1).
void Model::Refresh(Context *ctx, unsigned oldNU, unsigned scale) {
    unsigned i = ctx->numStats;
    if (i == 0) [[unlikely]] {
        Break();
        return;
    }
    State *s = At<State>(ShrinkUnits(ctx->stats, oldNU, (i + 2) >> 1));
    ctx->stats = Ref(s);
    // A sum this large would starve the range coder.
    scale |= ctx->summFreq >= (1u << 15) ? 1 : 0;

    std::uint8_t high = HighSymbol3(s->symbol);
    unsigned freq = s->freq;
    unsigned escFreq = ctx->summFreq - freq;
    freq = (freq + scale) >> scale;
    unsigned sumFreq = freq;
    s->freq = static_cast<std::uint8_t>(freq);
    do {
        freq = (++s)->freq;
        escFreq -= freq;
        freq = (freq + scale) >> scale;
        sumFreq += freq;
        s->freq = static_cast<std::uint8_t>(freq);
        high |= HighSymbol3(s->symbol);
    } while (--i);
    ctx->summFreq = static_cast<std::uint16_t>(sumFreq + ((escFreq + scale) >> scale));
    ctx->flags = static_cast<std::uint8_t>((ctx->flags & (0x10 + 0x04 * scale)) + high);
}

// Cuts the model down: successors at the highest order and those into the
// text go, and with them contexts left with nothing to lead to. Blocks near
// the start of the units move up when a free one is waiting, so the text can
// grow into their place.
std::uint32_t Model::CutOff(Context *ctx, unsigned order) {
    const std::uint32_t ctxRef = Ref(ctx);
    int ns = ctx->numStats;
    if (ns == 0) {
        State *s = OneState(ctx);
        std::uint32_t successor = Successor(s);
        if (successor >= m_unitsStart) {
            if (successor > m_limit - UnitSize) [[unlikely]] {
                Break();
                return 0;
            }
            if (order < m_maxOrder)
                successor = CutOff(Ctx(successor), order + 1);
            else
                successor = 0;
            SetSuccessor(s, successor);
            if (successor != 0 || order <= KeepOrder)
                return ctxRef;
        }
        SpecialFreeUnit(ctxRef);
        return 0;
    }

    const unsigned nu = (static_cast<unsigned>(ns) + 2) >> 1;
    const unsigned index = U2I(nu);
    std::uint32_t statsRef = ctx->stats;
    if (statsRef - m_unitsStart <= (1u << 14) && statsRef <= m_freeList[index]) {
        const std::uint32_t moved = RemoveNode(index);
        if (moved == 0)
            return 0;
        ctx->stats = moved;
        CopyUnits(moved, statsRef, nu);
        if (statsRef != m_unitsStart)
            InsertNode(statsRef, index);
        else
            m_unitsStart += U2B(I2U(index));
        statsRef = moved;
    }

    State *stats = At<State>(statsRef);
    for (int k = ns; k >= 0; k--) {
        State *s = stats + k;
        const std::uint32_t successor = Successor(s);
        if (successor < m_unitsStart) {
            State *s2 = stats + ns--;
            if (order != 0) {
                if (s != s2)
                    *s = *s2;
            } else {
                std::swap(*s, *s2);
                SetSuccessor(s2, 0);
            }
        } else if (successor > m_limit - UnitSize) [[unlikely]] {
            Break();
            return 0;
        } else if (order < m_maxOrder) {
            SetSuccessor(s, CutOff(Ctx(successor), order + 1));
        } else {
            SetSuccessor(s, 0);
        }
        if (m_broken) [[unlikely]]
            return 0;
    }

    if (ns != ctx->numStats && order != 0) {
        if (ns < 0) {
            FreeUnits(statsRef, nu);
            SpecialFreeUnit(ctxRef);
            return 0;
        }
        ctx->numStats = static_cast<std::uint8_t>(ns);
        if (ns == 0) {
            const State first = *stats;
            ctx->flags = static_cast<std::uint8_t>((ctx->flags & 0x10) + HighSymbol3(first.symbol));
            State *one = OneState(ctx);
            *one = first;
            one->freq = static_cast<std::uint8_t>((first.freq + 11u) >> 3);
            FreeUnits(statsRef, nu);
        } else {
            Refresh(ctx, nu, ctx->summFreq > 16u * static_cast<unsigned>(ns) ? 1 : 0);
        }
    }
    return ctxRef;
}

// The memory ran out while the model grew for the last symbol, at the
// context `ctxError`: what was added is taken back, then the model starts
// over or is cut down.
void Model::RestoreModel(Context *ctxError) {
    m_text = Align;
    Context *c = m_maxContext;
    unsigned steps = 0;
    for (; c != ctxError; c = Suffix(c)) {
        if (c->suffix == 0 || ++steps > MaxChain) [[unlikely]] {
            Break();
            return;
        }
        if (--c->numStats == 0) {
            const State first = *Stats(c);
            c->flags = static_cast<std::uint8_t>((c->flags & 0x10) + HighSymbol3(first.symbol));
            State *one = OneState(c);
            const std::uint32_t statsRef = c->stats;
            *one = first;
            one->freq = static_cast<std::uint8_t>((first.freq + 11u) >> 3);
            SpecialFreeUnit(statsRef);
        } else {
            Refresh(c, (c->numStats + 3u) >> 1, 0);
        }
    }
    for (; c != m_minContext; c = Suffix(c)) {
        if (c->suffix == 0 || ++steps > MaxChain) [[unlikely]] {
            Break();
            return;
        }
        if (c->numStats == 0) {
            State *one = OneState(c);
            one->freq = static_cast<std::uint8_t>((one->freq + 1u) >> 1);
        } else {
            c->summFreq = static_cast<std::uint16_t>(c->summFreq + 4);
            if (c->summFreq > 128 + 4u * c->numStats)
                Refresh(c, (c->numStats + 2u) >> 1, 1);
        }
    }

    if (m_restoration == Restart || UsedMemory() < (m_size >> 1)) {
        RestartModel();
    } else {
        for (steps = 0; m_maxContext->suffix != 0; steps++) {
            if (steps > MaxChain) [[unlikely]] {
                Break();
                return;
            }
            m_maxContext = Suffix(m_maxContext);
        }
        std::uint32_t used = UsedMemory();
        do {
            CutOff(m_maxContext, 0);
            ExpandTextArea();
            // A pass that frees nothing would be followed by the same pass
            // for ever.
            const std::uint32_t now = UsedMemory();
            if (now >= used || m_broken) [[unlikely]] {
                Break();
                break;
            }
            used = now;
        } while (used > 3 * (m_size >> 2));
        m_glueCount = 0;
        m_orderFall = m_maxOrder;
    }
    m_minContext = m_maxContext;
}

// Creates the contexts one order up along the path of the found symbol, from
// `c` (where the symbol's state is `s1`, when given) towards the root, as far
// as their successors still point into the text.
Context *Model::CreateSuccessors(bool skip, State *s1, Context *c) {
    std::uint32_t upBranch = Successor(m_foundState);
    State *ps[MaxOrder + 1];
    unsigned numPs = 0;
    if (!skip)
        ps[numPs++] = m_foundState;
    while (c->suffix != 0) {
        State *s;
        c = Suffix(c);
        if (s1) {
            s = s1;
            s1 = nullptr;
        } else if (c->numStats != 0) {
            s = Find(c, m_foundState->symbol);
            if (!s)
                return nullptr;
            if (s->freq < MaxFreq - 9) {
                s->freq++;
                c->summFreq++;
            }
        } else {
            s = OneState(c);
            s->freq = static_cast<std::uint8_t>(
                s->freq + ((Suffix(c)->numStats == 0 ? 1 : 0) & (s->freq < 24 ? 1 : 0)));
        }
        const std::uint32_t successor = Successor(s);
        if (successor != upBranch) {
            if (successor > m_limit - UnitSize) [[unlikely]] {
                Break();
                return nullptr;
            }
            c = Ctx(successor);
            if (numPs == 0)
                return c;
            break;
        }
        if (numPs == std::size(ps)) [[unlikely]] {
            Break();
            return nullptr;
        }
        ps[numPs++] = s;
    }
    if (numPs == 0 || upBranch >= m_limit) [[unlikely]] {
        Break();
        return nullptr;
    }

    const std::uint8_t newSym = m_base[upBranch];
    upBranch++;
    const auto flags =
        static_cast<std::uint8_t>(HighSymbol4(m_foundState->symbol) + HighSymbol3(newSym));
    std::uint8_t newFreq;
    if (c->numStats == 0) {
        newFreq = OneState(c)->freq;
    } else {
        const State *s = Find(c, newSym);
        if (!s)
            return nullptr;
        const std::uint32_t cf = s->freq - 1u;
        std::uint32_t s0 = c->summFreq - c->numStats - cf;
        if (s0 == 0) [[unlikely]] {
            Break();
            s0 = 1;
        }
        newFreq = static_cast<std::uint8_t>(
            1 + ((2 * cf <= s0) ? (5 * cf > s0 ? 1 : 0) : ((cf + 2 * s0 - 3) / s0)));
    }

    do {
        std::uint32_t ref;
        if (m_hiUnit != m_loUnit) {
            m_hiUnit -= UnitSize;
            ref = m_hiUnit;
        } else if (m_freeList[0] != 0) {
            ref = RemoveNode(0);
        } else {
            ref = AllocUnitsRare(0);
        }
        if (ref == 0)
            return nullptr;
        Context *c1 = Ctx(ref);
        c1->flags = flags;
        c1->numStats = 0;
        State *one = OneState(c1);
        one->symbol = newSym;
        one->freq = newFreq;
        SetSuccessor(one, upBranch);
        c1->suffix = Ref(c);
        SetSuccessor(ps[--numPs], ref);
        c = c1;
    } while (numPs != 0);
    return c;
}

// The found symbol had no successor: the suffixes that also lack one are
// pointed at the text, and the first that has one gives the next context.
Context *Model::ReduceOrder(State *s1, Context *c) {
    State *s = nullptr;
    Context *const c1 = c;
    const std::uint32_t upBranch = m_text;
    SetSuccessor(m_foundState, upBranch);
    m_orderFall++;
    for (unsigned steps = 0;; steps++) {
        if (steps > MaxChain) [[unlikely]] {
            Break();
            return nullptr;
        }
        if (s1) {
            c = Suffix(c);
            s = s1;
            s1 = nullptr;
        } else {
            if (c->suffix == 0)
                return c;
            c = Suffix(c);
            if (c->numStats != 0) {
                s = Find(c, m_foundState->symbol);
                if (!s)
                    return nullptr;
                if (s->freq < MaxFreq - 9) {
                    s->freq = static_cast<std::uint8_t>(s->freq + 2);
                    c->summFreq = static_cast<std::uint16_t>(c->summFreq + 2);
                }
            } else {
                s = OneState(c);
                s->freq = static_cast<std::uint8_t>(s->freq + (s->freq < 32 ? 1 : 0));
            }
        }
        if (Successor(s) != 0)
            break;
        SetSuccessor(s, upBranch);
        m_orderFall++;
    }

    if (Successor(s) <= upBranch) {
        State *const found = m_foundState;
        m_foundState = s;
        Context *successor = CreateSuccessors(false, nullptr, c);
        SetSuccessor(s, successor ? Ref(successor) : 0);
        m_foundState = found;
    }
    const std::uint32_t successor = Successor(s);
    if (m_orderFall == 1 && c1 == m_maxContext) {
        SetSuccessor(m_foundState, successor);
        m_text--;
    }
    if (successor == 0 || successor > m_limit - UnitSize)
        return nullptr;
    return Ctx(successor);
}

// Adds the found symbol to every context from the longest one down to the
// one it was found in, and moves to the next context.
void Model::UpdateModel() {
    std::uint32_t minSuccessor = Successor(m_foundState);
    const unsigned fFreq = m_foundState->freq;
    const std::uint8_t fSymbol = m_foundState->symbol;
    State *s = nullptr;
    if (fFreq < MaxFreq / 4 && m_minContext->suffix != 0) {
        // The symbol grows in the suffix context too.
        Context *c = Suffix(m_minContext);
        if (c->numStats == 0) {
            s = OneState(c);
            if (s->freq < 32)
                s->freq++;
        } else {
            s = Stats(c);
            if (s->symbol != fSymbol) {
                s = Find(c, fSymbol);
                if (!s)
                    return;
                if (s[0].freq >= s[-1].freq) {
                    std::swap(s[0], s[-1]);
                    s--;
                }
            }
            if (s->freq < MaxFreq - 9) {
                s->freq = static_cast<std::uint8_t>(s->freq + 2);
                c->summFreq = static_cast<std::uint16_t>(c->summFreq + 2);
            }
        }
    }

    Context *c = m_maxContext;
    if (m_orderFall == 0 && minSuccessor != 0) {
        Context *cs = CreateSuccessors(true, s, m_minContext);
        if (!cs) {
            SetSuccessor(m_foundState, 0);
            RestoreModel(c);
            return;
        }
        SetSuccessor(m_foundState, Ref(cs));
        m_minContext = m_maxContext = cs;
        return;
    }

    m_base[m_text++] = fSymbol;
    if (m_text >= m_unitsStart) {
        RestoreModel(c);
        return;
    }
    std::uint32_t maxSuccessor = m_text;

    if (minSuccessor == 0) {
        Context *cs = ReduceOrder(s, m_minContext);
        if (!cs) {
            RestoreModel(c);
            return;
        }
        minSuccessor = Ref(cs);
    } else if (minSuccessor < m_unitsStart) {
        Context *cs = CreateSuccessors(false, s, m_minContext);
        if (!cs) {
            RestoreModel(c);
            return;
        }
        minSuccessor = Ref(cs);
    }
    if (minSuccessor > m_limit - UnitSize) [[unlikely]] {
        Break();
        return;
    }

    if (--m_orderFall == 0) {
        maxSuccessor = minSuccessor;
        m_text -= m_maxContext != m_minContext ? 1 : 0;
    }

    const std::uint8_t flag = HighSymbol3(fSymbol);
    const unsigned ns = m_minContext->numStats;
    const unsigned s0 = m_minContext->summFreq - ns - fFreq;
    for (unsigned steps = 0; c != m_minContext; c = Suffix(c)) {
        if (c->suffix == 0 || m_broken || ++steps > MaxChain) [[unlikely]] {
            Break();
            return;
        }
        const unsigned ns1 = c->numStats;
        std::uint32_t sum;
        if (ns1 != 0) {
            if (ns1 == 255) [[unlikely]] { // all 256 symbols are there already
                Break();
                return;
            }
            if ((ns1 & 1) != 0) {
                // The states' block grows by one unit.
                const unsigned oldNU = (ns1 + 1) >> 1;
                const unsigned i = U2I(oldNU);
                if (i != U2I(oldNU + 1)) {
                    const std::uint32_t ref = AllocUnits(i + 1);
                    if (ref == 0) {
                        RestoreModel(c);
                        return;
                    }
                    CopyUnits(ref, c->stats, oldNU);
                    InsertNode(c->stats, i);
                    c->stats = ref;
                }
            }
            sum = c->summFreq + (3 * ns1 + 1 < ns ? 1u : 0u);
        } else {
            const std::uint32_t ref = AllocUnits(0);
            if (ref == 0) {
                RestoreModel(c);
                return;
            }
            State *s2 = At<State>(ref);
            *s2 = *OneState(c);
            c->stats = ref;
            unsigned freq = s2->freq;
            freq = freq < MaxFreq / 4 - 1 ? freq << 1 : MaxFreq - 4;
            s2->freq = static_cast<std::uint8_t>(freq);
            sum = freq + m_initEsc + (ns > 2 ? 1u : 0u);
        }

        State *added = Stats(c) + ns1 + 1;
        std::uint32_t cf = 2 * (sum + 6) * fFreq;
        const std::uint32_t sf = s0 + sum;
        added->symbol = fSymbol;
        c->numStats = static_cast<std::uint8_t>(ns1 + 1);
        SetSuccessor(added, maxSuccessor);
        c->flags |= flag;
        if (cf < 6 * sf) {
            cf = 1 + (cf > sf ? 1 : 0) + (cf >= 4 * sf ? 1 : 0);
            sum += 4;
        } else {
            cf = 4 + (cf > 9 * sf ? 1 : 0) + (cf > 12 * sf ? 1 : 0) + (cf > 15 * sf ? 1 : 0);
            sum += cf;
        }
        c->summFreq = static_cast<std::uint16_t>(sum);
        added->freq = static_cast<std::uint8_t>(cf);
    }
    m_maxContext = m_minContext = Ctx(minSuccessor);
}

// Halves the frequencies of the current context, keeping its states sorted;
// at the highest order, symbols that fall to nothing leave it.
void Model::Rescale() {
    Context *mc = m_minContext;
    const unsigned numStats = mc->numStats;
    if (numStats == 0) [[unlikely]] {
        Break();
        return;
    }
    State *stats = Stats(mc);
    State *s = m_foundState;
    if (s != stats) {
        const State found = *s;
        for (; s != stats; s--)
            s[0] = s[-1];
        *s = found;
    }

    unsigned sumFreq = s->freq;
    unsigned escFreq = mc->summFreq - sumFreq;
    const unsigned adder = m_orderFall != 0 ? 1 : 0;
    sumFreq = (sumFreq + 4 + adder) >> 1;
    s->freq = static_cast<std::uint8_t>(sumFreq);
    unsigned i = numStats;
    do {
        unsigned freq = (++s)->freq;
        escFreq -= freq;
        freq = (freq + adder) >> 1;
        sumFreq += freq;
        s->freq = static_cast<std::uint8_t>(freq);
        if (freq > s[-1].freq) {
            const State moving = *s;
            State *s1 = s;
            do
                s1[0] = s1[-1];
            while (--s1 != stats && freq > s1[-1].freq);
            *s1 = moving;
        }
    } while (--i);

    if (s->freq == 0) {
        i = 0;
        do
            i++;
        while ((--s)->freq == 0);
        escFreq += i;
        const unsigned numStatsNew = numStats - i;
        mc->numStats = static_cast<std::uint8_t>(numStatsNew);
        const unsigned n0 = (numStats + 2) >> 1;
        if (numStatsNew == 0) {
            if (escFreq == 0) [[unlikely]] {
                Break();
                escFreq = 1;
            }
            unsigned freq = (2 * stats->freq + escFreq - 1) / escFreq;
            if (freq > MaxFreq / 3)
                freq = MaxFreq / 3;
            const State first = *stats;
            const std::uint32_t statsRef = mc->stats;
            mc->flags = static_cast<std::uint8_t>((mc->flags & 0x10) + HighSymbol3(first.symbol));
            State *one = OneState(mc);
            *one = first;
            one->freq = static_cast<std::uint8_t>(freq);
            m_foundState = one;
            InsertNode(statsRef, U2I(n0));
            return;
        }
        const unsigned n1 = (numStatsNew + 2) >> 1;
        if (n0 != n1)
            mc->stats = ShrinkUnits(mc->stats, n0, n1);
    }
    mc->summFreq = static_cast<std::uint16_t>(sumFreq + escFreq - (escFreq >> 1));
    mc->flags |= 0x04;
    m_foundState = Stats(mc);
}

See *Model::MakeEscFreq(unsigned numMasked, std::uint32_t &escFreq) {
    const Context *mc = m_minContext;
    const unsigned numStats = mc->numStats;
    if (numStats == 0xFF) {
        escFreq = 1;
        return &m_dummySee;
    }
    const unsigned column =
        ((mc->summFreq > 11 * (numStats + 1) ? 1u : 0u) +
         2 * (2 * numStats < Suffix(mc)->numStats + numMasked ? 1u : 0u) + mc->flags) &
        31;
    See *see = &m_see[tables.seeRow[numStats]][column];
    const unsigned r = see->summ >> see->shift;
    see->summ = static_cast<std::uint16_t>(see->summ - r);
    escFreq = r + (r == 0 ? 1 : 0);
    return see;
}

int Model::DecodeSymbol() {
    Context *mc = m_minContext;
    if (mc->numStats != 0) {
        State *s = Stats(mc);
        const std::uint32_t count = Threshold(mc->summFreq);
        std::uint32_t hiCnt = s->freq;
        if (count < hiCnt) {
            PrefetchSuccessor(s);
            Decode(0, s->freq);
            m_foundState = s;
            const std::uint8_t symbol = s->symbol;
            Update1First();
            return symbol;
        }
        m_prevSuccess = 0;
        unsigned i = mc->numStats;
        do {
            if ((hiCnt += (++s)->freq) > count) {
                PrefetchSuccessor(s);
                Decode(hiCnt - s->freq, s->freq);
                m_foundState = s;
                const std::uint8_t symbol = s->symbol;
                Update1();
                return symbol;
            }
        } while (--i);
        if (count >= mc->summFreq)
            return -2;
        Decode(hiCnt, mc->summFreq - hiCnt);
        Mask(Stats(mc), mc->numStats + 1u);
    } else {
        State *s = OneState(mc);
        std::uint16_t &prob = m_binSumm[tables.binRow[s->freq]]
                                       [(tables.suffixColumn[Suffix(mc)->numStats] + m_prevSuccess +
                                         mc->flags + ((m_runLength >> 26) & 0x20)) &
                                        63];
        m_range >>= 14;
        // The count is below prob exactly when the code is below prob
        // ranges: no division needed (the product stays below 2^32).
        if (m_code < prob * m_range) {
            PrefetchSuccessor(s);
            Decode(0, prob);
            prob = static_cast<std::uint16_t>(prob + (1 << 7) - ((prob + 32) >> 7));
            m_foundState = s;
            const std::uint8_t symbol = s->symbol;
            UpdateBin();
            return symbol;
        }
        Decode(prob, BinScale - prob);
        prob = static_cast<std::uint16_t>(prob - ((prob + 32) >> 7));
        m_initEsc = ExpEscape[prob >> 10];
        Mask(s, 1);
        m_prevSuccess = 0;
    }

    for (;;) {
        const unsigned numMasked = m_minContext->numStats;
        unsigned steps = 0;
        do {
            m_orderFall++;
            if (m_minContext->suffix == 0) {
                Unmask();
                return -1;
            }
            if (++steps > MaxChain) [[unlikely]] {
                Break();
                Unmask();
                return -2;
            }
            m_minContext = Suffix(m_minContext);
        } while (m_minContext->numStats == numMasked);
        mc = m_minContext;

        // The symbols the longer contexts did not rule out: the running
        // total of their frequencies, state by state, so that the one the
        // count falls on can be found by halving.
        State *const first = Stats(mc);
        const unsigned n = mc->numStats + 1u;
        std::uint32_t hiCnt = 0;
        {
            // Four states a step: each adds its frequency, or nothing when
            // its symbol is masked.
            const auto *p = reinterpret_cast<const unsigned char *>(first);
            const std::uint32_t *const mask = m_mask;
            std::uint16_t *t = m_totals;
            std::uint16_t *const end = t + n;
            for (std::uint16_t *const end4 = t + (n & ~3u); t != end4;
                 t += 4, p += 4 * sizeof(State)) {
                hiCnt += mask[p[0]] & p[1];
                t[0] = static_cast<std::uint16_t>(hiCnt);
                hiCnt += mask[p[6]] & p[7];
                t[1] = static_cast<std::uint16_t>(hiCnt);
                hiCnt += mask[p[12]] & p[13];
                t[2] = static_cast<std::uint16_t>(hiCnt);
                hiCnt += mask[p[18]] & p[19];
                t[3] = static_cast<std::uint16_t>(hiCnt);
            }
            for (; t != end; t++, p += sizeof(State)) {
                hiCnt += mask[p[0]] & p[1];
                *t = static_cast<std::uint16_t>(hiCnt);
            }
        }

        std::uint32_t freqSum;
        See *see = MakeEscFreq(numMasked, freqSum);
        freqSum += hiCnt;
        const std::uint32_t count = Threshold(freqSum);
        if (count < hiCnt) {
            // The first state whose running total passes the count.
            const std::uint16_t *at = m_totals;
            for (unsigned left = n; left > 1;) {
                const unsigned half = left / 2;
                at += at[half] <= count ? half : 0;
                left -= half;
            }
            at += *at <= count ? 1 : 0;
            const std::uint32_t sum = *at;
            State *s = first + (at - m_totals);
            PrefetchSuccessor(s);
            Decode(sum - s->freq, s->freq);
            if (see->shift < PeriodBits && --see->count == 0) {
                see->summ = static_cast<std::uint16_t>(see->summ << 1);
                see->count = static_cast<std::uint8_t>(3 << see->shift++);
            }
            Unmask();
            m_foundState = s;
            const std::uint8_t symbol = s->symbol;
            Update2();
            return symbol;
        }
        if (count >= freqSum) {
            Unmask();
            return -2;
        }
        Decode(hiCnt, freqSum - hiCnt);
        see->summ = static_cast<std::uint16_t>(see->summ + freqSum);
        Mask(first, n);
    }
}

} // namespace

PpmdOutcome PpmdDecode(ByteSource &source, std::uint64_t size, ByteSink &sink, unsigned char *input,
                       unsigned char *output, const PpmdMemory &memory) {
    PpmdOutcome outcome;
    const auto finish = [&outcome](PpmdResult result) {
        outcome.result = result;
        return outcome;
    };
    Input in(source, input);
    const unsigned low = in.Byte();
    const unsigned header = low | in.Byte() << 8;
    if (in.failed())
        return finish(PpmdResult::ReadError);
    if (in.beyond() != 0)
        return finish(PpmdResult::EndsEarly);
    const unsigned order = (header & 0xF) + 1;
    const std::uint32_t modelSize = (((header >> 4) & 0xFF) + 1) << 20;
    const unsigned restoration = header >> 12;
    if (order < MinOrder || restoration > Freeze)
        return finish(PpmdResult::BadHeader);
    if (restoration == Freeze)
        return finish(PpmdResult::Unsupported);

    // The tables take some 5 KiB: too much for a thread's stack to carry
    // comfortably beside the rest.
    auto model = std::make_unique<Model>(in);
    model->Allocate(modelSize, memory);
    const bool started = model->StartDecoder();
    if (in.failed())
        return finish(PpmdResult::ReadError);
    if (in.beyond() != 0)
        return finish(PpmdResult::EndsEarly);
    if (!started)
        return finish(PpmdResult::Damaged);
    model->Start(order, restoration);

    while (outcome.produced < size) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(size - outcome.produced, PpmdOutputBytes));
        std::size_t n = 0;
        int symbol = 0;
        for (; n < want; n++) {
            symbol = model->DecodeSymbol();
            if (symbol < 0 || model->broken()) [[unlikely]]
                break;
            output[n] = static_cast<unsigned char>(symbol);
        }
        // Decoding past the end gives nonsense before long: the end is the
        // cause then.
        if (in.failed())
            return finish(PpmdResult::ReadError);
        if (in.beyond() != 0)
            return finish(PpmdResult::EndsEarly);
        if (model->broken() || symbol == -2)
            return finish(PpmdResult::Damaged);
        if (n > 0 && !sink.Write(output, n))
            return finish(PpmdResult::Refused);
        outcome.produced += n;
        if (symbol == -1)
            break;
        if (source.Stopped())
            return finish(PpmdResult::Stopped);
    }
    return finish(PpmdResult::Ok);
}

} // namespace zz
