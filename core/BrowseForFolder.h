#pragma once

#include <QString>

// Lets the user choose a folder in the system's folder chooser, modal to the
// active window, starting at the root of the file system. Returns the chosen
// folder's full path, `cancelValue` when none was chosen, or the empty text
// when the chooser could not be shown (after telling the user).
QString BrowseForFolder(const QString &title, const QString &cancelValue);
