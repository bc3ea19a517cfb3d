// LZMA (method 14) and xz (method 95), decoded by the engine's own LZMA
// decoder: streams real encoders write (Python's lzma module and zipfile,
// 7-Zip, xz) with every kind of properties must come out byte for byte,
// whole or through the dictionary ring; xz streams it leaves to liblzma
// (other filters, a SHA-256 check) still extract; damaged data fails without
// leaving a file; and on random and mutated streams it says what liblzma
// says.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/Lzma.h"
#include "engine/MethodTest.h"
#include "engine/ZipDirectory.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"
#include "support/ZipBuilder.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <lzma.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint16_t MethodLzma = 14;
constexpr std::uint16_t MethodXz = 95;

// --- data of several kinds ---------------------------------------------------------

std::string Text(std::size_t size, unsigned seed) {
    static const char *const words[] = {"zip",   "zorpler", "archive", "literal", "match",
                                        "rep0",  "length",  "slot",    "range",   "coder",
                                        "state", "the",     "a",       "window",  "chunk"};
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        const unsigned n = 3 + rng() % 10;
        for (unsigned i = 0; i < n; i++) {
            out += words[rng() % std::size(words)];
            out += i + 1 < n ? ' ' : '\n';
        }
    }
    out.resize(size);
    return out;
}

// Text, noise, runs and repeats from far back in turn: every kind of symbol,
// distances of every length.
std::string Varied(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        switch (rng() % 4) {
        case 0:
            out += Text(100 + rng() % 20000, rng());
            break;
        case 1:
            out += Noise(1 + rng() % 3000, rng());
            break;
        case 2:
            out += std::string(1 + rng() % 5000, static_cast<char>(rng()));
            break;
        default:
            if (!out.empty()) {
                const std::size_t from = rng() % out.size();
                out += out.substr(from, 1 + rng() % 2000);
            }
        }
    }
    out.resize(size);
    return out;
}

// --- encoders --------------------------------------------------------------------------

bool HavePython() {
    return !QStandardPaths::findExecutable("python3").isEmpty();
}

bool HaveSevenZip() {
    return !QStandardPaths::findExecutable("7zz").isEmpty();
}

// Python's lzma module and zipfile, run on files: `mode` is raw1, raw2, xz
// or zip, `options` a Python dict of filter options (and for xz the check,
// and filters before LZMA2).
const char *const PythonEncoder = R"(
import lzma, sys, zipfile
mode, source, target, options = sys.argv[1], sys.argv[2], sys.argv[3], eval(sys.argv[4])
data = open(source, 'rb').read()
if mode == 'zip':
    with zipfile.ZipFile(target, 'w', compression=zipfile.ZIP_LZMA) as z:
        z.writestr('data.bin', data)
    sys.exit(0)
if mode == 'xz':
    check = options.pop('check', lzma.CHECK_CRC64)
    before = options.pop('before', [])
    filters = [{'id': f} for f in before] + [dict(id=lzma.FILTER_LZMA2, **options)]
    out = lzma.compress(data, format=lzma.FORMAT_XZ, check=check, filters=filters)
else:
    lz = lzma.FILTER_LZMA1 if mode == 'raw1' else lzma.FILTER_LZMA2
    out = lzma.compress(data, format=lzma.FORMAT_RAW, filters=[dict(id=lz, **options)])
open(target, 'wb').write(out)
)";

std::string Python(const std::string &folder, const std::string &mode, const std::string &data,
                   const std::string &options) {
    const std::string source = folder + "/py-in", target = folder + "/py-out";
    EXPECT_TRUE(WriteWholeFile(source, data));
    EXPECT_TRUE(RunProgram({"python3", "-c", PythonEncoder, mode, source, target, options}));
    return ReadWholeFile(target).value_or(std::string());
}

