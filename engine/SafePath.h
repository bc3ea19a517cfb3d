#pragma once

// Turns an entry's name into a relative path that cannot leave the
// extraction folder, on the platform the files are written for.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

enum class PathRules { Posix, Windows };

#ifdef _WIN32
inline constexpr PathRules HostPathRules = PathRules::Windows;
#else
inline constexpr PathRules HostPathRules = PathRules::Posix;
#endif

struct SafePath {
    std::vector<std::string> components; // never empty, never "." or ".."
    bool changed = false;                // parts were removed or replaced
    bool fitted = false;                 // parts were changed to what the destination can hold
    std::string joined() const;          // components joined with '/'
};

// The safe relative path for an entry name (UTF-8). '/' separates folders,
// and so does '\' when `backslashSeparates` (names made on DOS, Windows
// or OS/2); elsewhere it is part of a name, which Windows then replaces. A drive, a leading
// separator and ".." parts are dropped; control characters are replaced. On Windows, reserved
// device names, trailing dots and blanks, and characters Windows forbids are made harmless too.
// With `keepFolders` false only the last part is kept. No value when nothing is left of the name.
std::optional<SafePath> MakeSafePath(std::string_view name, bool keepFolders, PathRules rules,
                                     bool spaceToUnderscore = false,
                                     bool backslashSeparates = true);

// Whether a name is one of the device names Windows reserves (CON, NUL,
// COM1, ...), whatever its extension.
bool IsReservedWindowsName(const std::string &part);

// Whether `path` (relative to the extraction folder) is, or passes through,
// a symbolic link.
using IsLinkQuery = std::function<bool(const std::vector<std::string> &path)>;

// Whether a symbolic link at `linkPath` (relative to the extraction folder)
// pointing at `target` resolves inside the extraction folder. The target is
// resolved part by part from the link's folder, as the system resolves it
// under `rules`; absolute targets are refused, and so is a ".." that would
// climb out of a link (`isLink` tells which paths are links).
bool SymlinkStaysInside(const std::vector<std::string> &linkPath, const std::string &target,
                        PathRules rules = HostPathRules, const IsLinkQuery &isLink = {});

} // namespace zz
