#include "core/EngineBinding.h"

#include "core/RunState.h"
#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "core/ArchiveWalk.h"
#include "core/AppSettings.h"

#include <QByteArray>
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

void SetEngineEntry(EngineEntry entry) {
    engineEntry = entry ? entry : &Wiz_SingleEntryUnzip;
}

std::int32_t VBUnzip(const QString &zipFileName, const QString &extractDir,
                     std::int16_t ExtractNewer, std::int16_t SpaceToUnderScore,
                     std::int16_t PromptOverwrite, std::int16_t MessageLevel,
                     std::int16_t WriteToStdOut, std::int16_t TestZip, std::int16_t ExtractList,
                     std::int16_t ExtractOnlyNewer, std::int16_t DisplayComment,
                     std::int16_t HonorDirectories, std::int16_t OverWriteFiles,
                     std::int16_t ConvertCRtoCRLF, std::int16_t Verbose, std::int16_t CaseSensitive,
                     std::int16_t Privilege) {
    LastMessage.clear();
    PrintedText.clear();
    PasswordAbandoned = 0;
    try {
        // Field order of the options record.
        const std::int16_t fields[15] = {
            ExtractOnlyNewer, SpaceToUnderScore, PromptOverwrite, MessageLevel,   WriteToStdOut,
            TestZip,          ExtractList,       ExtractNewer,    DisplayComment, HonorDirectories,
            OverWriteFiles,   ConvertCRtoCRLF,   Verbose,         CaseSensitive,  Privilege};
        for (int i = 0; i < 15; ++i)
            UnzipOptions.Fields[i] = fields[i]; // sign-extended
        UnzipOptions.ZipFileName = zipFileName;
        UnzipOptions.ExtractDir = extractDir;

        UzCallbacks callbacks{};
        callbacks.print = &UnzipPrintCallback;
        callbacks.sound = nullptr;
        callbacks.replace = &UnzipReplaceCallback;
        callbacks.password = &UnzipPasswordCallback;
        callbacks.message = &UnzipMessageCallback;
        callbacks.service = &UnzipServiceCallback;

        // Narrow (UTF-8) copies for the call; released when it returns.
        const QByteArray zipName = UnzipOptions.ZipFileName.toUtf8();
        const QByteArray dirName = UnzipOptions.ExtractDir.toUtf8();
        UzOptions narrow{};
        for (int i = 0; i < 15; ++i)
            narrow.*UzOptionFields[i] = UnzipOptions.Fields[i];
        narrow.ZipFileName = zipName.constData();
        narrow.ExtractDir = dirName.constData();
        char *includes[PatternSlots] = {};
        char *excludes[PatternSlots] = {};

        const std::int32_t result = engineEntry(0, includes, 0, excludes, &narrow, &callbacks);

        for (int i = 0; i < 15; ++i)
            UnzipOptions.Fields[i] = narrow.*UzOptionFields[i];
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

namespace {

// At most `limit` bytes of a UTF-8 text, cut only between characters.
qsizetype Utf8Prefix(const QByteArray &bytes, qsizetype limit) {
    if (bytes.size() <= limit)
        return bytes.size();
    qsizetype end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return end;
}

constexpr qsizetype ReplaceNameLimit = 256;
constexpr std::int32_t PasswordLimit = 256;

} // namespace

std::int32_t UnzipReplaceCallback(const char *fileName) {
    try {
        const QByteArray raw(fileName ? fileName : "",
                             fileName ? static_cast<qsizetype>(::strnlen(fileName, 4096)) : 0);
        const QString name = QString::fromUtf8(raw.left(Utf8Prefix(raw, ReplaceNameLimit)));
        MessageRequest request;
        request.text = QStringLiteral("Overwrite ") + name + QStringLiteral("?");
        request.title = QStringLiteral("VBUnZip32 - File Already Exists!");
        request.icon = MsgIcon::Exclamation;
        request.buttons = MsgButtons::YesNoCancel;
        request.defaultButton = MsgAnswer::Yes;
        switch (Dialogs().ShowMessage(request)) {
        case MsgAnswer::Yes:
            return UzReplaceYes;
        case MsgAnswer::Cancel:
            return UzReplaceNoneFurther;
        default:
            return UzReplaceNo;
        }
    } catch (...) {
        return UzReplaceNo;
    }
}

std::int32_t UnzipPasswordCallback(char *buffer, std::int32_t size, const char *, const char *) {
    try {
        if (PasswordAbandoned == 1)
            return 1;
        PasswordRequest request;
        request.archiveFileName = modFileFunctions::GetFileNameFromPath(UnzipOptions.ZipFileName);
        request.prefill = RunState.Password;
        request.mask = AppSettings.MaskInput;
        const PasswordReply reply = Dialogs().AskPassword(request);

        // What the dialog leaves behind: the mask box acts at once; OK gives
        // the typed text and stores the mask setting; Cancel gives nothing;
        // the close box changes nothing.
        QString password = RunState.Password;
        switch (reply.closedBy) {
        case PasswordReply::Closed::Ok:
            AppSettings.MaskInput = reply.mask;
            RunState.Password = reply.text;
            password = reply.text;
            SettingsStore::ForThisProgram().WriteBool(OptionsSection, QStringLiteral("MaskInput"),
                                                      AppSettings.MaskInput);
            break;
        case PasswordReply::Closed::Cancel:
            AppSettings.MaskInput = reply.mask;
            RunState.Password.clear();
            password.clear();
            break;
        case PasswordReply::Closed::CloseBox:
            AppSettings.MaskInput = reply.mask;
            break;
        case PasswordReply::Closed::Unavailable:
            password.clear(); // nobody to ask: refused
            break;
        }

        if (password.isEmpty() || !buffer || size <= 0) {
            RunState.Outcome = RunOutcome::WrongPassword;
            PasswordAbandoned = 1;
            return 1;
        }
        // The UTF-8 bytes whole, cut only between characters, and a zero after.
        const QByteArray bytes = password.toUtf8();
        const qsizetype room = std::min(size - 1, PasswordLimit);
        const qsizetype length = Utf8Prefix(bytes, room);
        std::memset(buffer, 0, static_cast<std::size_t>(std::min(size, PasswordLimit + 1)));
        std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(length));
        return 0;
    } catch (...) {
        return 1;
    }
}

void UnzipMessageCallback(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t, std::uint32_t, char, const char *,
                          const char *, std::uint32_t, char) {}

std::int32_t UnzipServiceCallback(const char *, std::uint32_t) {
    return 0;
}

} // namespace CGZipCodeModule
