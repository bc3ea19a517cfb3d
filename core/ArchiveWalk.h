#pragma once

#include <QString>

class StatusLine;
class ProgressMeter;

namespace modFileFunctions {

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

// Extracts one archive into a folder with the options of AppSettings. When
// the engine fails, its text is shown and the failure counted in RunState.
// Throws RuntimeError 999 "Error In UnZipping" when the job cannot run.
void UnzipArchive(const QString &archivePath, const QString &extractDir);

// Adds to RunState.ArchiveCount the archives that the walk will visit: those
// directly in `folder` and, with CheckSubDirs, in its direct subfolders other
// than `destination`. A missing folder sets
// InvalidSourcePath. Throws RuntimeError 999 when a folder cannot be listed.
void CountZipFiles(const QString &folder, const QString &destination);

// Extracts every archive directly in `folder`, polling for input before each
// file and stopping with Canceled when the user asked for it.
// Throws RuntimeError 999 "Error in retrieving Files and Folders from Path".
void ExtractFolder(const QString &folder, const QString &destination, StatusLine *status,
                   ProgressMeter *progress);

// With CheckSubDirs, ExtractFolder on each direct subfolder of `folder` other
// than the destination; stops once Canceled.
// Throws RuntimeError 999 "Error In Enumerating Folders".
void ExtractSubfolders(const QString &folder, const QString &destination, StatusLine *status,
                       ProgressMeter *progress);

// Rewrites each component of an absolute path into the name under which the
// file system stores it: on Windows short (8.3) names become long names and
// letter case follows the stored name; on a case-folding file system elsewhere
// the same. A component that cannot be looked up is kept as it was.
QString GetLongPath(const QString &path);

} // namespace modFileFunctions