// An LZMA entry as ZIP stores it: encoder version, the properties' size,
// the properties, the raw stream.
std::string ZipLzmaHeader(unsigned lc, unsigned lp, unsigned pb, std::uint32_t dict) {
    std::string header("\x09\x14\x05\x00", 4);
    header += static_cast<char>((pb * 5 + lp) * 9 + lc);
    for (int i = 0; i < 4; i++)
        header += static_cast<char>(dict >> (8 * i));
    return header;
}

struct Lzma1Options {
    std::uint32_t preset = 6;
    unsigned lc = 3, lp = 0, pb = 2;
    std::uint32_t dict = 1u << 20;
};

// By liblzma itself, for streams with or without the end marker (Python's
// LZMA1 always writes one).
std::string Lzma1(const std::string &data, const Lzma1Options &o, bool endMarker) {
    lzma_options_lzma options{};
    EXPECT_FALSE(lzma_lzma_preset(&options, o.preset));
    options.lc = o.lc;
    options.lp = o.lp;
    options.pb = o.pb;
    options.dict_size = o.dict;
    options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    options.ext_size_low = static_cast<std::uint32_t>(data.size());
    options.ext_size_high = 0;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::string out(data.size() + data.size() / 2 + 1024, '\0');
    std::size_t written = 0;
    EXPECT_EQ(lzma_raw_buffer_encode(
                  filters, nullptr, reinterpret_cast<const std::uint8_t *>(data.data()),
                  data.size(), reinterpret_cast<std::uint8_t *>(out.data()), &written, out.size()),
              LZMA_OK);
    out.resize(written);
    return ZipLzmaHeader(o.lc, o.lp, o.pb, o.dict) + out;
}

std::string Xz(const std::string &data, std::uint32_t preset, lzma_check check) {
    std::string out(lzma_stream_buffer_bound(data.size()), '\0');
    std::size_t written = 0;
    EXPECT_EQ(lzma_easy_buffer_encode(
                  preset, check, nullptr, reinterpret_cast<const std::uint8_t *>(data.data()),
                  data.size(), reinterpret_cast<std::uint8_t *>(out.data()), &written, out.size()),
              LZMA_OK);
    out.resize(written);
    return out;
}

// --- reading archives --------------------------------------------------------------

// --- the decoder, called directly ------------------------------------------------------

class MemorySource final : public zz::ByteSource {
  public:
    MemorySource(const std::string &bytes, std::size_t piece) : m_bytes(bytes), m_piece(piece) {}
    long long Read(unsigned char *buffer, std::size_t length) override {
        const std::size_t n = std::min({length, m_piece, m_bytes.size() - m_at});
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return static_cast<long long>(n);
    }

  private:
    const std::string &m_bytes;
    std::size_t m_piece;
    std::size_t m_at = 0;
};

class StringSink final : public zz::ByteSink {
  public:
    bool Write(const unsigned char *data, std::size_t length) override {
        bytes.append(reinterpret_cast<const char *>(data), length);
        return true;
    }
    std::string bytes;
};

struct Decoded {
    zz::LzmaResult result = zz::LzmaResult::Damaged;
    std::string bytes;
};

// A ZIP LZMA entry's bytes (header, properties, stream) decoded whole.
Decoded DecodeWhole(const std::string &entry, std::size_t size) {
    zz::LzmaProperties properties;
    if (entry.size() < 9 ||
        !zz::ParseLzmaProperties(reinterpret_cast<const unsigned char *>(entry.data()) + 4,
                                 properties))
        return {};
    std::vector<unsigned char> in(entry.begin() + 9, entry.end());
    const std::size_t inSize = in.size();
    in.resize(inSize + zz::LzmaInputSlack);
    std::vector<unsigned char> out(size + 1);
    Decoded d;
    d.result = zz::LzmaDecodeWhole(properties, in.data(), inSize, out.data(), size);
    if (d.result == zz::LzmaResult::Ok)
        d.bytes.assign(reinterpret_cast<const char *>(out.data()), size);
    return d;
}

