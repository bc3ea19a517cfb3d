#include "core/EngineBinding.h"

#include "core/NativePath.h"
#include "core/PathHelpers.h"
#include "core/RunContext.h"
#include "core/RuntimeError.h"
#include "engine/NameEncoding.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t PrintLimit = 32801;  // bytes read of one printed piece
constexpr qsizetype PrintedKept = 64 * 1024; // characters of printed text kept

const QString Source = QStringLiteral("CodeModule::VBUnzip");

// The binding as the engine's observer: each question and report goes to
// the binding's own work for it.
class BindingObserver final : public zz::ExtractObserver {
  public:
    explicit BindingObserver(EngineBinding &binding) : m_binding(binding) {}

    zz::ReplaceAnswer AskReplace(const zz::ReplaceQuestion &question) override {
        switch (m_binding.Replace(question)) {
        case UzReplaceYes:
            return zz::ReplaceAnswer::Yes;
        case UzReplaceNoneFurther:
            return zz::ReplaceAnswer::NoneFurther;
        default:
            return zz::ReplaceAnswer::No;
        }
    }

    std::optional<std::string> AskPassword(const zz::PasswordQuestion &question) override {
        return zz::AskPasswordThrough(question, [this](char *buffer, std::int32_t size,
                                                       const char *prompt, const char *entryName) {
            return m_binding.Password(buffer, size, prompt, entryName);
        });
    }

    bool ShouldStop(const std::string &entryName, std::uint64_t size) override {
        return m_binding.Service(
                   entryName.c_str(),
                   static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX))) != 0;
    }

    void Progress(std::uint64_t files, std::uint64_t done, std::uint64_t total, bool) override {
        m_binding.Progress(files, done, total);
    }

    void Said(zz::Verbosity verbosity, const std::string &line) override {
        m_binding.Said(verbosity, line);
    }

    void Contents(const unsigned char *data, std::size_t length) override {
        m_binding.Print(reinterpret_cast<const char *>(data), static_cast<std::uint32_t>(length));
    }

  private:
    EngineBinding &m_binding;
};

} // namespace

EngineBinding::EngineBinding(RunContext &run) : m_run(run) {
    SetEngineEntry({});
}

void EngineBinding::SetEngineEntry(EngineEntry entry) {
    if (entry) {
        m_engine = std::move(entry);
        return;
    }
    // The real engine hears a Cancel at once, inside an entry too.
    m_engine = [this](const UzOptions &record, zz::ExtractObserver &observer) {
        zz::ExtractOptions options = zz::OptionsFromRecord(record);
        options.stop = m_run.state.CancelRequested.Flag();
        options.replacements = m_replacements;
        options.finishLater = m_replacements && m_finishLater;
        for (const QString &password : m_run.state.PasswordList)
            options.passwords.push_back(password.toStdString());
        return zz::ExtractArchive(options, observer);
    };
}

bool NameEncodingKnown(const QString &encoding) {
    return zz::EncodingKnown(encoding.toStdString());
}

QStringList NameEncodingChoices() {
    // Kept in step with dist/zipzorpler.bash.
    const char *const offered[] = {"CP437",     "CP850",  "CP852",  "CP866",      "CP932",  "CP936",
                                   "CP949",     "CP950",  "CP1250", "CP1251",     "CP1252", "GBK",
                                   "Shift_JIS", "EUC-KR", "Big5",   "ISO-8859-1", "KOI8-R"};
    QStringList choices;
    for (const char *name : offered)
        if (NameEncodingKnown(QString::fromLatin1(name)))
            choices << QString::fromLatin1(name);
    return choices;
}

void EngineBinding::StartCall(const QString &zipFileName, const QString &extractDir,
                              const EngineFields &fields, const QString &nameEncoding) {
    m_printedText.clear();
    m_warningLines.clear();
    m_report = zz::ArchiveReport();
    m_passwordAbandoned = false;
    m_passwordGiven = false;
    m_files = 0;
    m_bytes = 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_options.Fields[i] = fields[i]; // sign-extended
    m_options.ZipFileName = zipFileName;
    m_options.ExtractDir = extractDir;
    m_options.NameEncoding = nameEncoding;
}

