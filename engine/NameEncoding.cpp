#include "engine/NameEncoding.h"

#include "engine/Handles.h"

#include <uchardet/uchardet.h>

#include <cstring>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <memory>

namespace zz {

namespace {

constexpr const char *FallbackEncoding = "CP437";

// One iconv descriptor from `encoding` to UTF-8, owned by one caller and never shared
// between threads.
class ToUtf8Converter {
  public:
    // An empty name means the locale's code page to iconv, and suffixes such as
    // "//IGNORE" would let invalid bytes through; neither names a code page.
    explicit ToUtf8Converter(const std::string &encoding)
        : cd_(Names(encoding) ? IconvHandle("UTF-8", encoding.c_str()) : IconvHandle()) {}

    bool ok() const { return cd_.valid(); }

    std::optional<std::string> convert(std::string_view raw) {
        if (!ok()) {
            return std::nullopt;
        }
        iconv(cd_.get(), nullptr, nullptr, nullptr, nullptr); // back to the initial state

        // iconv never writes through its input pointer; its C signature just lacks the const.
        char *in = const_cast<char *>(raw.data());
        size_t inLeft = raw.size();
        std::string out(raw.size() * 3 + 16, '\0');
        size_t used = 0;
        bool flushing = false;
        for (;;) {
            char *outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            const size_t result = flushing ? iconv(cd_.get(), nullptr, nullptr, &outPtr, &outLeft)
                                           : iconv(cd_.get(), &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            used = out.size() - outLeft;
            if (result != static_cast<size_t>(-1)) {
                if (flushing) {
                    break;
                }
                flushing = true; // write out what a stateful code page still holds
                continue;
            }
            if (error != E2BIG) {
                return std::nullopt; // EILSEQ: invalid bytes; EINVAL: a cut-off sequence
            }
            out.resize(out.size() * 2);
        }
        out.resize(used);
        if (!IsValidUtf8(out)) {
            return std::nullopt;
        }
        return out;
    }

  private:
    static bool Names(const std::string &encoding) {
        return !encoding.empty() && encoding.find('/') == std::string::npos;
    }

    IconvHandle cd_;
};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// What ZIP tools wrote when the detector answers `answer`, or the fallback.
//
// Only answers for the code pages that ZIP tools stored names in are taken: the Russian
// DOS, Windows and Unix ones as they are, and the East Asian ones as the Windows code
// page the tools really used, a superset of what the detector names (CP932 also keeps
// 0x5C a backslash, where glibc's SHIFT_JIS makes it a yen sign). EUC-JP is taken as it
// is: Japanese Unix machines wrote it, and its byte structure is strict enough that the
// detector rarely names it wrongly.
//
// Everything else goes to CP437: Western single-byte answers (ISO-8859-x, WINDOWS-125x,
// IBM852, MAC-*) because DOS-era names in Western scripts are CP437 and the detector
// cannot tell those apart from one another; other scripts' answers (ISO-8859-7, TIS-620,
// ...) because they come from short names misread far more often than from archives
// really written that way; and ASCII, no answer, or UTF-8, which the detector also
// answers for some short CP949 names that are not UTF-8 at all.
std::string FromDetectorAnswer(const std::string &answer) {
    const std::string name = Upper(answer);
    if (name == "IBM866" || name == "KOI8-R" || name == "WINDOWS-1251" || name == "EUC-JP") {
        return name;
    }
    if (name == "SHIFT_JIS") {
        return "CP932";
    }
    if (name == "EUC-KR" || name == "UHC") {
        return "CP949";
    }
    if (name == "BIG5") {
        static const bool haveCp950 = EncodingKnown("CP950");
        return haveCp950 ? "CP950" : "BIG5";
    }
    if (name == "GB18030" || name == "GB2312" || name == "GBK") {
        return "GB18030";
    }
    return FallbackEncoding;
}

struct UchardetDeleter {
    void operator()(uchardet *detector) const { uchardet_delete(detector); }
};

} // namespace

// Russian letters' frequencies in text, per mille, а to я, then ё.
constexpr int RussianFrequency[33] = {80, 16, 45, 17,  30, 85, 9,  16, 74, 12, 35,
                                      44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                      5,  14, 7,  4,   1,  19, 17, 3,  6,  20, 1};

// How Russian a decoded name set reads: the summed frequency of its letters,
// less a penalty for a lower-case letter followed by a capital. No value when
// a character is neither ASCII nor a Russian letter, or when a Russian letter
// stands beside a Latin one (as in a Western name read in a Cyrillic code
// page) or beside an ASCII symbol that names avoid.
std::optional<long> RussianScore(const std::string &utf8, long &letters, long &vowels) {
    long score = 0;
    bool previousOdd = false, previousCyrillic = false, previousLower = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        std::size_t length = 1;
        if (c >= 0x80) {
            if ((c & 0xE0) != 0xC0 || i + 1 >= utf8.size())
                return std::nullopt; // Russian letters are all two bytes long
            cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            length = 2;
        }
        i += length;
        const bool latin = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
        const bool upper = (cp >= 0x410 && cp <= 0x42F) || cp == 0x401;
        const bool lower = (cp >= 0x430 && cp <= 0x44F) || cp == 0x451;
        if (cp >= 0x80 && !upper && !lower)
            return std::nullopt;
        // Beside a Russian letter: no Latin letter, and no ASCII symbol that
        // names avoid but the second bytes of CJK characters often are.
        const bool odd =
            latin || (cp < 0x80 && std::strchr("@[\\]^`{|}~", static_cast<int>(cp)) && cp != 0);
        if ((odd && previousCyrillic) || ((upper || lower) && previousOdd))
            return std::nullopt;
        if (upper || lower) {
            const char32_t small = upper ? (cp == 0x401 ? 0x451 : cp + 0x20) : cp;
            score += RussianFrequency[small == 0x451 ? 32 : small - 0x430];
            ++letters;
            if (std::u32string_view(U"аеёиоуыэюя").find(small) != std::u32string_view::npos)
                ++vowels;
            if (upper && previousLower)
                score -= 100;
        }
        previousOdd = odd;
        previousCyrillic = upper || lower;
        previousLower = lower;
    }
    return score;
}

// Names too short for the detector, read as Russian in each Cyrillic code
// page: the one they read best in, if they read as Russian in any. (The
// detector is sure of Russian from a few names, but often not from one.)
std::optional<std::string> GuessCyrillic(const std::vector<std::string_view> &rawNames) {
    std::optional<std::string> best;
    long bestScore = 0;
    for (const char *encoding : {"IBM866", "KOI8-R", "WINDOWS-1251"}) {
        ToUtf8Converter converter(encoding);
        long score = 0, letters = 0, vowels = 0;
        bool russian = converter.ok();
        for (const std::string_view name : rawNames) {
            const std::optional<std::string> decoded =
                russian ? converter.convert(name) : std::nullopt;
            const std::optional<long> nameScore =
                decoded ? RussianScore(*decoded, letters, vowels) : std::nullopt;
            russian = nameScore.has_value();
            if (!russian)
                break;
            score += *nameScore;
        }
        // Russian words are about two-fifths vowels; other scripts read in a
        // Cyrillic code page give runs of consonants.
        if (russian && vowels * 4 >= letters && score > bestScore) {
            best = encoding;
            bestScore = score;
        }
    }
    return best;
}

// Whether a name holds a Shift-JIS character whose second byte is 0x5C, the
// ASCII backslash (表, ソ, 能 and many more). Read as code page 437 it would
// split the name into folders.
bool HasShiftJisBackslash(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            if (i + 1 < name.size() && name[i + 1] == '\\')
                return true;
            ++i;
        }
    }
    return false;
}

