#pragma once

#include "core/Api.h"
#include <QString>

ZZ_CORE_API_BEGIN

class UserDialogs;

// Lets the user choose a folder through the question seam (the system's folder
// chooser in the window). Returns the chosen folder's full path, `cancelValue`
// when none was chosen, or the empty text when the chooser could not be shown
// (after telling the user).
QString BrowseForFolder(UserDialogs &dialogs, const QString &title, const QString &cancelValue);

ZZ_CORE_API_END
