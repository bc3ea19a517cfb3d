#include "widgets/IntegrationPrompt.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(IntegrationPromptWindow, LayoutAndTexts) {
    frmIntegrate prompt;
    const double tx = modFormFunctions::TwipsPerPixelX(&prompt);
    auto px = [tx](int twips) { return modFormFunctions::TwipsToPixels(twips, tx); };
    EXPECT_EQ(prompt.windowTitle(), "ZipZorpler Integrate With Windows Explorer");
    EXPECT_EQ(prompt.size(), QSize(px(4680), px(3345)));
    EXPECT_EQ(prompt.lblIntegrate->text(), "Integrate ZipZorpler  With Windows Explorer?");
    EXPECT_EQ(prompt.lblIntegrate->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(prompt.lblIntegrate->font().pointSizeF(), 12);
    EXPECT_TRUE(prompt.lblRegisterMessage->wordWrap());
    EXPECT_EQ(prompt.chkDontBother->text(), "Don't Ask Me Again.");
    EXPECT_FALSE(prompt.chkDontBother->isChecked());
    EXPECT_EQ(prompt.cmdYes->geometry(), QRect(px(1320), px(2280), px(855), px(375)));
    EXPECT_EQ(prompt.cmdNo->geometry(), QRect(px(2280), px(2280), px(855), px(375)));
    EXPECT_FALSE(prompt.cmdYes->isDefault());
}

TEST(IntegrationPromptWindow, ReportsEachAnswer) {
    using Answer = IntegrationReply::Answer;
    struct Case {
        bool tick;
        std::function<void(frmIntegrate &)> answer;
        Answer expected;
        bool dontAsk;
    };
    const Case cases[] = {
        {false, [](frmIntegrate &p) { p.cmdYes->click(); }, Answer::Yes, false},
        {true, [](frmIntegrate &p) { p.cmdNo->click(); }, Answer::No, true},
        {false, [](frmIntegrate &p) { p.cmdNo->click(); }, Answer::No, false},
        {true, [](frmIntegrate &p) { p.close(); }, Answer::CloseBox, false},
    };
    for (const Case &c : cases) {
        frmIntegrate prompt;
        prompt.show();
        if (c.tick)
            prompt.chkDontBother->click();
        QTest::keyClick(&prompt, Qt::Key_Escape); // no cancel button: nothing happens
        EXPECT_TRUE(prompt.isVisible());
        c.answer(prompt);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(prompt.Reply().answer, c.expected);
        EXPECT_EQ(prompt.Reply().dontAskAgain, c.dontAsk);
    }
}

} // namespace