// The same through the ring, read `piece` bytes at a time into an input
// buffer of `inputSize`.
Decoded DecodeStreaming(const std::string &entry, std::size_t size, std::size_t piece,
                        std::size_t inputSize) {
    zz::LzmaProperties properties;
    if (entry.size() < 9 ||
        !zz::ParseLzmaProperties(reinterpret_cast<const unsigned char *>(entry.data()) + 4,
                                 properties))
        return {};
    properties.dictSize = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(properties.dictSize, std::max<std::size_t>(size, 4096)));
    const std::string stream = entry.substr(9);
    MemorySource source(stream, piece);
    StringSink sink;
    std::vector<unsigned char> window(zz::LzmaDictionaryBytes(properties.dictSize));
    std::vector<unsigned char> input(inputSize + zz::LzmaInputSlack);
    Decoded d;
    d.result = zz::LzmaDecodeStreaming(properties, source, size, sink, window.data(), input.data(),
                                       inputSize);
    d.bytes = std::move(sink.bytes);
    return d;
}

// What liblzma makes of the same entry, in the same words: the engine's
// verdicts before it had its own decoder.
zz::LzmaResult LiblzmaVerdict(const std::string &entry, std::size_t size, std::string &bytes) {
    lzma_filter decoded{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&decoded, nullptr,
                               reinterpret_cast<const std::uint8_t *>(entry.data()) + 4,
                               5) != LZMA_OK)
        return zz::LzmaResult::Damaged;
    lzma_options_lzma options = *static_cast<lzma_options_lzma *>(decoded.options);
    std::free(decoded.options);
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options.ext_size_low = static_cast<std::uint32_t>(size);
    options.ext_size_high = 0;
    options.dict_size = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        options.dict_size, std::max<std::uint64_t>(size, LZMA_DICT_SIZE_MIN)));
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream z = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_raw_decoder(&z, filters), LZMA_OK);
    std::vector<std::uint8_t> out(size + 4096);
    z.next_in = reinterpret_cast<const std::uint8_t *>(entry.data()) + 9;
    z.avail_in = entry.size() - 9;
    z.next_out = out.data();
    z.avail_out = out.size();
    // As the engine ran it: a call that makes no progress is an error the
    // second time.
    lzma_ret r = LZMA_OK;
    for (int calls = 0; r == LZMA_OK && calls < 3; calls++)
        r = lzma_code(&z, LZMA_FINISH);
    const std::uint64_t produced = z.total_out;
    lzma_end(&z);
    bytes.assign(reinterpret_cast<const char *>(out.data()), produced);
    if (r == LZMA_STREAM_END)
        return produced == size ? zz::LzmaResult::Ok : zz::LzmaResult::Damaged;
    if (r == LZMA_BUF_ERROR)
        return zz::LzmaResult::EndsEarly;
    if (r == LZMA_DATA_ERROR && produced == size)
        return zz::LzmaResult::TooLong;
    return zz::LzmaResult::Damaged;
}

const char *Name(zz::LzmaResult r) {
    switch (r) {
    case zz::LzmaResult::Ok:
        return "Ok";
    case zz::LzmaResult::Damaged:
        return "Damaged";
    case zz::LzmaResult::EndsEarly:
        return "EndsEarly";
    case zz::LzmaResult::TooLong:
        return "TooLong";
    case zz::LzmaResult::ReadError:
        return "ReadError";
    case zz::LzmaResult::SinkFailed:
        return "SinkFailed";
    case zz::LzmaResult::Stopped:
        return "Stopped";
    }
    return "?";
}

// Our decoder, whole and through a small ring in small pieces, against
// liblzma: the same verdict, and the same bytes when they are good.
void ExpectAsLiblzma(const std::string &entry, std::size_t size) {
    std::string expected;
    const zz::LzmaResult verdict = LiblzmaVerdict(entry, size, expected);
    const Decoded whole = DecodeWhole(entry, size);
    EXPECT_STREQ(Name(whole.result), Name(verdict));
    if (verdict == zz::LzmaResult::Ok && whole.result == verdict) {
        EXPECT_TRUE(whole.bytes == expected);
    }
    const Decoded streamed = DecodeStreaming(entry, size, 997, 4096);
    EXPECT_STREQ(Name(streamed.result), Name(verdict));
    if (verdict == zz::LzmaResult::Ok && streamed.result == verdict) {
        EXPECT_TRUE(streamed.bytes == expected);
    }
}

