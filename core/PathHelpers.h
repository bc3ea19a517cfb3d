#pragma once

#include "core/Api.h"
#include <QString>

ZZ_CORE_API_BEGIN

// Paths as the archive walk and the start-up need them.
namespace PathHelpers {

// The separator of the platform's paths.
#ifdef Q_OS_WIN
inline constexpr char16_t NativeSeparator = u'\\';
#else
inline constexpr char16_t NativeSeparator = u'/';
#endif

// Splits a file path into drive ("C:"), folder (ending with the separator),
// name (the file name up to its first dot) and extension (from its last dot,
// dots at the very end dropped). Always succeeds; any length is handled.
bool ParsePath(const QString &path, QString &drive, QString &folder, QString &name,
               QString &extension, QChar separator = NativeSeparator);

// The last component of a path: everything after its last separator.
QString GetFileNameFromPath(const QString &path, QChar separator = NativeSeparator);

// Whether a file is an archive: its extension, in any case, is ".ZIP".
bool IsArchive(const QString &filePath);

// Rewrites each component of an absolute path into the name under which the
// file system stores it: on Windows short (8.3) names become long names and
// letter case follows the stored name; on a case-folding file system elsewhere
// the same. A component that cannot be looked up is kept as it was.
QString GetLongPath(const QString &path);

// A path as the user typed it: a "~" alone or before a separator at its
// start stands for the home folder. Other paths are returned unchanged.
QString ExpandHome(const QString &typed);

} // namespace PathHelpers

ZZ_CORE_API_END
