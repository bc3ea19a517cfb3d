#pragma once

#include "core/Api.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

ZZ_CORE_API_BEGIN

// The program's texts in the user's language: the program's own catalogue
// ("zipzorpler_de.qm") and Qt's ("qtbase_de.qm", for the standard buttons
// and dialogs), installed into the running application while the object
// lives. English is the program's own language: it needs no catalogue.
class Translations {
  public:
    Translations();
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Installs the catalogues for the first of `languages` (as
    // QLocale::uiLanguages() names them, the preferred first) that is
    // English or has a catalogue of the program's in one of `folders`;
    // Qt's own catalogue for it comes from `qtFolder`. English, or no
    // language with a catalogue, installs nothing. Replaces what an earlier
    // call installed. Needs the application object.
    void Load(const QStringList &languages, const QStringList &folders, const QString &qtFolder);
    // The same for the user's languages (LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG), from the folders where the program finds its catalogues: next to
    // it in a build folder, or where they are installed, found from the
    // program's folder; and Qt's installed catalogues.
    void LoadForUser(const QString &installedFromProgram);

    // The language of the program's catalogue installed now ("de",
    // "zh_CN"); empty for none, that is English.
    QString Language() const { return m_language; }

    // Where the program looks for its catalogues, in order, given its own
    // folder and the installed folder relative to it.
    static QStringList Folders(const QString &programFolder, const QString &installedFromProgram);

  private:
    void Unload();

    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
    QString m_language;
};

ZZ_CORE_API_END