std::int32_t EngineBinding::Call(const QString &zipFileName, const QString &extractDir,
                                 const EngineFields &fields, const QString &nameEncoding) {
    try {
        StartCall(zipFileName, extractDir, fields, nameEncoding);

        // Narrow (UTF-8) copies for the call; released when it returns.
        // The paths' own bytes, as the system has them.
        const QByteArray zipName = NativePath::ToNative(m_options.ZipFileName);
        const QByteArray dirName = NativePath::ToNative(m_options.ExtractDir);
        const QByteArray encoding = m_options.NameEncoding.toUtf8();
        UzOptions narrow{};
        for (std::size_t i = 0; i < m_options.Fields.size(); ++i)
            narrow.*UzOptionFields[i] = m_options.Fields[i];
        narrow.ZipFileName = zipName.constData();
        narrow.ExtractDir = dirName.constData();
        narrow.NameEncoding = encoding.isEmpty() ? nullptr : encoding.constData();

        BindingObserver observer(*this);
        m_report = m_engine(narrow, observer);
        return static_cast<std::int32_t>(m_report.status);
    } catch (const RuntimeError &error) {
        throw error.WithSource(Source);
    } catch (const std::bad_alloc &) {
        throw RuntimeError(ErrorNumbers::OutOfMemory,
                           QCoreApplication::translate("EngineBinding", "Out of memory"), Source);
    }
}

void EngineBinding::Said(zz::Verbosity verbosity, const std::string &line) {
    const std::int32_t level = m_options.Fields[3]; // MessageLevel
    if (verbosity != zz::Verbosity::Always && static_cast<std::int32_t>(verbosity) > level)
        return;
    try {
        if (verbosity == zz::Verbosity::Warning)
            m_warningLines << QString::fromStdString(line);
    } catch (...) {
    }
    const std::string text = line + "\n";
    Print(text.c_str(), static_cast<std::uint32_t>(text.size()));
}