// --- round trips: entries real encoders wrote ------------------------------------------

class LzmaTest : public MethodTest {
  protected:
    // Extracts `stream` as the only entry, `name`, standing for `contents`,
    // and expects it byte for byte.
    void ExpectRoundTrip(std::uint16_t method, const std::string &stream,
                         const std::string &contents) {
        ExpectWritten(ExtractOne(PackedEntry(method, "data.bin", stream, contents)), "data.bin",
                      contents);
    }
    std::string Scratch() const { return tmp.path().toStdString(); }
};

struct DataCase {
    const char *label;
    std::string (*make)();
};

const DataCase dataCases[] = {
    {"empty", [] { return std::string(); }},
    {"one byte", [] { return std::string("Z"); }},
    {"long run", [] { return std::string(700000, 'a'); }},
    {"text", [] { return Text(200000, 1); }},
    {"noise", [] { return Noise(100000, 2); }},
    {"varied", [] { return Varied(300000, 3); }},
    {"at the whole-entry limit", [] { return Varied(zz::WholeEntryLimit, 4); }},
    {"one past the limit", [] { return Varied(zz::WholeEntryLimit + 1, 5); }},
    {"several MiB", [] { return Varied(3u << 20, 6); }},
};

struct Lzma1Case {
    const char *label;
    Lzma1Options options;
};

const Lzma1Case lzma1Cases[] = {
    {"preset 0", {0, 3, 0, 2, 1u << 16}},
    {"preset 6", {6, 3, 0, 2, 8u << 20}},
    {"preset 9e", {9 | LZMA_PRESET_EXTREME, 3, 0, 2, 64u << 20}},
    {"lc0 lp4", {6, 0, 4, 2, 1u << 20}},
    {"lc4 lp0 pb0", {6, 4, 0, 0, 1u << 20}},
    {"pb4", {6, 1, 2, 4, 1u << 20}},
    // A ring much smaller than the entries: matches across its wrap.
    {"4 KiB dictionary", {6, 3, 0, 2, 4096}},
    {"small odd dictionary", {6, 3, 0, 2, 70001}},
};

// Method 14 as Python's lzma module writes it (always with an end marker)
// and as liblzma writes it without: every kind of data, every property.
TEST_F(LzmaTest, RawLzma1StreamsRoundTrip) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is not installed";
    int n = 0;
    for (const DataCase &data : dataCases) {
        const std::string contents = data.make();
        for (const Lzma1Case &c : lzma1Cases) {
            const Lzma1Options &o = c.options;
            const std::string options =
                "{'preset': " + std::to_string(o.preset) + ", 'lc': " + std::to_string(o.lc) +
                ", 'lp': " + std::to_string(o.lp) + ", 'pb': " + std::to_string(o.pb) +
                ", 'dict_size': " + std::to_string(o.dict) + "}";
            const std::string withMarker = ZipLzmaHeader(o.lc, o.lp, o.pb, o.dict) +
                                           Python(Scratch(), "raw1", contents, options);
            for (const bool marker : {true, false}) {
                SCOPED_TRACE(std::string(data.label) + ", " + c.label +
                             (marker ? ", end marker" : ", no end marker"));
                dest = Scratch() + "/out" + std::to_string(++n);
                ExpectRoundTrip(MethodLzma, marker ? withMarker : Lzma1(contents, o, false),
                                contents);
            }
        }
    }
}

