#pragma once

#include "core/EngineBinding.h"
#include "core/RunContext.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>

class StatusLine;
class ProgressMeter;

// The walk over the source folder (and, with CheckSubDirs, its direct
// subfolders) that finds the archives and extracts each of them, within one
// run: it follows the run's settings, counts into and reads the run's state,
// and asks through the run's question seam.
//
// The folders are listed once, when the walk is planned: the count and the
// walk use the same list, so nothing the run writes is extracted by it.
class ArchiveWalk {
    Q_DECLARE_TR_FUNCTIONS(ArchiveWalk)

  public:
    explicit ArchiveWalk(RunContext &run);

    // The progress meter counts this many steps for each archive; within an
    // archive they follow the bytes extracted.
    static constexpr qint64 StepsPerArchive = 1000;

    // Lists the archives the walk will extract: those directly in `source`
    // and, with CheckSubDirs, in its direct subfolders other than
    // `destination`; each folder's in name order. Their number becomes the
    // state's ArchiveCount. A missing source folder sets InvalidSourcePath.
    // A subfolder that cannot be listed is reported by name and counted as
    // failed. Throws RuntimeError 999 "Error in retrieving Files and Folders
    // from Path" when the source folder itself cannot be listed.
    void Plan(const QString &source, const QString &destination);

    // Makes the destination when it is missing, and tries that files can be
    // made in it: why it cannot be used ("not a folder", "read-only", ...),
    // or empty when it can.
    static QString DestinationProblem(const QString &destination);

    // Extracts the planned archives in order, stopping with Canceled when
    // the user asked for it. Files that replace existing ones are made
    // durable and placed for several archives at once (see
    // zz::ReplacementBatch): an archive is done, and its outcome recorded,
    // only once they are in place. They are placed at the latest when the
    // walk ends; when it was cancelled they are dropped, the old files
    // stay, and their archives count as cancelled. The status shows each archive as the n-th of
    // the state's ArchiveCount; the meter moves by the bytes extracted, to a
    // whole step per archive. Throws RuntimeError 999 "Error In UnZipping"
    // when an archive's job cannot run.
    void Extract(const QString &destination, StatusLine *status, ProgressMeter *progress);

    // Extracts one archive into a folder with the run's settings. When the
    // engine fails, its problems are shown and the failure counted in the
    // state. The archive's outcome is added to the state's Archives (once
    // its files that replace others are in place: within Extract, perhaps
    // after later archives were extracted; on its own, before it returns), with
    // `shownPath` as its name there (the path when none is given) and
    // `ownFolder` as the folder it got, when its own had to be renamed.
    // With TestOnly it is only tested; with MoveToTrash, once every entry was
    // written cleanly, it goes to the trash.
    // Throws RuntimeError 999 "Error In UnZipping" when the job cannot run.
    void UnzipArchive(const QString &archivePath, const QString &extractDir,
                      const QString &shownPath = QString(), const QString &ownFolder = QString());

  private:
    // An archive extracted, whose outcome waits for its files to be placed
    // or for an earlier archive's: outcomes are recorded in the walk's order.
    struct Extracted {
        QString archivePath;
        ArchiveResult outcome;
        zz::ArchiveReport report;
        QStringList warningLines;
    };
    // The walk itself, within Extract.
    void Walk(const QString &destination, StatusLine *status, ProgressMeter *progress);
    // Extracts an archive; its outcome waits in m_extracted.
    void ExtractOne(const QString &archivePath, const QString &extractDir, const QString &shownPath,
                    const QString &ownFolder);
    // Records the archives whose files are all in place, in order; with
    // `all`, places (or, cancelled, drops) every file still waiting first.
    void Conclude(bool all);
    // Records what became of an archive: counted, shown, trashed.
    void Record(Extracted &archive);

    struct Planned {
        QString path;
        QString shown; // relative to the source folder
    };

    // Says so when the destination is a subfolder of `folder` that holds
    // archives: the walk never searches it.
    void ReportSkippedDestination(const QString &folder, const QString &destination);
    // Adds the archives of one folder to the plan; false when the folder
    // cannot be listed (`why` says why).
    bool PlanFolder(const QString &folder, QString &why);
    // The folder named after an archive, made when missing; a name no other
    // archive of this run has used. Empty when it cannot be made (`why`).
    QString OwnFolder(const QString &destination, const QString &archivePath, bool &made,
                      QString &renamedTo, QString &why);
    // Whether an archive gets a folder of its own (with UseFileAsNewDirName):
    // always, or with NewDirOnlyWhenNeeded only when its top level holds more
    // than one item, cannot be read, or holds a name that an earlier archive
    // of this run took. An archive that goes straight in takes its item's
    // name for the rest of the run.
    bool NeedsOwnFolder(const QString &archivePath);
    // Reports an archive (or a folder of them) by name as failed, and counts it.
    void Failed(const Planned &what, const QString &why);

    RunContext &m_run;
    zz::ReplacementBatch m_replacements;
    std::deque<Extracted> m_extracted; // in the walk's order, not yet recorded
    bool m_batching = false;           // within Extract
    EngineBinding m_binding;
    QString m_source;
    QList<Planned> m_plan;
    // Used by this run, case folded: own folders, and the items of archives
    // that went straight into the destination.
    QSet<QString> m_ownFolders;
};
