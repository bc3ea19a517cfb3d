#include "core/shell/Integration.h"

#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "core/shell/FileManagerActions.h"
#include "core/shell/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace ShellIntegration {

namespace {

// One installation or removal: its registry steps, and what failed in them,
// told in one message at the end.
class Steps {
  public:
    explicit Steps(UserDialogs &dialogs) : m_dialogs(dialogs) {}

    // Create or open a key, and close it again.
    void CreateKey(std::uint32_t root, const QString &keyPath) {
        try {
            Note(RegistryStore::CreateKey(root, keyPath, REG_OPTION_NON_VOLATILE, KEY_WRITE),
                 QCoreApplication::translate("Integration", "cannot create registry key"), keyPath);
        } catch (const RuntimeError &error) {
            ShowError(m_dialogs, error.number(), error.description(),
                      QStringLiteral("RegistryCreateNewKey"));
        }
    }

    // Write one text value; an empty name is the key's default value.
    void SetKeyValue(std::uint32_t root, const QString &keyPath, const QString &valueName,
                     const QString &value, std::uint32_t valueType) {
        try {
            // The text in the narrow encoding, with its terminating NUL.
            QByteArray data = value.toLocal8Bit();
            data.append('\0');
            Note(RegistryStore::SetValue(root, keyPath, KEY_READ_SET_CREATE, valueName, valueType,
                                         data),
                 QCoreApplication::translate("Integration", "cannot write registry key"), keyPath);
        } catch (const RuntimeError &error) {
            ShowError(m_dialogs, error.number(), error.description(),
                      QStringLiteral("RegistrySetKeyValue"));
        }
    }

    // Delete a key that has no subkeys left.
    void DeleteKey(std::uint32_t root, const QString &keyPath) {
        try {
            const long status = RegistryStore::DeleteKey(root, keyPath);
            // A key that is not there is already removed.
            if (status != RegistryStore::FileNotFound)
                Note(status,
                     QCoreApplication::translate("Integration", "cannot delete registry key"),
                     keyPath);
        } catch (const RuntimeError &error) {
            ShowError(m_dialogs, error.number(), error.description(),
                      QStringLiteral("RegistryDeleteKey"));
        }
    }

    void Add(const QStringList &problems) { m_problems << problems; }

    void TellProblems(const QString &what) {
        if (m_problems.isEmpty())
            return;
        MsgBox(m_dialogs, what + QStringLiteral(":\n") + m_problems.join(QLatin1Char('\n')),
               MsgIcon::Exclamation);
        m_problems.clear();
    }

  private:
    void Note(long status, const QString &what, const QString &keyPath) {
        if (status != RegistryStore::Success)
            m_problems << what + QStringLiteral(" ") + keyPath + QStringLiteral(" (") +
                              QCoreApplication::translate("Integration", "error %1").arg(status) +
                              QStringLiteral(")");
    }

    UserDialogs &m_dialogs;
    QStringList m_problems;
};

} // namespace

QString ProgramPath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString CommandLine() {
    return QLatin1Char('"') + ProgramPath() + QStringLiteral("\" \"%1\"");
}

void Install(UserDialogs &dialogs) {
    Steps steps(dialogs);
    steps.CreateKey(HKEY_CLASSES_ROOT, VerbKey);
    steps.SetKeyValue(HKEY_CLASSES_ROOT, CommandKey, QString(), CommandLine(), REG_SZ);
    steps.SetKeyValue(HKEY_CLASSES_ROOT, VerbKey, QString(), MenuText, REG_SZ);
#ifndef Q_OS_WIN
    steps.Add(FileManagerActions::Install(ProgramPath()));
#endif
    steps.TellProblems(QCoreApplication::translate(
        "Integration", "The right-click command could not be installed completely"));
}

void Remove(UserDialogs &dialogs) {
    Steps steps(dialogs);
    steps.DeleteKey(HKEY_CLASSES_ROOT, CommandKey);
    steps.DeleteKey(HKEY_CLASSES_ROOT, VerbKey);
#ifndef Q_OS_WIN
    steps.Add(FileManagerActions::Remove(ProgramPath()));
#endif
    steps.TellProblems(QCoreApplication::translate(
        "Integration", "The right-click command could not be removed completely"));
}

bool Present() {
    if (RegistryStore::KeyExists(HKEY_CLASSES_ROOT, VerbKey) ||
        RegistryStore::KeyExists(HKEY_CLASSES_ROOT, CommandKey))
        return true;
#ifndef Q_OS_WIN
    return !FileManagerActions::Present(ProgramPath()).isEmpty();
#else
    return false;
#endif
}

bool Current() {
    QByteArray command = CommandLine().toLocal8Bit();
    command.append('\0');
    QByteArray text = MenuText.toLocal8Bit();
    text.append('\0');
    if (RegistryStore::Value(HKEY_CLASSES_ROOT, CommandKey, QString()) != command ||
        RegistryStore::Value(HKEY_CLASSES_ROOT, VerbKey, QString()) != text)
        return false;
#ifndef Q_OS_WIN
    return FileManagerActions::Outdated(ProgramPath()).isEmpty();
#else
    return true;
#endif
}

} // namespace ShellIntegration
