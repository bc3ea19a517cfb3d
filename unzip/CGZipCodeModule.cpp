#include "unzip/CGZipCodeModule.h"

#include "app/RuntimeError.h"

#include <QByteArray>
#include <cstddef>
#include <cstring>
#include <new>

namespace CGZipCodeModule {

UnzipOptionsRecord UnzipOptions;
QString PrintedText;
QString LastMessage;
std::int16_t PasswordAbandoned = 0;

namespace {

EngineEntry engineEntry = &Wiz_SingleEntryUnzip;

constexpr int PatternSlots = 100;
constexpr std::uint32_t PrintLimit = 32801; // bytes read of one printed piece

const QString Source = QStringLiteral("CodeModule::VBUnzip");

} // namespace

void SetEngineEntry(EngineEntry entry) { engineEntry = entry ? entry : &Wiz_SingleEntryUnzip; }

std::int32_t VBUnzip(const QString &zipFileName, const QString &extractDir,
                     std::int16_t ExtractNewer, std::int16_t SpaceToUnderScore,
                     std::int16_t PromptOverwrite, std::int16_t MessageLevel,
                     std::int16_t WriteToStdOut, std::int16_t TestZip, std::int16_t ExtractList,
                     std::int16_t ExtractOnlyNewer, std::int16_t DisplayComment,
                     std::int16_t HonorDirectories, std::int16_t OverWriteFiles,
                     std::int16_t ConvertCRtoCRLF, std::int16_t Verbose,
                     std::int16_t CaseSensitive, std::int16_t Privilege) {
    LastMessage.clear();
    PrintedText.clear();
    PasswordAbandoned = 0;
    try {
        // Field order of the options record.
        const std::int16_t fields[15] = {
            ExtractOnlyNewer, SpaceToUnderScore, PromptOverwrite, MessageLevel, WriteToStdOut,
            TestZip,          ExtractList,       ExtractNewer,    DisplayComment, HonorDirectories,
            OverWriteFiles,   ConvertCRtoCRLF,   Verbose,         CaseSensitive,  Privilege};
        for (int i = 0; i < 15; ++i)
            UnzipOptions.Fields[i] = fields[i]; // sign-extended
        UnzipOptions.ZipFileName = zipFileName;
        UnzipOptions.ExtractDir = extractDir;

        UzCallbacks callbacks{};
        callbacks.print = &UnzipPrintCallback;
        callbacks.sound = nullptr;
        callbacks.message = &UnzipMessageCallback;
        callbacks.service = &UnzipServiceCallback;

        // Narrow (UTF-8) copies for the call; released when it returns.
        const QByteArray zipName = UnzipOptions.ZipFileName.toUtf8();
        const QByteArray dirName = UnzipOptions.ExtractDir.toUtf8();
        UzOptions narrow{};
        std::int32_t *out = &narrow.ExtractOnlyNewer;
        static_assert(offsetof(UzOptions, Privilege) == 14 * sizeof(std::int32_t));
        for (int i = 0; i < 15; ++i)
            out[i] = UnzipOptions.Fields[i];
        narrow.ZipFileName = zipName.constData();
        narrow.ExtractDir = dirName.constData();
        char *includes[PatternSlots] = {};
        char *excludes[PatternSlots] = {};

        const std::int32_t result = engineEntry(0, includes, 0, excludes, &narrow, &callbacks);

        for (int i = 0; i < 15; ++i)
            UnzipOptions.Fields[i] = out[i];
        UnzipOptions.ZipFileName = QString::fromUtf8(narrow.ZipFileName);
        UnzipOptions.ExtractDir = QString::fromUtf8(narrow.ExtractDir);
        return result;
    } catch (const RuntimeError &error) {
        throw error.WithSource(Source);
    } catch (const std::bad_alloc &) {
        throw RuntimeError(ErrorNumbers::OutOfMemory, QStringLiteral("Out of memory"), Source);
    }
}

std::int32_t UnzipPrintCallback(const char *text, std::uint32_t length) {
    try {
        const std::uint32_t limit = std::min(length, PrintLimit);
        const std::size_t n = text ? ::strnlen(text, limit) : 0;
        QString piece = QString::fromUtf8(text, static_cast<qsizetype>(n));
        if (piece.startsWith(QLatin1Char('\n')))
            piece = QStringLiteral("\r\n");
        PrintedText += piece;
        LastMessage = PrintedText;
    } catch (...) {
    }
    return 0;
}

void UnzipMessageCallback(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, char,
                          const char *, const char *, std::uint32_t, char) {}

std::int32_t UnzipServiceCallback(const char *, std::uint32_t) { return 0; }

} // namespace CGZipCodeModule
