#pragma once

#include "core/EngineBinding.h"
#include "core/RunContext.h"

#include <QString>

class StatusLine;
class ProgressMeter;

// The walk over the source folder (and, with CheckSubDirs, its direct
// subfolders) that finds the archives and extracts each of them, within one
// run: it follows the run's settings, counts into and reads the run's state,
// and asks through the run's question seam.
class ArchiveWalk {
  public:
    explicit ArchiveWalk(RunContext &run);

    // The progress meter counts this many steps for each archive; within an
    // archive they follow the bytes extracted.
    static constexpr qint64 StepsPerArchive = 1000;

    // Extracts one archive into a folder with the run's settings. When the
    // engine fails, its text is shown and the failure counted in the state.
    // Throws RuntimeError 999 "Error In UnZipping" when the job cannot run.
    // The archive's outcome is added to the state's Archives, with `shownPath`
    // as its name there (the path when none is given).
    void UnzipArchive(const QString &archivePath, const QString &extractDir,
                      const QString &shownPath = QString());

    // Adds to the state's ArchiveCount the archives that the walk will visit:
    // those directly in `folder` and, with CheckSubDirs, in its direct
    // subfolders other than `destination`. A missing folder sets
    // InvalidSourcePath. Throws RuntimeError 999 when a folder cannot be listed.
    void CountZipFiles(const QString &folder, const QString &destination);

    // Extracts every archive directly in `folder`, polling for input before
    // each file and stopping with Canceled when the user asked for it. The
    // status shows each archive as the n-th of the state's ArchiveCount; the
    // meter moves by the bytes extracted, to a whole step per archive.
    // Throws RuntimeError 999 "Error in retrieving Files and Folders from Path".
    void ExtractFolder(const QString &folder, const QString &destination, StatusLine *status,
                       ProgressMeter *progress);

    // With CheckSubDirs, ExtractFolder on each direct subfolder of `folder`
    // other than the destination; stops once Canceled.
    // Throws RuntimeError 999 "Error In Enumerating Folders".
    void ExtractSubfolders(const QString &folder, const QString &destination, StatusLine *status,
                           ProgressMeter *progress);

  private:
    // Says so when the destination is a subfolder of `folder` that holds
    // archives: the walk never searches it.
    void ReportSkippedDestination(const QString &folder, const QString &destination);

    // Makes the folder named after an archive. Throws RuntimeError 999 when
    // it cannot be made.
    void MakeOwnFolder(const QString &extractDir);

    RunContext &m_run;
    EngineBinding m_binding;
    QString m_root;            // the searched folder: archives are named from it
    qint64 m_archivesDone = 0; // in this walk
};
