#pragma once

// Entry names stored without the UTF-8 flag: checking, guessing the code page
// an archive's names were written in, and converting them to UTF-8.

#include "engine/Utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

// The legacy code page (a name iconv knows) that the raw names of one archive, taken
// together, are most likely written in. "CP437" when the detector is not confident or
// names a code page that ZIP tools do not use for names.
std::string DetectLegacyEncoding(const std::vector<std::string_view> &rawNames);

// The bytes converted from `encoding` to UTF-8; no value when the encoding is unknown or
// the bytes are not valid in it.
std::optional<std::string> ToUtf8(std::string_view raw, const std::string &encoding);

// Whether `encoding` names a code page this build can convert from.
bool EncodingKnown(const std::string &encoding);

} // namespace zz
