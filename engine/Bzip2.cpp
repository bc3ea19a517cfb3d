#include "engine/Bzip2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zz {

namespace {

// ---- The format's constants ----

constexpr std::uint64_t BlockMagic = 0x314159265359; // pi
constexpr std::uint64_t EndMagic = 0x177245385090;   // sqrt(pi)
constexpr std::uint32_t LevelBytes = 100000;         // block size per level
constexpr unsigned MinTables = 2;
constexpr unsigned MaxTables = 6;
constexpr unsigned GroupSize = 50; // symbols coded with one table
// A full block needs 900,000 / 50 selectors, and the encoder adds a couple;
// streams may say more (up to 32,767), and the surplus is read and ignored.
constexpr unsigned MaxSelectors = 18002;
constexpr unsigned MaxCodeLength = 20;
constexpr unsigned MaxAlphabet = 258; // RUNA, RUNB, 255 positions, end of block
constexpr unsigned RunA = 0;
constexpr unsigned RunB = 1;
// A "randomised" block keeps this many bytes as they are.
constexpr std::uint32_t RandomisedUnchanged = 617;

// The inverse transform: bytes a step, and lanes.
constexpr std::uint32_t Chunk = 1024;
static_assert(Chunk + (Chunk / 5 + 2) * 255 <= Bzip2OutputBytes - Bzip2OutputPiece);
constexpr unsigned Lanes = 8;
constexpr unsigned MaxSplitters = 256;
constexpr std::uint32_t MinLaneBlock = 16384;
// Set in a splitter's word, the highest bit is past any position (under
// 2^20) when the word is read as a successor, in its place above the byte.
constexpr std::uint32_t Marker = 0x80000000;

// Codes up to this long are found with one look-up; longer ones (rare) by
// comparing against the first code of each length.
constexpr unsigned LookupBits = 10;

// ---- The CRC: CRC-32 with polynomial 0x04C11DB7, most significant bit first ----

struct CrcTables {
    std::uint32_t t[8][256] = {};
};

constexpr CrcTables MakeCrcTables() {
    CrcTables tables;
    for (std::uint32_t b = 0; b < 256; b++) {
        std::uint32_t c = b << 24;
        for (int k = 0; k < 8; k++)
            c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        tables.t[0][b] = c;
    }
    // t[k][b]: the byte b followed by k zero bytes.
    for (int k = 1; k < 8; k++)
        for (std::uint32_t b = 0; b < 256; b++) {
            const std::uint32_t c = tables.t[k - 1][b];
            tables.t[k][b] = (c << 8) ^ tables.t[0][c >> 24];
        }
    return tables;
}

constexpr CrcTables Crc = MakeCrcTables();

inline std::uint32_t LoadBig32(const unsigned char *p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap32(v);
}

inline std::uint64_t LoadBig64(const unsigned char *p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap64(v);
}

// Eight bytes a step.
std::uint32_t CrcUpdate(std::uint32_t crc, const unsigned char *p, std::size_t n) {
    const auto &t = Crc.t;
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint32_t x = crc ^ LoadBig32(p);
        crc = t[7][x >> 24] ^ t[6][(x >> 16) & 0xFF] ^ t[5][(x >> 8) & 0xFF] ^ t[4][x & 0xFF] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; p++, n--)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ *p];
    return crc;
}

// ---- Reading bits, most significant first ----

// The bits wait left-aligned in a 64-bit word, refilled a word at a time.
// Past the end of the source, zero bits are made up, and counted: a decoder
// that has used any of them ran off the end of its data.
class BitReader {
  public:
    BitReader(ByteSource &source, unsigned char *buffer)
        : m_source(source), m_buffer(buffer), m_pos(buffer), m_end(buffer) {}

