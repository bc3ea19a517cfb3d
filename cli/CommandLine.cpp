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
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace CommandLine {

namespace {

const char Usage[] =
    "Usage: zipzorpler --extract SOURCE DEST [options]\n"
    "       zipzorpler --extract SOURCE [DEST] --test [options]\n"
    "Extracts every ZIP archive in SOURCE (and, with --subdirs, in its direct\n"
    "subfolders) into DEST. Options not given come from the saved settings.\n"
    "\n"
    "  --subdirs, --no-subdirs        search the direct subfolders of SOURCE too\n"
    "  --new-folder, --no-new-folder  give each archive a folder named after it\n"
    "  --new-folder=auto              give an archive its folder only when its top\n"
    "                                 level holds more than one item\n"
    "  --keep-paths, --junk-paths     recreate the folders stored in the archives\n"
    "  --overwrite                    replace existing files\n"
    "  --skip-existing                never replace existing files\n"
    "  --ask                          ask before replacing (on a terminal)\n"
    "  --password-file FILE           passwords to try, one per line, in order\n"
    "  --test                         check every archive and write nothing; the\n"
    "                                 lines say \"tested\" (DEST may be left out;\n"
    "                                 the window's test-only choice is not read)\n"
    "  --trash, --no-trash            move each archive whose every entry was\n"
    "                                 written cleanly to the trash\n"
    "  --name-encoding NAME           the code page of entry names not stored as\n"
    "                                 UTF-8, such as CP866 or CP932; detected for\n"
    "                                 each archive when not given\n"
    "  --quiet                        print only problems and the result\n"
    "  --help                         show this text\n"
    "  --version                      show the version\n"
    "\n"
    "Exit status: the most severe of what happened, in this order: 5 cancelled,\n"
    "9 an error ended the run, 2 an archive failed, 3 a password was refused or\n"
    "missing, 6 every archive extracted but some with warnings, 0 success.\n"
    "Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.\n";

int UsageError(const QString &problem) {
    const QByteArray text = problem.toUtf8();
    std::fprintf(stderr, "zipzorpler: %s\n\n%s", text.constData(), Usage);
    return ExitUsage;
}

// Progress on the terminal: one line, redrawn; elsewhere one line per
// archive.
class TerminalRunView final : public StatusLine, public ProgressMeter {
  public:
    TerminalRunView(bool live, bool quiet) : m_live(live), m_quiet(quiet) {}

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

    // Draws the live line again, after a question cleared it.
    void Redraw() {
        if (m_live && !m_quiet)
            Draw();
    }

    // Clears the live line before other text is printed.
    void Clear() {
        if (m_drawn) {
            std::fputs("\r\033[K", stdout);
            std::fflush(stdout);
            m_drawn = false;
        }
    }

  private:
    void Line(const QString &text) {
        const QByteArray bytes = ForTerminal(text, false).toUtf8();
        std::fprintf(stdout, "%s\n", bytes.constData());
        std::fflush(stdout);
    }
    // "[#####.....] 3 of 10 name.zip": the bar follows the bytes, the
    // archive's name is shortened in its middle.
    void Draw() {
        if (m_maximum <= 0 || m_number <= 0)
            return;
        constexpr int Width = 30;
        constexpr int NameWidth = 40;
        const int filled =
            static_cast<int>(std::clamp<qint64>(m_value, 0, m_maximum) * Width / m_maximum);
        QString name = m_name;
        if (name.size() > NameWidth)
            name = name.left(NameWidth / 2 - 1) + QStringLiteral("...") +
                   name.right(NameWidth - NameWidth / 2 - 2);
        const QByteArray shown = ForTerminal(name, false).toUtf8();
        std::fprintf(stdout, "\r\033[K[%s%s] %lld of %lld %s", std::string(filled, '#').c_str(),
                     std::string(Width - filled, '.').c_str(), static_cast<long long>(m_number),
                     static_cast<long long>(m_count), shown.constData());
        std::fflush(stdout);
        m_drawn = true;
    }

    bool m_live;
    bool m_quiet;
    bool m_drawn = false;
    QString m_name;
    qint64 m_number = 0;
    qint64 m_count = 0;
    qint64 m_maximum = 0;
    qint64 m_value = 0;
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
            return QStringLiteral("--new-folder takes no value but auto: ") + a;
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
        QStringLiteral("no display to show the window on; use --extract on the command line"));
}

int Run(const QStringList &arguments, Interrupts &interrupts) {
    std::variant<Request, QString> parsed = Parse(arguments);
    if (const QString *problem = std::get_if<QString>(&parsed))
        return UsageError(*problem);
    const Request &request = std::get<Request>(parsed);
    if (request.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (request.version) {
        std::printf("zipzorpler %s\n", ZipZorplerVersion::Text);
        return 0;
    }
    if (!request.extract)
        return UsageError(QStringLiteral("nothing to do: give --extract SOURCE DEST"));
    // A run that only tests writes nothing: the destination may be left out.
    if (request.folders.size() != 2 && !(request.test && request.folders.size() == 1))
        return UsageError(QStringLiteral("--extract takes a source and a destination folder"));

    QStringList passwords;
    if (request.passwordFile) {
        const std::optional<QStringList> read = ReadPasswords(*request.passwordFile);
        if (!read)
            return UsageError(QStringLiteral("cannot read the password file ") +
                              *request.passwordFile);
        passwords = *read;
    }

    if (request.nameEncoding && !NameEncodingKnown(*request.nameEncoding))
        return UsageError(QStringLiteral("unknown name encoding ") + *request.nameEncoding);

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
    TerminalRunView view(isatty(fileno(stdout)) != 0, request.quiet);
    TerminalDialogs dialogs(stdout, stderr, interactive);
    dialogs.SetBeforePrint([&view] { view.Clear(); });
    dialogs.SetAfterAsking([&view] { view.Redraw(); });

    dialogs.SetQuiet(request.quiet);

    // The same run as the window's: on a thread of its own, with its
    // questions and its progress brought back to this one.
    RunState state;
    state.PasswordList = passwords;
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