// Names too short for the detector: Russian when they read as Russian, CP932
// when one holds a Shift-JIS character ending in a backslash and all are
// valid CP932, else the fallback.
std::string GuessShortNames(const std::vector<std::string_view> &rawNames) {
    if (std::optional<std::string> cyrillic = GuessCyrillic(rawNames))
        return *cyrillic;
    if (std::any_of(rawNames.begin(), rawNames.end(), HasShiftJisBackslash)) {
        ToUtf8Converter converter("CP932");
        if (converter.ok() &&
            std::all_of(rawNames.begin(), rawNames.end(),
                        [&](std::string_view name) { return converter.convert(name).has_value(); }))
            return "CP932";
    }
    return FallbackEncoding;
}

std::string DetectLegacyEncoding(const std::vector<std::string_view> &rawNames) {
    const std::unique_ptr<uchardet, UchardetDeleter> detector(uchardet_new());
    if (!detector) {
        return FallbackEncoding;
    }
    // The names are fed one after another, each on a line of its own: one name is
    // often too short for the detector, the whole archive's names together rarely are.
    for (const std::string_view name : rawNames) {
        if (uchardet_handle_data(detector.get(), name.data(), name.size()) != 0 ||
            uchardet_handle_data(detector.get(), "\n", 1) != 0) {
            return FallbackEncoding;
        }
    }
    uchardet_data_end(detector.get());
    const char *answer = uchardet_get_charset(detector.get());
    const std::string encoding = FromDetectorAnswer(answer ? answer : "");
    if (encoding == FallbackEncoding) {
        return GuessShortNames(rawNames);
    }

    // A code page in which one of the names is not even valid cannot be the one they
    // were all written in.
    ToUtf8Converter converter(encoding);
    if (!converter.ok()) {
        return FallbackEncoding;
    }
    for (const std::string_view name : rawNames) {
        if (!converter.convert(name)) {
            return FallbackEncoding;
        }
    }
    return encoding;
}

std::optional<std::string> ToUtf8(std::string_view raw, const std::string &encoding) {
    ToUtf8Converter converter(encoding);
    return converter.convert(raw);
}

bool EncodingKnown(const std::string &encoding) {
    return ToUtf8Converter(encoding).ok();
}

} // namespace zz
