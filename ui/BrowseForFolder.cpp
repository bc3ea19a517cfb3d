#include "ui/BrowseForFolder.h"

#include "app/UserDialogs.h"

QString BrowseForFolder(const QString &title, const QString &cancelValue) {
    bool failed = false;
    const std::optional<QString> chosen = Dialogs().PickFolder(title, &failed);
    if (failed) {
        MsgBox(QStringLiteral("Error: 999. The folder chooser could not be shown."), MsgIcon::None,
               QStringLiteral("BrowseForFolder"));
        return QString();
    }
    return chosen.value_or(cancelValue);
}
