#pragma once

// Calls the engine directly, with callbacks that record what it printed and
// asked, and answer from a script.

#include "engine/UnzipApi.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct EngineRun {
    std::int32_t result = -1;
    std::string printed;
    std::vector<std::string> replaceQuestions;
    std::vector<std::string> passwordQuestions; // entry names
};

struct EngineScript {
    std::deque<std::int32_t> replaceAnswers;          // default: 100
    std::deque<std::optional<std::string>> passwords; // nullopt: answer 1
};

struct EngineOptions {
    int honorDirectories = 1;
    int overwrite = 1;
    int prompt = 0;
    int messageLevel = 2;
    int testOnly = 0;
    int list = 0;
    int freshen = 0;
    int update = 0;
};

// How the engine reads an archive: a small one whole, at once, or piece by
// piece as it needs them, as it reads a large one. Set for as long as the
// object lives, for tests that must hold either way.
enum class ArchiveReading { Whole, InPieces };

inline const char *Name(ArchiveReading reading) {
    return reading == ArchiveReading::Whole ? "read whole" : "read in pieces";
}

class ReadArchives {
  public:
    explicit ReadArchives(ArchiveReading reading) {
        if (reading == ArchiveReading::InPieces)
            ::setenv("ZIPZORPLER_READ_IN_PIECES", "1", 1);
    }
    ~ReadArchives() { ::unsetenv("ZIPZORPLER_READ_IN_PIECES"); }
    ReadArchives(const ReadArchives &) = delete;
    ReadArchives &operator=(const ReadArchives &) = delete;
};

inline constexpr ArchiveReading BothReadings[] = {ArchiveReading::Whole, ArchiveReading::InPieces};

inline EngineRun *currentRun = nullptr;
inline EngineScript *currentScript = nullptr;

extern "C" inline std::int32_t HarnessPrint(const char *text, std::uint32_t length) {
    currentRun->printed.append(text, length);
    return 0;
}

extern "C" inline std::int32_t HarnessReplace(const char *name) {
    currentRun->replaceQuestions.emplace_back(name);
    if (currentScript->replaceAnswers.empty())
        return UzReplaceNo;
    const std::int32_t answer = currentScript->replaceAnswers.front();
    currentScript->replaceAnswers.pop_front();
    return answer;
}

extern "C" inline std::int32_t HarnessPassword(char *buffer, std::int32_t size, const char *,
                                               const char *name) {
    currentRun->passwordQuestions.emplace_back(name);
    if (currentScript->passwords.empty() || !currentScript->passwords.front()) {
        if (!currentScript->passwords.empty())
            currentScript->passwords.pop_front();
        return 1;
    }
    const std::string password = *currentScript->passwords.front();
    currentScript->passwords.pop_front();
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::memcpy(buffer, password.data(), std::min<std::size_t>(password.size(), size - 1));
    return 0;
}

inline EngineRun RunEngine(const std::string &archive, const std::string &destination,
                           const EngineOptions &o = {}, EngineScript script = {}) {
    EngineRun run;
    currentRun = &run;
    currentScript = &script;
    UzOptions options{};
    options.PromptOverwrite = o.prompt;
    options.MessageLevel = o.messageLevel;
    options.TestZip = o.testOnly;
    options.ExtractList = o.list;
    options.ExtractNewer = o.freshen;
    options.ExtractOnlyNewer = o.update;
    options.HonorDirectories = o.honorDirectories;
    options.OverwriteFiles = o.overwrite;
    options.CaseSensitive = 1;
    options.ZipFileName = archive.c_str();
    options.ExtractDir = destination.c_str();
    UzCallbacks callbacks{};
    callbacks.print = HarnessPrint;
    callbacks.replace = HarnessReplace;
    callbacks.password = HarnessPassword;
    run.result = Wiz_SingleEntryUnzip(0, nullptr, 0, nullptr, &options, &callbacks);
    currentRun = nullptr;
    currentScript = nullptr;
    return run;
}