    // At least 56 bits wait afterwards.
    void Refill() {
        if (m_end - m_pos >= 8) [[likely]] {
            m_bits |= LoadBig64(m_pos) >> m_count;
            m_pos += (63 - m_count) >> 3;
            m_count |= 56;
        } else {
            RefillSlow();
        }
    }
    // The next n bits (1 to 32), of those waiting.
    std::uint32_t Peek(unsigned n) const { return static_cast<std::uint32_t>(m_bits >> (64 - n)); }
    void Skip(unsigned n) {
        m_bits <<= n;
        m_count -= static_cast<int>(n);
    }
    std::uint32_t Take(unsigned n) {
        if (m_count < static_cast<int>(n))
            Refill();
        const std::uint32_t v = Peek(n);
        Skip(n);
        return v;
    }
    std::uint64_t Take48() {
        const std::uint64_t high = Take(24);
        return high << 24 | Take(24);
    }
    void AlignToByte() { Skip(static_cast<unsigned>(m_count) % 8); }
    // Whole bytes of real data waiting (after AlignToByte), at most what a
    // refill holds.
    int BytesWaiting() {
        Refill();
        return std::max(0, m_count - m_padding) / 8;
    }
    bool Overran() const { return m_padding > m_count; }
    bool ReadFailed() const { return m_readError; }
    bool Stopped() const { return m_source.Stopped(); }

    std::uint64_t m_bits = 0;
    int m_count = 0;

  private:
    void RefillSlow() {
        if (!m_atEnd) {
            const std::size_t kept = static_cast<std::size_t>(m_end - m_pos);
            std::memmove(m_buffer, m_pos, kept);
            std::size_t have = kept;
            while (have < 8 && !m_atEnd) {
                const long long n = m_source.Read(m_buffer + have, Bzip2InputBytes - have);
                if (n <= 0) {
                    m_readError = n < 0;
                    m_atEnd = true;
                } else {
                    have += static_cast<std::size_t>(n);
                }
            }
            m_pos = m_buffer;
            m_end = m_buffer + have;
            if (have >= 8) {
                Refill();
                return;
            }
        }
        for (; m_count <= 56; m_count += 8) {
            if (m_pos < m_end)
                m_bits |= static_cast<std::uint64_t>(*m_pos++) << (56 - m_count);
            else
                m_padding += 8;
        }
    }

    ByteSource &m_source;
    unsigned char *m_buffer;
    const unsigned char *m_pos, *m_end;
    int m_padding = 0; // made-up zero bits at the end of those waiting
    bool m_atEnd = false;
    bool m_readError = false;
};

// ---- Huffman tables ----

struct HuffmanTable {
    // By the next LookupBits bits: symbol << 5 | length, or 0 when the code
    // is longer, or none.
    std::uint16_t lookup[1u << LookupBits];
    // By length: the first code of that length, the code past the last, and
    // the place of the first in `sorted`.
    std::int64_t first[MaxCodeLength + 1];
    std::int64_t end[MaxCodeLength + 1];
    std::int32_t place[MaxCodeLength + 1];
    unsigned longest;
    unsigned slowFrom;                 // the length a code not in the look-up is sought from
    std::uint16_t sorted[MaxAlphabet]; // symbols by code length, then value

    // The symbol of the code at the front of `bits` (left-aligned), and its
    // length; false when no code is there. A code is of the shortest length
    // whose first bits come before the end of that length's codes.
    bool Slow(std::uint64_t bits, unsigned &symbol, unsigned &length) const {
        for (unsigned l = slowFrom; l <= longest; l++) {
            const auto code = static_cast<std::int64_t>(bits >> (64 - l));
            if (code < end[l]) {
                const std::int64_t at = code - first[l] + place[l];
                if (at < 0)
                    return false;
                symbol = sorted[at];
                length = l;
                return true;
            }
        }
        return false;
    }
};

