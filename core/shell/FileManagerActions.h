#pragma once

// The right-click command on folders for the Linux file managers: a Dolphin
// service menu (Plasma 5 and 6), a Nemo action, a Nautilus and a Caja script
// and a Thunar custom action. Each offers "ZipZorple Directory" and starts
// the program with the folder. None of them makes the program open folders:
// no entry of ours declares inode/directory.
//
// A packaged program (one that sits in the bin folder of an installation
// whose share folder holds our Dolphin menus and Nemo action, as the Debian
// package puts them there) leaves those to the package and switches them on
// and off for the user: the Dolphin menus by hiding them with user files of
// the same name, the Nemo action in Nemo's own setting of switched-off
// actions. Nautilus, Caja and Thunar know no menus for all users, so their
// entries are the user's own either way. A program run from anywhere else (a build
// folder) writes every entry for the user.
//
// Every file carries a marker, so that only our own are ever changed or
// deleted; in Thunar's uca.xml, which is the user's own file, only the action
// with our unique id is added or taken out.

#include "core/Api.h"
#include <QString>
#include <QStringList>

ZZ_CORE_API_BEGIN

namespace FileManagerActions {

// The user-level files, below XDG_DATA_HOME or XDG_CONFIG_HOME.
enum class UserFile {
    Dolphin5,    // kservices5/ServiceMenus/zipzorpler.desktop
    Dolphin6,    // kio/servicemenus/zipzorpler.desktop
    Nemo,        // nemo/actions/zipzorpler.nemo_action
    Nautilus,    // nautilus/scripts/ZipZorple Directory
    Caja,        // caja/scripts/ZipZorple Directory (configuration folder)
    Launcher,    // zipzorpler/zipzorple-directory, what Thunar's action runs
    FolderEntry, // applications/zipzorpler-folder.desktop: written by
                 // earlier versions, only ever deleted now
};
QString PathOf(UserFile file);
// Every one of them, in the order above.
QStringList Paths();
// Nemo's setting of switched-off actions, "org.nemo.plugins disabled-actions",
// which hides the package's action from the user where Nemo is installed.
QString NemoSettingName();
// Thunar's custom actions, $XDG_CONFIG_HOME/Thunar/uca.xml.
QString ThunarActionsPath();
// The unique id of our action in it.
extern const QString ThunarActionId;

// The share folder of the installation `program` belongs to, when that
// installation carries our menus for all users; empty otherwise.
QString SystemShare(const QString &program);
// Those menus, relative to a share folder.
QStringList SystemMenus();

// Switches the command on or off for the user, for `program`; returns what
// could not be done.
QStringList Install(const QString &program);
QStringList Remove(const QString &program);

// Of the user's files (and Nemo's setting), those that are not as Install
// (or Remove) leaves them for `program`: an empty list means the command is
// on (or off).
QStringList Outdated(const QString &program);
QStringList Present(const QString &program);

// The texts, for `program`. The package's menus are these, for its path.
QString DolphinMenu(const QString &program);
QString NemoAction(const QString &program);
// The script for Nautilus or Caja, or the one Thunar's action runs
// (UserFile::Launcher); they differ only in how they tell to be rid of them.
QString LauncherScript(const QString &program, UserFile file);

// `argument` as one quoted argument of a desktop entry's Exec key, with the
// key's own escapes applied.
QString DesktopExecArgument(const QString &argument);
// `text` as one word for a POSIX shell.
QString ShellQuote(const QString &text);

} // namespace FileManagerActions

ZZ_CORE_API_END
