#include "widgets/WidgetDialogs.h"
#include "widgets/PasswordDialog.h"
#include "widgets/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

PasswordRequest Request(const QString &prefill = QString(), bool mask = false) {
    PasswordRequest r;
    r.archiveFileName = "backup.zip";
    r.prefill = prefill;
    r.mask = mask;
    return r;
}

TEST(PasswordDialog, LayoutColoursAndFonts) {
    frmInputPassword dialog;
    const double tx = modFormFunctions::TwipsPerPixelX(&dialog);
    auto px = [tx](int twips) { return modFormFunctions::TwipsToPixels(twips, tx); };
    EXPECT_EQ(dialog.windowTitle(), "Input Password");
    EXPECT_EQ(dialog.size(), QSize(px(4470), px(1710)));
    struct Case {
        QWidget *w;
        int l, t, wd, h;
        QString text;
    };
    const Case cases[] = {
        {dialog.Label2, 120, 120, 1095, 255, "Password For:"},
        {dialog.lblFileName, 1320, 120, 2535, 255, "Label2"},
        {dialog.Label1, 240, 480, 2295, 255, "Enter Password:"},
        {dialog.txtPassword, 240, 840, 3135, 285, ""},
        {dialog.chkMaskInput, 240, 1320, 1575, 375, "&Mask Password"},
        {dialog.cmdOk, 3600, 480, 735, 375, "&Ok"},
        {dialog.cmdCancel, 3600, 960, 735, 375, "&Cancel"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.w->geometry(), QRect(px(c.l), px(c.t), px(c.wd), px(c.h)))
            << c.text.toStdString();
        if (auto *label = qobject_cast<QLabel *>(c.w)) {
            EXPECT_EQ(label->text(), c.text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(c.w)) {
            EXPECT_EQ(button->text(), c.text);
        }
    }
    EXPECT_EQ(dialog.lblFileName->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.lblFileName->font().bold());
    EXPECT_DOUBLE_EQ(dialog.lblFileName->font().pointSizeF(), 8.25);
    EXPECT_TRUE(dialog.cmdOk->isDefault());
    EXPECT_EQ(dialog.txtPassword->maxLength(), 32767); // no limit of its own
}

TEST(PasswordDialog, PrefillsAndMasksWithStars) {
    frmInputPassword dialog;
    dialog.Form_Load(Request("earlier", true));
    EXPECT_EQ(dialog.txtPassword->text(), "earlier");
    EXPECT_EQ(dialog.lblFileName->text(), "backup.zip");
    EXPECT_TRUE(dialog.chkMaskInput->isChecked());
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.txtPassword->styleSheet().contains("lineedit-password-character: 42"));

    dialog.chkMaskInput->click(); // shows the text plainly at once
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(dialog.Reply().mask);

    frmInputPassword fresh;
    fresh.Form_Load(Request());
    EXPECT_TRUE(fresh.txtPassword->text().isEmpty());
    EXPECT_EQ(fresh.txtPassword->echoMode(), QLineEdit::Normal);
}

TEST(PasswordDialog, EachWayOfClosingGivesItsReply) {
    struct Case {
        std::function<void(frmInputPassword &)> close;
        PasswordReply::Closed closed;
        QString text;
    };
    const Case cases[] = {
        {[](frmInputPassword &d) { QTest::keyClick(d.txtPassword, Qt::Key_Return); },
         PasswordReply::Closed::Ok, "typed"},
        {[](frmInputPassword &d) { d.cmdOk->click(); }, PasswordReply::Closed::Ok, "typed"},
        {[](frmInputPassword &d) { QTest::keyClick(d.txtPassword, Qt::Key_Escape); },
         PasswordReply::Closed::Cancel, ""},
        {[](frmInputPassword &d) { d.cmdCancel->click(); }, PasswordReply::Closed::Cancel, ""},
        {[](frmInputPassword &d) { d.close(); }, PasswordReply::Closed::CloseBox, ""},
    };
    for (const Case &c : cases) {
        frmInputPassword dialog;
        dialog.Form_Load(Request());
        dialog.show();
        QTest::keyClicks(dialog.txtPassword, "typed");
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Reply().closedBy, c.closed);
        EXPECT_EQ(dialog.Reply().text, c.text);
    }
}

// The real message box: Esc and the close box answer Cancel.
TEST(WidgetQuestions, EscOnTheOverwriteQuestionIsCancel) {
    WidgetDialogs dialogs;
    MessageRequest request;
    request.text = "Overwrite a.txt?";
    request.title = "VBUnZip32 - File Already Exists!";
    request.icon = MsgIcon::Exclamation;
    request.buttons = MsgButtons::YesNoCancel;
    request.defaultButton = MsgAnswer::Yes;
    for (auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTimer::singleShot(0, [key] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "VBUnZip32 - File Already Exists!");
            QTest::keyClick(box, key);
        });
        EXPECT_EQ(dialogs.ShowMessage(request),
                  key == Qt::Key_Escape ? MsgAnswer::Cancel : MsgAnswer::Yes);
    }
}

} // namespace