// Whole files from the tools: Python's zipfile (with an end marker), 7-Zip's
// LZMA (without, unless told :eos) and xz.
TEST_F(LzmaTest, ArchivesFromToolsExtract) {
    struct Tool {
        const char *label;
        bool python;
        std::vector<std::string> sevenZipOptions;
    };
    const Tool tools[] = {
        {"python zipfile", true, {}},
        {"7zz LZMA", false, {"-mm=LZMA"}},
        {"7zz LZMA:eos", false, {"-mm=LZMA:eos"}},
        {"7zz LZMA lc0 lp4 pb0", false, {"-mm=LZMA:lc0:lp4:pb0"}},
        {"7zz xz", false, {"-mm=xz"}},
        {"7zz xz mx9", false, {"-mm=xz", "-mx=9"}},
    };
    int n = 0;
    for (const DataCase &data : dataCases) {
        const std::string contents = data.make();
        for (const Tool &tool : tools) {
            if (tool.python ? !HavePython() : !HaveSevenZip())
                continue;
            SCOPED_TRACE(std::string(data.label) + ", " + tool.label);
            const std::string made = Scratch() + "/made" + std::to_string(++n) + ".zip";
            if (tool.python) {
                Python(Scratch(), "zip", contents, "{}");
                ASSERT_TRUE(QFile::rename(QString::fromStdString(Scratch() + "/py-out"),
                                          QString::fromStdString(made)));
            } else {
                std::vector<std::string> words = {"7zz", "a", "-tzip", "-sidata.bin"};
                words.insert(words.end(), tool.sevenZipOptions.begin(), tool.sevenZipOptions.end());
                words.push_back(made);
                ASSERT_TRUE(RunProgram(words, contents));
            }
            const std::optional<zz::ZipEntry> entry = OnlyEntry(made);
            ASSERT_TRUE(entry);
            if (!contents.empty()) { // empty files may be stored
                EXPECT_EQ(entry->method,
                          tool.sevenZipOptions.empty() ||
                                  tool.sevenZipOptions[0].find("xz") == std::string::npos
                              ? MethodLzma
                              : MethodXz);
            }
            dest = Scratch() + "/out" + std::to_string(n);
            const EngineRun run = RunEngine(made, dest);
            ExpectWritten(run, "data.bin", contents);
        }
    }
}

// xz from Python's lzma module: every check, presets, properties; each of
// them decoded by our own decoder (not handed to liblzma), and extracted.
TEST_F(LzmaTest, XzStreamsRoundTrip) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is not installed";
    struct XzCase {
        const char *label;
        const char *options;
        bool ours; // decoded by our decoder, not left to liblzma
        // An empty stream has no block, and so no filter: ours whatever the
        // filters.
        bool oursWhenEmpty = ours;
    };
    const XzCase cases[] = {
        {"preset 0, no check", "{'preset': 0, 'check': lzma.CHECK_NONE}", true},
        {"preset 6, CRC-32", "{'preset': 6, 'check': lzma.CHECK_CRC32}", true},
        {"preset 6, CRC-64", "{'preset': 6, 'check': lzma.CHECK_CRC64}", true},
        {"preset 9e", "{'preset': 9 | lzma.PRESET_EXTREME}", true},
        {"lc0 lp4 pb0", "{'preset': 6, 'lc': 0, 'lp': 4, 'pb': 0}", true},
        {"lc4 pb4", "{'preset': 1, 'lc': 4, 'lp': 0, 'pb': 4}", true},
        {"4 KiB dictionary", "{'preset': 6, 'dict_size': 4096}", true},
        // Left to liblzma.
        {"SHA-256", "{'preset': 6, 'check': lzma.CHECK_SHA256}", false},
        {"x86 filter", "{'preset': 6, 'before': [lzma.FILTER_X86]}", false, true},
        {"delta filter", "{'preset': 6, 'before': [lzma.FILTER_DELTA]}", false, true},
    };
    int n = 0;
    for (const DataCase &data : dataCases) {
        const std::string contents = data.make();
        for (const XzCase &c : cases) {
            SCOPED_TRACE(std::string(data.label) + ", " + c.label);
            const std::string stream = Python(Scratch(), "xz", contents, c.options);
            if (contents.size() <= zz::WholeEntryLimit) {
                std::vector<unsigned char> in(stream.begin(), stream.end());
                in.resize(stream.size() + zz::LzmaInputSlack);
                std::vector<unsigned char> out(contents.size() + 1);
                std::size_t produced = 0;
                const zz::XzResult r = zz::XzDecodeWhole(in.data(), stream.size(), out.data(),
                                                         contents.size(), 1u << 30, produced);
                EXPECT_EQ(r == zz::XzResult::Ok, contents.empty() ? c.oursWhenEmpty : c.ours);
                if (r == zz::XzResult::Ok) {
                    EXPECT_EQ(produced, contents.size());
                    EXPECT_TRUE(std::string(out.begin(), out.begin() + produced) == contents);
                }
            }
            dest = Scratch() + "/out" + std::to_string(++n);
            ExpectRoundTrip(MethodXz, stream, contents);
        }
    }
}

