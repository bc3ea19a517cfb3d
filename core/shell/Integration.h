#pragma once

// The right-click command on folders: the registry entries that make it on
// Windows (kept in a store of our own elsewhere), and on Linux the file
// managers' own menus as well.

#include "core/Api.h"
#include <QString>
#include <cstdint>

ZZ_CORE_API_BEGIN

class UserDialogs;

namespace ShellIntegration {

inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr std::uint32_t REG_OPTION_NON_VOLATILE = 0;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_READ_SET_CREATE =
    0x2001F; // KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY
inline constexpr std::uint32_t REG_SZ = 1;

inline const QString VerbKey = QStringLiteral("Directory\\shell\\ZipZorple Directory");
inline const QString CommandKey = VerbKey + QStringLiteral("\\command");
inline const QString MenuText = QStringLiteral("&ZipZorple Directory");

// The command the file manager runs: the program's real path in double
// quotes, a blank, and "%1" in double quotes.
QString CommandLine();
QString ProgramPath();

// Install or remove the command. What could not be done is told to the user
// in one message; the caller records Registered either way.
void Install(UserDialogs &dialogs);
void Remove(UserDialogs &dialogs);

// Whether any part of the command is on for the user, whichever program it
// starts (or an entry left by an earlier version is there).
bool Present();
// Whether every part of it is on and starts this program, as it is now.
bool Current();

} // namespace ShellIntegration

ZZ_CORE_API_END
