#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

QString DefaultDestDirDefault() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Zorple");
#else
    return QDir::homePath() + QStringLiteral("/Zorple");
#endif
}

namespace {

const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

std::unique_ptr<QSettings> OpenStore(const QString &applicationName) {
#ifdef Q_OS_WIN
    // HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<name>\<section>,
    // so the settings of earlier versions are found again.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("VB and VBA Program Settings"),
                                       applicationName);
#else
    // Looked up on every access so that XDG_CONFIG_HOME is honoured as it is now.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QLatin1Char('/') + applicationName;
    return std::make_unique<QSettings>(folder + QLatin1Char('/') + applicationName +
                                           QStringLiteral(".conf"),
                                       QSettings::IniFormat);
#endif
}

// The recent folders are stored one per key, Folder1 the newest; the keys
// beyond the list are left empty.
QString RecentKey(int index) {
    return QStringLiteral("Folder%1").arg(index + 1);
}

QString KeyPath(const QString &section, const QString &key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

SettingsStore::SettingsStore(QString applicationName)
    : m_applicationName(std::move(applicationName)) {}

SettingsStore SettingsStore::ForThisProgram() {
    return SettingsStore(ProgramName());
}

QString SettingsStore::ProgramName() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
#ifdef Q_OS_WIN
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
#endif
    return name;
}

QString SettingsStore::ReadText(const QString &section, const QString &key,
                                const QString &defaultValue) const {
    const auto store = OpenStore(m_applicationName);
    const QVariant value = store->value(KeyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    return value.toString();
}

void SettingsStore::WriteText(const QString &section, const QString &key,
                              const QString &value) const {
    const auto store = OpenStore(m_applicationName);
    store->setValue(KeyPath(section, key), value);
    store->sync();
}

bool SettingsStore::ReadBool(const QString &section, const QString &key, bool defaultValue) const {
    const QString text = ReadText(section, key, defaultValue ? TrueText : FalseText);
    if (text == TrueText)
        return true;
    if (text == FalseText)
        return false;
    return defaultValue;
}

void SettingsStore::WriteBool(const QString &section, const QString &key, bool value) const {
    WriteText(section, key, value ? TrueText : FalseText);
}

QString SettingsStore::Location() const {
    return OpenStore(m_applicationName)->fileName();
}

void LoadSettings(AppSettings &settings, const SettingsStore &store) {
    const QString &s = OptionsSection;
    AppSettings r;
    r.HonorDirectories = store.ReadBool(s, QStringLiteral("HonorDirectories"), true);
    r.CheckSubDirs = store.ReadBool(s, QStringLiteral("CheckSubDirs"), false);
    r.UseDefaultDestDir = store.ReadBool(s, QStringLiteral("UseDefaultDestDir"), false);
    r.DefaultDestDir = store.ReadText(s, QStringLiteral("DefaultDestDir"), DefaultDestDirDefault());
    r.OverwriteFiles = store.ReadBool(s, QStringLiteral("OverwriteFiles"), true);
    r.PromptForOverwrite = store.ReadBool(s, QStringLiteral("PromptForOverwrite"), false);
    r.MaskInput = store.ReadBool(s, QStringLiteral("MaskInput"), false);
    r.Registered = store.ReadBool(s, QStringLiteral("Registered"), false);
    r.DontBother = store.ReadBool(s, QStringLiteral("DontBother"), false);
    r.UseFileAsNewDirName = store.ReadBool(s, QStringLiteral("UseFileAsNewDirName"), false);
    r.NewDirOnlyWhenNeeded = store.ReadBool(s, QStringLiteral("NewDirOnlyWhenNeeded"), false);
    r.TestOnly = store.ReadBool(s, QStringLiteral("TestOnly"), false);
    r.MoveToTrash = store.ReadBool(s, QStringLiteral("MoveToTrash"), false);
    r.NameEncoding = store.ReadText(s, QStringLiteral("NameEncoding"), QString());
    r.Version = store.ReadText(s, QStringLiteral("Version"), QString());
    r.RecentFolders = LoadRecentFolders(store);
    settings = r;
}

void SaveSettings(const AppSettings &settings, const SettingsStore &store) {
    const QString &s = OptionsSection;
    const AppSettings &r = settings;
    store.WriteBool(s, QStringLiteral("HonorDirectories"), r.HonorDirectories);
    store.WriteBool(s, QStringLiteral("CheckSubDirs"), r.CheckSubDirs);
    store.WriteBool(s, QStringLiteral("UseDefaultDestDir"), r.UseDefaultDestDir);
    store.WriteText(s, QStringLiteral("DefaultDestDir"), r.DefaultDestDir);
    store.WriteBool(s, QStringLiteral("OverwriteFiles"), r.OverwriteFiles);
    store.WriteBool(s, QStringLiteral("PromptForOverwrite"), r.PromptForOverwrite);
    store.WriteBool(s, QStringLiteral("Registered"), r.Registered);
    store.WriteBool(s, QStringLiteral("DontBother"), r.DontBother);
    store.WriteBool(s, QStringLiteral("UseFileAsNewDirName"), r.UseFileAsNewDirName);
    store.WriteBool(s, QStringLiteral("NewDirOnlyWhenNeeded"), r.NewDirOnlyWhenNeeded);
    store.WriteBool(s, QStringLiteral("TestOnly"), r.TestOnly);
    store.WriteBool(s, QStringLiteral("MoveToTrash"), r.MoveToTrash);
    store.WriteText(s, QStringLiteral("NameEncoding"), r.NameEncoding);
    store.WriteText(s, QStringLiteral("Version"), r.Version);
    SaveRecentFolders(r.RecentFolders, store);
}

void RememberFolder(QStringList &recent, const QString &folder) {
    if (folder.trimmed().isEmpty())
        return;
    recent.removeAll(folder);
    recent.prepend(folder);
    while (recent.size() > RecentFolderLimit)
        recent.removeLast();
}

QStringList LoadRecentFolders(const SettingsStore &store) {
    QStringList recent;
    for (int i = 0; i < RecentFolderLimit; ++i) {
        const QString folder = store.ReadText(RecentSection, RecentKey(i), QString());
        // Edited by hand, the list may hold gaps and repeats: gaps are
        // skipped, and a repeated folder keeps its newest place.
        if (!folder.trimmed().isEmpty() && !recent.contains(folder))
            recent.append(folder);
    }
    return recent;
}

void SaveRecentFolders(const QStringList &recent, const SettingsStore &store) {
    for (int i = 0; i < RecentFolderLimit; ++i)
        store.WriteText(RecentSection, RecentKey(i), recent.value(i));
}