// Several blocks (xz's own --block-size), streams one after the other with
// padding between them, and an empty stream among them: read as one.
TEST_F(LzmaTest, XzBlocksAndConcatenatedStreams) {
    const std::string a = Varied(150000, 10), b = Text(90000, 11);
    std::string blocks;
    if (!QStandardPaths::findExecutable("xz").isEmpty()) {
        ASSERT_TRUE(RunProgram({"xz", "-c", "-6", "--block-size=20000"}, a, &blocks));
    } else {
        GTEST_SKIP() << "xz is not installed";
    }
    struct Case {
        const char *label;
        std::string stream;
        std::string contents;
    };
    const std::string padding(8, '\0');
    const Case cases[] = {
        {"several blocks", blocks, a},
        {"two streams", Xz(a, 6, LZMA_CHECK_CRC32) + Xz(b, 1, LZMA_CHECK_CRC64), a + b},
        {"padding between and after",
         Xz(b, 6, LZMA_CHECK_NONE) + padding + blocks + padding +
             Xz(std::string(), 6, LZMA_CHECK_CRC32) + std::string(4, '\0'),
         b + a},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<unsigned char> in(c.stream.begin(), c.stream.end());
        in.resize(c.stream.size() + zz::LzmaInputSlack);
        std::vector<unsigned char> out(c.contents.size());
        std::size_t produced = 0;
        EXPECT_EQ(zz::XzDecodeWhole(in.data(), c.stream.size(), out.data(), out.size(), 1u << 30,
                                    produced),
                  zz::XzResult::Ok);
        EXPECT_TRUE(std::string(out.begin(), out.begin() + produced) == c.contents);
        dest = Scratch() + "/out" + std::to_string(++n);
        ExpectRoundTrip(MethodXz, c.stream, c.contents);
    }
}

// A large LZMA entry goes through the ring in pieces: a stop is heard
// between them, long before the end.
TEST_F(LzmaTest, AStopIsHeardBetweenPieces) {
    const std::string zeros(64u << 20, '\0');
    ZipBuilder zip;
    zip.Add(PackedEntry(MethodLzma, "zeros.bin", Lzma1(zeros, {}, true), zeros));
    ASSERT_TRUE(zip.Save(archive));
    const StopOutcome stopped = DecodeStoppingAtOnce(archive);
    EXPECT_EQ(stopped.status, zz::DecodeStatus::Stopped);
    EXPECT_LE(stopped.received, std::uint64_t{4} << 20);
}

// --- damaged data ----------------------------------------------------------------------

