#include "cli/CommandLine.h"

#include "Version.h"
#include "cli/TerminalDialogs.h"
#include "core/AppSettings.h"
#include "core/BackgroundRun.h"
#include "core/ExtractionRun.h"
#include "core/RunState.h"
#include "core/RunView.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <variant>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace CommandLine {

namespace {

// The command line's texts, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

void PrintTo(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The columns a text takes on a terminal: East Asian wide characters take
// two.
int Columns(const QString &text) {
    int columns = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                          (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                          (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                          (u >= 0xFFE0 && u <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// One option of the usage text: its names as typed (never translated) and
// what it does, a line break where the text goes on in the next line.
struct OptionHelp {
    const char *names;
    const char *text;
};

const OptionHelp OptionsHelp[] = {
    {"--subdirs, --no-subdirs",
     QT_TRANSLATE_NOOP("CommandLine", "search the direct subfolders of SOURCE too")},
    {"--new-folder, --no-new-folder",
     QT_TRANSLATE_NOOP("CommandLine", "give each archive a folder named after it")},
    {"--new-folder=auto",
     QT_TRANSLATE_NOOP("CommandLine", "give an archive its folder only when its top\n"
                                      "level holds more than one item")},
    {"--keep-paths, --junk-paths",
     QT_TRANSLATE_NOOP("CommandLine", "recreate the folders stored in the archives")},
    {"--overwrite", QT_TRANSLATE_NOOP("CommandLine", "replace existing files")},
    {"--skip-existing", QT_TRANSLATE_NOOP("CommandLine", "never replace existing files")},
    {"--ask", QT_TRANSLATE_NOOP("CommandLine", "ask before replacing (on a terminal)")},
    {"--password-file FILE",
     QT_TRANSLATE_NOOP("CommandLine", "passwords to try, one per line, in order")},
    {"--test", QT_TRANSLATE_NOOP("CommandLine", "check every archive and write nothing; the\n"
                                                "lines say \"tested\" (DEST may be left out;\n"
                                                "the window's test-only choice is not read)")},
    {"--trash, --no-trash",
     QT_TRANSLATE_NOOP("CommandLine", "move each archive whose every entry was\n"
                                      "written cleanly to the trash")},
    {"--name-encoding NAME",
     QT_TRANSLATE_NOOP("CommandLine", "the code page of entry names not stored as\n"
                                      "UTF-8, such as CP866 or CP932; detected for\n"
                                      "each archive when not given")},
    {"--quiet", QT_TRANSLATE_NOOP("CommandLine", "print only problems and the result")},
    {"--help", QT_TRANSLATE_NOOP("CommandLine", "show this text")},
    {"--version", QT_TRANSLATE_NOOP("CommandLine", "show the version")},
};

// The whole usage text, for --help and after a usage error.
QString Usage() {
    constexpr int Column = 33; // where the options' texts start
    QString text = Texts::tr("Usage:") + QStringLiteral(" zipzorpler [FOLDER]\n");
    const QString indent(Columns(Texts::tr("Usage:")) + 1, QLatin1Char(' '));
    text += indent + QStringLiteral("zipzorpler --extract SOURCE DEST [options]\n");
    text += indent + QStringLiteral("zipzorpler --extract SOURCE [DEST] --test [options]\n");
    text += Texts::tr("With no option, or with only a FOLDER, opens the window, with FOLDER\n"
                      "as its source folder. With --extract, extracts every ZIP archive in\n"
                      "SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the\n"
                      "command line. Options not given come from the saved settings.\n");
    text += QLatin1Char('\n');
    for (const OptionHelp &option : OptionsHelp) {
        QString line = QStringLiteral("  ") + QString::fromLatin1(option.names);
        const QStringList lines =
            QCoreApplication::translate("CommandLine", option.text).split(QLatin1Char('\n'));
        for (const QString &part : lines) {
            line = line.leftJustified(Column - 1) + QLatin1Char(' ') + part;
            text += line + QLatin1Char('\n');
            line.clear();
        }
    }
    text += QLatin1Char('\n');
    text +=
        Texts::tr("Exit status: the most severe of what happened, in this order: 5 cancelled,\n"
                  "9 an error ended the run, 2 an archive failed, 3 a password was refused or\n"
                  "missing, 6 every archive extracted but some with warnings, 0 success.\n"
                  "Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.\n");
    return text;
}

// A mistake in the arguments: the problem, then the whole usage text.
int UsageError(const QString &problem) {
    PrintTo(stderr, QStringLiteral("zipzorpler: ") + problem + QStringLiteral("\n\n") + Usage());
    return ExitUsage;
}

// Any other reason not to run: the problem alone.
int Refusal(const QString &problem) {
    PrintTo(stderr, QStringLiteral("zipzorpler: ") + problem + QLatin1Char('\n'));
    return ExitUsage;
}

// The columns of the terminal on standard output; 80 when it does not say.
int TerminalColumns() {
#ifndef _WIN32
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    return 80;
}

// "1:05" or "2:03:07".
QString Duration(qint64 seconds) {
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const QString mmss = QStringLiteral("%1:%2")
                             .arg(h > 0 ? m : seconds / 60, h > 0 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + mmss : mmss;
}

// Progress on the terminal: one line, redrawn; elsewhere one line per
// archive.
class TerminalRunView final : public StatusLine, public ProgressMeter {
  public:
    TerminalRunView(bool live, bool quiet, std::function<void(bool)> onLiveLine)
        : m_live(live), m_quiet(quiet), m_onLiveLine(std::move(onLiveLine)) {
        m_clock.start();
    }

    void SetText(const QString &text) override {
        m_name.clear();
        if (!m_live && !m_quiet)
            Line(text);
    }
    void ShowArchive(const QString &path, qint64 number, qint64 count, bool testing) override {
        m_name = QFileInfo(path).fileName();
        m_number = number;
        m_count = count;
        if (!m_live && !m_quiet)
            Line(ArchiveText(path, number, count, testing));
        else if (m_live && !m_quiet)
            Draw();
    }
    // Off a terminal every archive has its line.
    bool KeepsEveryText() const override { return !m_live && !m_quiet; }
    void SetVisible(bool) override {}
    void SetMaximum(qint64 maximum) override { m_maximum = maximum; }
    qint64 Maximum() const override { return m_maximum; }
    void SetValue(qint64 value) override {
        m_value = value;
        if (m_live && !m_quiet && m_maximum > 0)
            Draw();
    }
    qint64 Value() const override { return m_value; }
    void SetBytes(qint64 bytes) override { m_bytes = bytes; }

    // Draws the live line again, after a question cleared it.
    void Redraw() {
        if (m_live && !m_quiet)
            Draw();
    }

    // Clears the live line before other text is printed, and before the
    // program ends.
    void Clear() {
        if (m_drawn) {
            std::fputs("\r\033[K", stdout);
            std::fflush(stdout);
            m_drawn = false;
            if (m_onLiveLine)
                m_onLiveLine(false);
        }
    }

  private:
    void Line(const QString &text) {
        const QByteArray bytes = ForTerminal(text, false).toUtf8();
        std::fprintf(stdout, "%s\n", bytes.constData());
        std::fflush(stdout);
    }
    // "[#####.....] 42%  3 of 10  12.5 MB/s  1:05 left  name.zip": the bar
    // and the share follow the bytes; the speed is the run's so far, and
    // the time left what it makes of the rest. The archive's name is
    // shortened in its middle to keep the line within the terminal.
    void Draw() {
        if (m_maximum <= 0 || m_number <= 0)
            return;
        constexpr int Width = 30;
        const qint64 value = std::clamp<qint64>(m_value, 0, m_maximum);
        const int filled = static_cast<int>(value * Width / m_maximum);
        const qint64 elapsed = std::max<qint64>(m_clock.elapsed(), 1); // ms
        const QLocale locale = QLocale::system();
        const QString speed = Texts::tr("%1/s").arg(locale.formattedDataSize(
            m_bytes * 1000 / elapsed, 1, QLocale::DataSizeTraditionalFormat));
        const QString left = value > 0 ? Duration((m_maximum - value) * elapsed / value / 1000)
                                       : QStringLiteral("-:--");
        QString line = QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
                       QString(Width - filled, QLatin1Char('.')) + QStringLiteral("] ") +
                       Texts::tr("%1%").arg(value * 100 / m_maximum) + QStringLiteral("  ") +
                       Texts::tr("%1 of %2").arg(m_number).arg(m_count) + QStringLiteral("  ") +
                       speed + QStringLiteral("  ") + Texts::tr("%1 left").arg(left) +
                       QStringLiteral("  ");
        // The name in what is left of the line, one column spare.
        const int room = std::max<int>(TerminalColumns() - 1 - Columns(line), 0);
        QString name = m_name;
        if (name.size() > room)
            name = room < 5 ? QString()
                            : name.left(room / 2 - 1) + QStringLiteral("...") +
                                  name.right(room - room / 2 - 2);
        line += ForTerminal(name, false);
        while (Columns(line) > TerminalColumns() - 1)
            line.chop(1);
        const QByteArray shown = line.toUtf8();
        // Noted before it shows, so that a signal never finds it unnoted.
        if (!m_drawn && m_onLiveLine)
            m_onLiveLine(true);
        m_drawn = true;
        std::fprintf(stdout, "\r\033[K%s", shown.constData());
        std::fflush(stdout);
    }

    bool m_live;
    bool m_quiet;
    std::function<void(bool)> m_onLiveLine;
    bool m_drawn = false;
    QElapsedTimer m_clock;
    QString m_name;
    qint64 m_number = 0;
    qint64 m_count = 0;
    qint64 m_maximum = 0;
    qint64 m_value = 0;
    qint64 m_bytes = 0;
};

class CommandLineWindow final : public RunWindow {
  public:
    CommandLineWindow(QString source, QString destination, TerminalRunView &view)
        : m_source(std::move(source)), m_destination(std::move(destination)), m_view(view) {}
    QString SourceText() const override { return m_source; }
    QString DestinationText() const override { return m_destination; }
    void SetRunningState(bool) override {}
    StatusLine *Status() override { return &m_view; }
    ProgressMeter *Progress() override { return &m_view; }

  private:
    QString m_source;
    QString m_destination;
    TerminalRunView &m_view;
};

} // namespace

bool WantsCommandLine(const QStringList &arguments) {
    // The window takes a folder; every "--" option is the command line's,
    // so a mistyped one gets a usage message rather than a window.
    for (const QString &a : arguments)
        if (a.startsWith(QStringLiteral("--")) || a == QStringLiteral("-h"))
            return true;
    return false;
}

namespace {

// What the arguments ask for. Options not given are left unset, so the saved
// settings decide them.
struct Request {
    bool help = false;
    bool version = false;
    bool extract = false;
    bool quiet = false;
    QStringList folders;
    bool test = false;
    std::optional<bool> subdirs, newFolder, folderWhenNeeded, keepPaths, overwrite, ask, trash;
    std::optional<QString> passwordFile;
    std::optional<QString> nameEncoding;
};

// The name the parser knows --new-folder=auto by (its names hold no "=").
const QString NewFolderAuto = QStringLiteral("new-folder-auto");

// The options that take no value, each with what it does to the request.
struct FlagOption {
    QStringList names;
    void (*apply)(Request &);
};

const FlagOption FlagOptions[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, [](Request &r) { r.help = true; }},
    {{QStringLiteral("version")}, [](Request &r) { r.version = true; }},
    {{QStringLiteral("extract")}, [](Request &r) { r.extract = true; }},
    {{QStringLiteral("subdirs")}, [](Request &r) { r.subdirs = true; }},
    {{QStringLiteral("no-subdirs")}, [](Request &r) { r.subdirs = false; }},
    {{QStringLiteral("new-folder")},
     [](Request &r) { r.newFolder = true, r.folderWhenNeeded = false; }},
    {{NewFolderAuto}, [](Request &r) { r.newFolder = true, r.folderWhenNeeded = true; }},
    {{QStringLiteral("no-new-folder")}, [](Request &r) { r.newFolder = false; }},
    {{QStringLiteral("keep-paths")}, [](Request &r) { r.keepPaths = true; }},
    {{QStringLiteral("junk-paths")}, [](Request &r) { r.keepPaths = false; }},
    {{QStringLiteral("overwrite")}, [](Request &r) { r.overwrite = true, r.ask = false; }},
    {{QStringLiteral("skip-existing")}, [](Request &r) { r.overwrite = false, r.ask = false; }},
    {{QStringLiteral("ask")}, [](Request &r) { r.overwrite = false, r.ask = true; }},
    {{QStringLiteral("test")}, [](Request &r) { r.test = true; }},
    {{QStringLiteral("trash")}, [](Request &r) { r.trash = true; }},
    {{QStringLiteral("no-trash")}, [](Request &r) { r.trash = false; }},
    {{QStringLiteral("q"), QStringLiteral("quiet")}, [](Request &r) { r.quiet = true; }},
};

// "--new-folder=auto" as the one option the parser knows it by (it takes no
// values); another value is a usage error. Arguments after "--" are folders.
std::variant<QStringList, QString> SpellNewFolderAuto(QStringList arguments) {
    const QString prefix = QStringLiteral("--new-folder=");
    for (QString &a : arguments) {
        if (a == QStringLiteral("--"))
            break;
        if (!a.startsWith(prefix))
            continue;
        if (a.mid(prefix.size()) != QStringLiteral("auto"))
            return Texts::tr("--new-folder takes no value but auto: %1").arg(a);
        a = QStringLiteral("--") + NewFolderAuto;
    }
    return arguments;
}

// Parses the arguments; the text of a usage error otherwise.
std::variant<Request, QString> Parse(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const FlagOption &flag : FlagOptions)
        parser.addOption(QCommandLineOption(flag.names));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), QString(),
                                          QStringLiteral("FILE"));
    parser.addOption(passwordFile);
    const QCommandLineOption nameEncoding(QStringLiteral("name-encoding"), QString(),
                                          QStringLiteral("NAME"));
    parser.addOption(nameEncoding);
    const std::variant<QStringList, QString> spelt = SpellNewFolderAuto(arguments);
    if (const QString *problem = std::get_if<QString>(&spelt))
        return *problem;
    // The parser expects the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("zipzorpler")} + std::get<QStringList>(spelt)))
        return parser.errorText();

    Request request;
    // In the order given: of two options that contradict each other, the
    // later one counts.
    for (const QString &name : parser.optionNames())
        for (const FlagOption &flag : FlagOptions)
            if (flag.names.contains(name))
                flag.apply(request);
    if (parser.isSet(passwordFile))
        request.passwordFile = parser.value(passwordFile);
    if (parser.isSet(nameEncoding))
        request.nameEncoding = parser.value(nameEncoding);
    request.folders = parser.positionalArguments();
    return request;
}

// The passwords of a password file, one a line, in order; no value when the
// file cannot be read. Read once; the passwords are never printed.
std::optional<QStringList> ReadPasswords(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList passwords;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            passwords << QString::fromUtf8(line);
    }
    return passwords;
}

} // namespace

int NoDisplay() {
    return UsageError(
        Texts::tr("no display to show the window on; use --extract on the command line"));
}

int Run(const QStringList &arguments, Interrupts &interrupts) {
    std::variant<Request, QString> parsed = Parse(arguments);
    if (const QString *problem = std::get_if<QString>(&parsed))
        return UsageError(*problem);
    const Request &request = std::get<Request>(parsed);
    if (request.help) {
        PrintTo(stdout, Usage());
        return 0;
    }
    if (request.version) {
        std::printf("zipzorpler %s\n", ZipZorplerVersion::Text);
        return 0;
    }
    if (!request.extract)
        return UsageError(Texts::tr("nothing to do: give --extract SOURCE DEST"));
    // A run that only tests writes nothing: the destination may be left out.
    if (request.folders.size() != 2 && !(request.test && request.folders.size() == 1))
        return UsageError(Texts::tr("--extract takes a source and a destination folder"));

    QStringList passwords;
    if (request.passwordFile) {
        const std::optional<QStringList> read = ReadPasswords(*request.passwordFile);
        if (!read)
            return Refusal(
                Texts::tr("cannot read the password file %1").arg(*request.passwordFile));
        passwords = *read;
    }

    if (request.nameEncoding && !NameEncodingKnown(*request.nameEncoding))
        return Refusal(Texts::tr("unknown name encoding %1").arg(*request.nameEncoding));

    AppSettings settings;
    LoadSettings(settings); // the command line never saves them
    if (request.subdirs)
        settings.CheckSubDirs = *request.subdirs;
    if (request.newFolder)
        settings.UseFileAsNewDirName = *request.newFolder;
    if (request.folderWhenNeeded)
        settings.NewDirOnlyWhenNeeded = *request.folderWhenNeeded;
    // The window's test-only choice is not the command line's: a script that
    // extracts must never find that nothing was written.
    settings.TestOnly = request.test;
    if (request.trash)
        settings.MoveToTrash = *request.trash;
    if (request.nameEncoding)
        settings.NameEncoding = *request.nameEncoding;
    if (request.keepPaths)
        settings.HonorDirectories = *request.keepPaths;
    if (request.overwrite)
        settings.OverwriteFiles = *request.overwrite;
    if (request.ask)
        settings.PromptForOverwrite = *request.ask;

    const bool interactive = isatty(fileno(stdin)) && isatty(fileno(stderr));
    TerminalRunView view(isatty(fileno(stdout)) != 0, request.quiet,
                         [&interrupts](bool drawn) { interrupts.SetLiveLine(drawn); });
    TerminalDialogs dialogs(stdout, stderr, interactive);
    dialogs.SetBeforePrint([&view] { view.Clear(); });
    dialogs.SetAfterAsking([&view] { view.Redraw(); });

    dialogs.SetQuiet(request.quiet);

    // The same run as the window's: on a thread of its own, with its
    // questions and its progress brought back to this one.
    RunState state;
    state.PasswordList = passwords;
    interrupts.SetStoppingText(Texts::tr("Stopping…").toUtf8());
    interrupts.Arm();
    CommandLineWindow window(request.folders.at(0), request.folders.value(1), view);
    BackgroundRun run(dialogs, window);
    const auto heard = [&state, &interrupts] {
        if (interrupts.Interrupted())
            state.CancelRequested = true;
    };
    run.Start(settings, state, settings.NameEncoding, heard);
    // A signal is heard here too, while the run is inside an entry: the run
    // stops at its next buffer.
    QTimer listen;
    QObject::connect(&listen, &QTimer::timeout, heard);
    listen.start(50);
    const RunEnd end = run.Wait();
    listen.stop();
    view.Clear();
    interrupts.Disarm();

    return ExitStatus(end, state);
}

int ExitStatus(RunEnd end, const RunState &state) {
    switch (end) {
    case RunEnd::NoPath:
        return ExitUsage;
    case RunEnd::NoArchives:
        return ExitNoArchives;
    case RunEnd::Trapped:
    case RunEnd::BadDestination:
        return state.Outcome == RunOutcome::Canceled ? ExitCancelled : ExitTrapped;
    case RunEnd::Finished:
        break;
    }
    if (state.Outcome == RunOutcome::InvalidSourcePath)
        return ExitNoSource;
    if (state.Outcome == RunOutcome::Canceled)
        return ExitCancelled;
    // The most severe of what became of the archives.
    const auto any = [&state](ArchiveResult::Kind kind) {
        return std::any_of(state.Archives.begin(), state.Archives.end(),
                           [kind](const ArchiveResult &a) { return a.kind == kind; });
    };
    if (any(ArchiveResult::Kind::Failed))
        return ExitFailed;
    if (any(ArchiveResult::Kind::NoPassword) || state.Outcome == RunOutcome::WrongPassword)
        return ExitPassword;
    if (any(ArchiveResult::Kind::Warned))
        return ExitWarnings;
    return ExitSuccess;
}

} // namespace CommandLine
