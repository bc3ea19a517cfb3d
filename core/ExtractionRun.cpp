#include "core/ExtractionRun.h"

#include "core/ArchiveWalk.h"
#include "core/NativePath.h"
#include "core/PathHelpers.h"
#include "core/RunView.h"
#include "core/RuntimeError.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

// The message that ends a run.
void ExtractionRun::ShowEnd(const QString &text, const QString &title, MsgIcon icon,
                            const QString &details, const QString &folder) {
    MessageRequest request;
    request.details = details;
    request.folderToOpen = folder;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.role = MsgRole::RunEnd;
    m_run.dialogs.ShowMessage(request);
}

namespace {

QString Files(qint64 n) {
    return n == 1 ? QCoreApplication::translate("ExtractionRun", "1 file")
                  : QCoreApplication::translate("ExtractionRun", "%n files", nullptr, int(n));
}

QString Size(qint64 bytes) {
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QString ExtractionRun::Summary(const RunState &state) {
    QStringList lines;
    for (const ArchiveResult &a : state.Archives) {
        //: The files of an archive and their size: "3 files, 12 KB".
        const QString counts = tr("%1, %2").arg(Files(a.files), Size(a.bytes));
        QString what;
        switch (a.kind) {
        case ArchiveResult::Kind::Extracted:
            what = (a.tested ? tr("tested, %1") : tr("extracted, %1")).arg(counts);
            break;
        case ArchiveResult::Kind::Warned:
            what = (a.tested ? tr("tested with warnings, %1") : tr("extracted with warnings, %1"))
                       .arg(counts);
            break;
        case ArchiveResult::Kind::Failed:
            what = (a.tested ? tr("failed (%1), %2 tested") : tr("failed (%1), %2 extracted"))
                       .arg(a.reason, counts);
            break;
        case ArchiveResult::Kind::NoPassword:
            if (a.reason.isEmpty())
                what = (a.tested ? tr("skipped for want of a password, %1 tested")
                                 : tr("skipped for want of a password, %1 extracted"))
                           .arg(counts);
            else
                what = (a.tested ? tr("skipped for want of a password (%1), %2 tested")
                                 : tr("skipped for want of a password (%1), %2 extracted"))
                           .arg(a.reason, counts);
            break;
        case ArchiveResult::Kind::Cancelled:
            what =
                (a.tested ? tr("cancelled, %1 tested") : tr("cancelled, %1 extracted")).arg(counts);
            break;
        }
        switch (a.trash) {
        case ArchiveResult::Trash::NotAsked:
            break;
        case ArchiveResult::Trash::Moved:
            what = tr("%1, moved to the trash").arg(what);
            break;
        case ArchiveResult::Trash::Stayed:
            what = tr("%1, not moved to the trash (%2): it stays").arg(what, a.trashProblem);
            break;
        }
        const QString path =
            a.renamedFolder.isEmpty() ? a.path : tr("%1 (into %2)").arg(a.path, a.renamedFolder);
        lines << path + QStringLiteral(": ") + what;
    }
    return lines.join(QLatin1Char('\n'));
}

RunEnd ExtractionRun::Run(RunWindow &window, bool keepCancel) {
    // The folders as they were when the run started.
    const QString source = PathHelpers::ExpandHome(window.SourceText());
    const QString destination = PathHelpers::ExpandHome(window.DestinationText());
    // A run that only tests writes nothing: it needs no destination.
    const bool testing = m_run.settings.TestOnly;
    if ((destination.isEmpty() && !testing) || source.isEmpty()) {
        MessageRequest request;
        request.text = tr("You Must Enter A Source And Destination Path");
        request.title = tr("Error - No Path");
        request.icon = MsgIcon::Critical;
        m_run.dialogs.ShowMessage(request);
        return RunEnd::NoPath;
    }

    RunEnd end = RunEnd::Finished;
    ArchiveWalk walk(m_run);
    ProgressMeter *progress = window.Progress();
    try {
        window.SetRunningState(true);
        const bool cancelled = keepCancel && m_run.state.CancelRequested;
        m_run.state.ResetForRun();
        m_run.state.CancelRequested = cancelled;
        if (progress) {
            progress->SetVisible(true);
            progress->SetValue(0);
        }
        walk.Plan(source, destination);
        if (m_run.state.Outcome == RunOutcome::InvalidSourcePath) {
            // No such folder: not the same as one without archives.
            const OutcomeMessage message = MessageForOutcome(m_run.state.Outcome);
            ShowEnd(message.text + QStringLiteral(": ") +
                        NativePath::Shown(QDir::toNativeSeparators(source)),
                    message.title, message.icon);
        } else if (m_run.state.ArchiveCount == 0) {
            ShowEnd(tr("No Zip Files Found"), tr("No Zip Files Found"), MsgIcon::Information);
            end = RunEnd::NoArchives;
        } else if (const QString problem =
                       testing ? QString() : ArchiveWalk::DestinationProblem(destination);
                   !problem.isEmpty()) {
            // Checked once, before the walk: no archive is blamed for it.
            m_run.state.Outcome = RunOutcome::ArchiveError;
            ShowEnd(tr("The Destination Folder Cannot Be Used: %1 (%2)")
                        .arg(NativePath::Shown(QDir::toNativeSeparators(destination)), problem),
                    tr("Error"), MsgIcon::Critical);
            end = RunEnd::BadDestination;
        } else {
            if (progress)
                progress->SetMaximum(m_run.state.ArchiveCount * ArchiveWalk::StepsPerArchive);
            walk.Extract(destination, window.Status(), progress);
            // A run in which the engine failed on an archive is no success.
            if (m_run.state.Outcome == RunOutcome::Completed && m_run.state.FailedArchives > 0)
                m_run.state.Outcome = RunOutcome::ArchiveError;
            const OutcomeMessage message = MessageForRunEnd(m_run.state, testing);
            ShowEnd(message.text, message.title, message.icon, Summary(m_run.state),
                    testing ? QString() : destination);
        }
    } catch (const RuntimeError &error) {
        ShowEnd(tr("Error: %1 - %2").arg(QString::number(error.number()), error.description()) +
                    (error.detail().isEmpty() ? QString() : QStringLiteral(": ") + error.detail()),
                tr("Error"), MsgIcon::Critical, Summary(m_run.state));
        end = RunEnd::Trapped;
    }
    window.SetRunningState(false);
    return end;
}
