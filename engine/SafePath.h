#pragma once

// Turns an entry's name into a relative path that cannot leave the
// extraction folder, on the platform the files are written for.

#include <optional>
#include <string>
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
    std::string joined() const;          // components joined with '/'
};

// The safe relative path for an entry name (UTF-8). Both '/' and '\' separate
// folders; a drive, a leading separator and ".." parts are dropped; control
// characters are replaced. On Windows, reserved device names, trailing dots
// and blanks, and characters Windows forbids are made harmless too. With
// `keepFolders` false only the last part is kept. No value when nothing is
// left of the name.
std::optional<SafePath> MakeSafePath(const std::string &name, bool keepFolders, PathRules rules,
                                     bool spaceToUnderscore = false);

// Whether a symbolic link at `linkPath` (relative to the extraction folder)
// pointing at `target` resolves inside the extraction folder. Only relative
// targets that climb with leading ".." parts and then descend are accepted.
bool SymlinkStaysInside(const std::vector<std::string> &linkPath, const std::string &target);

} // namespace zz
