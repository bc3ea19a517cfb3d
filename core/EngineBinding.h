#pragma once

// The binding to the extraction engine: the one engine call, the state it
// shares with the callbacks, and the callbacks themselves.

#include "engine/UnzipApi.h"

#include <QString>
#include <cstdint>

namespace CGZipCodeModule {

// The options record as the program holds it: the fifteen integer fields,
// then the archive and the destination as texts.
struct UnzipOptionsRecord {
    std::int32_t Fields[15] = {};
    QString ZipFileName;
    QString ExtractDir;
};

// State shared by the engine call and its callbacks; reset by every call.
extern UnzipOptionsRecord UnzipOptions;
extern QString PrintedText;
extern QString LastMessage;
extern std::int16_t PasswordAbandoned;

// Makes the one synchronous engine call for an archive. Throws RuntimeError
// with the source "CodeModule::VBUnzip" when the call cannot be made.
std::int32_t VBUnzip(const QString &zipFileName, const QString &extractDir,
                     std::int16_t ExtractNewer, std::int16_t SpaceToUnderScore,
                     std::int16_t PromptOverwrite, std::int16_t MessageLevel,
                     std::int16_t WriteToStdOut, std::int16_t TestZip, std::int16_t ExtractList,
                     std::int16_t ExtractOnlyNewer, std::int16_t DisplayComment,
                     std::int16_t HonorDirectories, std::int16_t OverWriteFiles,
                     std::int16_t ConvertCRtoCRLF, std::int16_t Verbose, std::int16_t CaseSensitive,
                     std::int16_t Privilege);

// The engine's entry point. Tests put one in that records what it is given;
// null restores the real engine.
using EngineEntry = std::int32_t (*)(std::int32_t, char **, std::int32_t, char **, UzOptions *,
                                     UzCallbacks *);
void SetEngineEntry(EngineEntry entry);

// Callbacks. They never let an error escape to the engine.
std::int32_t UnzipPrintCallback(const char *text, std::uint32_t length);
// Asks before an existing file is replaced: 102 yes, 100 no, 104 no and ask
// no more for this archive. 100 when the question cannot be asked.
std::int32_t UnzipReplaceCallback(const char *fileName);
// Asks for the archive's password: 0 with the password's UTF-8 bytes in the
// buffer, 1 when none is given (the run then ends as WrongPassword).
std::int32_t UnzipPasswordCallback(char *buffer, std::int32_t size, const char *prompt,
                                   const char *entryName);
void UnzipMessageCallback(std::uint32_t size, std::uint32_t compressedSize,
                          std::uint32_t ratioPercent, std::uint32_t month, std::uint32_t day,
                          std::uint32_t year, std::uint32_t hour, std::uint32_t minute, char kind,
                          const char *name, const char *method, std::uint32_t crc, char encrypted);
std::int32_t UnzipServiceCallback(const char *entryName, std::uint32_t size);

} // namespace CGZipCodeModule
