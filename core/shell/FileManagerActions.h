#pragma once

// The right-click command on folders for the Linux file managers: a desktop
// entry for folders, a Dolphin service menu, a Nautilus script and a Nemo
// action. Each offers "ZipZorple Directory" and starts the program with the
// folder. Every file carries a marker, so removal deletes only our own.

#include "core/Api.h"
#include <QString>
#include <QStringList>

ZZ_CORE_API_BEGIN

namespace FileManagerActions {

// Writes every file for `program`; returns what could not be written.
QStringList Install(const QString &program);
// Deletes the files Install writes, where they are ours; returns what could
// not be deleted.
QStringList Remove();

// The files, below the user's data folder (XDG_DATA_HOME).
QStringList Paths();

// Our files that are there; and of the files Install writes, those that are
// missing or do not read as Install would write them for `program` (they
// start another program, one since moved or removed, or are not ours).
QStringList Present();
QStringList Outdated(const QString &program);

// `argument` as one quoted argument of a desktop entry's Exec key, with the
// key's own escapes applied.
QString DesktopExecArgument(const QString &argument);
// `text` as one word for a POSIX shell.
QString ShellQuote(const QString &text);

} // namespace FileManagerActions

ZZ_CORE_API_END
