#include "core/ArchiveShape.h"

#include "core/NativePath.h"
#include "engine/Handles.h"
#include "engine/SafePath.h"
#include "engine/ZipDirectory.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

std::optional<ArchiveTopLevel> ReadArchiveTopLevel(const QString &archivePath, bool keepFolders,
                                                   const QString &nameEncoding,
                                                   const QStringList &passwords) {
    // Opened as the engine opens it: without blocking, and read only when it
    // is a regular file.
    const QByteArray path = NativePath::ToNative(archivePath);
    const zz::UniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    qsizetype nextPassword = 0;
    const zz::DirectoryPasswords tryPasswords = [&](bool) -> std::optional<std::string> {
        if (nextPassword < passwords.size())
            return passwords.at(nextPassword++).toStdString();
        return std::nullopt; // asked for by the extraction itself, not here
    };
    zz::ZipDirectory directory;
    if (!zz::ReadZipDirectory(fd.get(), static_cast<std::uint64_t>(st.st_size), directory,
                              nameEncoding.toStdString(), tryPasswords)
             .ok())
        return std::nullopt;

    ArchiveTopLevel top;
    for (const zz::ZipEntry &entry : directory.entries) {
        // A file stored without a name is written under the archive's name.
        if (entry.name.empty() && !entry.isDirectory()) {
            top.names.insert(QFileInfo(archivePath).completeBaseName());
            ++top.count;
            continue;
        }
        const std::optional<zz::SafePath> safe = zz::MakeSafePath(
            entry.name, true, zz::HostPathRules, false, entry.backslashSeparates());
        if (!safe || safe->components.front() == "__MACOSX")
            continue;
        if (keepFolders) {
            top.names.insert(QString::fromStdString(safe->components.front()));
        } else if (!entry.isDirectory()) {
            top.names.insert(QString::fromStdString(safe->components.back()));
            ++top.count;
        }
    }
    if (keepFolders)
        top.count = top.names.size();
    return top;
}