// Makes the canonical code of the lengths (each 1 to 20), as bzip2 assigns
// it: shorter codes first, and among codes of one length, smaller symbols
// first, each length's first code following on from the last of the length
// before. A code with room to spare is allowed, and its unused codes are
// found damaged only if they turn up. One that is over-full (which no
// encoder writes) is read as bzip2 1.0.8 reads it: each code of the
// shortest length that fits, and a code that falls before its length's first
// is damaged.
void BuildTable(HuffmanTable &table, const std::uint8_t *lengths, unsigned symbols) {
    unsigned count[MaxCodeLength + 1] = {};
    for (unsigned s = 0; s < symbols; s++)
        count[lengths[s]]++;
    std::uint32_t kraft = 0;
    table.longest = 0;
    for (unsigned l = 1; l <= MaxCodeLength; l++) {
        kraft += count[l] << (MaxCodeLength - l);
        if (count[l] > 0)
            table.longest = l;
    }
    const bool overFull = kraft > (1u << MaxCodeLength);

    unsigned place = 0;
    std::int64_t code = 0; // the first code of the length
    unsigned next[MaxCodeLength + 1];
    for (unsigned l = 1; l <= MaxCodeLength; l++) {
        table.first[l] = code;
        table.end[l] = code + count[l];
        table.place[l] = static_cast<std::int32_t>(place);
        next[l] = place;
        place += count[l];
        code = (code + count[l]) << 1;
    }
    for (unsigned s = 0; s < symbols; s++)
        table.sorted[next[lengths[s]]++] = static_cast<std::uint16_t>(s);

    // By length, the look-up's entries whose first bits come before the end
    // of that length's codes, and after those a shorter length took: those
    // taken form a range from 0 that grows. (An entry of an over-full code
    // that falls before its length's first code is left to the slow way,
    // which finds it damaged.)
    table.slowFrom = overFull ? 1 : LookupBits + 1;
    std::uint32_t taken = 0;
    for (unsigned l = 1; l <= std::min(LookupBits, table.longest); l++) {
        const unsigned shift = LookupBits - l;
        const auto upTo = static_cast<std::uint32_t>(
            std::min<std::int64_t>(table.end[l] << shift, std::int64_t{1} << LookupBits));
        for (std::uint32_t e = taken; e < upTo; e++) {
            const std::int64_t prefix = e >> shift;
            table.lookup[e] =
                prefix < table.first[l]
                    ? 0
                    : static_cast<std::uint16_t>(
                          table.sorted[prefix - table.first[l] + table.place[l]] << 5 | l);
        }
        taken = std::max(taken, upTo);
    }
    std::fill(table.lookup + taken, table.lookup + (1u << LookupBits), std::uint16_t{0});
}

#if defined(__SSE2__)
// By k: the first k + 1 bytes set.
struct MtfMasks {
    alignas(16) std::uint8_t mask[16][16] = {};
};

constexpr MtfMasks MakeMtfMasks() {
    MtfMasks m;
    for (unsigned k = 0; k < 16; k++)
        for (unsigned i = 0; i <= k; i++)
            m.mask[k][i] = 0xFF;
    return m;
}

constexpr MtfMasks MtfMask = MakeMtfMasks();
#endif

// The list of bytes in their move-to-front order.
struct MtfList {
    alignas(16) std::uint8_t list[256] = {};

    // Takes the byte at position j (1 to 255) to the front.
    std::uint8_t Take(unsigned j) {
        std::uint8_t *m = list;
        const std::uint8_t v = m[j];
#if defined(__SSE2__)
        // Sixteen bytes at a time from the top piece down, each moved up by
        // one byte with the last byte of the piece below; in the top piece
        // only the bytes up to j move. Every load is of a whole piece as it
        // was stored, which the processor can hand on from its store.
        const auto at = [m](unsigned c) { return reinterpret_cast<__m128i *>(m + 16 * c); };
        unsigned c = j >> 4;
        __m128i here = _mm_load_si128(at(c));
        __m128i below = c > 0 ? _mm_load_si128(at(c - 1)) : _mm_setzero_si128();
        const __m128i mask =
            _mm_load_si128(reinterpret_cast<const __m128i *>(MtfMask.mask[j & 15]));
        __m128i moved = _mm_or_si128(_mm_slli_si128(here, 1), _mm_srli_si128(below, 15));
        _mm_store_si128(at(c),
                        _mm_or_si128(_mm_and_si128(mask, moved), _mm_andnot_si128(mask, here)));
        while (c > 0) {
            c--;
            here = below;
            below = c > 0 ? _mm_load_si128(at(c - 1)) : _mm_setzero_si128();
            _mm_store_si128(at(c),
                            _mm_or_si128(_mm_slli_si128(here, 1), _mm_srli_si128(below, 15)));
        }
#else
        std::memmove(m + 1, m, j);
#endif
        m[0] = v;
        return v;
    }
};

