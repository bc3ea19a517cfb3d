#include "core/ExtractionRun.h"

#include "core/RunView.h"
#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "core/ArchiveWalk.h"
#include "core/AppSettings.h"

#include <QCoreApplication>

namespace {

std::function<void()> inputPoll;

} // namespace

void PollInput() {
    if (inputPoll)
        inputPoll();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void SetInputPoll(std::function<void()> poll) {
    inputPoll = std::move(poll);
}

namespace modExtractionRun {

RunEnd RunExtraction(RunWindow &window) {
    if (window.DestinationText().isEmpty() || window.SourceText().isEmpty()) {
        MessageRequest request;
        request.text = QStringLiteral("You Must Enter A Source And Destination Path");
        request.title = QStringLiteral("Error - No Path");
        request.icon = MsgIcon::Critical;
        Dialogs().ShowMessage(request);
        return RunEnd::NoPath;
    }

    RunEnd end = RunEnd::Finished;
    ProgressMeter *progress = window.Progress();
    try {
        window.SetRunningState(true);
        RunState.ResetForRun();
        if (progress) {
            progress->SetVisible(true);
            progress->SetValue(0);
        }
        modFileFunctions::CountZipFiles(window.SourceText(), window.DestinationText());
        if (RunState.ArchiveCount == 0) {
            MessageRequest request;
            request.text = QStringLiteral("No Zip Files Found");
            request.title = QStringLiteral("No Zip Files Found");
            request.icon = MsgIcon::Information;
            request.role = MsgRole::RunEnd;
            Dialogs().ShowMessage(request);
            end = RunEnd::NoArchives;
        } else {
            if (progress)
                progress->SetMaximum(RunState.ArchiveCount);
            modFileFunctions::ExtractFolder(window.SourceText(), window.DestinationText(),
                                            window.Status(), progress);
            if (AppSettings.CheckSubDirs)
                modFileFunctions::ExtractSubfolders(window.SourceText(), window.DestinationText(),
                                                    window.Status(), progress);
            // A run in which the engine failed on an archive is no success.
            if (RunState.Outcome == RunOutcome::Completed && RunState.FailedArchives > 0)
                RunState.Outcome = RunOutcome::ArchiveError;
            const OutcomeMessage message = MessageForOutcome(RunState.Outcome);
            MessageRequest request;
            request.text = message.text;
            request.title = message.title;
            request.icon = message.icon;
            request.role = MsgRole::RunEnd;
            Dialogs().ShowMessage(request);
        }
    } catch (const RuntimeError &error) {
        MessageRequest request;
        request.text = QStringLiteral("Error: ") + QString::number(error.number()) +
                       QStringLiteral(" - ") + error.description();
        request.title = QStringLiteral("Error");
        request.icon = MsgIcon::Critical;
        request.role = MsgRole::RunEnd;
        Dialogs().ShowMessage(request);
        end = RunEnd::Trapped;
    }
    window.SetRunningState(false);
    return end;
}

} // namespace modExtractionRun
