#pragma once

// Entry names stored without the UTF-8 flag: checking, guessing the code page
// an archive's names were written in, and converting them to UTF-8.

#include "engine/Utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

// One name stored without the UTF-8 flag, and the system the entry was made on: the high
// byte of its "version made by" (0 MS-DOS, 3 Unix, 10 or 11 Windows NTFS, 19 OS X, ...).
struct LegacyName {
    std::string_view raw;
    unsigned host = 0;
};

// The legacy code page (a name iconv knows) that the raw names of one archive, taken
// together, are most likely written in: among the code pages that the systems which made
// the entries used for names, one in which every name is valid and that reads best as
// words of its languages. When none reads well: CP437 for archives made on DOS or
// Windows, WINDOWS-1252 (ISO-8859-1 where that is not valid) for archives made on Unix.
std::string DetectLegacyEncoding(const std::vector<LegacyName> &names);

// The bytes converted from `encoding` to UTF-8; no value when the encoding is unknown or
// the bytes are not valid in it.
std::optional<std::string> ToUtf8(std::string_view raw, const std::string &encoding);

// Whether `encoding` names a code page this build can convert from.
bool EncodingKnown(const std::string &encoding);

} // namespace zz
