#include "widgets/WebLink.h"

#include "core/RuntimeError.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace WebLink {

QString WebUrl(const QString &address) {
    if (address.contains(QStringLiteral("://")))
        return address;
    return QStringLiteral("https://") + address;
}

std::int32_t OpenWebPage(const QString &address, std::int32_t) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw RuntimeError(ErrorNumbers::Application,
                           QCoreApplication::translate("WebLink", "Could Not Open Webpage."));
    // The window the browser opens in is the browser's choice.
    return QDesktopServices::openUrl(QUrl(WebUrl(address), QUrl::TolerantMode)) ? 42 : 2;
}

} // namespace WebLink
