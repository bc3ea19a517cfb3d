#pragma once

// The engine's C boundary: one synchronous call per archive, an options record
// and a callbacks record. Texts are UTF-8, zero-terminated. The engine never
// throws across this boundary, never shows UI, and calls the callbacks only on
// the calling thread, before the call returns.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zz {
struct ExtractOptions;
}

// What the engine's shared library lets the program call directly.
#if defined(__GNUC__) || defined(__clang__)
#define ZZ_ENGINE_EXPORT __attribute__((visibility("default")))
#else
#define ZZ_ENGINE_EXPORT
#endif

extern "C" {

// print(text, length): a piece of the engine's printed text. Returns 0.
typedef std::int32_t (*UzPrintCallback)(const char *text, std::uint32_t length);
// sound(): unused; the slot is null.
typedef void (*UzSoundCallback)(void);
// replace(file name): asked before an existing file is overwritten. Answers
// UzReplaceNo (100), UzReplaceYes (102) or UzReplaceNoneFurther (104: no, and
// no further existing file of this archive); anything else counts as no.
typedef std::int32_t (*UzReplaceCallback)(const char *fileName);
// password(buffer, buffer size, prompt, entry name): UzPasswordGiven (0) when a
// password was put into the buffer (zero-terminated), UzPasswordNone (1) when
// none is given; anything else counts as none.
typedef std::int32_t (*UzPasswordCallback)(char *buffer, std::int32_t size, const char *prompt,
                                           const char *entryName);
// message(...): one entry of a listing.
typedef void (*UzMessageCallback)(std::uint32_t size, std::uint32_t compressedSize,
                                  std::uint32_t ratioPercent, std::uint32_t month,
                                  std::uint32_t day, std::uint32_t year, std::uint32_t hour,
                                  std::uint32_t minute, char kind, const char *name,
                                  const char *method, std::uint32_t crc, char encrypted);
// service(entry name, size): called before each entry; non-zero stops the call.
typedef std::int32_t (*UzServiceCallback)(const char *entryName, std::uint32_t size);
// progress(files, bytes done, bytes in all): how far the call has got through
// the contents of the entries it extracts or tests. Called now and then while
// it works, and once more before it returns: then `files` are the files it
// wrote (or tested) whole and `done` their bytes. Before that, `files` counts
// the entries done so far and `done` the bytes decoded so far.
typedef void (*UzProgressCallback)(std::uint64_t files, std::uint64_t done, std::uint64_t total);

enum UzReplaceAnswer : std::int32_t {
    UzReplaceNo = 100,
    UzReplaceYes = 102,
    UzReplaceNoneFurther = 104,
};

enum UzPasswordAnswer : std::int32_t {
    UzPasswordGiven = 0,
    UzPasswordNone = 1,
};

// The options record: fifteen integer fields, then the archive and the
// destination folder, then the code page of entry names.
struct UzOptions {
    std::int32_t ExtractOnlyNewer;  // 1: only files newer than those on disk, or missing
    std::int32_t SpaceToUnderscore; // 2: blanks in names become underscores
    std::int32_t PromptOverwrite;   // 3: ask through replace() before overwriting
    std::int32_t MessageLevel;      // 4: 0 problems only, 1 also warnings, 2+ also each entry
    std::int32_t WriteToStdOut;     // 5: entry contents go to print() instead of files
    std::int32_t TestZip;           // 6: check every entry, write nothing
    std::int32_t ExtractList;       // 7: 0 extracts; 1 lists through message()
    std::int32_t ExtractNewer;      // 8: only replace existing files that are older
    std::int32_t DisplayComment;    // 9: print the archive's comment
    std::int32_t HonorDirectories;  // 10: 1 recreates stored folders; 0 writes flat
    std::int32_t OverwriteFiles;    // 11: overwrite existing files without asking
    std::int32_t ConvertCRtoCRLF;   // 12: reserved
    std::int32_t Verbose;           // 13: reserved
    std::int32_t CaseSensitive;     // 14: reserved (no name patterns are used)
    std::int32_t Privilege;         // 15: reserved (owners are never restored)
    const char *ZipFileName;        // 16
    const char *ExtractDir;         // 17
    // 18: the code page (an iconv name such as "CP866") of the entry names
    // that are neither flagged as UTF-8 nor valid UTF-8; null or empty: it
    // is detected from those names.
    const char *NameEncoding;
};

struct UzCallbacks {
    UzPrintCallback print;
    UzSoundCallback sound;
    UzReplaceCallback replace;
    UzPasswordCallback password;
    UzMessageCallback message;
    UzServiceCallback service;
    std::uint32_t reserved[4];
    std::uint16_t reservedShort;
    UzProgressCallback progress; // may be null
};

// Results, with the meanings the well-known unzip exit statuses have (and the
// values of zz::ArchiveStatus).
enum UzResult : std::int32_t {
    UzOk = 0,
    UzWarning = 1,        // every entry written, with warnings (a name cleaned, a link refused)
    UzError = 2,          // an entry failed (bad CRC, corrupt data, write error)
    UzBadArchive = 3,     // the archive's directory is broken (entries may have been recovered)
    UzNoMemory = 4,       // out of memory
    UzNotAZip = 9,        // not found, or not a ZIP archive
    UzBadOptions = 10,    // invalid options: name patterns, or an unknown name encoding
    UzNothingToDo = 11,   // no entry to extract
    UzOverlapping = 12,   // overlapping entries: a zip bomb
    UzDiskFull = 50,      // the disk is full
    UzUnexpectedEnd = 51, // the archive ends early
    UzAborted = 80,       // stopped by the service callback
    UzUnsupported = 81,   // unsupported method or encryption
    UzNoPassword = 82,    // entries skipped for want of a password
};

// Extracts (or tests, or lists) one archive. The name patterns must be empty:
// every entry is processed.
std::int32_t Wiz_SingleEntryUnzip(std::int32_t includeCount, char **includeNames,
                                  std::int32_t excludeCount, char **excludeNames,
                                  UzOptions *options, UzCallbacks *callbacks);

// Removes the temporary files that writers of this process have open under a
// name of their own (where files cannot be written nameless). For a signal
// handler that ends the process at once: async-signal-safe.
ZZ_ENGINE_EXPORT void Wiz_RemoveTemporaries(void);

} // extern "C"

// The fifteen integer fields of the options record, in record order.
inline constexpr std::int32_t UzOptions::*UzOptionFields[15] = {
    &UzOptions::ExtractOnlyNewer, &UzOptions::SpaceToUnderscore, &UzOptions::PromptOverwrite,
    &UzOptions::MessageLevel,     &UzOptions::WriteToStdOut,     &UzOptions::TestZip,
    &UzOptions::ExtractList,      &UzOptions::ExtractNewer,      &UzOptions::DisplayComment,
    &UzOptions::HonorDirectories, &UzOptions::OverwriteFiles,    &UzOptions::ConvertCRtoCRLF,
    &UzOptions::Verbose,          &UzOptions::CaseSensitive,     &UzOptions::Privilege,
};

namespace zz {
struct PasswordQuestion;

// The typed options that an options record stands for.
ExtractOptions OptionsFromRecord(const UzOptions &record);

// Asks for a password through a callback shaped like the password callback
// (buffer, its size, prompt, entry name); no value when none was given.
std::optional<std::string> AskPasswordThrough(
    const PasswordQuestion &question,
    const std::function<std::int32_t(char *, std::int32_t, const char *, const char *)> &callback);
} // namespace zz