std::int32_t EngineBinding::Print(const char *text, std::uint32_t length) {
    try {
        const std::uint32_t limit = std::min(length, PrintLimit);
        const std::size_t n = text ? ::strnlen(text, limit) : 0;
        QString piece = QString::fromUtf8(text, static_cast<qsizetype>(n));
        if (piece.startsWith(QLatin1Char('\n')))
            piece = QStringLiteral("\r\n");
        m_printedText += piece;
        // Only the latest text is kept: an archive of a million entries
        // prints a line for each.
        if (m_printedText.size() > 2 * PrintedKept)
            m_printedText.remove(0, m_printedText.size() - PrintedKept);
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

std::int32_t EngineBinding::Replace(const char *fileName) {
    return AskReplace(fileName, nullptr);
}

std::int32_t EngineBinding::Replace(const zz::ReplaceQuestion &question) {
    return AskReplace(question.shownName.c_str(), &question);
}

namespace {

// "12 bytes, 2021-06-15 12:34:56": a file's size and time, as people read them.
QString SizeAndTime(std::uint64_t size, std::int64_t modified) {
    return QLocale::system().formattedDataSize(static_cast<qint64>(size), 1,
                                               QLocale::DataSizeTraditionalFormat) +
           QStringLiteral(", ") +
           QDateTime::fromSecsSinceEpoch(modified).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

std::int32_t EngineBinding::AskReplace(const char *fileName, const zz::ReplaceQuestion *versions) {
    try {
        // Yes to All, or No to All, answered earlier in the run.
        if (m_run.state.ReplaceAll)
            return *m_run.state.ReplaceAll ? UzReplaceYes : UzReplaceNo;
        const QByteArray raw(fileName ? fileName : "",
                             fileName ? static_cast<qsizetype>(::strnlen(fileName, 4096)) : 0);
        const QString name = QString::fromUtf8(raw.left(Utf8Prefix(raw, ReplaceNameLimit)));
        MessageRequest request;
        request.text = QCoreApplication::translate("EngineBinding", "Overwrite %1?").arg(name);
        if (versions) {
            const QString archive =
                NativePath::Shown(PathHelpers::GetFileNameFromPath(m_options.ZipFileName));
            request.text +=
                QStringLiteral("\r\n\r\n") +
                QCoreApplication::translate("EngineBinding", "In the folder: %1")
                    .arg(SizeAndTime(versions->existingSize, versions->existingModified)) +
                QStringLiteral("\r\n") +
                QCoreApplication::translate("EngineBinding", "In %1: %2")
                    .arg(archive, SizeAndTime(versions->entrySize, versions->entryModified));
        }
        request.title = ApplicationTitle() + QStringLiteral(" - ") +
                        QCoreApplication::translate("EngineBinding", "File Already Exists!");
        request.icon = MsgIcon::Exclamation;
        request.buttons = MsgButtons::YesNoAllNoneCancel;
        request.defaultButton = MsgAnswer::Yes;
        switch (m_run.dialogs.ShowMessage(request)) {
        case MsgAnswer::YesToAll:
            m_run.state.ReplaceAll = true;
            return UzReplaceYes;
        case MsgAnswer::Yes:
            return UzReplaceYes;
        case MsgAnswer::NoToAll:
            m_run.state.ReplaceAll = false;
            return UzReplaceNo;
        case MsgAnswer::Cancel:
            return UzReplaceNoneFurther;
        default:
            return UzReplaceNo;
        }
    } catch (...) {
        return UzReplaceNo;
    }
}

std::int32_t EngineBinding::Password(char *buffer, std::int32_t size, const char *, const char *) {
    try {
        if (m_passwordAbandoned)
            return UzPasswordNone;
        PasswordRequest request;
        request.archiveFileName =
            NativePath::Shown(PathHelpers::GetFileNameFromPath(m_options.ZipFileName));
        request.prefill = m_run.state.Password;
        request.mask = m_run.settings.MaskInput;
        request.retry = m_passwordGiven;
        const PasswordReply reply = m_run.dialogs.AskPassword(request);

        // What the dialog leaves behind: the mask box acts at once; OK gives
        // the typed text and stores the mask setting; Cancel gives nothing;
        // the close box changes nothing.
        QString password = m_run.state.Password;
        switch (reply.closedBy) {
        case PasswordReply::Closed::Ok:
            m_run.settings.MaskInput = reply.mask;
            m_run.state.Password = reply.text;
            password = reply.text;
            SettingsStore::ForThisProgram().WriteBool(OptionsSection, QStringLiteral("MaskInput"),
                                                      m_run.settings.MaskInput);
            break;
        case PasswordReply::Closed::Cancel:
            m_run.settings.MaskInput = reply.mask;
            m_run.state.Password.clear();
            password.clear();
            break;
        case PasswordReply::Closed::CloseBox:
            m_run.settings.MaskInput = reply.mask;
            break;
        case PasswordReply::Closed::Unavailable:
            password.clear(); // nobody to ask: refused
            break;
        }

        if (password.isEmpty() || !buffer || size <= 0) {
            m_run.state.Outcome = RunOutcome::WrongPassword;
            m_passwordAbandoned = true;
            return UzPasswordNone;
        }
        // The UTF-8 bytes whole, cut only between characters, and a zero after.
        const QByteArray bytes = password.toUtf8();
        const qsizetype room = std::min(size - 1, PasswordLimit);
        const qsizetype length = Utf8Prefix(bytes, room);
        std::memset(buffer, 0, static_cast<std::size_t>(std::min(size, PasswordLimit + 1)));
        std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(length));
        m_passwordGiven = true;
        return UzPasswordGiven;
    } catch (...) {
        return UzPasswordNone;
    }
}

std::int32_t EngineBinding::Service(const char *, std::uint32_t) {
    // Between entries: the user may have asked the run to stop. Input is
    // looked at every few hundredths of a second, not for every entry.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (now - m_lastPoll >= std::chrono::milliseconds(40)) {
        m_lastPoll = now;
        try {
            m_run.PollInput();
        } catch (...) {
        }
    }
    return m_run.state.CancelRequested ? 1 : 0;
}

void EngineBinding::Progress(std::uint64_t files, std::uint64_t done, std::uint64_t total) {
    m_files = files;
    m_bytes = done;
    if (!m_progressHook)
        return;
    try {
        m_progressHook(done, total);
    } catch (...) {
    }
}
