#include "core/UserDialogs.h"

#include <QCoreApplication>

void ShowError(UserDialogs &dialogs, int number, const QString &description,
               const QString &procedure, MsgIcon icon) {
    MsgBox(dialogs,
           QCoreApplication::translate("UserDialogs", "Error: %1. %2")
               .arg(QString::number(number), description),
           icon, procedure);
}

QString ApplicationTitle() {
    return QStringLiteral("Zip Zorpler");
}

MsgAnswer MsgBox(UserDialogs &dialogs, const QString &text, MsgIcon icon, const QString &title) {
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? ApplicationTitle() : title;
    request.icon = icon;
    return dialogs.ShowMessage(request);
}
