#include "core/BrowseForFolder.h"

#include "core/UserDialogs.h"

QString BrowseForFolder(const QString &title, const QString &cancelValue) {
    bool failed = false;
    const std::optional<QString> chosen = Dialogs().PickFolder(title, &failed);
    if (failed) {
        ShowError(999, QStringLiteral("The folder chooser could not be shown."),
                  QStringLiteral("BrowseForFolder"));
        return QString();
    }
    return chosen.value_or(cancelValue);
}