// Every kind of damage, on both sides of the whole-entry limit, for LZMA with
// and without its end marker and for xz: the entry fails with the words
// given and leaves nothing.
TEST_F(LzmaTest, DamageFailsCleanAtEverySize) {
    struct Damage {
        const char *label;
        std::string (*apply)(std::string);
        const char *detail;
        std::optional<std::uint32_t> declaredSize = std::nullopt;
    };
    // The ZIP header and properties (9 bytes) come first in LZMA entries.
    const Damage damages[] = {
        {"nothing after the properties", [](std::string s) { return s.substr(0, 9); },
         "compressed data ends early"},
        {"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); },
         "compressed data ends early"},
        {"last byte missing", [](std::string s) { return s.substr(0, s.size() - 1); },
         "compressed data ends early"},
        {"noise after the properties",
         [](std::string s) { return s.substr(0, 9) + '\0' + Noise(s.size(), 7); }, nullptr},
        {"bytes flipped",
         [](std::string s) {
             for (std::size_t i = s.size() / 3; i < s.size() / 3 + 8; i++)
                 s[i] = static_cast<char>(~s[i]);
             return s;
         },
         nullptr},
        {"declares less", [](std::string s) { return s; }, "more data than declared", 1000},
    };
    struct Format {
        const char *label;
        std::uint16_t method;
        std::string (*encode)(const std::string &);
    };
    const Format formats[] = {
        {"LZMA with marker", MethodLzma,
         [](const std::string &c) {
             return Lzma1(c, {6, 3, 0, 2, 1u << 16}, true);
         }},
        {"LZMA without marker", MethodLzma,
         [](const std::string &c) {
             return Lzma1(c, {6, 3, 0, 2, 1u << 16}, false);
         }},
        {"xz", MethodXz, [](const std::string &c) { return Xz(c, 6, LZMA_CHECK_CRC64); }},
    };
    const std::size_t sizes[] = {5000, zz::WholeEntryLimit, zz::WholeEntryLimit + 1, 3u << 20};
    int n = 0;
    for (const std::size_t size : sizes) {
        const std::string contents = Varied(size, static_cast<unsigned>(size));
        for (const Format &f : formats) {
            const std::string stream = f.encode(contents);
            for (const Damage &d : damages) {
                SCOPED_TRACE(std::to_string(size) + " bytes, " + f.label + ", " + d.label);
                dest = Scratch() + "/out" + std::to_string(++n);
                ZipBuilderEntry e = PackedEntry(f.method, "data.bin", d.apply(stream), contents);
                e.declaredSize = d.declaredSize;
                const EngineRun run = ExtractOne(e);
                EXPECT_EQ(run.result, UzError) << run.printed;
                EXPECT_EQ(Extracted(), QStringList());
                if (d.detail && f.method == MethodLzma) {
                    EXPECT_NE(run.printed.find(std::string("data.bin: ") + d.detail),
                              std::string::npos)
                        << run.printed;
                }
            }
        }
    }
}

// Streams whose first match reaches before the start: made with a preset
// dictionary the decoder does not have.
TEST_F(LzmaTest, ADistanceBeforeTheStartIsDamage) {
    const std::string dictionary = Text(50000, 40);
    const std::string contents = dictionary.substr(1000, 30000) + Text(20000, 41);
    lzma_options_lzma options{};
    ASSERT_FALSE(lzma_lzma_preset(&options, 6));
    options.preset_dict = reinterpret_cast<const std::uint8_t *>(dictionary.data());
    options.preset_dict_size = static_cast<std::uint32_t>(dictionary.size());
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::string out(contents.size() * 2 + 1024, '\0');
    std::size_t written = 0;
    ASSERT_EQ(lzma_raw_buffer_encode(filters, nullptr,
                                     reinterpret_cast<const std::uint8_t *>(contents.data()),
                                     contents.size(), reinterpret_cast<std::uint8_t *>(out.data()),
                                     &written, out.size()),
              LZMA_OK);
    out.resize(written);
    const std::string entry = ZipLzmaHeader(3, 0, 2, options.dict_size) + out;
    EXPECT_EQ(DecodeWhole(entry, contents.size()).result, zz::LzmaResult::Damaged);
    EXPECT_EQ(DecodeStreaming(entry, contents.size(), 1000, 4096).result, zz::LzmaResult::Damaged);
    ExpectFailedClean(ExtractOne(PackedEntry(MethodLzma, "data.bin", entry, contents)), "data.bin",
                      "invalid compressed data");
}

