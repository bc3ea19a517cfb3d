#include "core/RunState.h"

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
    const QString error = QStringLiteral("Error");
    switch (static_cast<RunOutcome>(outcome)) {
    case RunOutcome::Completed:
        return {QStringLiteral("Extraction Successful"), QStringLiteral("Completed Extraction"),
                MsgIcon::Exclamation};
    case RunOutcome::NoArchivesFound:
        return {QStringLiteral("No Zip Files Could Be Found In The Directory Specified."), error,
                MsgIcon::Critical};
    case RunOutcome::WrongPassword:
        return {QStringLiteral("The Password Was Incorrect."), error, MsgIcon::Critical};
    case RunOutcome::InvalidSourcePath:
        return {QStringLiteral("The Source Path Given Was Invalid"), error, MsgIcon::Critical};
    case RunOutcome::Canceled:
        return {
            QStringLiteral("The Procedure Has Been Canceled. Not All Files Have Been Extracted"),
            QStringLiteral("Canceled"), MsgIcon::Information};
    case RunOutcome::ArchiveError:
    default:
        return {QStringLiteral(
                    "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt"),
                error, MsgIcon::Critical};
    }
}

OutcomeMessage MessageForTestOutcome(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Completed:
        return {QStringLiteral("Test Successful"), QStringLiteral("Completed Test"),
                MsgIcon::Exclamation};
    case RunOutcome::Canceled:
        return {QStringLiteral("The Procedure Has Been Canceled. Not All Files Have Been Tested"),
                QStringLiteral("Canceled"), MsgIcon::Information};
    default:
        return MessageForOutcome(outcome);
    }
}