// ---- The decoder ----

class Decoder {
  public:
    Decoder(ByteSource &source, ByteSink &sink, unsigned char *input, unsigned char *output,
            const Bzip2Memory &memory)
        : m_bits(source, input), m_sink(sink), m_output(output), m_memory(memory) {}

    Bzip2Result Run();

  private:
    Bzip2Result Stream();
    Bzip2Result Block(std::uint32_t &crc);
    Bzip2Result ReadTables();
    Bzip2Result DecodeSymbols();
    Bzip2Result Undo(std::uint32_t &crc);
    Bzip2Result WalkInLanes(bool &done);
    Bzip2Result Emit(const std::uint8_t *bytes, std::uint32_t m);
    Bzip2Result Flush();
    // What a failure is reported as: running off the end of the data, or a
    // read error, says more than what the made-up bits led to.
    Bzip2Result Failed(Bzip2Result result) const {
        if (m_bits.ReadFailed())
            return Bzip2Result::ReadError;
        if (m_bits.Overran())
            return Bzip2Result::EndsEarly;
        return result;
    }

    BitReader m_bits;
    ByteSink &m_sink;
    unsigned char *m_output;
    std::size_t m_filled = 0;  // bytes of output waiting
    std::size_t m_crcFrom = 0; // the first of them not yet in the block's CRC
    const Bzip2Memory &m_memory;

    // The stream's block: the bytes as the Burrows-Wheeler transform left
    // them, then (in the upper 24 bits) the order in which to take them.
    std::uint32_t *m_block = nullptr;
    std::uint32_t m_blockMax = 0; // bytes in a block of the stream's level
    std::size_t m_memorySize = 0;
    std::uint32_t m_blockSize = 0;
    std::uint32_t m_origin = 0;
    // The block's output: the run of equal bytes going on, and the CRC.
    unsigned m_last = 256, m_same = 0;
    std::uint32_t m_blockCrc = 0;

    // The block's coding.
    unsigned m_used = 0;           // distinct bytes in the block
    std::uint8_t m_usedBytes[256]; // which, in order
    unsigned m_tables = 0;         // Huffman tables
    unsigned m_selectors = 0;      // selectors kept
    std::uint8_t m_selector[MaxSelectors];
    HuffmanTable m_table[MaxTables];
    std::uint32_t m_frequency[256];
};

Bzip2Result Decoder::Run() {
    for (bool first = true;; first = false) {
        if (!first) {
            // Another stream follows when the next bytes could start one.
            m_bits.AlignToByte();
            const int waiting = std::min(m_bits.BytesWaiting(), 3);
            if (m_bits.ReadFailed())
                return Bzip2Result::ReadError;
            if (waiting == 0)
                break;
            static constexpr unsigned char Magic[] = {'B', 'Z', 'h'};
            bool magic = true;
            for (int i = 0; i < waiting; i++)
                magic = magic && ((m_bits.m_bits >> (56 - 8 * i)) & 0xFF) == Magic[i];
            if (!magic)
                break;
        }
        if (const Bzip2Result r = Stream(); r != Bzip2Result::Ok)
            return r;
    }
    return Flush();
}

Bzip2Result Decoder::Stream() {
    const std::uint32_t magic = m_bits.Take(24);
    const std::uint32_t level = m_bits.Take(8);
    if (magic != 0x425A68 /* BZh */ || level < '1' || level > '9')
        return Failed(Bzip2Result::Damaged);
    m_blockMax = (level - '0') * LevelBytes;
    // As much as the largest level needs, whatever the level: what a block
    // does not need of it, the inverse transform can use.
    m_memorySize = Bzip2BlockMemory;
    m_block = reinterpret_cast<std::uint32_t *>(m_memory(m_memorySize));
    std::uint32_t combined = 0;
    for (;;) {
        const std::uint64_t marker = m_bits.Take48();
        const std::uint32_t stored = m_bits.Take(16) << 16 | m_bits.Take(16);
        if (marker == EndMagic) {
            if (stored != combined)
                return Failed(Bzip2Result::Damaged);
            return Failed(Bzip2Result::Ok);
        }
        if (marker != BlockMagic)
            return Failed(Bzip2Result::Damaged);
        std::uint32_t crc = 0;
        if (const Bzip2Result r = Block(crc); r != Bzip2Result::Ok)
            return r;
        if (crc != stored)
            return Failed(Bzip2Result::Damaged);
        combined = (combined << 1 | combined >> 31) ^ crc;
        if (m_bits.Stopped())
            return Bzip2Result::Stopped;
    }
}

