#include "engine/FileSystemRules.h"

#include "engine/Handles.h"
#include "engine/SafePath.h"
#include "engine/Temporaries.h"
#include "engine/Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace zz {

namespace {

// statfs's f_type of the file systems whose rules their type tells.
constexpr unsigned long Ext4Magic = 0xEF53; // ext2, ext3 and ext4
constexpr unsigned long TmpfsMagic = 0x01021994;
constexpr unsigned long XfsMagic = 0x58465342;
constexpr unsigned long BtrfsMagic = 0x9123683E;
constexpr unsigned long F2fsMagic = 0xF2F52010;
constexpr unsigned long MsdosMagic = 0x4D44; // FAT12, FAT16, FAT32 (vfat)
constexpr unsigned long ExfatMagic = 0x2011BAB0;

constexpr std::uint64_t Fat32MaxFileSize = 0xFFFFFFFFull; // 4 GiB - 1

constexpr std::string_view WindowsForbidden = "<>:\"\\|?*";

bool ForbiddenOnWindows(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           WindowsForbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

// The length of one UTF-8 sequence at `at` in the unit, and its bytes.
std::pair<std::size_t, std::size_t> Step(std::string_view name, std::size_t at, NameUnit unit) {
    const std::size_t bytes = std::max<std::size_t>(Utf8SequenceAt(name, at), 1);
    if (unit == NameUnit::Bytes)
        return {bytes, bytes};
    return {bytes == 4 ? 2 : 1, bytes}; // beyond U+FFFF: a surrogate pair
}

// The longest start of `text` no longer than `budget` units, cut between
// characters.
std::string Prefix(std::string_view text, std::size_t budget, NameUnit unit) {
    std::size_t used = 0, at = 0;
    while (at < text.size()) {
        const auto [units, bytes] = Step(text, at, unit);
        if (used + units > budget)
            break;
        used += units;
        at += bytes;
    }
    return std::string(text.substr(0, at));
}

// A name's stem and extension: the extension starts at its last dot (not a
// leading one), and is kept only when it is short enough to be one.
std::pair<std::string, std::string> SplitExtension(const std::string &name,
                                                   const FileSystemRules &rules) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || rules.Length(name.substr(dot)) > rules.nameMax / 4)
        return {name, std::string()};
    return {name.substr(0, dot), name.substr(dot)};
}

// `stem` shortened so that stem + tail fits the limit.
std::string Fitted(const std::string &stem, const std::string &tail, const FileSystemRules &rules) {
    const std::size_t tailLength = rules.Length(tail);
    const std::size_t budget = rules.nameMax > tailLength ? rules.nameMax - tailLength : 1;
    return Prefix(stem, budget, rules.nameUnit) + tail;
}

// A probe file's name: the temporaries' prefix, so nothing else is mistaken
// for one, and a random part.
std::string ProbeName(const char *what) {
    return RandomTemporaryName() + "-" + what;
}

// 0 when a file of that name can be made in `folder` (it is removed again),
// else the errno.
int TryCreate(int folder, const std::string &name) {
    TemporaryRegistration registration(folder, name);
    UniqueFd file(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file)
        return errno;
    file.reset();
    ::unlinkat(folder, name.c_str(), 0);
    return 0;
}

bool NotSupported(int code) {
    return code == EPERM || code == ENOSYS || code == EOPNOTSUPP || code == EINVAL ||
           code == EMLINK || code == EXDEV;
}

