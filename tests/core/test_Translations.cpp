// The catalogues of the program's texts: each is complete and keeps the
// source's placeholders and accelerators, each loads for its language, and
// English needs none.

#include "core/RunState.h"
#include "core/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList Languages() {
    return QString::fromLatin1(ZZ_LANGUAGES).split(QLatin1Char(','));
}

const QString BuildFolder = QStringLiteral(ZZ_TRANSLATIONS_BUILD_DIR);
const QString SourceFolder = QStringLiteral(ZZ_TRANSLATIONS_SOURCE_DIR);

// One message of a catalogue as written.
struct Message {
    QString context;
    QString source;
    QString type;             // of the translation: "unfinished", "vanished", ...
    QStringList translations; // one, or one per plural form
    bool numerus = false;
};

struct Catalogue {
    QString language; // as the file says
    QList<Message> messages;
    QString error;
};

Catalogue Read(const QString &path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::EndElement && name == u"message") {
            catalogue.messages << message;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (name == u"TS") {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = Message{
                context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == u"yes"};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus)
                message.translations << xml.readElementText();
        } else if (name == u"numerusform") {
            message.translations << xml.readElementText();
        }
    }
    if (xml.hasError())
        catalogue.error = xml.errorString();
    return catalogue;
}

// The placeholders of a text, sorted: %1, %2, %n, %L1 ...
QStringList Placeholders(const QString &text) {
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%L?(\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

// How many accelerators a text marks ("&" before a letter; "&&" is a plain
// ampersand).
int Accelerators(QString text) {
    text.remove(QStringLiteral("&&"));
    return int(text.count(QLatin1Char('&')));
}

// The blanks a text starts and ends with, which the program puts next to
// other text.
QString Edges(const QString &text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    return QStringLiteral("[%1|%2]").arg(text.left(start), text.mid(end));
}

std::string Where(const QString &language, const Message &m) {
    return (language + QStringLiteral(" ") + m.context + QStringLiteral(": \"") + m.source +
            QStringLiteral("\""))
        .toStdString();
}

TEST(Catalogues, AreCompleteAndKeepPlaceholdersAcceleratorsAndBlanks) {
    QMap<QString, QStringList> sourcesOf; // language: its messages, as context and source
    for (const QString &language : Languages()) {
        const Catalogue catalogue =
            Read(SourceFolder + QStringLiteral("/zipzorpler_") + language + QStringLiteral(".ts"));
        ASSERT_EQ(catalogue.error, QString()) << language.toStdString();
        EXPECT_EQ(catalogue.language, language);
        ASSERT_FALSE(catalogue.messages.isEmpty()) << language.toStdString();
        for (const Message &m : catalogue.messages) {
            sourcesOf[language] << m.context + QLatin1Char('\x1f') + m.source;
            EXPECT_EQ(m.type, QString()) << Where(language, m) << " is " << m.type.toStdString();
            ASSERT_FALSE(m.translations.isEmpty()) << Where(language, m);
            for (const QString &translation : m.translations) {
                EXPECT_FALSE(translation.trimmed().isEmpty()) << Where(language, m);
                EXPECT_EQ(Placeholders(translation), Placeholders(m.source))
                    << Where(language, m) << ": " << translation.toStdString();
                EXPECT_EQ(Accelerators(translation), Accelerators(m.source))
                    << Where(language, m) << ": " << translation.toStdString();
                EXPECT_EQ(Edges(translation), Edges(m.source))
                    << Where(language, m) << ": " << translation.toStdString();
            }
        }
    }
    // Every catalogue holds the same texts: none was left behind when the
    // sources changed.
    const QStringList first = sourcesOf.value(Languages().first());
    for (const QString &language : Languages()) {
        QStringList texts = sourcesOf.value(language);
        QStringList expected = first;
        texts.sort();
        expected.sort();
        EXPECT_EQ(texts, expected) << language.toStdString();
    }
}

class TranslationsTest : public ::testing::Test {
  protected:
    QString Loaded(const QStringList &languages) {
        translations.Load(languages, {QStringLiteral("/nonexistent"), BuildFolder},
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return translations.Language();
    }
    Translations translations;
};

// The system names languages in several ways; each finds its catalogue,
// and the first language the user prefers that has one wins. English, or
// none with a catalogue, loads nothing.
TEST_F(TranslationsTest, TheUsersFirstLanguageWithACatalogueIsLoaded) {
    struct Case {
        QStringList languages; // the user's, the preferred first
        QString loaded;
    };
    const Case cases[] = {
        {{"de-DE", "de"}, "de"},
        {{"fr_FR.UTF-8"}, "fr"},
        {{"es-MX"}, "es"},
        {{"ru-RU"}, "ru"},
        {{"ja-JP"}, "ja"},
        {{"zh-Hans-CN", "zh-CN", "zh"}, "zh_CN"},
        {{"zh_CN.UTF-8"}, "zh_CN"},
        {{"pt-BR", "fr"}, "fr"},
        {{"en-US", "de"}, ""},
        {{"en_GB"}, ""},
        {{"C"}, ""},
        {{"pt-BR"}, ""},
        {{}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.languages.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(Loaded(c.languages), c.loaded);
        const QString text = MessageForOutcome(RunOutcome::Completed).text;
        if (c.loaded.isEmpty())
            EXPECT_EQ(text, "Extraction Successful");
        else
            EXPECT_NE(text, "Extraction Successful");
    }
    Loaded({});
    EXPECT_EQ(MessageForOutcome(RunOutcome::Completed).text, "Extraction Successful");
}

// Every catalogue loads, and with it Qt's own for the standard buttons.
TEST_F(TranslationsTest, EveryCatalogueLoadsWithQtsOwn) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_EQ(Loaded({language}), language);
        EXPECT_NE(MessageForOutcome(RunOutcome::InvalidSourcePath).text,
                  "The Source Path Given Was Invalid");
        if (!QFile::exists(qtFolder + QStringLiteral("/qtbase_") + language +
                           QStringLiteral(".qm")))
            continue; // Qt's catalogues are not installed here
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
    }
}

// Installed, the catalogues are found from the program's own folder.
TEST(Translations, AreFoundBesideTheProgramAndWhereInstalled) {
    EXPECT_EQ(Translations::Folders("/opt/zz/bin", "../share/zipzorpler/translations"),
              (QStringList{"/opt/zz/bin/translations", "/opt/zz/share/zipzorpler/translations"}));
}

} // namespace
