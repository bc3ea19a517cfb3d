#include "core/RunState.h"

#include <gtest/gtest.h>

namespace {

struct OutcomeCase {
    std::int32_t value;
    const char *text;
    const char *title;
    MsgIcon icon;
};

void PrintTo(const OutcomeCase &c, std::ostream *os) {
    *os << "outcome " << c.value;
}

class OutcomeMessages : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeMessages, GivesTextTitleAndIcon) {
    const OutcomeCase &c = GetParam();
    const OutcomeMessage m = MessageForOutcome(c.value);
    EXPECT_EQ(m.text, QString::fromUtf8(c.text));
    EXPECT_EQ(m.title, QString::fromUtf8(c.title));
    EXPECT_EQ(m.icon, c.icon);
}

const char *const Corrupt =
    "An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt";

INSTANTIATE_TEST_SUITE_P(
    AllValues, OutcomeMessages,
    ::testing::Values(
        OutcomeCase{0, "Extraction Successful", "Completed Extraction", MsgIcon::Exclamation},
        OutcomeCase{1, "No Zip Files Could Be Found In The Directory Specified.", "Error",
                    MsgIcon::Critical},
        OutcomeCase{2, Corrupt, "Error", MsgIcon::Critical},
        OutcomeCase{3, "The Password Was Incorrect.", "Error", MsgIcon::Critical},
        OutcomeCase{4, "The Source Path Given Was Invalid", "Error", MsgIcon::Critical},
        OutcomeCase{5, "The Procedure Has Been Canceled. Not All Files Have Been Extracted",
                    "Canceled", MsgIcon::Information},
        OutcomeCase{6, Corrupt, "Error", MsgIcon::Critical},
        OutcomeCase{-1, Corrupt, "Error", MsgIcon::Critical}));

TEST(RunStateTest, ResetForRunClearsEveryField) {
    RunState state;
    state.Outcome = RunOutcome::Canceled;
    state.ArchiveCount = 40000; // past the old 16-bit limit
    state.CancelRequested = true;
    state.Password = QStringLiteral("secret");

    state.ResetForRun();

    EXPECT_EQ(state.Outcome, RunOutcome::Completed);
    EXPECT_EQ(state.ArchiveCount, 0);
    EXPECT_FALSE(state.CancelRequested);
    EXPECT_TRUE(state.Password.isEmpty());
}

TEST(RunStateTest, OutcomeValuesAreStable) {
    // The command line returns these as its exit status.
    EXPECT_EQ(static_cast<int>(RunOutcome::Completed), 0);
    EXPECT_EQ(static_cast<int>(RunOutcome::WrongPassword), 3);
    EXPECT_EQ(static_cast<int>(RunOutcome::InvalidSourcePath), 4);
    EXPECT_EQ(static_cast<int>(RunOutcome::Canceled), 5);
}

} // namespace
