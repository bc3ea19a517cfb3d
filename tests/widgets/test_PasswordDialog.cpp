#include "widgets/PasswordDialog.h"
#include "widgets/WidgetDialogs.h"
#include "widgets/WindowHelpers.h"

#include "Child.h"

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

QLineEdit *PasswordBox(const PasswordDialog &dialog) {
    return Child<QLineEdit>(dialog, "txtPassword");
}
QCheckBox *MaskBox(const PasswordDialog &dialog) {
    return Child<QCheckBox>(dialog, "chkMaskInput");
}
QPushButton *Button(const PasswordDialog &dialog, const char *name) {
    return Child<QPushButton>(dialog, QString::fromLatin1(name));
}

TEST(PasswordDialog, LayoutColoursAndFonts) {
    PasswordDialog dialog;
    const double tx = WindowHelpers::TwipsPerPixelX(&dialog);
    auto px = [tx](int twips) { return WindowHelpers::TwipsToPixels(twips, tx); };
    EXPECT_EQ(dialog.windowTitle(), "Input Password");
    EXPECT_EQ(dialog.size(), QSize(px(4470), px(1710)));
    struct Case {
        QWidget *w;
        int l, t, wd, h;
        QString text;
    };
    const Case cases[] = {
        {Child<QWidget>(dialog, "Label2"), 120, 120, 1095, 255, "Password For:"},
        {Child<QWidget>(dialog, "lblFileName"), 1320, 120, 2535, 255, "Label2"},
        {Child<QWidget>(dialog, "Label1"), 240, 480, 2295, 255, "Enter Password:"},
        {Child<QWidget>(dialog, "txtPassword"), 240, 840, 3135, 285, ""},
        {Child<QWidget>(dialog, "chkMaskInput"), 240, 1320, 1575, 375, "&Mask Password"},
        {Child<QWidget>(dialog, "cmdOk"), 3600, 480, 735, 375, "&Ok"},
        {Child<QWidget>(dialog, "cmdCancel"), 3600, 960, 735, 375, "&Cancel"},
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
    const auto *fileName = Child<QLabel>(dialog, "lblFileName");
    EXPECT_EQ(fileName->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(fileName->font().bold());
    EXPECT_DOUBLE_EQ(fileName->font().pointSizeF(), 8.25);
    EXPECT_TRUE(Button(dialog, "cmdOk")->isDefault());
    EXPECT_EQ(PasswordBox(dialog)->maxLength(), 32767); // no limit of its own
}

TEST(PasswordDialog, PrefillsAndMasksWithStars) {
    PasswordDialog dialog;
    dialog.Load(Request("earlier", true));
    const QLineEdit *password = PasswordBox(dialog);
    EXPECT_EQ(password->text(), "earlier");
    EXPECT_EQ(Child<QLabel>(dialog, "lblFileName")->text(), "backup.zip");
    EXPECT_TRUE(MaskBox(dialog)->isChecked());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->styleSheet().contains("lineedit-password-character: 42"));

    MaskBox(dialog)->click(); // shows the text plainly at once
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(dialog.Reply().mask);

    PasswordDialog fresh;
    fresh.Load(Request());
    EXPECT_TRUE(PasswordBox(fresh)->text().isEmpty());
    EXPECT_EQ(PasswordBox(fresh)->echoMode(), QLineEdit::Normal);
}

TEST(PasswordDialog, EachWayOfClosingGivesItsReply) {
    struct Case {
        std::function<void(PasswordDialog &)> close;
        PasswordReply::Closed closed;
        QString text;
    };
    const Case cases[] = {
        {[](PasswordDialog &d) { QTest::keyClick(PasswordBox(d), Qt::Key_Return); },
         PasswordReply::Closed::Ok, "typed"},
        {[](PasswordDialog &d) { Button(d, "cmdOk")->click(); }, PasswordReply::Closed::Ok,
         "typed"},
        {[](PasswordDialog &d) { QTest::keyClick(PasswordBox(d), Qt::Key_Escape); },
         PasswordReply::Closed::Cancel, ""},
        {[](PasswordDialog &d) { Button(d, "cmdCancel")->click(); }, PasswordReply::Closed::Cancel,
         ""},
        {[](PasswordDialog &d) { d.close(); }, PasswordReply::Closed::CloseBox, ""},
    };
    for (const Case &c : cases) {
        PasswordDialog dialog;
        dialog.Load(Request());
        dialog.show();
        QTest::keyClicks(PasswordBox(dialog), "typed");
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