// --- against liblzma -------------------------------------------------------------------

// Streams of random properties and data, then the same damaged at random:
// truncated, bytes changed, the declared size moved. Our decoder, whole and
// in pieces, says what liblzma says and gives the same bytes.
TEST(LzmaAgainstLiblzma, RandomAndMutatedStreams) {
    std::mt19937 rng(20240615);
    for (int round = 0; round < 60; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        Lzma1Options o;
        o.preset = rng() % 10;
        o.lc = rng() % 5;
        o.lp = rng() % (5 - o.lc);
        o.pb = rng() % 5;
        o.dict = 4096u << (rng() % 8);
        const std::size_t size = rng() % 3 == 0 ? rng() % 64 : rng() % 200000;
        const std::string contents = rng() % 2 ? Varied(size, rng()) : Text(size, rng());
        const bool marker = rng() % 2;
        const std::string entry = Lzma1(contents, o, marker);
        ExpectAsLiblzma(entry, contents.size());
        for (int m = 0; m < 12; m++) {
            std::string damaged = entry;
            std::size_t declared = contents.size();
            switch (rng() % 4) {
            case 0: // cut
                damaged.resize(9 + rng() % (damaged.size() - 8));
                break;
            case 1: // changed bytes
                for (unsigned k = 1 + rng() % 3; k > 0; k--)
                    damaged[9 + rng() % (damaged.size() - 9)] ^= static_cast<char>(1 + rng() % 255);
                break;
            case 2: // another size declared
                declared =
                    rng() % 2 && declared > 0 ? rng() % declared : declared + 1 + rng() % 100;
                break;
            default: // noise after the first bytes
                damaged = damaged.substr(0, 9 + rng() % 8) + Noise(rng() % 5000, rng());
            }
            SCOPED_TRACE("mutation " + std::to_string(m));
            ExpectAsLiblzma(damaged, declared);
        }
    }
}

// Random xz streams, damaged at random: whenever our decoder takes one on,
// liblzma decodes it too, to the same bytes.
TEST(LzmaAgainstLiblzma, XzNeverAcceptsWhatLiblzmaRefuses) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string contents = Varied(rng() % 50000, rng());
        const lzma_check checks[] = {LZMA_CHECK_NONE, LZMA_CHECK_CRC32, LZMA_CHECK_CRC64};
        std::string stream = Xz(contents, rng() % 7, checks[rng() % 3]);
        if (round % 4 != 0) {
            for (unsigned k = 1 + rng() % 2; k > 0; k--)
                stream[rng() % stream.size()] ^= static_cast<char>(1u << (rng() % 8));
        }
        std::vector<unsigned char> in(stream.begin(), stream.end());
        in.resize(stream.size() + zz::LzmaInputSlack);
        std::vector<unsigned char> out(contents.size() + 100);
        std::size_t produced = 0;
        const bool ours = zz::XzDecodeWhole(in.data(), stream.size(), out.data(), out.size(),
                                            1u << 30, produced) == zz::XzResult::Ok;
        std::vector<std::uint8_t> expected(out.size());
        std::uint64_t memlimit = UINT64_MAX;
        std::size_t inPos = 0, outPos = 0;
        const lzma_ret r = lzma_stream_buffer_decode(
            &memlimit, LZMA_CONCATENATED, nullptr, reinterpret_cast<std::uint8_t *>(stream.data()),
            &inPos, stream.size(), expected.data(), &outPos, expected.size());
        if (round % 4 == 0) {
            EXPECT_TRUE(ours);
        }
        if (ours) {
            EXPECT_EQ(r, LZMA_OK);
            EXPECT_EQ(produced, outPos);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + outPos, out.begin()));
        }
    }
}

} // namespace
