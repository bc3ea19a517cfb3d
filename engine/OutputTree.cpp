#include "engine/OutputTree.h"

#include "engine/Utf8.h"
#include "engine/ZipFormat.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {

namespace {

constexpr int NameAttempts = 100;

int RetryOpenAt(int folder, const char *name, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

bool IoError::diskFull() const {
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

IoError MakeIoError(int code, const std::string &what) {
    std::string reason;
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        reason = "disk full";
        break;
    case EFBIG:
        reason = "disk full (file too large)";
        break;
    case EACCES:
    case EPERM:
        reason = "permission denied";
        break;
    case EROFS:
        reason = "read-only file system";
        break;
    case ENAMETOOLONG:
        reason = "name too long";
        break;
    default:
        reason = std::strerror(code);
    }
    return {code, what.empty() ? reason : what + ": " + reason};
}

OutputTree::OutputTree(std::size_t openFolders)
    : m_capacity(std::max<std::size_t>(openFolders, 1)), m_made(1) {}

std::optional<IoError> OutputTree::Open(const std::string &given,
                                        const std::optional<FileSystemRules> &rules) {
    // The extraction folder is the user's choice: links in it are followed.
    // Its ".." parts are resolved first, so that "out/../out2" creates no "out".
    std::string root = std::filesystem::path(given).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    const char *opened = root.empty() ? "." : root.c_str();
    // Most often it is there already.
    UniqueFd fd(RetryOpenAt(AT_FDCWD, opened, O_RDONLY | O_DIRECTORY));
    if (!fd) {
        std::string path;
        std::size_t pos = 0;
        while (pos != std::string::npos) {
            pos = root.find('/', pos + 1);
            path = root.substr(0, pos);
            if (path.empty())
                continue;
            if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
                return MakeIoError(errno, "cannot create folder " + path);
        }
        fd.reset(RetryOpenAt(AT_FDCWD, opened, O_RDONLY | O_DIRECTORY));
    }
    if (!fd)
        return MakeIoError(errno, "cannot open folder " + root);
    m_root = Share(std::move(fd));
    m_rules = rules ? *rules : LearnFileSystemRules(m_root->get());
    return std::nullopt;
}

SharedFd OutputTree::Cached(const std::string &key) {
    const auto found = m_byPath.find(key);
    if (found == m_byPath.end())
        return nullptr;
    m_cache.splice(m_cache.begin(), m_cache, found->second);
    return found->second->second;
}

void OutputTree::Keep(const std::string &key, SharedFd folder) {
    m_cache.emplace_front(key, std::move(folder));
    m_byPath[key] = m_cache.begin();
    while (m_cache.size() > m_capacity) {
        m_byPath.erase(m_cache.back().first);
        m_cache.pop_back();
    }
}

namespace {

bool OutOfDescriptors(int code) {
    return code == EMFILE || code == ENFILE;
}

} // namespace

SharedFd OutputTree::Folder(const std::vector<std::string> &folders, IoError &error,
                            std::uint32_t *id) {
    if (id)
        *id = 0; // the root
    if (folders.empty())
        return m_root;
    // "/a", "/a/b", ...: the keys of the folders on the way. Most often the
    // folder itself is still open.
    std::string key;
    for (const std::string &part : folders) {
        key += '/';
        key += part;
    }
    if (SharedFd found = Cached(key)) {
        if (id)
            *id = m_ids.at(key);
        return found;
    }
    std::vector<std::string> keys;
    keys.reserve(folders.size());
    key.clear();
    for (const std::string &part : folders) {
        key += '/';
        key += part;
        keys.push_back(key);
    }
    // From the deepest folder on the way that is still open.
    SharedFd current = m_root;
    std::uint32_t currentId = 0;
    std::size_t next = 0;
    for (std::size_t i = keys.size() - 1; i > 0; --i)
        if (SharedFd found = Cached(keys[i - 1])) {
            current = std::move(found);
            currentId = m_ids.at(keys[i - 1]);
            next = i;
            break;
        }
    for (std::size_t i = next; i < folders.size(); ++i) {
        const char *part = folders[i].c_str();
        const std::string shown = keys[i].substr(1);
        // In a folder of its own, a folder the tree has not met yet is most
        // likely missing: it is made first, then opened.
        bool created = false;
        const bool makeFirst = !m_ids.contains(keys[i]) && m_made[currentId].created;
        // False when it can be neither made nor found.
        const auto make = [&] {
            if (::mkdirat(current->get(), part, 0777) == 0) {
                created = true;
                return true;
            }
            if (errno == EEXIST)
                return true;
            error = MakeIoError(errno, "cannot create folder " + shown);
            return false;
        };
        int fd = -1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (makeFirst && !created && !make())
                return nullptr;
            fd = RetryOpenAt(current->get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (fd < 0 && errno == ENOENT) {
                if (!make())
                    return nullptr;
                fd = RetryOpenAt(current->get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            }
            // Out of descriptors: close the folders kept open, once, and try
            // again.
            if (fd >= 0 || !OutOfDescriptors(errno) || m_cache.empty())
                break;
            m_byPath.clear();
            m_cache.clear();
        }
        if (fd < 0) {
            const int code = errno;
            error = (code == ELOOP || code == ENOTDIR)
                        ? IoError{code, "cannot create folder " + shown +
                                            ": a file or link is in the way"}
                        : MakeIoError(code, "cannot open folder " + shown);
            return nullptr;
        }
        current = Share(UniqueFd(fd));
        Keep(keys[i], current);
        const std::uint32_t number =
            m_ids.try_emplace(keys[i], static_cast<std::uint32_t>(m_ids.size() + 1)).first->second;
        if (number >= m_made.size())
            m_made.resize(number + 1);
        NoteFolder(currentId, folders[i]);
        // A folder opened again may no longer be the one made: it counts as
        // found.
        m_made[number].created = created;
        currentId = number;
    }
    if (id)
        *id = currentId;
    return current;
}

namespace {

// A name that no file system takes for another but one that differs from it
// in case: printable ASCII.
bool Plain(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace

std::string OutputTree::MadeKey(std::uint32_t folder, std::string_view name) {
    std::string key = FoldCase(name);
    key.append(reinterpret_cast<const char *>(&folder), sizeof folder);
    return key;
}

void OutputTree::NoteFolder(std::uint32_t parent, const std::string &name) {
    Made &made = m_made[parent];
    if (!made.created)
        return; // never asked about
    if (m_madeNames.insert(MadeKey(parent, name)).second) {
        ++made.folders;
        made.plainNames = made.plainNames && Plain(name);
    }
}

bool OutputTree::OnlyOthersMayHave(std::uint32_t id, const std::string &name) const {
    if (id >= m_made.size() || !m_made[id].created)
        return false;
    const Made &made = m_made[id];
    if (made.folders == 0)
        return true;
    // Names that differ in case only are the same where case is ignored.
    // Other likenesses (Unicode forms that a file system takes as one, the
    // short names of FAT) are not worked out: only plain names are compared.
    if (!made.plainNames || !Plain(name) || m_rules.windowsNames)
        return false;
    return !m_madeNames.contains(MadeKey(id, name));
}

bool OutputTree::CaseInsensitive() const {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        std::string name = RandomTemporaryName() + "-probe";
        const int root = m_root->get();
        TemporaryRegistration registration(root, name);
        UniqueFd probe(
            RetryOpenAt(root, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
        if (!probe) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        probe.reset();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        struct stat st {};
        const bool found = ::fstatat(root, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ::unlinkat(root, name.c_str(), 0);
        return found;
    }
    return false;
}

bool OutputTree::PassesLink(const std::vector<std::string> &path) const {
    int current = m_root->get();
    UniqueFd opened;
    for (const std::string &part : path) {
        struct stat st {};
        if (::fstatat(current, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            return S_ISLNK(st.st_mode);
        opened = UniqueFd(RetryOpenAt(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
        if (!opened)
            return true; // replaced by something else meanwhile: assume the worst
        current = opened.get();
    }
    return false;
}

OutputTree::Existing OutputTree::Lookup(int folder, const std::string &name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    Existing existing;
    existing.modified = st.st_mtime;
    existing.size = static_cast<std::uint64_t>(st.st_size);
    existing.device = static_cast<std::uint64_t>(st.st_dev);
    existing.inode = static_cast<std::uint64_t>(st.st_ino);
    if (S_ISREG(st.st_mode))
        existing.kind = Kind::File;
    else if (S_ISDIR(st.st_mode))
        existing.kind = Kind::Folder;
    else if (S_ISLNK(st.st_mode))
        existing.kind = Kind::Link;
    else
        existing.kind = Kind::Other;
    return existing;
}

PendingFile::PendingFile(SharedFd folder, std::string name)
    : m_folder(std::move(folder)), m_name(std::move(name)) {}

PendingFile::~PendingFile() {
    m_fd.reset();
    if (!m_committed && !m_tempName.empty())
        ::unlinkat(m_folder->get(), m_tempName.c_str(), 0);
}

namespace {

// The process's file-creation mask, read once without changing it; all bits
// when it cannot be read, so permissions are then always set explicitly.
unsigned CreationMask() {
    static const unsigned mask = [] {
        unsigned value = 0777;
        if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "Umask: %o", &value) == 1)
                    break;
            std::fclose(status);
        }
        return value;
    }();
    return mask;
}

} // namespace

namespace {

IoError AppearedMeanwhile() {
    return {EEXIST, "a file of that name appeared meanwhile; it is kept"};
}

// Renames `from` to `to` in `folder` unless `to` exists: a file that
// appeared meanwhile is never replaced, on any file system.
int RenameNoReplace(int folder, const std::string &from, const std::string &to) {
    if (RenameNoReplaceAllowed()) {
        if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return -1;
    }
    // Without the flag: a hard link takes the name only when nobody has it,
    // in one step.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        ::unlinkat(folder, from.c_str(), 0);
        return 0;
    }
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK)
        return -1; // EEXIST among them
    // Without hard links (exFAT, FAT): the name is claimed with an empty file
    // made exclusively, which the rename then replaces. Only the file just
    // made is ever replaced; the claim is removed should the process be
    // ended meanwhile.
    UniqueFd claim(RetryOpenAt(folder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (!claim)
        return -1;
    const TemporaryRegistration claimed(folder, to);
    claim.reset();
    if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0)
        return 0;
    const int code = errno;
    ::unlinkat(folder, to.c_str(), 0);
    errno = code;
    return -1;
}

// Gives the nameless file open as `fd` the name `name` in `folder`: by the
// descriptor itself where the kernel lets this process (root, or any opener
// on newer kernels), which spares a walk through /proc for every file; else
// through /proc. Once refused, the descriptor is not tried again.
int LinkNameless(int fd, int folder, const std::string &name) {
    static std::atomic<bool> byDescriptorRefused{false};
    if (!byDescriptorRefused.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL)
            return -1;
    }
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int linked = ::linkat(AT_FDCWD, path, folder, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked == 0)
        byDescriptorRefused.store(true, std::memory_order_relaxed);
    return linked;
}

} // namespace

std::optional<IoError> PendingFile::Create(std::optional<unsigned> mode) {
    const mode_t permissions = mode ? static_cast<mode_t>(*mode & 0777) : 0666;
    if (NamelessTemporariesAllowed()) {
        m_fd.reset(RetryOpenAt(m_folder->get(), ".", O_TMPFILE | O_WRONLY, permissions));
        if (m_fd.valid())
            return std::nullopt;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            return MakeIoError(errno, "");
    }
    // No nameless files here: a random name that nobody else has.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        std::string name = RandomTemporaryName();
        m_registration.emplace(m_folder->get(), name);
        m_fd.reset(RetryOpenAt(m_folder->get(), name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, permissions));
        if (m_fd.valid()) {
            m_tempName = std::move(name);
            return std::nullopt;
        }
        m_registration.reset();
        if (errno != EEXIST)
            break;
    }
    return MakeIoError(errno, "");
}

bool PendingFile::Write(const unsigned char *data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(m_fd.get(), data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = MakeIoError(n < 0 ? errno : ENOSPC, "");
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<IoError> PendingFile::Finish(std::optional<unsigned> mode, std::int64_t modified) {
    // Created with these permissions already, unless the creation mask took
    // some away.
    if (mode && (*mode & 0777 & CreationMask()) != 0 &&
        ::fchmod(m_fd.get(), static_cast<mode_t>(*mode & 0777)) != 0)
        return MakeIoError(errno, "");
    const timespec times[2] = {{0, UTIME_NOW}, {static_cast<time_t>(modified), 0}};
    ::futimens(m_fd.get(), times); // a time that cannot be set is no reason to fail
    return std::nullopt;
}

void PendingFile::StartWriteBack() {
    ::sync_file_range(m_fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

std::optional<IoError> PendingFile::Commit(std::optional<unsigned> mode, std::int64_t modified,
                                           bool replacing, bool replaceAppearing) {
    if (std::optional<IoError> error = Finish(mode, modified))
        return error;
    // A replaced file must be the old one or the whole new one, even after a
    // crash: the data is on disk before the name moves.
    if (replacing && ::fsync(m_fd.get()) != 0)
        return MakeIoError(errno, "");
    return Place(replacing, replaceAppearing);
}

std::optional<IoError> PendingFile::Place(bool replacing, bool replaceAppearing) {
    std::optional<IoError> error =
        m_tempName.empty() ? PlaceNameless(replacing) : PlaceNamed(replacing);
    if (error && error->code == EEXIST && !replacing && replaceAppearing) {
        // Another run wrote the file meanwhile, and files are replaced.
        error = ::fsync(m_fd.get()) != 0 ? MakeIoError(errno, "")
                : m_tempName.empty()     ? PlaceNameless(true)
                                         : PlaceNamed(true);
    }
    if (const int code = m_fd.Close(); code != 0 && !error)
        error = MakeIoError(code, "");
    return error;
}

std::optional<IoError> SyncFileSystem(int fd) {
    if (::syncfs(fd) != 0)
        return MakeIoError(errno, "");
    return std::nullopt;
}

std::optional<IoError> PendingFile::PlaceNameless(bool replacing) {
    if (!replacing) {
        if (LinkNameless(m_fd.get(), m_folder->get(), m_name) != 0)
            return errno == EEXIST ? AppearedMeanwhile() : MakeIoError(errno, "");
        m_committed = true;
        return std::nullopt;
    }
    // A name of its own first, then over the old file in one step.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = RandomTemporaryName();
        TemporaryRegistration registration(m_folder->get(), name);
        if (LinkNameless(m_fd.get(), m_folder->get(), name) != 0) {
            if (errno == EEXIST)
                continue;
            return MakeIoError(errno, "");
        }
        if (::renameat(m_folder->get(), name.c_str(), m_folder->get(), m_name.c_str()) != 0) {
            const int code = errno;
            ::unlinkat(m_folder->get(), name.c_str(), 0);
            return MakeIoError(code, "");
        }
        m_committed = true;
        return std::nullopt;
    }
    return MakeIoError(EEXIST, "");
}

std::optional<IoError> PendingFile::PlaceNamed(bool replacing) {
    const int placed =
        replacing ? ::renameat(m_folder->get(), m_tempName.c_str(), m_folder->get(), m_name.c_str())
                  : RenameNoReplace(m_folder->get(), m_tempName, m_name);
    if (placed != 0)
        return errno == EEXIST && !replacing ? AppearedMeanwhile() : MakeIoError(errno, "");
    m_committed = true;
    m_registration.reset();
    return std::nullopt;
}

std::optional<IoError> CreateSymlink(int folder, const std::string &name, const std::string &target,
                                     bool replace) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temp = RandomTemporaryName();
        TemporaryRegistration registration(folder, temp);
        if (::symlinkat(target.c_str(), folder, temp.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return MakeIoError(errno, "");
        }
        const int placed = replace ? ::renameat(folder, temp.c_str(), folder, name.c_str())
                                   : RenameNoReplace(folder, temp, name);
        if (placed != 0) {
            const int code = errno;
            ::unlinkat(folder, temp.c_str(), 0);
            return code == EEXIST && !replace ? IoError{EEXIST, "exists"} : MakeIoError(code, "");
        }
        return std::nullopt;
    }
    return MakeIoError(EEXIST, "");
}

std::int64_t DosToUnixTime(std::uint16_t date, std::uint16_t time) {
    const DosDateTime dos = SplitDosDateTime(date, time);
    std::tm tm{};
    tm.tm_year = dos.year - 1900;
    tm.tm_mon = std::max(dos.month - 1, 0);
    tm.tm_mday = std::max(dos.day, 1);
    tm.tm_hour = dos.hour;
    tm.tm_min = dos.minute;
    tm.tm_sec = dos.second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t LocalTimes::ToUnix(std::uint16_t date, std::uint16_t time) {
    const std::uint16_t hourOnly = time & 0xF800; // minutes and seconds come after
    const std::uint32_t key = static_cast<std::uint32_t>(date) << 5 | (hourOnly >> 11);
    Slot &slot = m_slots[key % std::size(m_slots)];
    if (slot.key != key) {
        slot.key = key;
        slot.start = DosToUnixTime(date, hourOnly);
    }
    const DosDateTime dos = SplitDosDateTime(date, time);
    return slot.start + dos.minute * 60 + dos.second;
}

} // namespace zz
