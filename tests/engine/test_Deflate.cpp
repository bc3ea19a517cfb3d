// Deflate on both sides of the whole-entry limit: small entries are inflated
// whole, larger ones in pieces. Either way an entry is written whole, or
// fails with nothing left behind.

#include "engine/EngineHarness.h"
#include "engine/EntryDecoder.h"
#include "engine/MethodTest.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint16_t MethodDeflate = 8;

// Text with some noise, so that it compresses to several blocks of both kinds
// of codes: `n` bytes.
std::string Contents(std::size_t n) {
    std::string out;
    out.reserve(n);
    std::uint32_t state = 12345;
    while (out.size() < n) {
        state = state * 1103515245u + 12345u;
        out += "entry " + std::to_string(state >> 20) + " of the folder ";
        out += static_cast<char>(state >> 8);
    }
    out.resize(n);
    return out;
}

using DeflateTest = MethodTest;

TEST_F(DeflateTest, EveryKindOfDamageFailsCleanAtEverySize) {
    struct Damage {
        const char *label;
        std::string (*apply)(std::string);
        const char *detail; // what the failure says, in pieces (whole, the
                            // decoder cannot tell short data from broken)
    };
    const Damage damages[] = {
        {"intact", [](std::string s) { return s; }, nullptr},
        {"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); },
         "compressed data ends early"},
        {"last byte missing", [](std::string s) { return s.substr(0, s.size() - 1); }, nullptr},
        {"byte flipped",
         [](std::string s) {
             s[s.size() / 3] = static_cast<char>(s[s.size() / 3] ^ 0x5A);
             return s;
         },
         nullptr},
    };
    const std::size_t sizes[] = {1000, zz::WholeEntryLimit, zz::WholeEntryLimit + 1,
                                 3 * zz::InflateChunk + 17};
    int n = 0;
    for (const std::size_t size : sizes) {
        const std::string contents = Contents(size);
        const std::string stream = Deflate(contents);
        for (const Damage &d : damages) {
            SCOPED_TRACE(std::to_string(size) + " bytes, " + d.label);
            dest = tmp.path().toStdString() + "/out" + std::to_string(++n);
            const EngineRun run =
                ExtractOne(PackedEntry(MethodDeflate, "data.txt", d.apply(stream), contents));
            if (d.apply == damages[0].apply) {
                ExpectWritten(run, "data.txt", contents);
                continue;
            }
            // The failure's words depend on where the damage shows first;
            // nothing may be left either way.
            EXPECT_EQ(run.result, UzError) << run.printed;
            EXPECT_EQ(Extracted(), QStringList());
            if (d.detail && size > zz::WholeEntryLimit) {
                EXPECT_NE(run.printed.find(d.detail), std::string::npos) << run.printed;
            }
        }
    }
}

} // namespace
