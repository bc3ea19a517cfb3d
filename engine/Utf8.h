#pragma once

// Well-formed UTF-8, checked in one place for every name and text the engine
// reads.

#include <cstddef>
#include <string>
#include <string_view>

namespace zz {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for an
// ASCII byte), or 0 when the bytes there are not one: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

// Whether `bytes` is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

// Appends the code point as UTF-8.
void AppendUtf8(std::string &out, char32_t cp);

// `text` with every letter folded to one case, by Unicode's simple case
// folding: names that a case-blind file system (FAT, exFAT, NTFS under
// Windows, case-folding folders) takes for one become equal. Bytes that are
// not well-formed UTF-8 stay as they are.
std::string FoldCase(std::string_view text);

} // namespace zz