Bzip2Result Decoder::Block(std::uint32_t &crc) {
    const bool randomised = m_bits.Take(1);
    m_origin = m_bits.Take(24);
    if (m_origin >= m_blockMax)
        return Failed(Bzip2Result::Damaged);
    if (const Bzip2Result r = ReadTables(); r != Bzip2Result::Ok)
        return r;
    if (const Bzip2Result r = DecodeSymbols(); r != Bzip2Result::Ok)
        return r;
    if (m_origin >= m_blockSize || m_bits.Overran())
        return Failed(Bzip2Result::Damaged);
    // bzip2 0.9.0 could write a block with some of its bytes changed by a
    // fixed pseudo-random sequence; the first change falls on the byte after
    // the first 617 (before the first stage's runs are undone), so a shorter
    // block is the same either way.
    if (randomised && m_blockSize > RandomisedUnchanged)
        return Bzip2Result::Randomised;
    return Undo(crc);
}

// Which bytes occur, the Huffman tables, and which table codes each group of
// 50 symbols.
Bzip2Result Decoder::ReadTables() {
    const std::uint32_t ranges = m_bits.Take(16);
    m_used = 0;
    for (unsigned r = 0; r < 16; r++) {
        if (!(ranges & (0x8000u >> r)))
            continue;
        const std::uint32_t bytes = m_bits.Take(16);
        for (unsigned b = 0; b < 16; b++)
            if (bytes & (0x8000u >> b))
                m_usedBytes[m_used++] = static_cast<std::uint8_t>(r * 16 + b);
    }
    if (m_used == 0)
        return Failed(Bzip2Result::Damaged);
    const unsigned symbols = m_used + 2;

    m_tables = m_bits.Take(3);
    if (m_tables < MinTables || m_tables > MaxTables)
        return Failed(Bzip2Result::Damaged);
    const unsigned selectors = m_bits.Take(15);
    if (selectors == 0)
        return Failed(Bzip2Result::Damaged);
    // The selectors, each the position of its table in a move-to-front list,
    // in unary.
    std::uint8_t order[MaxTables] = {0, 1, 2, 3, 4, 5};
    for (unsigned i = 0; i < selectors; i++) {
        unsigned j = 0;
        while (m_bits.Take(1))
            if (++j >= m_tables)
                return Failed(Bzip2Result::Damaged);
        if (i >= MaxSelectors)
            continue;
        const std::uint8_t table = order[j];
        for (; j > 0; j--)
            order[j] = order[j - 1];
        order[0] = table;
        m_selector[i] = table;
    }
    m_selectors = std::min(selectors, MaxSelectors);

    // Each table's code lengths: a start, then for each symbol steps of one
    // up or down until a 0 bit.
    std::uint8_t lengths[MaxAlphabet];
    for (unsigned t = 0; t < m_tables; t++) {
        unsigned length = m_bits.Take(5);
        for (unsigned s = 0; s < symbols; s++) {
            for (;;) {
                if (length < 1 || length > MaxCodeLength)
                    return Failed(Bzip2Result::Damaged);
                if (!m_bits.Take(1))
                    break;
                if (m_bits.Take(1))
                    length--;
                else
                    length++;
            }
            lengths[s] = static_cast<std::uint8_t>(length);
        }
        BuildTable(m_table[t], lengths, symbols);
    }
    return Bzip2Result::Ok;
}

