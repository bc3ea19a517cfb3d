#include "cli/CommandLine.h"
#include "core/NativePath.h"
#include "core/Translations.h"
#include "engine/UnzipApi.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

// The window lives in a module of its own, loaded only when needed.
int LoadWindow(int argc, char *argv[]) {
    using GuiMain = int (*)(int, char **);
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const auto module = std::filesystem::path(self).parent_path() / "zipzorpler_gui.dll";
    HMODULE handle = LoadLibraryW(module.c_str());
    auto entry =
        handle ? reinterpret_cast<GuiMain>(GetProcAddress(handle, "ZipZorplerGuiMain")) : nullptr;
#else
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    // Beside the program in a build folder; installed, in the program's own
    // library folder, found from the program's folder so the installation
    // may be moved as a whole.
    auto module = folder / "libzipzorpler_gui.so";
#ifdef ZZ_GUI_MODULE_DIR
    if (!std::filesystem::exists(module, error))
        module = (folder / ZZ_GUI_MODULE_DIR / "libzipzorpler_gui.so").lexically_normal();
#endif
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = handle ? reinterpret_cast<GuiMain>(dlsym(handle, "ZipZorplerGuiMain")) : nullptr;
    if (!handle)
        std::fprintf(stderr, "zipzorpler: %s\n", dlerror());
#endif
    if (!entry) {
        std::fprintf(stderr, "zipzorpler: cannot load the window from %s\n",
                     module.string().c_str());
        return 1;
    }
    return entry(argc, argv);
}

// Ctrl-C, SIGTERM and SIGHUP, as the command line sees them: the first asks
// the run to stop at the next entry, and says so at once; a second one ends
// the process at once, after removing the temporary files being written. A
// signal handler has no context, so the flag is the process's own.
// Read by the run's thread as well, so an atomic that is lock-free (and so
// safe in a handler).
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// Whether a live progress line stands on standard output, to be cleared
// before the program ends at once.
std::atomic<bool> liveLine{false};
// What the first signal prints, in the user's language; filled before the
// handler is installed, read only by it.
char stoppingText[256] = "Stopping\xE2\x80\xA6\n";
std::size_t stoppingLength = sizeof "Stopping\xE2\x80\xA6\n" - 1;

#ifndef _WIN32
const int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only calls that are safe in a handler.
void ClearLiveLine() {
    if (liveLine) {
        static const char clear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, clear, sizeof clear - 1);
    }
}

extern "C" void OnStopSignal(int signal) {
    // Two signals may be handled at once, on two threads: whichever comes
    // second, in this one step, ends the process.
    if (interrupted.exchange(true)) {
        ClearLiveLine();
        Wiz_RemoveTemporaries();
        ::_exit(128 + signal);
    }
    ClearLiveLine();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, stoppingText, stoppingLength);
}
#else
extern "C" void OnStopSignal(int) {
    if (interrupted.exchange(true)) {
        Wiz_RemoveTemporaries();
        std::_Exit(130);
    }
    std::signal(SIGINT, OnStopSignal);
}
#endif

class SignalInterrupts final : public CommandLine::Interrupts {
  public:
    void Arm() override {
        interrupted = false;
#ifndef _WIN32
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        // One signal at a time on a thread; another thread may take the
        // next meanwhile, which the handler's exchange allows for.
        sigemptyset(&action.sa_mask);
        for (const int signal : StopSignals)
            sigaddset(&action.sa_mask, signal);
        for (std::size_t i = 0; i < std::size(StopSignals); ++i)
            ::sigaction(StopSignals[i], &action, &m_previous[i]);
#else
        m_previous = std::signal(SIGINT, OnStopSignal);
#endif
    }
    void Disarm() override {
#ifndef _WIN32
        for (std::size_t i = 0; i < std::size(StopSignals); ++i)
            ::sigaction(StopSignals[i], &m_previous[i], nullptr);
#else
        std::signal(SIGINT, m_previous);
#endif
    }
    bool Interrupted() const override {
        return interrupted;
    }
    void SetLiveLine(bool drawn) override {
        liveLine = drawn;
    }
    void SetStoppingText(const QByteArray &text) override {
        // Cut between characters, to leave room for the line end.
        QByteArray line = text.left(static_cast<qsizetype>(sizeof stoppingText) - 2);
        while (!line.isEmpty() && line.size() < text.size() &&
               (static_cast<unsigned char>(text[line.size()]) & 0xC0) == 0x80)
            line.chop(1);
        line += '\n';
        std::memcpy(stoppingText, line.constData(), static_cast<std::size_t>(line.size()));
        stoppingLength = static_cast<std::size_t>(line.size());
    }

  private:
#ifndef _WIN32
    struct sigaction m_previous[std::size(StopSignals)]{};
#else
    void (*m_previous)(int) = SIG_DFL;
#endif
};

// Whether a window can be shown: on X11 and Wayland desktops a display is
// named in the environment, unless Qt is told to use another platform.
bool DisplayAvailable() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
#endif
}

} // namespace

int main(int argc, char *argv[]) {
#ifndef _WIN32
    // A file-size limit makes a write fail as a full disk does, rather than
    // end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << NativePath::FromNative(QByteArray(argv[i])); // byte-exact paths
    if (!CommandLine::WantsCommandLine(arguments)) {
        if (DisplayAvailable())
            return LoadWindow(argc, argv);
        QCoreApplication core(argc, argv);
        Translations translations;
        translations.LoadForUser(QStringLiteral(ZZ_TRANSLATIONS_FROM_BIN));
        return CommandLine::NoDisplay();
    }
    // The command line needs no display.
    QCoreApplication core(argc, argv);
    // In the user's language.
    Translations translations;
    translations.LoadForUser(QStringLiteral(ZZ_TRANSLATIONS_FROM_BIN));
    SignalInterrupts interrupts;
    return CommandLine::Run(arguments, interrupts);
}
