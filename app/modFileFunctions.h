#pragma once

#include <QString>

namespace modFileFunctions {

// Rewrites each component of an absolute path into the name under which the
// file system stores it: on Windows short (8.3) names become long names and
// letter case follows the stored name; on a case-folding file system elsewhere
// the same. A component that cannot be looked up is kept as it was.
QString GetLongPath(const QString &path);

} // namespace modFileFunctions
