#include "core/Startup.h"

#include "Version.h"
#include "core/PathHelpers.h"
#include "core/UserDialogs.h"
#include "core/shell/Integration.h"

#include <QDir>

namespace Startup {

QString VersionText() {
    return QString::number(ZipZorplerVersion::Major) + QLatin1Char('.') +
           QString::number(ZipZorplerVersion::Minor);
}

bool NeedsIntegrationPrompt(const AppSettings &settings, const QString &versionText) {
    return settings.Version != versionText || (!settings.Registered && !settings.DontBother);
}

void ShowIntegrationPrompt(UserDialogs &dialogs, AppSettings &settings) {
    const IntegrationReply reply = dialogs.AskIntegration();
    switch (reply.answer) {
    case IntegrationReply::Answer::Yes:
        ShellIntegration::Install(dialogs);
        settings.Registered = true;
        SaveSettings(settings);
        break;
    case IntegrationReply::Answer::No:
        settings.DontBother = reply.dontAskAgain;
        ShellIntegration::Remove(dialogs);
        settings.Registered = false;
        SaveSettings(settings);
        break;
    case IntegrationReply::Answer::CloseBox:
    case IntegrationReply::Answer::Unavailable:
        break;
    }
}

IntegrationRepair RepairIntegration(UserDialogs &dialogs, const AppSettings &settings) {
    if (settings.Registered) {
        if (ShellIntegration::Current())
            return IntegrationRepair::None;
        ShellIntegration::Install(dialogs);
        return IntegrationRepair::Reinstalled;
    }
    if (!ShellIntegration::Present())
        return IntegrationRepair::None;
    ShellIntegration::Remove(dialogs);
    return IntegrationRepair::Removed;
}

QString SourceFolderFromArguments(const QStringList &arguments, const QString &workingDir) {
    // The program takes one folder. A caller that did not quote a path with
    // blanks hands it over in pieces; put them back together.
    QString text = arguments.join(QLatin1Char(' '));
    const QLatin1Char quote('"');
    if (text.size() >= 2 && text.startsWith(quote) && text.endsWith(quote))
        text = text.mid(1, text.size() - 2);
    else if (text == quote)
        text.clear();
    if (text.isEmpty())
        return QString();

    QString path = QDir::isRelativePath(text)
                       ? QDir::cleanPath(QDir(workingDir).absoluteFilePath(text))
                       : text;
#ifdef Q_OS_WIN
    path = QDir::toNativeSeparators(path);
#endif
    return PathHelpers::GetLongPath(path);
}

} // namespace Startup
