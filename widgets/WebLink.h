#pragma once

#include <QString>
#include <cstdint>

namespace WebLink {

// Opens an address in the user's web browser. Returns a value above 32 on
// success and 32 or less when the desktop could not open it. An address
// without a scheme is taken as "https://". Throws RuntimeError 999 "Could
// Not Open Webpage." when no desktop is there to ask.
std::int32_t OpenWebPage(const QString &address, std::int32_t showCommand);

// The address as the browser gets it.
QString WebUrl(const QString &address);

} // namespace WebLink
