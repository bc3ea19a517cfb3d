#include "cli/CommandLine.h"

#include "Version.h"
#include "core/RunView.h"
#include "core/RunState.h"
#include "cli/TerminalDialogs.h"
#include "core/ExtractionRun.h"
#include "core/AppSettings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace modCommandLine {

namespace {

const char Usage[] =
    "Usage: zipzorpler --extract SOURCE DEST [options]\n"
    "Extracts every ZIP archive in SOURCE (and, with --subdirs, in its direct\n"
    "subfolders) into DEST. Options not given come from the saved settings.\n"
    "\n"
    "  --subdirs, --no-subdirs        search the direct subfolders of SOURCE too\n"
    "  --new-folder, --no-new-folder  give each archive a folder named after it\n"
    "  --keep-paths, --junk-paths     recreate the folders stored in the archives\n"
    "  --overwrite                    replace existing files\n"
    "  --skip-existing                never replace existing files\n"
    "  --ask                          ask before replacing (on a terminal)\n"
    "  --password-file FILE           passwords to try, one per line, in order\n"
    "  --quiet                        print only problems and the result\n"
    "  --help                         show this text\n"
    "  --version                      show the version\n"
    "\n"
    "Exit status: 0 success, 1 no archives found, 2 an archive failed,\n"
    "3 a password was refused, 4 the source folder is missing, 5 cancelled,\n"
    "9 an error ended the run, 64 bad usage.\n";

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
    // A second Ctrl-C stops at once.
    std::signal(SIGINT, SIG_DFL);
}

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
        m_text = text;
        if (!m_live && !m_quiet)
            Line(text);
    }
    void SetVisible(bool) override {}
    void SetMaximum(qint64 maximum) override { m_maximum = maximum; }
    qint64 Maximum() const override { return m_maximum; }
    void SetValue(qint64 value) override {
        m_value = value;
        if (m_live && !m_quiet && m_maximum > 0)
            Draw();
    }
    qint64 Value() const override { return m_value; }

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
        const QByteArray bytes = text.toUtf8();
        std::fprintf(stdout, "%s\n", bytes.constData());
        std::fflush(stdout);
    }
    void Draw() {
        constexpr int Width = 30;
        const int filled = static_cast<int>(m_value * Width / m_maximum);
        QString name = QFileInfo(m_text.mid(m_text.indexOf(QLatin1Char(' ')) + 1)).fileName();
        if (name.size() > 40)
            name = name.left(37) + QStringLiteral("...");
        const QByteArray shown = name.toUtf8();
        std::fprintf(stdout, "\r\033[K[%s%s] %lld/%lld %s", std::string(filled, '#').c_str(),
                     std::string(Width - filled, '.').c_str(), static_cast<long long>(m_value),
                     static_cast<long long>(m_maximum), shown.constData());
        std::fflush(stdout);
        m_drawn = true;
    }

    bool m_live;
    bool m_quiet;
    bool m_drawn = false;
    QString m_text;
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

int Run(const QStringList &arguments) {
    QStringList folders;
    bool quiet = false;
    bool extract = false;
    // Options given on the command line; the rest come from the settings.
    std::optional<bool> subdirs, newFolder, keepPaths, overwrite, ask;
    std::optional<QString> passwordFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (a == QStringLiteral("--version")) {
            std::printf("zipzorpler %s\n", ZipZorplerVersion::Text);
            return 0;
        }
        if (a == QStringLiteral("--extract"))
            extract = true;
        else if (a == QStringLiteral("--subdirs") || a == QStringLiteral("--no-subdirs"))
            subdirs = a == QStringLiteral("--subdirs");
        else if (a == QStringLiteral("--new-folder") || a == QStringLiteral("--no-new-folder"))
            newFolder = a == QStringLiteral("--new-folder");
        else if (a == QStringLiteral("--keep-paths") || a == QStringLiteral("--junk-paths"))
            keepPaths = a == QStringLiteral("--keep-paths");
        else if (a == QStringLiteral("--overwrite"))
            overwrite = true, ask = false;
        else if (a == QStringLiteral("--skip-existing"))
            overwrite = false, ask = false;
        else if (a == QStringLiteral("--ask"))
            overwrite = false, ask = true;
        else if (a == QStringLiteral("--password-file")) {
            if (i + 1 >= arguments.size())
                return UsageError(QStringLiteral("--password-file needs a file"));
            passwordFile = arguments.at(++i);
        } else if (a == QStringLiteral("--quiet") || a == QStringLiteral("-q"))
            quiet = true;
        else if (a == QStringLiteral("--"))
            folders << arguments.mid(i + 1), i = arguments.size();
        else if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return UsageError(QStringLiteral("unknown option: ") + a);
        else
            folders << a;
    }
    if (!extract)
        return UsageError(QStringLiteral("nothing to do: give --extract SOURCE DEST"));
    if (folders.size() != 2)
        return UsageError(QStringLiteral("--extract takes a source and a destination folder"));

    QStringList passwords;
    if (passwordFile) {
        QFile file(*passwordFile);
        if (!file.open(QIODevice::ReadOnly))
            return UsageError(QStringLiteral("cannot read the password file ") + *passwordFile);
        // Read once; the passwords are never printed.
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                passwords << QString::fromUtf8(line);
        }
    }

    LoadSettings(); // the command line never saves them
    if (subdirs)
        AppSettings.CheckSubDirs = *subdirs;
    if (newFolder)
        AppSettings.UseFileAsNewDirName = *newFolder;
    if (keepPaths)
        AppSettings.HonorDirectories = *keepPaths;
    if (overwrite)
        AppSettings.OverwriteFiles = *overwrite;
    if (ask)
        AppSettings.PromptForOverwrite = *ask;

    const bool interactive = isatty(fileno(stdin)) && isatty(fileno(stderr));
    TerminalRunView view(isatty(fileno(stdout)) != 0, quiet);
    TerminalDialogs dialogs(stdout, stderr, interactive);
    dialogs.SetPasswords(passwords);
    dialogs.SetBeforePrint([](void *v) { static_cast<TerminalRunView *>(v)->Clear(); }, &view);
    SetDialogs(&dialogs);

    interrupted = 0;
    auto previous = std::signal(SIGINT, OnInterrupt);
    SetInputPoll([] {
        if (interrupted)
            RunState.CancelRequested = true;
    });

    CommandLineWindow window(folders.at(0), folders.at(1), view);
    const modExtractionRun::RunEnd end = modExtractionRun::RunExtraction(window);

    SetInputPoll(nullptr);
    std::signal(SIGINT, previous);
    SetDialogs(nullptr);

    switch (end) {
    case modExtractionRun::RunEnd::NoPath:
        return ExitUsage;
    case modExtractionRun::RunEnd::NoArchives:
        return ExitNoArchives;
    case modExtractionRun::RunEnd::Trapped:
        return ExitTrapped;
    case modExtractionRun::RunEnd::Finished:
        break;
    }
    const auto outcome = static_cast<int>(RunState.Outcome);
    return outcome >= 0 && outcome <= 5 ? outcome : static_cast<int>(RunOutcome::ArchiveError);
}

} // namespace modCommandLine
