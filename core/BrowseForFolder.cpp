#include "core/BrowseForFolder.h"

#include "core/UserDialogs.h"

#include <QCoreApplication>

QString BrowseForFolder(UserDialogs &dialogs, const QString &title, const QString &cancelValue) {
    bool failed = false;
    const std::optional<QString> chosen = dialogs.PickFolder(title, &failed);
    if (failed) {
        ShowError(dialogs, 999,
                  QCoreApplication::translate("BrowseForFolder",
                                              "The folder chooser could not be shown."),
                  QStringLiteral("BrowseForFolder"));
        return QString();
    }
    return chosen.value_or(cancelValue);
}
