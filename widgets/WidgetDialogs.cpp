#include "widgets/WidgetDialogs.h"

#include "widgets/Accessibility.h"
#include "widgets/IntegrationPrompt.h"
#include "widgets/PasswordDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget *DialogParent() {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgAnswer WidgetDialogs::ShowMessage(const MessageRequest &request) {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return MsgAnswer::Unavailable;
    QMessageBox box(ToQtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    DialogParent());
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    if (request.buttons == MsgButtons::Ok) {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        box.setEscapeButton(QMessageBox::Ok);
        QPushButton *open = nullptr;
        if (!request.folderToOpen.isEmpty())
            open = box.addButton(QCoreApplication::translate("WidgetDialogs", "Open Destination"),
                                 QMessageBox::ActionRole);
        Accessibility::DescribeMessageBox(box, open);
        box.exec();
        if (open && box.clickedButton() == open)
            m_opener.Open(request.folderToOpen);
        return MsgAnswer::Ok;
    }
    const bool toAll = request.buttons == MsgButtons::YesNoAllNoneCancel;
    QPushButton *yes = box.addButton(QMessageBox::Yes);
    QPushButton *yesToAll = toAll ? box.addButton(QMessageBox::YesToAll) : nullptr;
    QPushButton *no = box.addButton(QMessageBox::No);
    QPushButton *noToAll = toAll ? box.addButton(QMessageBox::NoToAll) : nullptr;
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(request.defaultButton == MsgAnswer::No       ? no
                         : request.defaultButton == MsgAnswer::Cancel ? cancel
                                                                      : yes);
    // Esc and the close box both answer Cancel.
    box.setEscapeButton(cancel);
    Accessibility::DescribeMessageBox(box, nullptr);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes)
        return MsgAnswer::Yes;
    if (clicked && clicked == yesToAll)
        return MsgAnswer::YesToAll;
    if (clicked == no)
        return MsgAnswer::No;
    if (clicked && clicked == noToAll)
        return MsgAnswer::NoToAll;
    return MsgAnswer::Cancel;
}

PasswordReply WidgetDialogs::AskPassword(const PasswordRequest &request) {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    QWidget *owner = DialogParent();
    PasswordDialog dialog(owner);
    dialog.Load(request);
    dialog.exec();
    return dialog.Reply();
}

std::optional<QString> WidgetDialogs::PickFolder(const QString &title, bool *failed) {
    if (failed)
        *failed = false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    const QString chosen = QFileDialog::getExistingDirectory(
        DialogParent(), title, QDir::rootPath(), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

IntegrationReply WidgetDialogs::AskIntegration() {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    IntegrationPrompt prompt(DialogParent());
    prompt.exec();
    return prompt.Reply();
}
