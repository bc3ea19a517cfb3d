#include "core/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The names a catalogue may have for a language as the system names it, the
// most particular first: "zh-Hans-CN" gives zh_Hans_CN, zh_CN and zh.
QStringList CatalogueNames(const QString &language) {
    QStringList names;
    const auto add = [&names](const QString &name) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    QString given = language;
    given.replace(QLatin1Char('-'), QLatin1Char('_'));
    // "de_DE.UTF-8" and "sr_RS@latin" as LANG names them.
    given = given.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    add(given);
    const QString name = QLocale(given).name(); // "zh_CN"
    add(name);
    add(name.section(QLatin1Char('_'), 0, 0));
    add(given.section(QLatin1Char('_'), 0, 0));
    return names;
}

bool IsEnglish(const QString &language) {
    const QString given = language.section(QLatin1Char('.'), 0, 0);
    return given == QLatin1String("C") || given == QLatin1String("POSIX") ||
           QLocale(given).language() == QLocale::English;
}

} // namespace

Translations::Translations() = default;

Translations::~Translations() {
    Unload();
}

void Translations::Unload() {
    if (m_program)
        QCoreApplication::removeTranslator(m_program.get());
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    m_program.reset();
    m_qt.reset();
    m_language.clear();
}

void Translations::Load(const QStringList &languages, const QStringList &folders,
                        const QString &qtFolder) {
    Unload();
    for (const QString &language : languages) {
        if (language.isEmpty())
            continue;
        if (IsEnglish(language))
            return;
        for (const QString &name : CatalogueNames(language)) {
            for (const QString &folder : folders) {
                auto program = std::make_unique<QTranslator>();
                if (!program->load(QStringLiteral("zipzorpler_") + name, folder))
                    continue;
                // Found under this name, or a shorter one: the catalogue says
                // which language it holds.
                m_program = std::move(program);
                m_language = m_program->language();
                QCoreApplication::installTranslator(m_program.get());
                // Qt's own texts in the same language, where Qt has them.
                for (const QString &qtName : CatalogueNames(name)) {
                    auto qt = std::make_unique<QTranslator>();
                    if (qt->load(QStringLiteral("qtbase_") + qtName, qtFolder)) {
                        m_qt = std::move(qt);
                        QCoreApplication::installTranslator(m_qt.get());
                        break;
                    }
                }
                return;
            }
        }
    }
}

void Translations::LoadForUser(const QString &installedFromProgram) {
    Load(QLocale::system().uiLanguages(),
         Folders(QCoreApplication::applicationDirPath(), installedFromProgram),
         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QStringList Translations::Folders(const QString &programFolder,
                                  const QString &installedFromProgram) {
    return {programFolder + QStringLiteral("/translations"),
            QDir::cleanPath(programFolder + QLatin1Char('/') + installedFromProgram)};
}
