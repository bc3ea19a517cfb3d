// The C boundary, over the typed interface: the options record becomes typed
// options, the callbacks an observer, and the report's status the result.

#include "engine/UnzipApi.h"

#include "engine/Extract.h"
#include "engine/Temporaries.h"
#include "engine/ZipFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace zz {
namespace {

constexpr std::int32_t PasswordBufferSize = 257; // 256 bytes and the zero

// The results are the report's statuses, passed on as they are.
constexpr bool SameValue(ArchiveStatus status, UzResult result) {
    return static_cast<std::int32_t>(status) == result;
}
static_assert(SameValue(ArchiveStatus::Ok, UzOk) && SameValue(ArchiveStatus::Warning, UzWarning) &&
              SameValue(ArchiveStatus::Error, UzError) &&
              SameValue(ArchiveStatus::BadArchive, UzBadArchive) &&
              SameValue(ArchiveStatus::NoMemory, UzNoMemory) &&
              SameValue(ArchiveStatus::NotAZip, UzNotAZip) &&
              SameValue(ArchiveStatus::BadOptions, UzBadOptions) &&
              SameValue(ArchiveStatus::NothingToDo, UzNothingToDo) &&
              SameValue(ArchiveStatus::Overlapping, UzOverlapping) &&
              SameValue(ArchiveStatus::DiskFull, UzDiskFull) &&
              SameValue(ArchiveStatus::UnexpectedEnd, UzUnexpectedEnd) &&
              SameValue(ArchiveStatus::Aborted, UzAborted) &&
              SameValue(ArchiveStatus::Unsupported, UzUnsupported) &&
              SameValue(ArchiveStatus::NoPassword, UzNoPassword));

// Sizes as the callbacks take them: 32 bits, larger ones capped.
std::uint32_t ClampTo32(std::uint64_t value) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// The callbacks record as an observer.
class CallbackObserver final : public ExtractObserver {
  public:
    CallbackObserver(const UzCallbacks &callbacks, std::int32_t messageLevel)
        : m_callbacks(callbacks), m_messageLevel(messageLevel) {}

    ReplaceAnswer AskReplace(const ReplaceQuestion &question) override {
        if (!m_callbacks.replace)
            return ReplaceAnswer::No;
        switch (m_callbacks.replace(question.shownName.c_str())) {
        case UzReplaceYes:
            return ReplaceAnswer::Yes;
        case UzReplaceNoneFurther:
            return ReplaceAnswer::NoneFurther;
        default:
            return ReplaceAnswer::No;
        }
    }

    std::optional<std::string> AskPassword(const PasswordQuestion &question) override {
        if (!m_callbacks.password)
            return std::nullopt;
        return AskPasswordThrough(question, m_callbacks.password);
    }

    bool ShouldStop(const std::string &entryName, std::uint64_t size) override {
        return m_callbacks.service && m_callbacks.service(entryName.c_str(), ClampTo32(size)) != 0;
    }

    void Progress(std::uint64_t files, std::uint64_t done, std::uint64_t total, bool) override {
        if (m_callbacks.progress)
            m_callbacks.progress(files, done, total);
    }

    void Said(Verbosity verbosity, const std::string &line) override {
        if (!m_callbacks.print || (verbosity != Verbosity::Always &&
                                   static_cast<std::int32_t>(verbosity) > m_messageLevel))
            return;
        const std::string text = line + "\n";
        m_callbacks.print(text.c_str(), static_cast<std::uint32_t>(text.size()));
    }

    void Contents(const unsigned char *data, std::size_t length) override {
        if (m_callbacks.print)
            m_callbacks.print(reinterpret_cast<const char *>(data),
                              static_cast<std::uint32_t>(length));
    }

    void Listed(const ListedEntry &entry) override {
        if (!m_callbacks.message)
            return;
        const std::uint32_t ratio =
            entry.size == 0
                ? 0
                : static_cast<std::uint32_t>(entry.compressedSize >= entry.size
                                                 ? 0
                                                 : 100 - entry.compressedSize * 100 / entry.size);
        const DosDateTime when = SplitDosDateTime(entry.dosDate, entry.dosTime);
        m_callbacks.message(ClampTo32(entry.size), ClampTo32(entry.compressedSize), ratio,
                            when.month, when.day, when.year, when.hour, when.minute,
                            entry.folder ? 'd' : ' ', entry.name.c_str(), entry.method.c_str(),
                            entry.crc, entry.encrypted ? 'E' : ' ');
    }

  private:
    const UzCallbacks &m_callbacks;
    std::int32_t m_messageLevel;
};

} // namespace

std::optional<std::string> AskPasswordThrough(
    const PasswordQuestion &question,
    const std::function<std::int32_t(char *, std::int32_t, const char *, const char *)> &callback) {
    char buffer[PasswordBufferSize] = {};
    const std::string prompt = "Enter password for " + question.entryName;
    if (callback(buffer, PasswordBufferSize, prompt.c_str(), question.entryName.c_str()) !=
        UzPasswordGiven)
        return std::nullopt;
    buffer[PasswordBufferSize - 1] = '\0';
    std::string password(buffer);
    std::memset(buffer, 0, sizeof buffer);
    return password;
}

ExtractOptions OptionsFromRecord(const UzOptions &record) {
    ExtractOptions options;
    options.archive = record.ZipFileName ? record.ZipFileName : "";
    options.destination = record.ExtractDir ? record.ExtractDir : "";
    if (record.ExtractList == 1)
        options.mode = Mode::List;
    else if (record.TestZip)
        options.mode = Mode::Test;
    else if (record.WriteToStdOut)
        options.mode = Mode::Print;
    options.keepFolders = record.HonorDirectories != 0;
    options.overwrite = record.OverwriteFiles    ? Overwrite::Always
                        : record.PromptOverwrite ? Overwrite::Ask
                                                 : Overwrite::Never;
    options.newer = record.ExtractNewer       ? Newer::Freshen
                    : record.ExtractOnlyNewer ? Newer::Update
                                              : Newer::Any;
    options.spaceToUnderscore = record.SpaceToUnderscore != 0;
    options.showComment = record.DisplayComment != 0;
    options.nameEncoding = record.NameEncoding ? record.NameEncoding : "";
    // What a record stands for needs no list of the files written plainly.
    options.reportWrittenEntries = false;
    return options;
}

} // namespace zz

extern "C" void Wiz_RemoveTemporaries(void) {
    zz::RemoveRegisteredTemporaries();
}

extern "C" std::int32_t Wiz_SingleEntryUnzip(std::int32_t includeCount, char **,
                                             std::int32_t excludeCount, char **, UzOptions *options,
                                             UzCallbacks *callbacks) {
    if (!options)
        return UzNotAZip;
    const UzCallbacks none{};
    const UzCallbacks &cb = callbacks ? *callbacks : none;
    try {
        if (includeCount != 0 || excludeCount != 0) {
            if (cb.print) {
                static const char text[] = "name patterns are not supported\n";
                cb.print(text, sizeof text - 1);
            }
            return UzBadOptions;
        }
        zz::CallbackObserver observer(cb, options->MessageLevel);
        const zz::ArchiveReport report =
            zz::ExtractArchive(zz::OptionsFromRecord(*options), observer);
        return static_cast<std::int32_t>(report.status);
    } catch (const std::bad_alloc &) {
        return UzNoMemory;
    } catch (...) {
        return UzError;
    }
}
