/*
 * Builds the integration question as a real widget and checks it from outside, finding its
 * controls by object name. One test compares texts, colours and geometry before the prompt is
 * shown. The other shows a fresh prompt for each way of answering, drives it with clicks, Esc or
 * close(), and then reads the outcome through Reply(), which must still be readable once the
 * prompt is hidden.
 */
#include "widgets/IntegrationPrompt.h"
#include "widgets/WindowHelpers.h"

#include "Child.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPushButton *Button(const IntegrationPrompt &prompt, const char *name) {
    return Child<QPushButton>(prompt, QString::fromLatin1(name));
}

TEST(IntegrationPromptWindow, LayoutAndTexts) {
    IntegrationPrompt prompt;
    const double tx = WindowHelpers::TwipsPerPixelX(&prompt);
    // The horizontal factor serves for heights as well as widths in this test. At 15 twips per
    // pixel, the expected size of 4680 by 3345 twips comes to 312 by 223 pixels.
    auto px = [tx](int twips) { return WindowHelpers::TwipsToPixels(twips, tx); };
#ifdef _WIN32
    EXPECT_EQ(prompt.windowTitle(), "ZipZorpler Integrate With Windows Explorer");
    EXPECT_EQ(Child<QLabel>(prompt, "lblIntegrate")->text(),
              "Integrate ZipZorpler  With Windows Explorer?");
    EXPECT_EQ(Child<QLabel>(prompt, "lblRegisterMessage")->text(),
              "This program Is not yet integrated with Windows Explorer.  This will allow you to "
              "start an extraction on any directory simply by right-clicking on the directory in "
              "Windows Explorer.");
#else
    EXPECT_EQ(prompt.windowTitle(), "ZipZorpler Integrate With The File Manager");
    EXPECT_EQ(Child<QLabel>(prompt, "lblIntegrate")->text(),
              "Integrate ZipZorpler  With The File Manager?");
    EXPECT_EQ(Child<QLabel>(prompt, "lblRegisterMessage")->text(),
              "This program Is not yet integrated with the file manager.  This will allow you to "
              "start an extraction on any directory simply by right-clicking on the directory in "
              "the file manager.");
#endif
    EXPECT_EQ(prompt.size(), QSize(px(4680), px(3345)));
    const auto *heading = Child<QLabel>(prompt, "lblIntegrate");
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(heading->font().pointSizeF(), 12);
    EXPECT_TRUE(Child<QLabel>(prompt, "lblRegisterMessage")->wordWrap());
    const auto *dontBother = Child<QCheckBox>(prompt, "chkDontBother");
    EXPECT_EQ(dontBother->text(), "Don't Ask Me Again.");
    EXPECT_FALSE(dontBother->isChecked());
    EXPECT_EQ(Button(prompt, "cmdYes")->geometry(), QRect(px(1320), px(2280), px(855), px(375)));
    EXPECT_EQ(Button(prompt, "cmdNo")->geometry(), QRect(px(2280), px(2280), px(855), px(375)));
    // Yes is not the default button, so Enter alone is not set up to accept the integration.
    EXPECT_FALSE(Button(prompt, "cmdYes")->isDefault());
}

TEST(IntegrationPromptWindow, ReportsEachAnswer) {
    using Answer = IntegrationReply::Answer;
    struct Case {
        bool tick;
        std::function<void(IntegrationPrompt &)> answer;
        Answer expected;
        bool dontAsk;
    };
    // The rows tick the box in some cases and not in others, so the answer and the "don't ask"
    // flag are seen to be reported independently. Closing the prompt has its own answer, distinct
    // from No, and still carries the tick.
    const Case cases[] = {
        {false, [](IntegrationPrompt &p) { Button(p, "cmdYes")->click(); }, Answer::Yes, false},
        {true, [](IntegrationPrompt &p) { Button(p, "cmdNo")->click(); }, Answer::No, true},
        {false, [](IntegrationPrompt &p) { Button(p, "cmdNo")->click(); }, Answer::No, false},
        {true, [](IntegrationPrompt &p) { p.close(); }, Answer::CloseBox, false},
    };
    for (const Case &c : cases) {
        // A new prompt per row keeps the tick and the answer of the previous row out of this one.
        IntegrationPrompt prompt;
        prompt.show();
        if (c.tick)
            Child<QCheckBox>(prompt, "chkDontBother")->click();
        QTest::keyClick(&prompt, Qt::Key_Escape); // no cancel button: nothing happens
        EXPECT_TRUE(prompt.isVisible());
        c.answer(prompt);
        // Each way of answering must also hide the prompt; the reply is read only after that.
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(prompt.Reply().answer, c.expected);
        EXPECT_EQ(prompt.Reply().dontAskAgain, c.dontAsk);
    }
}

} // namespace
