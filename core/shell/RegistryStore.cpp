#include "core/shell/RegistryStore.h"

#ifdef _WIN32

#include <windows.h>

namespace RegistryStore {

namespace {

HKEY Root(std::uint32_t root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root));
}

} // namespace

long CreateKey(std::uint32_t root, const QString &keyPath, std::uint32_t options,
               std::uint32_t access) {
    const QByteArray path = keyPath.toLocal8Bit();
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG status = RegCreateKeyExA(Root(root), path.constData(), 0, nullptr, options, access,
                                        nullptr, &key, &disposition);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    return status;
}

long SetValue(std::uint32_t root, const QString &keyPath, std::uint32_t access,
              const QString &valueName, std::uint32_t valueType, const QByteArray &data) {
    const QByteArray path = keyPath.toLocal8Bit();
    const QByteArray name = valueName.toLocal8Bit();
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG status = RegCreateKeyExA(Root(root), path.constData(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  access, nullptr, &key, &disposition);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExA(key, name.constData(), 0, valueType,
                            reinterpret_cast<const BYTE *>(data.constData()),
                            static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return status;
}

long DeleteKey(std::uint32_t root, const QString &keyPath) {
    const QByteArray path = keyPath.toLocal8Bit();
    return RegDeleteKeyA(Root(root), path.constData());
}

QString StoreFile() {
    return QString();
}

bool KeyExists(std::uint32_t root, const QString &keyPath) {
    const QByteArray path = keyPath.toLocal8Bit();
    HKEY key = nullptr;
    if (RegOpenKeyExA(Root(root), path.constData(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<QByteArray> Value(std::uint32_t root, const QString &keyPath,
                                const QString &valueName) {
    const QByteArray path = keyPath.toLocal8Bit();
    const QByteArray name = valueName.toLocal8Bit();
    char data[4096];
    DWORD size = sizeof data;
    if (RegGetValueA(Root(root), path.constData(), name.constData(), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return QByteArray(data, static_cast<qsizetype>(size));
}

} // namespace RegistryStore

#else

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace RegistryStore {

namespace {

// {"<root hex>\\<key path>": {"<value name>": "<data, base64>"}}; key paths
// compare without regard to case, as the registry's do.
QString KeyId(std::uint32_t root, const QString &keyPath) {
    QString path = keyPath;
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return QString::number(root, 16) + QLatin1Char('\\') + path.toLower();
}

QJsonObject Load() {
    QFile file(StoreFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

long Save(const QJsonObject &store) {
    const QString path = StoreFile();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return AccessDenied;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return AccessDenied;
    file.write(QJsonDocument(store).toJson());
    return file.commit() ? Success : AccessDenied;
}

} // namespace

QString StoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zipzorpler/registry.json");
}

long CreateKey(std::uint32_t root, const QString &keyPath, std::uint32_t, std::uint32_t) {
    QJsonObject store = Load();
    // Parents come into being with the key.
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += (path.isEmpty() ? QString() : QStringLiteral("\\")) + part;
        const QString id = KeyId(root, path);
        if (!store.contains(id))
            store.insert(id, QJsonObject());
    }
    return Save(store);
}

long SetValue(std::uint32_t root, const QString &keyPath, std::uint32_t access,
              const QString &valueName, std::uint32_t, const QByteArray &data) {
    if (const long status = CreateKey(root, keyPath, 0, access); status != Success)
        return status;
    QJsonObject store = Load();
    const QString id = KeyId(root, keyPath);
    QJsonObject values = store.value(id).toObject();
    values.insert(valueName.toLower(), QString::fromLatin1(data.toBase64()));
    store.insert(id, values);
    return Save(store);
}

long DeleteKey(std::uint32_t root, const QString &keyPath) {
    QJsonObject store = Load();
    const QString id = KeyId(root, keyPath);
    if (!store.contains(id))
        return FileNotFound;
    for (auto it = store.begin(); it != store.end(); ++it)
        if (it.key().startsWith(id + QLatin1Char('\\')))
            return AccessDenied; // subkeys left
    store.remove(id);
    return Save(store);
}

bool KeyExists(std::uint32_t root, const QString &keyPath) {
    return Load().contains(KeyId(root, keyPath));
}

std::optional<QByteArray> Value(std::uint32_t root, const QString &keyPath,
                                const QString &valueName) {
    const QJsonObject values = Load().value(KeyId(root, keyPath)).toObject();
    const QString name = valueName.toLower();
    if (!values.contains(name))
        return std::nullopt;
    return QByteArray::fromBase64(values.value(name).toString().toLatin1());
}

} // namespace RegistryStore

#endif
