#include "engine/SafePath.h"

#include <algorithm>
#include <cctype>

namespace zz {

namespace {

bool IsDriveSpec(const std::string &part) {
    return part.size() >= 2 && std::isalpha(static_cast<unsigned char>(part[0])) && part[1] == ':';
}

std::vector<std::string> Split(std::string_view name, bool backslashSeparates) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '/' || (backslashSeparates && c == '\\')) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// Makes one part safe for Windows; returns true when it changed.
bool MakeWindowsSafe(std::string &part) {
    bool changed = false;
    for (char &c : part) {
        if (std::string_view("<>:\"|?*\\").find(c) != std::string_view::npos) {
            c = '_';
            changed = true;
        }
    }
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
        part.back() = '_';
        changed = true;
        break;
    }
    if (IsReservedWindowsName(part)) {
        part.insert(part.begin(), '_');
        changed = true;
    }
    return changed;
}

} // namespace

bool IsReservedWindowsName(const std::string &part) {
    // The device names are reserved whatever the extension: "CON.txt" too.
    std::string stem = part.substr(0, part.find('.'));
    while (!stem.empty() && (stem.back() == ' '))
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const char *const fixed[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char *reserved : fixed)
        if (stem == reserved)
            return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '0' && stem[3] <= '9';
}

std::string SafePath::joined() const {
    std::string out;
    for (const std::string &part : components) {
        if (!out.empty())
            out += '/';
        out += part;
    }
    return out;
}

std::optional<SafePath> MakeSafePath(std::string_view name, bool keepFolders, PathRules rules,
                                     bool spaceToUnderscore, bool backslashSeparates) {
    SafePath result;
    std::vector<std::string> parts = Split(name, backslashSeparates);

    // A drive ("C:", "C:x") or a device prefix ("\\?\", "\\.\") is dropped.
    std::size_t first = 0;
    while (first < parts.size() && parts[first].empty()) {
        ++first; // leading separators: an absolute path
        result.changed = true;
    }
    if (first < parts.size() && (parts[first] == "?" || parts[first] == ".") && first > 0) {
        ++first;
        result.changed = true;
    }
    if (first < parts.size() && IsDriveSpec(parts[first])) {
        parts[first].erase(0, 2);
        result.changed = true;
        if (parts[first].empty())
            ++first;
    }

    for (std::size_t i = first; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result.changed = true;
            continue;
        }
        for (char &c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) {
                c = '_';
                result.changed = true;
            } else if (spaceToUnderscore && c == ' ') {
                c = '_';
            }
        }
        if (rules == PathRules::Windows && MakeWindowsSafe(part))
            result.changed = true;
        result.components.push_back(std::move(part));
    }
    if (!keepFolders && result.components.size() > 1)
        result.components.erase(result.components.begin(), result.components.end() - 1);
    if (result.components.empty())
        return std::nullopt;
    return result;
}

bool SymlinkStaysInside(const std::vector<std::string> &linkPath, const std::string &target,
                        PathRules rules, const IsLinkQuery &isLink) {
    const bool windows = rules == PathRules::Windows;
    if (target.empty() || target[0] == '/' ||
        (windows && (target[0] == '\\' || IsDriveSpec(target))))
        return false;
    // Resolved from the link's folder, part by part. Climbing out of a
    // folder that is itself a link would go where that link points, not
    // back up its name, so it is not accepted.
    std::vector<std::string> at(linkPath.begin(), linkPath.end() - 1);
    for (const std::string &part : Split(target, windows)) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (at.empty() || (isLink && isLink(at)))
                return false;
            at.pop_back();
        } else {
            at.push_back(part);
        }
    }
    return true;
}

} // namespace zz
