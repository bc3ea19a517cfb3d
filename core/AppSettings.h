#pragma once

#include "core/Api.h"
#include <QString>
#include <QStringList>

ZZ_CORE_API_BEGIN

// The persistent per-user options, section "Options", one field per key. One
// copy is held by whoever runs the program (the window, the command line) and
// handed to what reads or changes it.
struct AppSettings {
    bool HonorDirectories = true;
    bool CheckSubDirs = false;
    bool UseDefaultDestDir = false;
    QString DefaultDestDir;
    bool OverwriteFiles = true;
    bool PromptForOverwrite = false;
    bool MaskInput = false;
    bool Registered = false;
    bool DontBother = false;
    bool UseFileAsNewDirName = false;
    // With UseFileAsNewDirName: an archive gets its folder only when its top
    // level holds more than one item.
    bool NewDirOnlyWhenNeeded = false;
    // The window's runs test every archive and write nothing. (The command
    // line tests only when given --test.)
    bool TestOnly = false;
    // An archive whose every entry was written cleanly goes to the trash.
    bool MoveToTrash = false;
    // The code page of entry names not stored as UTF-8 (an iconv name such
    // as "CP866"); empty: detected for each archive.
    QString NameEncoding;
    QString Version;
    // The folders of the latest runs, newest first, each once: what the
    // window's path boxes offer. Kept in a section of its own.
    QStringList RecentFolders;
};

// How many folders RecentFolders keeps.
inline constexpr int RecentFolderLimit = 10;

// Puts `folder` at the head of `recent`, dropping an earlier entry of the
// same folder and the oldest beyond the limit. Empty folders are ignored.
void RememberFolder(QStringList &recent, const QString &folder);

// The default destination folder when none is stored.
QString DefaultDestDirDefault();

// The per-user store of texts, addressed by application name, section and key.
// On Windows this is the user's registry (where the program has always kept
// its settings); elsewhere an INI file in the user's configuration folder,
// honouring XDG_CONFIG_HOME.
class SettingsStore {
  public:
    explicit SettingsStore(QString applicationName);

    // The store of the running program: addressed by the executable's base name.
    static SettingsStore ForThisProgram();
    // The executable's file name without folder and extension.
    static QString ProgramName();

    const QString &applicationName() const { return m_applicationName; }

    QString ReadText(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteText(const QString &section, const QString &key, const QString &value) const;

    // Booleans are stored as the words "True" and "False"; any other stored
    // text reads as the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value) const;

    // Where the store keeps its data (a file path, or a registry path on Windows).
    QString Location() const;

  private:
    QString m_applicationName;
};

inline const QString OptionsSection = QStringLiteral("Options");
inline const QString RecentSection = QStringLiteral("RecentFolders");

// Fills `settings` from the store; absent keys take their defaults.
void LoadSettings(AppSettings &settings,
                  const SettingsStore &store = SettingsStore::ForThisProgram());
// Writes every key but MaskInput, which the password dialog stores itself.
void SaveSettings(const AppSettings &settings,
                  const SettingsStore &store = SettingsStore::ForThisProgram());
// Writes only the recent folders, leaving every other setting as stored (a
// run must not store the options the user has not saved).
void SaveRecentFolders(const QStringList &recent,
                       const SettingsStore &store = SettingsStore::ForThisProgram());
QStringList LoadRecentFolders(const SettingsStore &store = SettingsStore::ForThisProgram());

ZZ_CORE_API_END
