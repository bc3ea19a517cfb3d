#include "cli/TerminalDialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// One line from standard input, without its line end; no value at the end.
std::optional<std::string> ReadLine() {
    std::string line;
    for (;;) {
        const int c = std::fgetc(stdin);
        if (c == EOF)
            return line.empty() ? std::nullopt : std::optional<std::string>(line);
        if (c == '\n')
            return line;
        line += static_cast<char>(c);
    }
}

void Print(std::FILE *stream, const QString &text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QByteArray bytes = ForTerminal(lines, true).toUtf8();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    bytes.replace("\r\n", "\n");
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

QString ForTerminal(const QString &text, bool keepLineEnds) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && !(keepLineEnds && u == '\n')) || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

MsgAnswer TerminalDialogs::ShowMessage(const MessageRequest &request) {
    BeforePrint();
    if (request.buttons == MsgButtons::Ok) {
        switch (request.role) {
        case MsgRole::RunEnd:
            // What became of each archive, then the outcome, last: on
            // standard error when it is an error.
            if (!m_quiet && !request.details.isEmpty())
                Print(m_out, request.details);
            Print(request.icon == MsgIcon::Critical ? m_err : m_out, request.text);
            break;
        case MsgRole::ArchiveReport:
            Print(m_err, request.text);
            break;
        case MsgRole::Other:
            Print(m_err, request.title + QStringLiteral(": ") + request.text);
            break;
        }
        return MsgAnswer::Ok;
    }
    if (!m_interactive)
        return MsgAnswer::Unavailable;
    // N is None, n is no; an empty answer asks again.
    const bool toAll = request.buttons == MsgButtons::YesNoAllNoneCancel;
    //: The letters in brackets are the keys that answer, whatever the language.
    const QString all =
        QCoreApplication::translate("TerminalDialogs", "[y]es, [n]o, [A]ll, [N]one, [c]ancel:");
    //: The letters in brackets are the keys that answer, whatever the language.
    const QString some = QCoreApplication::translate("TerminalDialogs", "[y]es, [n]o, [c]ancel:");
    const QString choices = QLatin1Char(' ') + (toAll ? all : some) + QLatin1Char(' ');
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A question of several lines gets its choices on a line of their own.
    const QByteArray prompt =
        (ForTerminal(text, true) +
         (text.contains(QLatin1Char('\n')) ? QStringLiteral("\n") + choices.mid(1) : choices))
            .toUtf8();
    std::optional<MsgAnswer> answer;
    while (!answer) {
        std::fwrite(prompt.constData(), 1, static_cast<std::size_t>(prompt.size()), m_err);
        std::fflush(m_err);
        const std::optional<std::string> line = ReadLine();
        if (!line) {
            answer = MsgAnswer::Cancel;
            break;
        }
        const char c = line->empty() ? '\0' : line->front();
        if (c == 'y' || c == 'Y')
            answer = MsgAnswer::Yes;
        else if (c == 'n')
            answer = MsgAnswer::No;
        else if (c == 'c' || c == 'C')
            answer = MsgAnswer::Cancel;
        else if (toAll && (c == 'A' || c == 'a'))
            answer = MsgAnswer::YesToAll;
        else if (toAll && c == 'N')
            answer = MsgAnswer::NoToAll;
        else if (!toAll && c == 'N')
            answer = MsgAnswer::No;
    }
    AfterAsking();
    return *answer;
}

PasswordReply TerminalDialogs::AskPassword(const PasswordRequest &request) {
    PasswordReply reply;
    reply.mask = request.mask;
    if (!m_interactive)
        return {};
    BeforePrint();
    QString prompt = request.prefill.isEmpty()
                         ? QCoreApplication::translate("TerminalDialogs", "Password for %1:")
                         : QCoreApplication::translate(
                               "TerminalDialogs", "Password for %1 (Enter: the same as before):");
    prompt = prompt.arg(request.archiveFileName);
    if (request.retry)
        prompt = QCoreApplication::translate("TerminalDialogs", "Wrong password.") +
                 QLatin1Char(' ') + prompt;
    const QByteArray promptBytes = (prompt + QLatin1Char(' ')).toUtf8();
    std::fwrite(promptBytes.constData(), 1, static_cast<std::size_t>(promptBytes.size()), m_err);
    std::fflush(m_err);

    // Typed without echo.
#ifdef _WIN32
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    const bool terminal = GetConsoleMode(input, &saved) != 0;
    if (terminal)
        SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::optional<std::string> line = ReadLine();
    if (terminal)
        SetConsoleMode(input, saved);
#else
    termios saved{};
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::optional<std::string> line = ReadLine();
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
#endif
    std::fputc('\n', m_err);
    std::fflush(m_err);

    AfterAsking();
    if (!line) {
        reply.closedBy = PasswordReply::Closed::Cancel;
        return reply;
    }
    reply.closedBy = PasswordReply::Closed::Ok;
    reply.text = line->empty() ? request.prefill : QString::fromStdString(*line);
    std::memset(line->data(), 0, line->size());
    return reply;
}

std::optional<QString> TerminalDialogs::PickFolder(const QString &, bool *failed) {
    if (failed)
        *failed = true;
    return std::nullopt;
}
