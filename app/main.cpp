#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The window lives in a module beside the program, loaded only when needed.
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
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto module = self.parent_path() / "libzipzorpler_gui.so";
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

// Ctrl-C, as the command line sees it: the first one asks the run to stop
// after the current archive, a second one stops at once. A signal handler has
// no context, so the flag is the process's own.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
    std::signal(SIGINT, SIG_DFL);
}

class SignalInterrupts final : public CommandLine::Interrupts {
  public:
    void Arm() override {
        interrupted = 0;
        m_previous = std::signal(SIGINT, OnInterrupt);
    }
    void Disarm() override { std::signal(SIGINT, m_previous); }
    bool Interrupted() const override { return interrupted != 0; }

  private:
    void (*m_previous)(int) = SIG_DFL;
};

} // namespace

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!CommandLine::WantsCommandLine(arguments))
        return LoadWindow(argc, argv);
    // The command line needs no display.
    QCoreApplication core(argc, argv);
    SignalInterrupts interrupts;
    return CommandLine::Run(QCoreApplication::arguments().mid(1), interrupts);
}