// The Huffman coded symbols, undone into the bytes of the block: runs of the
// front byte as RUNA and RUNB digits (1 and 2 times a power of two), other
// bytes by their place in the move-to-front list.
Bzip2Result Decoder::DecodeSymbols() {
    MtfList mtf;
    std::memcpy(mtf.list, m_usedBytes, m_used);
    std::memset(m_frequency, 0, sizeof m_frequency);
    const unsigned endOfBlock = m_used + 1;
    std::uint32_t *const block = m_block;
    const std::uint32_t max = m_blockMax;
    std::uint32_t filled = 0;
    std::uint32_t run = 0, digit = 1; // the run so far, and its next digit's weight
    unsigned group = 0, left = 0;
    const HuffmanTable *table = nullptr;
    std::uint64_t bits = m_bits.m_bits;
    int count = m_bits.m_count;
    for (;;) {
        if (left == 0) {
            if (group >= m_selectors) {
                m_bits.m_bits = bits;
                m_bits.m_count = count;
                return Failed(Bzip2Result::Damaged);
            }
            table = &m_table[m_selector[group++]];
            left = GroupSize;
        }
        left--;
        if (count < static_cast<int>(MaxCodeLength)) {
            m_bits.m_bits = bits;
            m_bits.m_count = count;
            m_bits.Refill();
            bits = m_bits.m_bits;
            count = m_bits.m_count;
        }
        unsigned symbol;
        const std::uint16_t entry = table->lookup[bits >> (64 - LookupBits)];
        if (entry & 31) [[likely]] {
            symbol = entry >> 5;
            bits <<= entry & 31;
            count -= entry & 31;
        } else {
            unsigned length;
            if (!table->Slow(bits, symbol, length)) {
                m_bits.m_bits = bits;
                m_bits.m_count = count;
                return Failed(Bzip2Result::Damaged);
            }
            bits <<= length;
            count -= static_cast<int>(length);
        }

        if (symbol <= RunB) {
            run += digit << symbol;
            digit <<= 1;
            if (run > max) {
                m_bits.m_bits = bits;
                m_bits.m_count = count;
                return Failed(Bzip2Result::Damaged);
            }
            continue;
        }
        if (run > 0) {
            if (run > max - filled) {
                m_bits.m_bits = bits;
                m_bits.m_count = count;
                return Failed(Bzip2Result::Damaged);
            }
            const std::uint8_t b = mtf.list[0];
            std::fill(block + filled, block + filled + run, b);
            m_frequency[b] += run;
            filled += run;
            run = 0;
            digit = 1;
        }
        if (symbol == endOfBlock)
            break;
        if (filled >= max) {
            m_bits.m_bits = bits;
            m_bits.m_count = count;
            return Failed(Bzip2Result::Damaged);
        }
        const std::uint8_t b = mtf.Take(symbol - 1);
        block[filled++] = b;
        m_frequency[b]++;
    }
    m_bits.m_bits = bits;
    m_bits.m_count = count;
    m_blockSize = filled;
    return Bzip2Result::Ok;
}

// The inverse Burrows-Wheeler transform, then the runs of the first stage:
// four equal bytes and a count of that many more.
//
// The block's words, by position in sorted order, hold the byte there and
// (above it) the position that comes next. Following them one at a time
// waits for each word to come from memory before the next can be asked for;
// that wait is most of the time a block takes. So where there is memory to
// spare, the chain is cut at positions picked ahead (splitters, each marked
// in its word) and eight lanes follow a piece each at once, storing their
// bytes side by side; the pieces are then put in order and their bytes
// handed on.
Bzip2Result Decoder::Undo(std::uint32_t &crc) {
    std::uint32_t *const block = m_block;
    const std::uint32_t n = m_blockSize;
    // Where each byte's first occurrence goes in sorted order, then each
    // position's successor.
    std::uint32_t next[256];
    std::uint32_t sum = 0;
    for (unsigned b = 0; b < 256; b++) {
        next[b] = sum;
        sum += m_frequency[b];
    }
    for (std::uint32_t i = 0; i < n; i++)
        block[next[block[i] & 0xFF]++] |= i << 8;

    m_last = 256;
    m_same = 0;
    m_blockCrc = 0xFFFFFFFF;
    m_crcFrom = m_filled;
    bool done = false;
    if (n >= MinLaneBlock) {
        if (const Bzip2Result r = WalkInLanes(done); r != Bzip2Result::Ok)
            return r;
    }
    if (!done) {
        std::uint8_t walk[Chunk];
        std::uint32_t at = block[m_origin] >> 8;
        for (std::uint32_t taken = 0; taken < n;) {
            const std::uint32_t m = std::min<std::uint32_t>(n - taken, Chunk);
            for (std::uint32_t k = 0; k < m; k++) {
                const std::uint32_t v = block[at];
                walk[k] = static_cast<std::uint8_t>(v);
                at = v >> 8;
            }
            taken += m;
            if (const Bzip2Result r = Emit(walk, m); r != Bzip2Result::Ok)
                return r;
        }
    }
    m_blockCrc = CrcUpdate(m_blockCrc, m_output + m_crcFrom, m_filled - m_crcFrom);
    m_crcFrom = m_filled;
    crc = ~m_blockCrc;
    return Bzip2Result::Ok;
}

