#include "engine/NameEncoding.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using zz::DetectLegacyEncoding;
using zz::EncodingKnown;
using zz::FoldCase;
using zz::IsValidUtf8;
using zz::ToUtf8;

namespace {

// `utf8` written in `encoding`, the way a tool on a machine with that code page stored it.
std::string Encode(const std::string &utf8, const char *encoding) {
    iconv_t cd = iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1))) {
        ADD_FAILURE() << "iconv cannot write " << encoding;
        return {};
    }
    std::string out(utf8.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(utf8.data());
    size_t inLeft = utf8.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        ADD_FAILURE() << utf8 << " cannot be written in " << encoding << " (errno " << errno << ")";
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> EncodeAll(const std::vector<std::string> &names, const char *encoding) {
    std::vector<std::string> raw;
    for (const auto &name : names) {
        raw.push_back(Encode(name, encoding));
    }
    return raw;
}

// One archive's stored names, all made on `host`.
std::vector<zz::LegacyName> Names(const std::vector<std::string> &raw, unsigned host) {
    std::vector<zz::LegacyName> names;
    for (const auto &name : raw) {
        names.push_back({name, host});
    }
    return names;
}

// "Version made by" hosts.
constexpr unsigned MsDos = 0, Unix = 3, Ntfs = 11, Vfat = 14, OsX = 19;

// One archive's names, as their author wrote them, stored by a tool on `host` in
// `writtenIn` (or as the literal bytes `stored`, as reported from real archives).
struct ArchiveCase {
    const char *label;
    unsigned host;
    const char *writtenIn;
    std::vector<std::string> names;
    const char *detected = nullptr; // when only one code page gives the names back
    std::vector<std::string> stored = {};
};

void PrintTo(const ArchiveCase &c, std::ostream *os) {
    *os << c.label;
}

// A table row's label as the test's name.
template <typename Case> std::string Label(const ::testing::TestParamInfo<Case> &row) {
    return row.param.label;
}

const std::vector<std::string> RussianNames{"Отчёт за 2023.doc", "Договор поставки.pdf",
                                            "Фотографии/лето.jpg", "Презентация.pptx",
                                            "Список сотрудников.xlsx"};

// 表 is 0x95 0x5C and ソ is 0x83 0x5C in CP932: the trail byte is a backslash in ASCII.
const std::vector<std::string> JapaneseNames{
    "表.txt",       "ソース/",           "ソース/main.c",
    "能力評価.xls", "新しいフォルダー/", "新しいフォルダー/資料.doc"};

const std::vector<std::string> SimplifiedChineseNames{"新建文件夹/", "新建文件夹/说明.txt",
                                                      "报告.doc", "图片/风景.jpg"};

class ArchiveNames : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ArchiveNames, AreDetectedAndConvertBack) {
    const ArchiveCase &c = GetParam();
    const auto raw = c.stored.empty() ? EncodeAll(c.names, c.writtenIn) : c.stored;
    const std::string encoding = DetectLegacyEncoding(Names(raw, c.host));
    if (c.detected) {
        EXPECT_EQ(encoding, c.detected);
    }
    ASSERT_EQ(raw.size(), c.names.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(ToUtf8(raw[i], encoding), c.names[i]) << "read as " << encoding;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveNames,
    ::testing::Values(
        ArchiveCase{"RussianDos", MsDos, "CP866", RussianNames, "IBM866"},
        ArchiveCase{"RussianKoi8", Unix, "KOI8-R", RussianNames, "KOI8-R"},
        ArchiveCase{"RussianWindows", MsDos, "CP1251", RussianNames, "WINDOWS-1251"},
        ArchiveCase{"OneShortRussianName", MsDos, "CP866", {"Отчёт.doc"}, "IBM866"},
        ArchiveCase{"TwoShortKoi8Names", Unix, "KOI8-R", {"привет", "ПРИВЕТ"}, "KOI8-R"},
        // 表 ends in 0x5C, which CP437 would take for a separator.
        ArchiveCase{"OneShortJapaneseName", MsDos, "CP932", {"表.txt"}, "CP932"},
        ArchiveCase{"OneShortWindowsName", MsDos, "CP1251", {"Договор.pdf"}, "WINDOWS-1251"},
        ArchiveCase{"JapaneseWindows", MsDos, "CP932", JapaneseNames, "CP932"},
        ArchiveCase{"JapaneseUnix", Unix, "EUC-JP", JapaneseNames, "EUC-JP"},
        ArchiveCase{"ChineseGbk", MsDos, "GBK", SimplifiedChineseNames, "GB18030"},
        ArchiveCase{"ChineseBig5",
                    MsDos,
                    "CP950",
                    {"新增資料夾/", "新增資料夾/說明.txt", "報告.doc", "圖片/風景.jpg"},
                    "CP950"},
        ArchiveCase{"Korean",
                    MsDos,
                    "CP949",
                    {"새 폴더/", "새 폴더/설명.txt", "보고서.doc", "사진/풍경.jpg"},
                    "CP949"},
        ArchiveCase{"OneShortKoreanName", MsDos, "CP949", {"회의록.hwp"}, "CP949"},
        ArchiveCase{"WesternDos",
                    MsDos,
                    "CP437",
                    {"café.txt", "Müller.doc", "naïve résumé.txt", "Größe.pdf", "Señor.doc"},
                    "CP437"},
        ArchiveCase{"GreekWindows",
                    MsDos,
                    "CP1253",
                    {"Έγγραφο.doc", "Φωτογραφίες/Αθήνα.jpg"},
                    "WINDOWS-1253"},

        // Archives that were read wrongly: a Java-made one in GBK (its host MS-DOS), a
        // 7-Zip copy of a file, and Info-ZIP's zip on a Latin-1 Unix system.
        ArchiveCase{"JavaGbk",
                    MsDos,
                    nullptr,
                    {"文件夹/", "测试.txt", "中文.txt"},
                    "GB18030",
                    {"\xCE\xC4\xBC\xFE\xBC\xD0/", "\xB2\xE2\xCA\xD4.txt", "\xD6\xD0\xCE\xC4.txt"}},
        ArchiveCase{"SevenZipGbkCopy",
                    MsDos,
                    nullptr,
                    {"fff - 副本.txt"},
                    "GB18030",
                    {"fff - \xB8\xB1\xB1\xBE.txt"}},
        ArchiveCase{"InfoZipLatin1", Unix, nullptr, {"café.txt"}, "WINDOWS-1252", {"caf\xE9.txt"}},

        // Short names of each language, in the code pages their systems wrote.
        ArchiveCase{"GbkOnNtfs", Ntfs, "GBK", {"工作报告.docx"}},
        ArchiveCase{"GbkFolderOfPhotos", MsDos, "GBK", {"照片/", "照片/风景.jpg"}},
        ArchiveCase{"GbkTwoCharacters", MsDos, "GBK", {"说明.txt"}},
        ArchiveCase{"GbkPersonsName", MsDos, "GBK", {"张伟.jpg"}},
        ArchiveCase{"GbkCourseBooks", MsDos, "GBK", {"学习资料/", "学习资料/高等数学.pdf"}},
        ArchiveCase{"GbkOnUnix", Unix, "GBK", {"数据.csv"}},
        ArchiveCase{"Big5Document", MsDos, "BIG5", {"資料.doc"}},
        ArchiveCase{"Big5Short", MsDos, "BIG5", {"中文.txt"}},
        ArchiveCase{"Big5Minutes", Ntfs, "BIG5", {"會議記錄.doc"}},
        ArchiveCase{"Big5OnUnix", Unix, "BIG5", {"報告.pdf"}},
        ArchiveCase{"Cp932Language", MsDos, "CP932", {"日本語.txt"}},
        ArchiveCase{"Cp932Photo", MsDos, "CP932", {"写真.jpg"}},
        ArchiveCase{"Cp932Katakana", MsDos, "CP932", {"ソフト.exe"}},
        ArchiveCase{"Cp932OnNtfs", Ntfs, "CP932", {"新しいフォルダー/", "資料.xls"}},
        ArchiveCase{"EucJpLanguage", Unix, "EUC-JP", {"日本語.txt"}},
        ArchiveCase{"EucJpPhotoAndMemo", Unix, "EUC-JP", {"写真.jpg", "メモ.txt"}},
        // Hiragana in EUC-JP are common characters in Big5.
        ArchiveCase{"EucJpHiragana", Unix, "EUC-JP", {"おやすみ.mp3"}},
        ArchiveCase{"Cp949Language", MsDos, "CP949", {"한국어.txt"}},
        ArchiveCase{"Cp949NewFolder", MsDos, "CP949", {"새 폴더/"}},
        ArchiveCase{"Cp949OnNtfs", Ntfs, "CP949", {"사진/", "사진/풍경.jpg"}},
        ArchiveCase{"EucKrOnUnix", Unix, "EUC-KR", {"문서.txt"}},
        ArchiveCase{"Cp866Hello", MsDos, "CP866", {"Привет.txt"}},
        ArchiveCase{"Cp866Folder", MsDos, "CP866", {"Документы/", "Документы/Договор.pdf"}},
        ArchiveCase{"Cp866Capitals", MsDos, "CP866", {"ЧИТАЙ.txt"}},
        ArchiveCase{"Cp1251OnNtfs", Ntfs, "CP1251", {"Отчёт за 2023.xlsx"}},
        ArchiveCase{"Cp1251Hello", Ntfs, "CP1251", {"Привет.txt"}},
        ArchiveCase{"Koi8Hello", Unix, "KOI8-R", {"Привет.txt"}},
        // Some zip builds for Russian users write DOS names on Unix (as libarchive's
        // test_read_format_zip_filename_cp866.zip holds).
        ArchiveCase{"Cp866OnUnix", Unix, "CP866", {"ПРИВЕТ", "привет"}, "IBM866"},
        ArchiveCase{"Koi8Report", Unix, "KOI8-R", {"Отчёт.doc"}},
        ArchiveCase{"Cp737Greek", MsDos, "CP737", {"Ελληνικά.txt"}},
        ArchiveCase{"Cp737Document", MsDos, "CP737", {"Έγγραφο.doc"}},
        ArchiveCase{"Cp1253Greek", Ntfs, "CP1253", {"Ελληνικά.txt"}},
        ArchiveCase{"Iso8859_7Notes", Unix, "ISO-8859-7", {"Σημειώσεις.txt"}},
        ArchiveCase{"Cp857Customer", MsDos, "CP857", {"Müşteri.xlsx"}},
        ArchiveCase{"Cp857Folder", MsDos, "CP857", {"Belgeler/", "Belgeler/Öğrenci listesi.doc"}},
        ArchiveCase{"Cp857Istanbul", MsDos, "CP857", {"İstanbul.jpg"}},
        ArchiveCase{"Cp1254Customer", Ntfs, "CP1254", {"Müşteri.xlsx"}},
        ArchiveCase{"Iso8859_9Work", Unix, "ISO-8859-9", {"Çalışma.txt"}},
        ArchiveCase{"Cp852Turtle", MsDos, "CP852", {"Żółw.txt"}},
        ArchiveCase{"Cp852Czech", MsDos, "CP852", {"Příliš žluťoučký kůň.txt"}},
        ArchiveCase{"Cp852Hungarian", MsDos, "CP852", {"Szőlő.txt"}},
        ArchiveCase{"Cp852Lodz", Vfat, "CP852", {"Łódź.txt"}},
        ArchiveCase{"Cp1250Turtle", Ntfs, "CP1250", {"Żółw.txt"}},
        ArchiveCase{"Cp1250Slovak", Ntfs, "CP1250", {"Dokumentácia.doc"}},
        ArchiveCase{"Cp1250Hungarian", Ntfs, "CP1250", {"Szőlő.txt"}},
        ArchiveCase{"Iso8859_2Gdansk", Unix, "ISO-8859-2", {"Zdjęcia/", "Zdjęcia/Gdańsk.jpg"}},
        ArchiveCase{"Cp437Cafe", MsDos, "CP437", {"café.txt"}},
        ArchiveCase{"Cp437German", MsDos, "CP437", {"Müller.doc", "Größe.pdf"}},
        ArchiveCase{"Cp437OnVfat", Vfat, "CP437", {"naïve résumé.txt"}},
        ArchiveCase{"Cp850SaoPaulo", MsDos, "CP850", {"São Paulo.txt"}},
        ArchiveCase{"Cp850Danish", MsDos, "CP850", {"Ørsted.doc"}},
        ArchiveCase{"Windows1252Data", Ntfs, "CP1252", {"données.csv"}},
        ArchiveCase{"Windows1252OnDos", MsDos, "CP1252", {"Café crème.txt"}},
        ArchiveCase{"Latin1OnUnix", Unix, "ISO-8859-1", {"Größe.pdf"}},
        ArchiveCase{"Latin1OnOsX", OsX, "ISO-8859-1", {"résumé.pdf"}},
        ArchiveCase{"AsciiOnly", MsDos, "CP437", {"readme.txt", "src/main.c", "docs/"}, "CP437"}),
    Label<ArchiveCase>);

// An archive's entries made on two systems: the code pages of the one that made most of
// its legacy names are tried.
TEST(NameEncoding, TheHostOfMostNamesChooses) {
    const std::string privet = Encode("Привет.txt", "KOI8-R");
    const std::string otchet = Encode("Отчёт.doc", "KOI8-R");
    const std::string mir = Encode("Мир.txt", "KOI8-R");
    // KOI8-R is a Unix code page; DOS and Windows tools do not write it.
    EXPECT_EQ(DetectLegacyEncoding({{privet, Unix}, {otchet, Unix}, {mir, MsDos}}), "KOI8-R");
    const std::string cafe = Encode("café crème.txt", "CP437");
    const std::string noel = Encode("Noël.txt", "CP437");
    // Read as Windows-1252, which Unix hosts are tried with, 0x82 would be a quote mark.
    EXPECT_EQ(DetectLegacyEncoding({{cafe, MsDos}, {noel, Ntfs}, {privet, Unix}}), "CP437");
}

// A huge archive is read from its first few thousand names, but the code page chosen must
// hold every name: one invalid in CP932 at the end rules CP932 out.
TEST(NameEncoding, NamesBeyondThoseReadMustBeValidToo) {
    std::vector<std::string> raw;
    for (int i = 0; i < 3000; ++i) {
        raw.push_back(Encode("資料" + std::to_string(i) + "/表.txt", "CP932"));
    }
    EXPECT_EQ(DetectLegacyEncoding(Names(raw, MsDos)), "CP932");
    raw.emplace_back("\x85\x40.txt");
    const std::string encoding = DetectLegacyEncoding(Names(raw, MsDos));
    EXPECT_NE(encoding, "CP932");
    for (const auto &name : raw) {
        ASSERT_TRUE(ToUtf8(name, encoding)) << encoding;
    }
}

// Names that no code page of the host reads well, or that no single one explains: the
// host's fallback, never the misread script.
struct FallbackCase {
    const char *label;
    unsigned host;
    const char *writtenIn;
    std::vector<std::string> names;
    const char *fallback;
    const char *appendedRaw = nullptr; // one more name, as raw bytes
};

void PrintTo(const FallbackCase &c, std::ostream *os) {
    *os << c.label;
}

class FallbackNames : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackNames, GiveTheHostsFallback) {
    auto raw = EncodeAll(GetParam().names, GetParam().writtenIn);
    if (GetParam().appendedRaw) {
        raw.emplace_back(GetParam().appendedRaw);
    }
    const std::string encoding = DetectLegacyEncoding(Names(raw, GetParam().host));
    EXPECT_EQ(encoding, GetParam().fallback);
    for (const auto &name : raw) {
        const auto utf8 = ToUtf8(name, encoding);
        ASSERT_TRUE(utf8) << "the fallback has a character for every byte of " << name;
        EXPECT_TRUE(IsValidUtf8(*utf8));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FallbackNames,
    ::testing::Values(
        FallbackCase{"NoNames", MsDos, "CP437", {}, "CP437"},
        // A lone symbol reads as some letter in many code pages, and as a word in none.
        FallbackCase{"LoneSymbolDos", MsDos, "CP437", {"Preis 5£.txt"}, "CP437"},
        FallbackCase{"LoneSymbolUnix", Unix, "ISO-8859-1", {"Preis 5£.txt"}, "WINDOWS-1252"},
        // 0x9D is no Windows-1252 character, and 0xB0 box drawing in the DOS code pages.
        FallbackCase{"NotWindows1252", Unix, "ISO-8859-1", {}, "ISO-8859-1", "\x9D\xB0.txt"},
        // One name is not valid in the code page the others are written in: 0x85 0x40 is
        // an unassigned CP932 row, 0x81 0x30 a cut-off GB18030 sequence.
        FallbackCase{"JapanesePlusInvalidName", MsDos, "CP932", JapaneseNames, "CP437",
                     "\x85\x40.txt"},
        FallbackCase{"ChinesePlusInvalidName", MsDos, "GBK", SimplifiedChineseNames, "CP437",
                     "\x81\x30.txt"}),
    Label<FallbackCase>);

// Literal bytes, so the conversions do not only check iconv against itself.
struct ConversionCase {
    const char *raw;
    const char *encoding;
    const char *utf8; // nullptr: no value
};

void PrintTo(const ConversionCase &c, std::ostream *os) {
    *os << c.encoding << ": " << c.raw;
}

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, GiveTheUnicodeNameOrNothing) {
    const auto utf8 = ToUtf8(GetParam().raw, GetParam().encoding);
    if (GetParam().utf8) {
        EXPECT_EQ(utf8, GetParam().utf8);
    } else {
        EXPECT_FALSE(utf8) << *utf8;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    ::testing::Values(
        ConversionCase{"caf\x82.txt", "CP437", "café.txt"},
        ConversionCase{"\x8f\xe0\xa8\xa2\xa5\xe2.txt", "IBM866", "Привет.txt"},
        ConversionCase{"\xf0\xd2\xc9\xd7\xc5\xd4", "KOI8-R", "Привет"},
        ConversionCase{"\xcf\xf0\xe8\xe2\xe5\xf2", "WINDOWS-1251", "Привет"},
        ConversionCase{"\x95\x5c.txt", "CP932", "表.txt"},
        ConversionCase{"\x83\x5c\x83t\x83g", "CP932", "ソフト"},
        // A lone 0x5C stays a backslash in CP932 (SHIFT_JIS would make it a yen sign).
        ConversionCase{"a\x5c"
                       "b",
                       "CP932", "a\\b"},
        ConversionCase{"\xc6\xfc\xcb\xdc", "EUC-JP", "日本"},
        ConversionCase{"\xc4\xe3\xba\xc3.doc", "GB18030", "你好.doc"},
        ConversionCase{"\xa4\xa4\xa4\xe5.pdf", "CP950", "中文.pdf"},
        ConversionCase{"\xc7\xd1\xb1\xdb.hwp", "CP949", "한글.hwp"},
        ConversionCase{"", "CP932", ""},
        // Invalid bytes: a lead byte without its trail, an unassigned row, bad UTF-8.
        ConversionCase{"abc\x95", "CP932", nullptr}, ConversionCase{"\x85\x40", "CP932", nullptr},
        ConversionCase{"\x81\x30", "GB18030", nullptr},
        ConversionCase{"\xc0\xaf", "UTF-8", nullptr},
        // Not code pages: unknown, empty (the locale's to iconv), or with a suffix that
        // would make iconv skip invalid bytes.
        ConversionCase{"name.txt", "NO-SUCH-CODEPAGE", nullptr},
        ConversionCase{"name.txt", "", nullptr},
        ConversionCase{"abc\x95", "CP932//IGNORE", nullptr}));

TEST(NameEncoding, KnowsTheCodePagesItDetects) {
    for (const char *encoding :
         {"CP437",        "CP850",        "CP852",        "CP857",        "CP737",
          "IBM866",       "CP932",        "CP949",        "CP950",        "GB18030",
          "WINDOWS-1250", "WINDOWS-1251", "WINDOWS-1252", "WINDOWS-1253", "WINDOWS-1254",
          "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-7",   "ISO-8859-9",   "KOI8-R",
          "EUC-JP"}) {
        EXPECT_TRUE(EncodingKnown(encoding)) << encoding;
    }
    for (const char *encoding : {"", "NO-SUCH-CODEPAGE", "CP932//IGNORE", "CP932//TRANSLIT"}) {
        EXPECT_FALSE(EncodingKnown(encoding)) << encoding;
    }
}

TEST(NameEncoding, ConvertsOnSeveralThreadsAtOnce) {
    const auto russian = EncodeAll(RussianNames, "CP866");
    const auto japanese = EncodeAll(JapaneseNames, "CP932");
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            const bool useRussian = t % 2 == 0;
            const auto &raw = useRussian ? russian : japanese;
            const auto &names = useRussian ? RussianNames : JapaneseNames;
            const std::string encoding = useRussian ? "IBM866" : "CP932";
            for (int round = 0; round < 200; ++round) {
                for (size_t i = 0; i < raw.size(); ++i) {
                    if (ToUtf8(raw[i], encoding) != names[i]) {
                        ++failures[t];
                    }
                }
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(failures.size(), 0));
}

struct Utf8Case {
    const char *label;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case &c, std::ostream *os) {
    *os << c.label;
}

class Utf8Bytes : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Bytes, AreJudged) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Bytes,
                         ::testing::Values(Utf8Case{"Empty", "", true},
                                           Utf8Case{"Ascii", "docs/readme.txt", true},
                                           Utf8Case{"EmbeddedNul", std::string("a\0b", 3), true},
                                           Utf8Case{"TwoBytes", "caf\xc3\xa9", true},
                                           Utf8Case{"Cjk", "\xe8\xa1\xa8.txt", true},
                                           Utf8Case{"LowestThreeByte", "\xe0\xa0\x80", true},
                                           Utf8Case{"LastBeforeSurrogates", "\xed\x9f\xbf", true},
                                           Utf8Case{"Emoji", "\xf0\x9f\x98\x80", true},
                                           Utf8Case{"HighestCodePoint", "\xf4\x8f\xbf\xbf", true},
                                           Utf8Case{"OverlongSlash", "\xc0\xaf", false},
                                           Utf8Case{"OverlongC1", "\xc1\xbf", false},
                                           Utf8Case{"OverlongThreeByte", "\xe0\x80\xaf", false},
                                           Utf8Case{"OverlongFourByte", "\xf0\x80\x80\xaf", false},
                                           Utf8Case{"HighSurrogate", "\xed\xa0\x80", false},
                                           Utf8Case{"LowSurrogate", "\xed\xbf\xbf", false},
                                           Utf8Case{"AboveU10FFFF", "\xf4\x90\x80\x80", false},
                                           Utf8Case{"LeadF5", "\xf5\x80\x80\x80", false},
                                           Utf8Case{"LeadFF", "\xff", false},
                                           Utf8Case{"StrayContinuation", "a\x80z", false},
                                           Utf8Case{"TruncatedAtEnd", "name\xe8\xa1", false},
                                           Utf8Case{"TruncatedBeforeAscii", "\xe8\xa1.txt", false},
                                           Utf8Case{"LeadThenAscii",
                                                    "\xc3"
                                                    "A",
                                                    false}),
                         Label<Utf8Case>);

} // namespace

// Names a case-blind file system takes for one fold to the same text;
// others stay apart, and bytes that are not UTF-8 pass through.
TEST(FoldCase, FoldsLettersOfEveryScript) {
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Docs/README.txt", "docs/readme.TXT", true},
        {"\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2",
         "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", true}, // ПРИВЕТ, привет
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", true},           // ÉTÉ, été
        {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86", true}, // ΣΟΦ, σοφ
        {"\xEF\xBC\xA1", "\xEF\xBD\x81", true},                         // fullwidth A, a
        {"\xC3\xA9t\xC3\xA9", "ete", false},                            // accents matter
        {"\xE8\xA1\xA8", "\xE8\xA1\xA8", true},                         // no case at all
        {"A\xFF\xC3", "a\xFF\xC3", true},                               // not UTF-8
        {"A\xFF\xC3", "a\xFE\xC3", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(FoldCase("A\xFF"), "a\xFF");
}
