#include "core/Startup.h"

#include "Version.h"
#include "core/UserDialogs.h"
#include "core/ArchiveWalk.h"
#include "core/shell/Integration.h"

#include <QDir>

namespace modStartup {

QString VersionText() {
    return QString::number(ZipZorplerVersion::Major) + QLatin1Char('.') +
           QString::number(ZipZorplerVersion::Minor);
}

bool NeedsIntegrationPrompt(const AppSettingsRecord &settings, const QString &versionText) {
    return settings.Version != versionText || (!settings.Registered && !settings.DontBother);
}

void ShowIntegrationPrompt() {
    const IntegrationReply reply = Dialogs().AskIntegration();
    switch (reply.answer) {
    case IntegrationReply::Answer::Yes:
        modRegistryFunctions::IntegrateWithExplorer();
        AppSettings.Registered = true;
        SaveSettings();
        break;
    case IntegrationReply::Answer::No:
        AppSettings.DontBother = reply.dontAskAgain;
        modRegistryFunctions::RemoveExplorerIntegration();
        AppSettings.Registered = false;
        SaveSettings();
        break;
    case IntegrationReply::Answer::CloseBox:
    case IntegrationReply::Answer::Unavailable:
        break;
    }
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
    return modFileFunctions::GetLongPath(path);
}

} // namespace modStartup