// Follows the block's chain in lanes, when the memory past the block's words
// can hold its bytes and some to spare; `done` tells whether it did.
Bzip2Result Decoder::WalkInLanes(bool &done) {
    std::uint32_t *const block = m_block;
    const std::uint32_t n = m_blockSize;
    // The lanes' bytes, a row of Lanes bytes for each step, after the block
    // and one word more.
    std::uint8_t *const store = reinterpret_cast<std::uint8_t *>(block + n + 1);
    const std::size_t words = 4 * (std::size_t{n} + 1);
    if (words >= m_memorySize)
        return Bzip2Result::Ok;
    const std::size_t rows = (m_memorySize - words) / Lanes;
    if (rows < n / Lanes + n / (4 * Lanes) + 1024)
        return Bzip2Result::Ok;

    // A lane with nothing to do goes round and round the word past the block.
    block[n] = n << 8;
    // The splitters: the start of the block's data first, then positions
    // spread over the sorted order, which fall anywhere in the data. Each
    // word is kept and replaced by a marker with the splitter's number: the
    // word read as a successor is then past any position.
    const unsigned wanted = std::min<std::uint32_t>(MaxSplitters, n / 1024);
    unsigned splitters = 0;
    std::uint32_t at[MaxSplitters], word[MaxSplitters];
    at[splitters++] = m_origin;
    for (unsigned j = 1; j < wanted; j++) {
        const auto p = static_cast<std::uint32_t>(std::uint64_t{j} * n / wanted);
        if (p != m_origin)
            at[splitters++] = p;
    }
    for (unsigned j = 0; j < splitters; j++) {
        word[j] = block[at[j]];
        block[at[j]] = Marker | j << 8;
    }
    const auto restore = [&] {
        for (unsigned j = 0; j < splitters; j++)
            block[at[j]] = word[j];
    };

    // Each piece runs from the splitter's successor to the next splitter,
    // whose word's byte (the data's byte before it) is the piece's last.
    struct Piece {
        std::uint32_t first = 0, last = 0; // rows
        unsigned lane = 0, next = 0;       // what follows: a splitter's number
    };
    Piece piece[MaxSplitters];
    std::uint32_t lane[Lanes];
    unsigned pieceOf[Lanes];
    unsigned started = 0, active = 0;
    const auto start = [&](unsigned l, std::uint32_t row) {
        if (started < splitters) {
            piece[started].first = row;
            piece[started].lane = l;
            lane[l] = word[started] >> 8;
            pieceOf[l] = started++;
            active++;
        } else {
            lane[l] = n;
        }
    };
    for (unsigned l = 0; l < Lanes; l++)
        start(l, 0);

    std::uint32_t row = 0;
    while (active > 0) {
        std::uint32_t p0 = lane[0], p1 = lane[1], p2 = lane[2], p3 = lane[3];
        std::uint32_t p4 = lane[4], p5 = lane[5], p6 = lane[6], p7 = lane[7];
        static_assert(Lanes == 8);
        for (; row < rows; row++) {
            const std::uint32_t v0 = block[p0], v1 = block[p1], v2 = block[p2], v3 = block[p3];
            const std::uint32_t v4 = block[p4], v5 = block[p5], v6 = block[p6], v7 = block[p7];
            std::uint8_t *const out = store + std::size_t{row} * Lanes;
            out[0] = static_cast<std::uint8_t>(v0);
            out[1] = static_cast<std::uint8_t>(v1);
            out[2] = static_cast<std::uint8_t>(v2);
            out[3] = static_cast<std::uint8_t>(v3);
            out[4] = static_cast<std::uint8_t>(v4);
            out[5] = static_cast<std::uint8_t>(v5);
            out[6] = static_cast<std::uint8_t>(v6);
            out[7] = static_cast<std::uint8_t>(v7);
            p0 = v0 >> 8, p1 = v1 >> 8, p2 = v2 >> 8, p3 = v3 >> 8;
            p4 = v4 >> 8, p5 = v5 >> 8, p6 = v6 >> 8, p7 = v7 >> 8;
            if ((v0 | v1 | v2 | v3 | v4 | v5 | v6 | v7) & Marker)
                break;
        }
        if (row == rows) {
            // Pieces of very different lengths (data made to do this) left
            // the lanes' store too small: the chain is followed in one piece.
            restore();
            return Bzip2Result::Ok;
        }
        lane[0] = p0, lane[1] = p1, lane[2] = p2, lane[3] = p3;
        lane[4] = p4, lane[5] = p5, lane[6] = p6, lane[7] = p7;
        for (unsigned l = 0; l < Lanes; l++) {
            if (lane[l] < (Marker >> 8))
                continue;
            const unsigned j = lane[l] & 0xFFFF;
            store[std::size_t{row} * Lanes + l] = static_cast<std::uint8_t>(word[j]);
            piece[pieceOf[l]].last = row;
            piece[pieceOf[l]].next = j;
            active--;
            start(l, row + 1);
        }
        row++;
    }
    restore();

    // The pieces in order, from the start of the data round to it again, as
    // often as it takes to make the block's bytes: data that repeats with a
    // period that divides the block's length come round in fewer (so do
    // those of a damaged block).
    std::uint8_t bytes[Chunk];
    unsigned j = 0;
    for (std::uint32_t left = n; left > 0;) {
        const Piece &q = piece[j];
        const std::uint8_t *from = store + std::size_t{q.first} * Lanes + q.lane;
        std::uint32_t length = std::min(q.last - q.first + 1, left);
        left -= length;
        while (length > 0) {
            const std::uint32_t m = std::min(length, Chunk);
            for (std::uint32_t k = 0; k < m; k++, from += Lanes)
                bytes[k] = *from;
            length -= m;
            if (const Bzip2Result r = Emit(bytes, m); r != Bzip2Result::Ok)
                return r;
        }
        j = q.next;
    }
    done = true;
    return Bzip2Result::Ok;
}

