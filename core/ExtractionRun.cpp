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
    return n == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(n);
}

QString Size(qint64 bytes) {
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QString ExtractionRun::Summary(const RunState &state) {
    QStringList lines;
    for (const ArchiveResult &a : state.Archives) {
        const QString done = a.tested ? QStringLiteral("tested") : QStringLiteral("extracted");
        const QString counts = Files(a.files) + QStringLiteral(", ") + Size(a.bytes);
        QString what;
        switch (a.kind) {
        case ArchiveResult::Kind::Extracted:
            what = done + QStringLiteral(", ") + counts;
            break;
        case ArchiveResult::Kind::Warned:
            what = done + QStringLiteral(" with warnings, ") + counts;
            break;
        case ArchiveResult::Kind::Failed:
            what = QStringLiteral("failed (") + a.reason + QStringLiteral("), ") + counts +
                   QLatin1Char(' ') + done;
            break;
        case ArchiveResult::Kind::NoPassword:
            what = QStringLiteral("skipped for want of a password") +
                   (a.reason.isEmpty() ? QString()
                                       : QStringLiteral(" (") + a.reason + QStringLiteral(")")) +
                   QStringLiteral(", ") + counts + QLatin1Char(' ') + done;
            break;
        case ArchiveResult::Kind::Cancelled:
            what = QStringLiteral("cancelled, ") + counts + QLatin1Char(' ') + done;
            break;
        }
        switch (a.trash) {
        case ArchiveResult::Trash::NotAsked:
            break;
        case ArchiveResult::Trash::Moved:
            what += QStringLiteral(", moved to the trash");
            break;
        case ArchiveResult::Trash::Stayed:
            what += QStringLiteral(", not moved to the trash (") + a.trashProblem +
                    QStringLiteral("): it stays");
            break;
        }
        const QString into = a.renamedFolder.isEmpty() ? QString()
                                                       : QStringLiteral(" (into ") +
                                                             a.renamedFolder + QStringLiteral(")");
        lines << a.path + into + QStringLiteral(": ") + what;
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
        request.text = QStringLiteral("You Must Enter A Source And Destination Path");
        request.title = QStringLiteral("Error - No Path");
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
            ShowEnd(QStringLiteral("No Zip Files Found"), QStringLiteral("No Zip Files Found"),
                    MsgIcon::Information);
            end = RunEnd::NoArchives;
        } else if (const QString problem =
                       testing ? QString() : ArchiveWalk::DestinationProblem(destination);
                   !problem.isEmpty()) {
            // Checked once, before the walk: no archive is blamed for it.
            m_run.state.Outcome = RunOutcome::ArchiveError;
            ShowEnd(QStringLiteral("The Destination Folder Cannot Be Used: ") +
                        NativePath::Shown(QDir::toNativeSeparators(destination)) +
                        QStringLiteral(" (") + problem + QStringLiteral(")"),
                    QStringLiteral("Error"), MsgIcon::Critical);
            end = RunEnd::BadDestination;
        } else {
            if (progress)
                progress->SetMaximum(m_run.state.ArchiveCount * ArchiveWalk::StepsPerArchive);
            walk.Extract(destination, window.Status(), progress);
            // A run in which the engine failed on an archive is no success.
            if (m_run.state.Outcome == RunOutcome::Completed && m_run.state.FailedArchives > 0)
                m_run.state.Outcome = RunOutcome::ArchiveError;
            OutcomeMessage message = testing ? MessageForTestOutcome(m_run.state.Outcome)
                                             : MessageForOutcome(m_run.state.Outcome);
            // What the destination made go wrong, when it was the cause.
            if (m_run.state.Outcome == RunOutcome::ArchiveError &&
                !m_run.state.FailureCause.isEmpty())
                message.text +=
                    QStringLiteral(" (") + m_run.state.FailureCause + QStringLiteral(")");
            ShowEnd(message.text, message.title, message.icon, Summary(m_run.state),
                    testing ? QString() : destination);
        }
    } catch (const RuntimeError &error) {
        ShowEnd(QStringLiteral("Error: ") + QString::number(error.number()) +
                    QStringLiteral(" - ") + error.description() +
                    (error.detail().isEmpty() ? QString() : QStringLiteral(": ") + error.detail()),
                QStringLiteral("Error"), MsgIcon::Critical, Summary(m_run.state));
        end = RunEnd::Trapped;
    }
    window.SetRunningState(false);
    return end;
}
