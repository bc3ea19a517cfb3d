#pragma once

// Writes extracted files under one extraction folder without ever following a
// link or leaving the folder: every path is opened relative to a folder
// handle, one component at a time, and never through a symbolic link. A file
// is written under a temporary name beside its target and renamed into place
// only once it is complete and checked.

#include "engine/EntryDecoder.h"
#include "engine/FileSystemRules.h"
#include "engine/Handles.h"
#include "engine/Temporaries.h"

#include <cstdint>
#include <ctime>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zz {

struct IoError {
    int code = 0;     // errno
    std::string text; // for the printed text
    bool diskFull() const;
};

IoError MakeIoError(int code, const std::string &what);

class OutputTree {
  public:
    // At most `openFolders` folders below the root are kept open at once,
    // the least recently used closed first; a folder that was closed is
    // opened again the same way, from the root. Files being written keep
    // their folder open until they are done.
    explicit OutputTree(std::size_t openFolders = 64);
    OutputTree(const OutputTree &) = delete;
    OutputTree &operator=(const OutputTree &) = delete;

    // Opens the extraction folder, creating it and its parents when missing,
    // and learns what its file system can hold (unless `rules` are given).
    std::optional<IoError> Open(const std::string &root,
                                const std::optional<FileSystemRules> &rules = std::nullopt);
    const FileSystemRules &Rules() const { return m_rules; }

    // The folder `folders` below the root, created as needed; null when it
    // cannot be had. Fails when a component is a file or a link. `id`, when
    // given, is set to a number that stands for this folder for as long as
    // the tree lives (its descriptor may change).
    SharedFd Folder(const std::vector<std::string> &folders, IoError &error,
                    std::uint32_t *id = nullptr);

    // Whether `name` in the folder numbered `id` can only be taken by another
    // process: the tree created the folder itself, and made no folder in it
    // that may bear that name (as written, or where case is ignored). For a
    // caller that knows no file of its own takes the name: it need not look
    // for one, and a file found there all the same when it is placed
    // appeared meanwhile.
    bool OnlyOthersMayHave(std::uint32_t id, const std::string &name) const;

    // Whether the extraction folder ignores the case of names, as FAT and
    // case-folding folders do. Found by a probe file of the tree's own.
    bool CaseInsensitive() const;

    // Whether `path` below the root is, or passes through, a symbolic link.
    bool PassesLink(const std::vector<std::string> &path) const;

    enum class Kind { Missing, File, Folder, Link, Other };
    struct Existing {
        Kind kind = Kind::Missing;
        std::int64_t modified = 0; // seconds since the epoch
        std::uint64_t size = 0;
        std::uint64_t device = 0; // which file it is
        std::uint64_t inode = 0;
    };
    static Existing Lookup(int folder, const std::string &name);

  private:
    using Cache = std::list<std::pair<std::string, SharedFd>>; // most recently used first

    SharedFd Cached(const std::string &key);
    void Keep(const std::string &key, SharedFd folder);
    static std::string MadeKey(std::uint32_t folder, std::string_view name);
    // The folder `name` was made, or found, in the folder numbered `parent`.
    void NoteFolder(std::uint32_t parent, const std::string &name);

    SharedFd m_root;
    FileSystemRules m_rules;
    std::size_t m_capacity;
    Cache m_cache;
    std::unordered_map<std::string, Cache::iterator> m_byPath; // by "/a/b"
    std::unordered_map<std::string, std::uint32_t> m_ids;      // every folder opened
    // What the tree made, for OnlyOthersMayHave().
    struct Made {
        bool created = false;      // by this tree, and not opened again since
        bool plainNames = true;    // the folders in it have plain names
        std::uint32_t folders = 0; // folders made or found in it
    };
    std::vector<Made> m_made;                    // by folder number; the root is 0
    std::unordered_set<std::string> m_madeNames; // folded name and folder number
};

// A file being written: a temporary file in the target's folder, nameless
// where the file system allows, else under a random name of its own.
class PendingFile final : public ByteSink {
  public:
    PendingFile(SharedFd folder, std::string name);
    ~PendingFile() override; // removes the temporary file unless committed

    // Creates the temporary file, with the permissions it will have when they
    // are given.
    std::optional<IoError> Create(std::optional<unsigned> mode = std::nullopt);
    bool Write(const unsigned char *data, std::size_t length) override;
    const IoError &error() const { return m_error; }

    // Sets the permissions (when given) and the time, makes the data durable
    // when it replaces a file, and gives it its name: over the old file in
    // one step when `replacing`. Else only if no file of that name has
    // appeared meanwhile, unless `replaceAppearing`.
    std::optional<IoError> Commit(std::optional<unsigned> mode, std::int64_t modified,
                                  bool replacing, bool replaceAppearing = false);

    // Commit in two halves, for files that replace others: the first sets
    // the permissions and the time; then, once the caller has made the data
    // durable (one SyncFileSystem for many files), Place gives the name.
    std::optional<IoError> Finish(std::optional<unsigned> mode, std::int64_t modified);
    std::optional<IoError> Place(bool replacing, bool replaceAppearing);
    int fd() const { return m_fd.get(); }
    // Starts writing the data out, so that a later sync has less to wait for.
    void StartWriteBack();

  private:
    std::optional<IoError> PlaceNameless(bool replacing);
    std::optional<IoError> PlaceNamed(bool replacing);

    SharedFd m_folder; // open while the file is
    std::string m_name;
    std::string m_tempName; // empty while the file is nameless
    std::optional<TemporaryRegistration> m_registration;
    UniqueFd m_fd;
    bool m_committed = false;
    IoError m_error;
};

// Makes the written data of every file on the file system of `fd` durable.
std::optional<IoError> SyncFileSystem(int fd);

// Creates a symbolic link `name` -> `target` in `folder`, replacing an
// existing file or link of that name only when `replace` is set.
std::optional<IoError> CreateSymlink(int folder, const std::string &name, const std::string &target,
                                     bool replace);

// Seconds since the epoch for an MS-DOS date and time (local time).
std::int64_t DosToUnixTime(std::uint16_t date, std::uint16_t time);

// The same, for many entries: the local time's offset is worked out once
// for each date and hour met (the time zone rules change on the hour), not
// once per entry.
class LocalTimes {
  public:
    std::int64_t ToUnix(std::uint16_t date, std::uint16_t time);

  private:
    struct Slot {
        std::uint32_t key = ~0u; // date and hour
        std::int64_t start = 0;  // the hour's first second
    };
    Slot m_slots[64];
};

} // namespace zz
