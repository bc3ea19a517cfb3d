#include "core/UserDialogs.h"

void ShowError(UserDialogs &dialogs, int number, const QString &description,
               const QString &procedure, MsgIcon icon) {
    MsgBox(dialogs,
           QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(". ") + description,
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
