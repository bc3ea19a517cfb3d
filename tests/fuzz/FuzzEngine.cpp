// Feeds arbitrary bytes to the engine as an archive. The extracting target
// writes into a fresh folder and then checks that nothing appeared outside
// it and that no link points out of it; the testing target writes nothing.

#include "engine/UnzipApi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path base;
int passwordQuestions = 0;

extern "C" std::int32_t Print(const char *, std::uint32_t) {
    return 0;
}

extern "C" std::int32_t Replace(const char *) {
    return UzReplaceYes;
}

// The passwords the public test archives use, one per question; then none.
extern "C" std::int32_t Password(char *buffer, std::int32_t size, const char *, const char *) {
    static const char *const known[] = {"password", "lorem.txt", "12345678"};
    if (passwordQuestions >= 3 || size < 16)
        return UzPasswordNone;
    std::strcpy(buffer, known[passwordQuestions++]);
    return UzPasswordGiven;
}

[[noreturn]] void Fail(const std::string &what) {
    std::fprintf(stderr, "escape: %s\n", what.c_str());
    std::abort();
}

// Progress stays within the total the call announced, and comes on the
// calling thread only.
std::thread::id callingThread;
extern "C" void Progress(std::uint64_t, std::uint64_t done, std::uint64_t total) {
    if (done > total)
        Fail("progress past the total: " + std::to_string(done) + " of " + std::to_string(total));
    if (std::this_thread::get_id() != callingThread)
        Fail("progress reported on another thread");
}

// Whether `path` lies inside `folder` (both without links).
bool Inside(const fs::path &path, const fs::path &folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

void CheckNothingLeft(const fs::path &root, const fs::path &out) {
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(root, error))
        if (entry.path().filename() != "a.zip" && entry.path().filename() != "out")
            Fail("written beside the destination: " + entry.path().string());
    if (!fs::exists(out))
        return;
    const fs::path realOut = fs::canonical(out, error);
    for (auto it = fs::recursive_directory_iterator(out, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        if (!it->is_symlink(error))
            continue;
        // The link resolved as far as things exist, the rest by name.
        const fs::path resolved = fs::weakly_canonical(it->path(), error);
        if (!error && !Inside(resolved, realOut))
            Fail("link points out: " + it->path().string() + " -> " + resolved.string());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setenv("ZIPZORPLER_SINGLE_THREAD", "1", 1); // repeatable coverage
    // In memory where there is a tmpfs: thousands of archives a minute.
    char inMemory[] = "/dev/shm/zz-fuzz-XXXXXX";
    char onDisk[] = "/tmp/zz-fuzz-XXXXXX";
    const char *folder = mkdtemp(inMemory);
    if (!folder)
        folder = mkdtemp(onDisk);
    if (!folder)
        std::abort();
    base = folder;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(base, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fs::path root = base / "run";
    const fs::path archive = root / "a.zip";
    const fs::path out = root / "out";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directory(root);
    {
        std::ofstream file(archive, std::ios::binary);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    const std::string archiveName = archive.string();
    const std::string outName = out.string();
    // Half the inputs are read in pieces, as archives too large to read
    // whole are, so that those reads (through a window) are fuzzed too.
    if (size % 2)
        setenv("ZIPZORPLER_READ_IN_PIECES", "1", 1);
    else
        unsetenv("ZIPZORPLER_READ_IN_PIECES");
    UzOptions options{};
    options.MessageLevel = 2;
    options.HonorDirectories = 1;
    options.OverwriteFiles = 1;
    options.DisplayComment = 1;
#ifdef ZZ_FUZZ_TEST_ONLY
    options.TestZip = 1;
#endif
    options.ZipFileName = archiveName.c_str();
    options.ExtractDir = outName.c_str();
    UzCallbacks callbacks{};
    callbacks.print = Print;
    callbacks.replace = Replace;
    callbacks.password = Password;
    callbacks.progress = Progress;
    callingThread = std::this_thread::get_id();
    passwordQuestions = 0;
    Wiz_SingleEntryUnzip(0, nullptr, 0, nullptr, &options, &callbacks);
#ifdef ZZ_FUZZ_TEST_ONLY
    if (fs::exists(out))
        Fail("the testing call wrote " + outName);
#endif
    CheckNothingLeft(root, out);
    fs::remove_all(root, error);
    return 0;
}
