#include "core/RunState.h"

#include <QCoreApplication>

void RunState::ResetForRun() {
    Outcome = RunOutcome::Completed;
    ArchiveCount = 0;
    CancelRequested = false;
    Password.clear();
    FailedArchives = 0;
    WarnedArchives = 0;
    FailureCause.clear();
    Archives.clear();
    ReplaceAll.reset();
}

OutcomeMessage MessageForOutcome(std::int32_t outcome) {
    const QString error = QCoreApplication::translate("RunState", "Error");
    switch (static_cast<RunOutcome>(outcome)) {
    case RunOutcome::Completed:
        return {QCoreApplication::translate("RunState", "Extraction Successful"),
                QCoreApplication::translate("RunState", "Completed Extraction"),
                MsgIcon::Exclamation};
    case RunOutcome::NoArchivesFound:
        return {QCoreApplication::translate(
                    "RunState", "No Zip Files Could Be Found In The Directory Specified."),
                error, MsgIcon::Critical};
    case RunOutcome::WrongPassword:
        return {QCoreApplication::translate("RunState", "The Password Was Incorrect."), error,
                MsgIcon::Critical};
    case RunOutcome::InvalidSourcePath:
        return {QCoreApplication::translate("RunState", "The Source Path Given Was Invalid"), error,
                MsgIcon::Critical};
    case RunOutcome::Canceled:
        return {
            QCoreApplication::translate(
                "RunState", "The Procedure Has Been Canceled. Not All Files Have Been Extracted"),
            QCoreApplication::translate("RunState", "Canceled"), MsgIcon::Information};
    case RunOutcome::ArchiveError:
    default:
        return {QCoreApplication::translate(
                    "RunState",
                    "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt"),
                error, MsgIcon::Critical};
    }
}

OutcomeMessage MessageForTestOutcome(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Completed:
        return {QCoreApplication::translate("RunState", "Test Successful"),
                QCoreApplication::translate("RunState", "Completed Test"), MsgIcon::Exclamation};
    case RunOutcome::Canceled:
        return {QCoreApplication::translate(
                    "RunState", "The Procedure Has Been Canceled. Not All Files Have Been Tested"),
                QCoreApplication::translate("RunState", "Canceled"), MsgIcon::Information};
    default:
        return MessageForOutcome(outcome);
    }
}

OutcomeMessage MessageForRunEnd(const RunState &state, bool testing) {
    OutcomeMessage message =
        testing ? MessageForTestOutcome(state.Outcome) : MessageForOutcome(state.Outcome);
    if (state.Outcome == RunOutcome::ArchiveError && !state.FailureCause.isEmpty())
        message.text += QStringLiteral(" (") + state.FailureCause + QLatin1Char(')');
    return message;
}
