#pragma once

// The registry as the integration needs it: keys that hold named text values,
// below a predefined root. On Windows this is the real registry; elsewhere a
// per-user store of our own, kept as a JSON file in the user's data folder
// (XDG_DATA_HOME), with the same rules: a key is created with its parents, a
// value needs its key, and a key with subkeys cannot be deleted.

#include "core/Api.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

ZZ_CORE_API_BEGIN

namespace RegistryStore {

// Status codes as the registry functions return them.
inline constexpr long Success = 0;
inline constexpr long FileNotFound = 2;
inline constexpr long AccessDenied = 5;

long CreateKey(std::uint32_t root, const QString &keyPath, std::uint32_t options,
               std::uint32_t access);
long SetValue(std::uint32_t root, const QString &keyPath, std::uint32_t access,
              const QString &valueName, std::uint32_t valueType, const QByteArray &data);
long DeleteKey(std::uint32_t root, const QString &keyPath);

// Where the store of our own keeps its data (not used on Windows).
QString StoreFile();
// Reading back, for tests and for removal: whether a key exists, and a value.
bool KeyExists(std::uint32_t root, const QString &keyPath);
std::optional<QByteArray> Value(std::uint32_t root, const QString &keyPath,
                                const QString &valueName);

} // namespace RegistryStore

ZZ_CORE_API_END
