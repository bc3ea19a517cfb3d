#pragma once

#include "core/Api.h"
#include "core/AppSettings.h"

#include <QString>
#include <QStringList>

ZZ_CORE_API_BEGIN

class UserDialogs;

namespace Startup {

// "major.minor" of the running program; the revision is left out, so a new
// revision alone does not count as a new version.
QString VersionText();

// Whether start-up offers the right-click command: the recorded version
// differs from the running one, or the user has neither integrated nor asked
// not to be asked again.
bool NeedsIntegrationPrompt(const AppSettings &settings, const QString &versionText);

// Offers the right-click command and acts on the answer: Yes installs it and
// records Registered; No records "don't ask again" as ticked, removes it and
// clears Registered; both store every setting. The close box does nothing.
void ShowIntegrationPrompt(UserDialogs &dialogs, AppSettings &settings);

// What start-up did to the right-click command when no prompt was due.
enum class IntegrationRepair { None, Reinstalled, Removed };

// Keeps the right-click command true to the settings and to this program:
// when Registered, a command that is incomplete or starts another program (one
// that has since moved or been removed, or another copy) is written again for
// this one; when not, whatever is left of it is removed. Problems are told as
// Install and Remove tell them.
IntegrationRepair RepairIntegration(UserDialogs &dialogs, const AppSettings &settings);

// The source folder given on the command line (the arguments after the
// program's own name), or the empty text when there is none. Double quotes
// are removed only when they enclose the argument; a relative path is made
// absolute against `workingDir`; each component then takes its stored name.
QString SourceFolderFromArguments(const QStringList &arguments, const QString &workingDir);

} // namespace Startup

ZZ_CORE_API_END