// Undoes the first stage's runs of `m` bytes (at most Chunk) into the
// output, and hands the output on when a piece of it is ready.
Bzip2Result Decoder::Emit(const std::uint8_t *bytes, std::uint32_t m) {
    unsigned char *out = m_output + m_filled;
    unsigned last = m_last, same = m_same;
    for (std::uint32_t k = 0; k < m; k++) {
        const unsigned b = bytes[k];
        if (same == 4) {
            std::memset(out, static_cast<int>(last), b);
            out += b;
            same = 0;
            continue;
        }
        *out++ = static_cast<unsigned char>(b);
        same = b == last ? same + 1 : 1;
        last = b;
    }
    m_last = last;
    m_same = same;
    m_filled = static_cast<std::size_t>(out - m_output);
    if (m_filled >= Bzip2OutputPiece) {
        m_blockCrc = CrcUpdate(m_blockCrc, m_output + m_crcFrom, m_filled - m_crcFrom);
        return Flush();
    }
    return Bzip2Result::Ok;
}

Bzip2Result Decoder::Flush() {
    if (m_filled > 0 && !m_sink.Write(m_output, m_filled))
        return Bzip2Result::Refused;
    m_filled = 0;
    m_crcFrom = 0;
    if (m_bits.Stopped())
        return Bzip2Result::Stopped;
    return Bzip2Result::Ok;
}

} // namespace

Bzip2Result Bzip2Decode(ByteSource &source, ByteSink &sink, unsigned char *input,
                        unsigned char *output, const Bzip2Memory &memory) {
    const auto decoder = std::make_unique<Decoder>(source, sink, input, output, memory);
    return decoder->Run();
}

} // namespace zz
