#include "core/shell/Integration.h"

#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "core/shell/FileManagerActions.h"
#include "core/shell/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace modRegistryFunctions {

namespace {

// What failed during the current install or removal.
QStringList problems;

void Note(long status, const QString &what, const QString &keyPath) {
    if (status != RegistryStore::Success)
        problems << what + QStringLiteral(" ") + keyPath + QStringLiteral(" (error ") +
                        QString::number(status) + QStringLiteral(")");
}

void TellProblems(const QString &what) {
    if (problems.isEmpty())
        return;
    MsgBox(what + QStringLiteral(":\n") + problems.join(QLatin1Char('\n')), MsgIcon::Exclamation);
    problems.clear();
}

} // namespace

void RegistryCreateNewKey(std::uint32_t root, const QString &keyPath) {
    try {
        Note(RegistryStore::CreateKey(root, keyPath, REG_OPTION_NON_VOLATILE, KEY_WRITE),
             QStringLiteral("cannot create registry key"), keyPath);
    } catch (const RuntimeError &error) {
        ShowError(error.number(), error.description(), QStringLiteral("RegistryCreateNewKey"));
    }
}

void RegistrySetKeyValue(std::uint32_t root, const QString &keyPath, const QString &valueName,
                         const QString &value, std::uint32_t valueType) {
    try {
        // The text in the narrow encoding, with its terminating NUL.
        QByteArray data = value.toLocal8Bit();
        data.append('\0');
        Note(
            RegistryStore::SetValue(root, keyPath, KEY_READ_SET_CREATE, valueName, valueType, data),
            QStringLiteral("cannot write registry key"), keyPath);
    } catch (const RuntimeError &error) {
        ShowError(error.number(), error.description(), QStringLiteral("RegistrySetKeyValue"));
    }
}

void RegistryDeleteKey(std::uint32_t root, const QString &keyPath) {
    try {
        const long status = RegistryStore::DeleteKey(root, keyPath);
        // A key that is not there is already removed.
        if (status != RegistryStore::FileNotFound)
            Note(status, QStringLiteral("cannot delete registry key"), keyPath);
    } catch (const RuntimeError &error) {
        ShowError(error.number(), error.description(), QStringLiteral("RegistryDeleteKey"));
    }
}

QString ProgramPath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString CommandLine() {
    return QLatin1Char('"') + ProgramPath() + QStringLiteral("\" \"%1\"");
}

void IntegrateWithExplorer() {
    problems.clear();
    RegistryCreateNewKey(HKEY_CLASSES_ROOT, VerbKey);
    RegistrySetKeyValue(HKEY_CLASSES_ROOT, CommandKey, QString(), CommandLine(), REG_SZ);
    RegistrySetKeyValue(HKEY_CLASSES_ROOT, VerbKey, QString(), MenuText, REG_SZ);
#ifndef Q_OS_WIN
    problems << FileManagerActions::Install(ProgramPath());
#endif
    TellProblems(QStringLiteral("The right-click command could not be installed completely"));
}

void RemoveExplorerIntegration() {
    problems.clear();
    RegistryDeleteKey(HKEY_CLASSES_ROOT, CommandKey);
    RegistryDeleteKey(HKEY_CLASSES_ROOT, VerbKey);
#ifndef Q_OS_WIN
    problems << FileManagerActions::Remove();
#endif
    TellProblems(QStringLiteral("The right-click command could not be removed completely"));
}

} // namespace modRegistryFunctions