// What the type does not tell, found by trying.
void Probe(int folder, FileSystemRules &rules) {
    rules.windowsNames = TryCreate(folder, ProbeName("what?")) != 0;
    // 200 two-byte characters: too long in bytes, not in UTF-16 units.
    std::string wide = ProbeName("");
    for (int i = 0; i < 200; ++i)
        wide += "\xC3\xA9"; // é
    const int wideError = TryCreate(folder, wide);
    if (wideError == 0) {
        rules.nameUnit = NameUnit::Utf16;
        rules.nameMax = 255;
    }
    {
        const std::string link = ProbeName("link");
        TemporaryRegistration registration(folder, link);
        if (::symlinkat("probe", folder, link.c_str()) == 0)
            ::unlinkat(folder, link.c_str(), 0);
        else
            rules.links = !NotSupported(errno);
    }
    const std::string a = ProbeName("a"), b = ProbeName("b");
    TemporaryRegistration registerA(folder, a), registerB(folder, b);
    UniqueFd file(
        ::openat(folder, a.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file) {
        file.reset();
        if (::linkat(folder, a.c_str(), folder, b.c_str(), 0) == 0)
            ::unlinkat(folder, b.c_str(), 0);
        else
            rules.hardLinks = !NotSupported(errno);
        if (::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_NOREPLACE) == 0)
            ::unlinkat(folder, b.c_str(), 0);
        else
            rules.renameNoReplace = !NotSupported(errno);
        ::unlinkat(folder, a.c_str(), 0);
    }
    UniqueFd nameless(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    rules.namelessFiles = nameless.valid();
}

} // namespace

std::size_t FileSystemRules::Length(std::string_view name) const {
    if (nameUnit == NameUnit::Bytes)
        return name.size();
    std::size_t units = 0;
    for (std::size_t at = 0; at < name.size();) {
        const auto [n, bytes] = Step(name, at, nameUnit);
        units += n;
        at += bytes;
    }
    return units;
}

bool RulesForType(unsigned long type, FileSystemRules &rules) {
    switch (type) {
    case Ext4Magic:
    case TmpfsMagic:
    case XfsMagic:
    case BtrfsMagic:
    case F2fsMagic:
        rules = FileSystemRules();
        return true;
    case MsdosMagic:
    case ExfatMagic:
        rules = FileSystemRules();
        rules.windowsNames = true;
        rules.nameUnit = NameUnit::Utf16;
        rules.nameMax = 255;
        rules.links = false;
        rules.hardLinks = false;
        rules.namelessFiles = false;
        if (type == MsdosMagic)
            rules.maxFileSize = Fat32MaxFileSize;
        return true;
    default:
        return false;
    }
}

FileSystemRules LearnFileSystemRules(int folder) {
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, FileSystemRules> learnt;
    struct stat st {};
    const bool known = ::fstat(folder, &st) == 0;
    std::lock_guard lock(mutex);
    if (known)
        if (const auto found = learnt.find({st.st_dev, st.st_ino}); found != learnt.end())
            return found->second;
    FileSystemRules rules;
    struct statfs fs {};
    if (::fstatfs(folder, &fs) != 0 || !RulesForType(static_cast<unsigned long>(fs.f_type), rules))
        Probe(folder, rules);
    if (rules.nameUnit == NameUnit::Bytes)
        if (const long max = ::fpathconf(folder, _PC_NAME_MAX); max > 0)
            rules.nameMax = static_cast<std::size_t>(max);
    if (!RenameNoReplaceAllowed())
        rules.renameNoReplace = false;
    if (!NamelessTemporariesAllowed())
        rules.namelessFiles = false;
    if (known)
        learnt[{st.st_dev, st.st_ino}] = rules;
    return rules;
}

bool FitName(std::string &part, const FileSystemRules &rules) {
    const std::string original = part;
    if (rules.windowsNames) {
        for (char &c : part)
            if (ForbiddenOnWindows(static_cast<unsigned char>(c)))
                c = '_';
        while (!part.empty() && (part.back() == '.' || part.back() == ' '))
            part.pop_back();
        if (part.empty())
            part.assign(1, '_');
        if (IsReservedWindowsName(part))
            part.insert(part.begin(), '_');
    }
    if (rules.Length(part) > rules.nameMax) {
        const auto [stem, extension] = SplitExtension(part, rules);
        part = Fitted(stem, extension, rules);
    }
    return part != original;
}

std::string NumberedName(const std::string &leaf, int n, const FileSystemRules &rules) {
    const auto [stem, extension] = SplitExtension(leaf, rules);
    return Fitted(stem, " (" + std::to_string(n) + ")" + extension, rules);
}

bool RenameNoReplaceAllowed() {
    return std::getenv("ZIPZORPLER_NO_RENAME_NOREPLACE") == nullptr;
}

} // namespace zz
