#pragma once

// Paths with the exact bytes the file system holds. On Linux a name is any
// bytes, and not every name is valid UTF-8; Qt's own file functions decode
// such names lossily, so a folder called "caf\xe9" could not be found again.
// Here a byte that is not part of valid UTF-8 is kept in the QString as the
// lone surrogate U+DC80 + (byte - 0x80), and turned back into that byte on
// the way to the system. On Windows paths are UTF-16 already and pass through.

#include "core/Api.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

ZZ_CORE_API_BEGIN

namespace NativePath {

// Bytes from the system (a command-line argument, a name in a folder).
QString FromNative(const QByteArray &bytes);
// The bytes to hand to the system or the engine.
QByteArray ToNative(const QString &path);
std::filesystem::path ToFileSystem(const QString &path);

// The path as it is shown: bytes that are not UTF-8, and control characters,
// as \xNN.
QString Shown(const QString &path);

enum class Kind { Files, Folders };

// The files or the folders (links to them included) directly in `folder`,
// hidden ones too, as full paths, in the order the system lists them. No
// value when the folder cannot be read; `error` then holds the reason.
std::optional<QStringList> List(const QString &folder, Kind kind, QString &error);

bool IsFolder(const QString &path);
// The path with links and ".." resolved, when it exists; else cleaned.
QString Canonical(const QString &path);

} // namespace NativePath

ZZ_CORE_API_END
