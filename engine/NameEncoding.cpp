#include "engine/NameEncoding.h"

#include "engine/Handles.h"
#include "engine/ZipFormat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <utility>

namespace zz {

namespace {

// One iconv descriptor from `encoding` to UTF-8, owned by one caller and never shared
// between threads.
class ToUtf8Converter {
  public:
    // An empty name means the locale's code page to iconv, and suffixes such as
    // "//IGNORE" would let invalid bytes through; neither names a code page.
    explicit ToUtf8Converter(const std::string &encoding)
        : cd_(Names(encoding) ? IconvHandle("UTF-8", encoding.c_str()) : IconvHandle()) {}

    bool ok() const { return cd_.valid(); }

    std::optional<std::string> convert(std::string_view raw) {
        if (!ok()) {
            return std::nullopt;
        }
        iconv(cd_.get(), nullptr, nullptr, nullptr, nullptr); // back to the initial state

        // iconv never writes through its input pointer; its C signature just lacks the const.
        char *in = const_cast<char *>(raw.data());
        size_t inLeft = raw.size();
        std::string out(raw.size() * 3 + 16, '\0');
        size_t used = 0;
        bool flushing = false;
        for (;;) {
            char *outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            const size_t result = flushing ? iconv(cd_.get(), nullptr, nullptr, &outPtr, &outLeft)
                                           : iconv(cd_.get(), &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            used = out.size() - outLeft;
            if (result != static_cast<size_t>(-1)) {
                if (flushing) {
                    break;
                }
                flushing = true; // write out what a stateful code page still holds
                continue;
            }
            if (error != E2BIG) {
                return std::nullopt; // EILSEQ: invalid bytes; EINVAL: a cut-off sequence
            }
            out.resize(out.size() * 2);
        }
        out.resize(used);
        if (!IsValidUtf8(out)) {
            return std::nullopt;
        }
        return out;
    }

  private:
    static bool Names(const std::string &encoding) {
        return !encoding.empty() && encoding.find('/') == std::string::npos;
    }

    IconvHandle cd_;
};

// --- Characters --------------------------------------------------------------------------
//
// A name decoded in a candidate code page is judged character by character: how common
// each character is in the languages written in that code page, and whether its
// neighbours make sense beside it.

std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceAt(utf8, i);
        if (length == 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += cp;
        i += length;
    }
    return out;
}

enum class Kind : std::uint8_t {
    Ascii, // digits, punctuation, spaces: the same in every code page tried
    AsciiLetter,
    Latin, // letters beyond ASCII
    Greek,
    Cyrillic,
    Han,
    Kana,
    HalfwidthKana,
    Hangul,
    Jamo,
    CjkPunctuation, // ideographic space and punctuation, full-width forms
    MildSymbol,     // symbols that people do put in names: £ € © ° ½ ...
    Graphic,        // box drawing, blocks, shapes
    Symbol,
    Invalid, // C1 controls, private use, unassigned: no name holds them
};

constexpr std::u32string_view MildSymbols = U"£€°©®§¹²³½¼¾«»‘’“”–—…№™·•µªº";

Kind KindOf(char32_t c) {
    if (c < 0x80) {
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Kind::AsciiLetter : Kind::Ascii;
    }
    if (c < 0xA0 || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF || (c >= 0xFDD0 && c <= 0xFDEF) ||
        (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) {
        return Kind::Invalid;
    }
    if (MildSymbols.find(c) != std::u32string_view::npos) {
        return Kind::MildSymbol;
    }
    if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) {
        return Kind::Latin;
    }
    if (c >= 0x386 && c <= 0x3FF && c != 0x387) {
        return Kind::Greek;
    }
    if (c >= 0x400 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489)) {
        return Kind::Cyrillic;
    }
    if ((c >= 0x2460 && c <= 0x24FF) || (c >= 0x2160 && c <= 0x217F)) {
        return Kind::MildSymbol; // circled and Roman numerals, as East Asian names number things
    }
    if (c >= 0x2500 && c <= 0x25FF) {
        return Kind::Graphic;
    }
    if (c >= 0x3041 && c <= 0x30FF && c != 0x30FB && c != 0x309B && c != 0x309C) {
        return Kind::Kana;
    }
    if ((c >= 0x3000 && c <= 0x303F) || c == 0x30FB || c == 0x309B || c == 0x309C ||
        (c >= 0xFF01 && c <= 0xFF65) || (c >= 0xFFE0 && c <= 0xFFE6)) {
        return Kind::CjkPunctuation;
    }
    if (c >= 0xFF66 && c <= 0xFF9F) {
        return Kind::HalfwidthKana;
    }
    if (c >= 0x3131 && c <= 0x318E) {
        return Kind::Jamo;
    }
    if (c >= 0xAC00 && c <= 0xD7A3) {
        return Kind::Hangul;
    }
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF)) {
        return Kind::Han;
    }
    return Kind::Symbol;
}

bool IsAlphabetic(Kind kind) {
    return kind == Kind::AsciiLetter || kind == Kind::Latin || kind == Kind::Greek ||
           kind == Kind::Cyrillic;
}

bool IsEastAsianLetter(Kind kind) {
    return kind == Kind::Han || kind == Kind::Kana || kind == Kind::HalfwidthKana ||
           kind == Kind::Hangul;
}

// The script an alphabetic letter belongs to, ASCII letters being Latin.
Kind ScriptOf(Kind kind) {
    return kind == Kind::AsciiLetter ? Kind::Latin : kind;
}

// The small letter of a Latin, Greek or Cyrillic capital; other characters as they are.
// İ stays as it is: its small letter is the ASCII i, which says nothing of the language.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF; // Ÿ
    }
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == 1) == oddCapitals ? c + 1 : c;
    }
    if (c >= 0x218 && c <= 0x21B) {
        return c | 1; // Ș Ț
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 0x20;
    }
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 0x25;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 0x3F;
    default:
        break;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x490 && c <= 0x4BF) {
        return c | 1; // Ґ and the like
    }
    return c;
}

bool IsUpper(char32_t c) {
    return c == 0x130 || Lower(c) != c;
}

// --- Languages ---------------------------------------------------------------------------

// A letter beyond ASCII and how common it is in a language's words, 1 (rare) to 12.
struct Letter {
    char32_t letter;
    std::int8_t weight;
};

constexpr Letter WesternLetters[] = {
    {U'é', 12}, {U'ü', 10}, {U'ö', 10}, {U'ä', 10}, {U'á', 9}, {U'ó', 9}, {U'í', 8},
    {U'è', 8},  {U'à', 8},  {U'ñ', 8},  {U'ç', 9},  {U'ß', 8}, {U'ã', 7}, {U'õ', 6},
    {U'å', 7},  {U'ø', 7},  {U'ú', 7},  {U'ê', 6},  {U'â', 6}, {U'ô', 6}, {U'î', 5},
    {U'û', 5},  {U'ù', 5},  {U'ë', 5},  {U'ï', 5},  {U'æ', 5}, {U'œ', 3}, {U'ì', 3},
    {U'ò', 3},  {U'ÿ', 1},  {U'ý', 1},  {U'þ', 1},  {U'ð', 1}};
constexpr Letter PolishLetters[] = {{U'ą', 6}, {U'ć', 4}, {U'ę', 6}, {U'ł', 7}, {U'ń', 4},
                                    {U'ó', 7}, {U'ś', 5}, {U'ź', 2}, {U'ż', 5}};
constexpr Letter CzechSlovakLetters[] = {{U'á', 7}, {U'č', 7}, {U'ď', 2}, {U'é', 6}, {U'ě', 7},
                                         {U'í', 7}, {U'ň', 2}, {U'ó', 2}, {U'ř', 6}, {U'š', 6},
                                         {U'ť', 2}, {U'ú', 4}, {U'ů', 4}, {U'ý', 9}, {U'ž', 6},
                                         {U'ä', 1}, {U'ô', 2}, {U'ĺ', 1}, {U'ľ', 3}, {U'ŕ', 1}};
constexpr Letter HungarianLetters[] = {{U'á', 7}, {U'é', 8}, {U'í', 4}, {U'ó', 6}, {U'ö', 6},
                                       {U'ő', 5}, {U'ú', 3}, {U'ü', 4}, {U'ű', 3}};
constexpr Letter CroatianSloveneLetters[] = {{U'č', 7}, {U'ć', 5}, {U'đ', 4}, {U'š', 7}, {U'ž', 7}};
constexpr Letter RomanianLetters[] = {{U'ă', 6}, {U'â', 4}, {U'î', 5}, {U'ș', 6},
                                      {U'ş', 6}, {U'ț', 6}, {U'ţ', 6}};
constexpr Letter TurkishLetters[] = {{U'ç', 7}, {U'ğ', 8}, {U'ı', 9}, {U'İ', 9}, {U'ö', 6},
                                     {U'ş', 8}, {U'ü', 8}, {U'â', 2}, {U'î', 1}, {U'û', 1}};
// After the letters' frequencies in Russian text.
constexpr Letter RussianLetters[] = {
    {U'а', 8}, {U'б', 4},  {U'в', 6}, {U'г', 4}, {U'д', 5}, {U'е', 8}, {U'ё', 4},
    {U'ж', 3}, {U'з', 4},  {U'и', 7}, {U'й', 3}, {U'к', 5}, {U'л', 5}, {U'м', 5},
    {U'н', 7}, {U'о', 10}, {U'п', 4}, {U'р', 6}, {U'с', 6}, {U'т', 7}, {U'у', 4},
    {U'ф', 3}, {U'х', 3},  {U'ц', 3}, {U'ч', 3}, {U'ш', 3}, {U'щ', 3}, {U'ъ', 1},
    {U'ы', 4}, {U'ь', 4},  {U'э', 3}, {U'ю', 3}, {U'я', 4}};
constexpr Letter UkrainianLetters[] = {
    {U'а', 8}, {U'б', 4}, {U'в', 6}, {U'г', 4}, {U'ґ', 2}, {U'д', 5}, {U'е', 6},
    {U'є', 4}, {U'ж', 3}, {U'з', 4}, {U'и', 6}, {U'і', 8}, {U'ї', 4}, {U'й', 3},
    {U'к', 5}, {U'л', 5}, {U'м', 5}, {U'н', 7}, {U'о', 9}, {U'п', 4}, {U'р', 6},
    {U'с', 5}, {U'т', 6}, {U'у', 4}, {U'ф', 2}, {U'х', 3}, {U'ц', 3}, {U'ч', 3},
    {U'ш', 3}, {U'щ', 2}, {U'ь', 4}, {U'ю', 3}, {U'я', 5}};
constexpr Letter GreekLetters[] = {
    {U'α', 10}, {U'ο', 9}, {U'ι', 9}, {U'ε', 8}, {U'τ', 8}, {U'ν', 7}, {U'σ', 7}, {U'η', 6},
    {U'υ', 5},  {U'ρ', 6}, {U'π', 5}, {U'κ', 5}, {U'μ', 5}, {U'λ', 5}, {U'ω', 3}, {U'γ', 3},
    {U'δ', 3},  {U'θ', 2}, {U'χ', 2}, {U'φ', 2}, {U'β', 2}, {U'ξ', 1}, {U'ζ', 1}, {U'ψ', 1},
    {U'ς', 6},  {U'ά', 6}, {U'έ', 5}, {U'ή', 4}, {U'ί', 6}, {U'ό', 5}, {U'ύ', 4}, {U'ώ', 3},
    {U'ϊ', 1},  {U'ϋ', 1}, {U'ΐ', 1}, {U'ΰ', 1}};

// The most common characters of an East Asian language, most common first, then those
// that file names often hold beyond them.
struct CommonCharacters {
    std::u32string_view byFrequency;
    std::u32string_view inNames;
};

constexpr CommonCharacters SimplifiedChineseCharacters{
    U"的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于"
    U"着下自之年过发后作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还"
    U"进好小部其些主样理心她本前开但因只从想实日军者意无力它与长把机十民第公此已工使情"
    U"明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政美相见被利什二等产或"
    U"新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员"
    U"解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太"
    U"量再感建务做接必场件计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基"
    U"眼书非则听白却界达光放强即像难且权思王象完设式色路记南品住告类求据程北边死张该交"
    U"规万取拉格望觉术领共确传师观清今切院让识候带导争运笑飞风步改收根干造言联持组每济"
    U"车亲极林服快办议往元英士证近失转夫令准布始怎呢存未远叫台单影具罗字爱击流备兵连调"
    U"深商算质团集百需价花党华城石级整府离况亚请技际约示复病息究线似官火断精满支视消越"
    U"器容照须九增研写称企八功吗包片史委乎查轻易早曾除农找装广显吧阿李标谈吃图念六引历"
    U"首医局突专费号尽另周较注语仅考落青随选列武红响虽推势参希古众构房半节土投某案黑维"
    U"革划敌致陈律足态护七兴派孩验责营星够章音跟志底站严巴例防族供效续施留讲型料终答紧"
    U"黄绝奇察母京段依批群项故按河米围江织害斗双境客纪采举杀攻父苏密低朝友诉止细愿千值"
    U"仍男钱破网热助倒育属坐帝限船脸职速刻乐否刚威毛状率甚独球般普怕弹校苦创假久错承印"
    U"晚兰试股拿脑预谁益阳若哪微尼继送急血惊伤素药适波夜省初喜卫源食险待述陆习置居劳财"
    U"环排福纳欢雷警获模充负云停木游龙树疑层冷洲冲射略范竟句室异激汉村哈策演简卡罪判担"
    U"州静退既衣您宗积余痛检差富灵协角占配征修皮挥胜降阶审沉坚善妈刘读啊超免压银买皇养"
    U"伊怀执副乱抗犯追帮宣佛岁航优怪香著田铁控税左右份穿艺背阵草脚概恶块顿敢守酒岛托央"
    U"户烈洋哥索胡款靠评版宝座释景顾弟登货互付伯慢欧换闻危忙核暗姐介坏讨丽良序升监临亮"
    U"露永呼味野架域沙掉括舰鱼杂误湾吉减编楚肯测败屋跑梦散温困剑渐封救贵枪缺楼县尚毫移"
    U"娘朋画班智亦耳恩短掌恐遗固席松秘谢鲁遇康虑幸均销钟诗藏赶剧票损忽巨炮旧端探湖录叶"
    U"春乡附吸予礼港雨呀板庭妇归睛饭额含顺输摇招婚脱补谓督毒油疗旅泽材灭逐莫笔亡鲜词圣"
    U"择寻厂睡博勒烟授诺伦岸奥唐卖俄炸载洛健堂旁宫喝借君禁",
    U"文件夹测试资料图片照片视频音乐文档备份下载项目设计合同简历表格数据模板汇总工作会"
    U"议记录通知方案附件截图桌面压缩安装程序软件系统目录总结计划财务预算申请培训课件作"
    U"业考试答案论文练习样本新建副本说明报告风景中文英语课程清单统计分析客户产品销售采"
    U"购订单发票审核评估技术规范标准流程手册指南介绍演示稿版本最终修改草稿备注日志周报"
    U"月报年度季度零编号附录截屏壁纸歌曲相册游戏驱动工具素材张王李赵刘陈杨黄周吴徐孙马"
    U"朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜"
    U"崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严"
    U"覃武戴莫孔向汤伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红燕鹏辉文建"
    U"国斌宇浩凯晨欣怡婷雪琳佳慧颖猫狗鱼鸟牛羊猪鸡兔虎猴花草树叶山水河湖海风雨雪云天日"
    U"月星春夏秋冬爸妈爷奶哥姐弟妹宝贝家庭生日快乐婚礼毕业旅行美食电影电视剧动漫游戏小"
    U"说漫画歌词"};

constexpr CommonCharacters TraditionalChineseCharacters{
    U"的一是不了在人有我他這個們中來上大為和國地到以說時要就出會可也你對生能而子那得於"
    U"著下自之年過發後作裡用道行所然家種事成方多經麼去法學如都同現當沒動面起看定天分還"
    U"進好小部其些主樣理心她本前開但因只從想實日軍者意無力它與長把機十民第公此已工使情"
    U"明性知全三又關點正業外將兩高間由問很最重並物手應戰向頭文體政美相見被利什二等產或"
    U"新己製身果加西斯月話合回特代內信表化老給世位次度門任常先海通教兒原東聲提立及比員"
    U"解水名真論處走義各入幾口認條平系氣題活爾更別打女變四神總何電數安少報才結反受目太"
    U"量再感建務做接必場件計管期市直德資命山金指克許統區保至隊形社便空決治展馬科司五基"
    U"眼書非則聽白卻界達光放強即像難且權思王象完設式色路記南品住告類求據程北邊死張該交"
    U"規萬取拉格望覺術領共確傳師觀清今切院讓識候帶導爭運笑飛風步改收根乾造言聯持組每濟"
    U"車親極林服快辦議往元英士證近失轉夫令準布始怎呢存未遠叫台單影具羅字愛擊流備兵連調"
    U"深商算質團集百需價花黨華城石級整府離況亞請技際約示復病息究線似官火斷精滿支視消越"
    U"器容照須九增研寫稱企八功嗎包片史委乎查輕易早曾除農找裝廣顯吧阿李標談吃圖念六引歷"
    U"首醫局突專費號盡另周較注語僅考落青隨選列武紅響雖推勢參希古眾構房半節土投某案黑維"
    U"革劃敵致陳律足態護七興派孩驗責營星夠章音跟志底站嚴巴例防族供效續施留講型料終答緊"
    U"黃絕奇察母京段依批群項故按河米圍江織害鬥雙境客紀採舉殺攻父蘇密低朝友訴止細願千值"
    U"仍男錢破網熱助倒育屬坐帝限船臉職速刻樂否剛威毛狀率甚獨球般普怕彈校苦創假久錯承印"
    U"晚蘭試股拿腦預誰益陽若哪微尼繼送急血驚傷素藥適波夜省初喜衛源食險待述陸習置居勞財"
    U"環排福納歡雷警獲模充負雲停木遊龍樹疑層冷洲衝射略範竟句室異激漢村哈策演簡卡罪判擔"
    U"州靜退既衣您宗積餘痛檢差富靈協角佔配徵修皮揮勝降階審沉堅善媽劉讀啊超免壓銀買皇養"
    U"伊懷執副亂抗犯追幫宣佛歲航優怪香田鐵控稅左右份穿藝背陣草腳概惡塊頓敢守酒島托央戶"
    U"烈洋哥索胡款靠評版寶座釋景顧弟登貨互付伯慢歐換聞危忙核暗姐介壞討麗良序升監臨亮露"
    U"永呼味野架域沙掉括艦魚雜誤灣吉減編楚肯測敗屋跑夢散溫困劍漸封救貴槍缺樓縣尚毫移娘"
    U"朋畫班智亦耳恩短掌恐遺固席松秘謝魯遇康慮幸均銷鐘詩藏趕劇票損忽巨炮舊端探湖錄葉春"
    U"鄉附吸予禮港雨呀板庭婦歸睛飯額含順輸",
    U"資料夾檔案測試圖片照片影片音樂文件備份下載專案設計合約履歷表格數據範本彙總工作會"
    U"議記錄通知方案附件截圖桌面壓縮安裝程式軟體系統目錄總結計畫財務預算申請訓練課程作"
    U"業考試答案論文練習樣本新增副本說明報告風景中文英文清單統計分析客戶產品銷售採購訂"
    U"單發票審核評估技術規範標準流程手冊指南介紹簡報版本最終修改草稿備註日誌週報月報年"
    U"度季度零編號附錄螢幕桌布歌曲相簿遊戲驅動工具素材張王李趙劉陳楊黃周吳徐孫馬朱胡郭"
    U"何高林羅鄭梁謝宋唐許韓馮鄧曹彭曾蕭田董袁潘于蔣蔡余杜葉程蘇魏呂丁任沈姚盧姜崔鍾譚"
    U"陸汪范金石廖賈夏韋付方白鄒孟熊秦邱江尹薛閻段雷侯龍史陶黎賀顧毛郝龔邵萬錢嚴覃武戴"
    U"莫孔向湯偉芳娜敏靜麗強磊軍洋勇艷傑娟濤明超秀霞平剛桂英華玉蘭萍紅燕鵬輝文建國斌宇"
    U"浩凱晨欣怡婷雪琳佳慧穎貓狗魚鳥牛羊豬雞兔虎猴花草樹葉山水河湖海風雨雪雲天日月星春"
    U"夏秋冬爸媽爺奶哥姐弟妹寶貝家庭生日快樂婚禮畢業旅行美食電影電視劇動漫遊戲小說漫畫"
    U"歌詞"};

constexpr CommonCharacters JapaneseCharacters{
    U"日一国会人年大十二本中長出三同時政事自行社見月分議後前民生連五発間対上部東者党地"
    U"合市業内相方四定今回新場金員九入選立開手米力学問高代明実円関決子動京全目表戦経通"
    U"外最言氏現理調体化田当八六約主題下首意法不来作性的要用制治度務強気小七成期公持野"
    U"協取都和統以機平総加山思家話世受区領多県続進正安設保改数記院女初北午指権心界支第"
    U"産結百派点教報済書府活原先共得解名交資予川向際査勝面委告軍文反元重近千考判認画海"
    U"参売利組知案道信策集在件団別物側任引使求所次水半品昨論計死官増係感特情投示変打男"
    U"基私各始島直両朝革価式確村提運終挙果西勢減台広容必応演電歳住争談能無再位置企真流"
    U"格有疑口過局少放税検藤町常校料沢裁状工建語球営空職証土与急止送援供可役構木割聞身"
    U"費付施切由説難優夫収断石違消神番規術備宅害配警育席訪乗残想声念助労例然限追商葉伝"
    U"働形景落欧担好退準賞訴辺造英被株頭技低毎医復仕去姿味負児輸移",
    U"写真資料一覧表示能力評価新画像動画音楽文書仕様設計報告議事録見積請求契約履歴書手"
    U"順説明帳票売上集計顧客名簿会議予定管理練習課題宿題試験論文発表添付保存削除更新旧"
    U"版稿済未日本語英語中国韓国社内外部用途確認依頼申請承認完了案件提案企画計画進捗月"
    U"次週次年度第号最終修正下書控元素材曲旅行猫犬鳥魚馬桜花空海山川森雪星月春夏秋冬愛"
    U"心夢光子美恵太郎佐藤鈴木高橋渡辺伊田中山本小林加吉松井清水森池石前岡長谷村原近坂"
    U"遠青野西東北南侍刀城寺神社祭誕生日結婚式卒業映画漫画音楽歌家族友達父母兄姉弟妹子"
    U"供赤青白黒緑色"};

constexpr CommonCharacters KoreanCharacters{
    U"이다는의에고하을가지기로사서한도대자리를어수나그정아시일게인해적만으들있주상보전"
    U"장라니부성과경제생내연요문세거스소면공것동우여결화국되신오원실식저중방학조현모까"
    U"관선때할진비구물발용했간마분명계당드위개강무입불치러데산미외말회년본출영속안없통"
    U"음행터르람역심작히습단업운교및려민체금활품차함석변감목표반와님점법양남질형노력임"
    U"근직예태판또건론설처잘트종청증울준란군득받최알육매향평호두추술른토디환복바순월배"
    U"험타살후별례색층었였쪽록길각갈높날녀눈능덕독돌등따락래량령류률린릴막많망맞머먹멀"
    U"메며몇몸못묘뭐믿밀밖밝백번병봉빠빨뿐삼새섯셨손송숙승십쓰씨악않애야약얼엄엔열염옥"
    U"온올왕왜욕움웃유윤율읽잃잊잡재절젊접좀좋죽줄즘집짓짜찾참창책천철초총축충취측친칠"
    U"침카커컴케코쿠크키탁탄탈탕택털테텔템톤투특틀파팀퍼페편포폭폰폴풀풍프플피필핑합항"
    U"핵허헌혁협혜혹홍확황효훈휴흐흥희힘",
    U"새폴더설명보고서사진풍경문서자료파일회의록한국어글바탕화면다운로드음악동영상이미"
    U"지백업프로젝트견적계약이력발표과제시험정리목록양식기획결과첨부사본복압축설치텍스"
    U"트엑셀워드그림캡처스크린샷메모노래영화숙제수업강의성적학생명단주소연락처예산송장"
    U"영수증봄여름가을겨울꽃하늘별달바다집창의자컴퓨터핸폰전카메라밥김치떡빵고기우유커"
    U"피엄빠형누언니생친구님회직원사장부과리팀손님서울부산대구인천광주울산충북남전경월"
    U"화목금토첫둘셋넷다섯여섯일곱덟아홉열억최박윤임오권황송류홍곽함염"};

// Points for a common East Asian character: the 100 most common score most.
int CommonCharacterScore(int rank) {
    return rank < 100 ? 20 : rank < 300 ? 17 : rank < 700 ? 14 : 11;
}

// The common characters of one language, sorted for lookups, with their ranks; those
// common in names rank as the fourth hundred of text unless text ranks them higher.
class CommonTable {
  public:
    explicit CommonTable(const CommonCharacters &characters) {
        for (std::size_t i = 0; i < characters.byFrequency.size(); ++i) {
            ranks_.emplace_back(characters.byFrequency[i], static_cast<int>(i));
        }
        for (const char32_t c : characters.inNames) {
            ranks_.emplace_back(c, 300);
        }
        std::sort(ranks_.begin(), ranks_.end());
        // Equal characters sort together, the best rank first.
        ranks_.erase(std::unique(ranks_.begin(), ranks_.end(),
                                 [](const auto &a, const auto &b) { return a.first == b.first; }),
                     ranks_.end());
    }

    // The rank of `c`, or -1 when it is not among the common characters.
    int Rank(char32_t c) const {
        const auto it = std::lower_bound(ranks_.begin(), ranks_.end(), std::make_pair(c, 0));
        return it != ranks_.end() && it->first == c ? it->second : -1;
    }

  private:
    std::vector<std::pair<char32_t, int>> ranks_;
};

enum class Language : std::uint8_t {
    Western,
    Polish,
    CzechSlovak,
    Hungarian,
    CroatianSlovene,
    Romanian,
    Turkish,
    Russian,
    Ukrainian,
    Greek,
    SimplifiedChinese,
    TraditionalChinese,
    Japanese,
    Korean,
};

// A letter that never follows certain others (the spelling rules of Russian).
struct NeverAfter {
    char32_t letter;
    std::u32string_view previous;
};

constexpr NeverAfter RussianNeverAfter[] = {
    {U'й', U"бвгджзйклмнпрстфхцчшщъь"},
    {U'ь', U"аеёиоуыэюяйъь"},
    {U'ъ', U"аеёиоуыэюяйъьы"},
    {U'ы', U"аеёиоуыэюяйъьгкхжшчщ"},
    {U'я', U"жшчщ"},
    {U'ю', U"жшчщ"},
    {U'ж', U"чшщ"},
    {U'ч', U"жшщ"},
    {U'ш', U"жчщ"},
    {U'щ', U"жчш"},
};
constexpr NeverAfter UkrainianNeverAfter[] = {{U'й', U"бвгґджзйклмнпрстфхцчшщь"},
                                              {U'ь', U"аеєиіїоуюяйь"},
                                              {U'ї', U"бвгґджзклмнпрстфхцчшщь"},
                                              {U'ж', U"чшщ"},
                                              {U'ч', U"жшщ"},
                                              {U'ш', U"жчщ"},
                                              {U'щ', U"жчш"}};

// The accented letters of French, German, Spanish, Portuguese, Italian, the Nordic
// languages, Dutch, Catalan and Icelandic.
constexpr std::u32string_view WesternWordLanguages[] = {
    U"àâçéèêëîïôùûüÿœæ", U"äöüß",   U"áéíóúñü",    U"áàâãçéêíóôõúü", U"àèéìíòóùú",
    U"åäæøöé",           U"ëïéèöü", U"àçèéíïòóúü", U"áéíóúýþðæö"};

// A language written in an alphabet: its script, its letters beyond ASCII, and what its
// words look like around them.
struct Alphabet {
    Kind script;
    std::span<const Letter> letters;
    std::u32string_view oneLetterWords = {}; // letters that are words of their own
    std::u32string_view neverFirst = {};     // letters that never begin a word
    std::u32string_view beforeVowel = {};    // letters always followed by a vowel
    std::u32string_view afterVowel = {};     // letters always after a vowel
    std::u32string_view notAfterVowel = {};  // letters never after a vowel
    std::u32string_view lastLetters = {};    // the letters words end in; empty: any
    std::span<const NeverAfter> neverAfter = {};
    std::u32string_view vowels = {}; // Greek and Cyrillic: every word has one
    // Vowel harmony: a word's vowels are all front or all back ones.
    std::u32string_view frontVowels = {};
    std::u32string_view backVowels = {};
    // Where the alphabet serves several languages: the letters of each; the letters
    // beyond ASCII of one word all belong to one of them.
    std::span<const std::u32string_view> wordLanguages = {};
};

const Alphabet *AlphabetOf(Language language) {
    static constexpr Alphabet Alphabets[] = {
        {.script = Kind::Latin,
         .letters = WesternLetters,
         .oneLetterWords = U"àè",
         .neverFirst = U"ãõßñçêèìòùûëïÿýþð",
         .beforeVowel = U"ñõ",
         .afterVowel = U"ëïß",
         .notAfterVowel = U"äöü",
         .wordLanguages = WesternWordLanguages},
        {.script = Kind::Latin, .letters = PolishLetters, .neverFirst = U"ąęń"},
        {.script = Kind::Latin, .letters = CzechSlovakLetters, .neverFirst = U"ěůňťďĺŕäô"},
        {.script = Kind::Latin, .letters = HungarianLetters, .oneLetterWords = U"ő"},
        {.script = Kind::Latin, .letters = CroatianSloveneLetters},
        {.script = Kind::Latin, .letters = RomanianLetters, .neverFirst = U"ăâ"},
        {.script = Kind::Latin,
         .letters = TurkishLetters,
         .neverFirst = U"ğ",
         .frontVowels = U"eiöüİ",
         .backVowels = U"aıou"},
        {.script = Kind::Cyrillic,
         .letters = RussianLetters,
         .oneLetterWords = U"вксуоия",
         .neverFirst = U"ьъы",
         .neverAfter = RussianNeverAfter,
         .vowels = U"аеёиоуыэюя"},
        {.script = Kind::Cyrillic,
         .letters = UkrainianLetters,
         .oneLetterWords = U"вуоіїйя",
         .neverFirst = U"ь",
         .neverAfter = UkrainianNeverAfter,
         .vowels = U"аеєиіїоуюя"},
        {.script = Kind::Greek,
         .letters = GreekLetters,
         .oneLetterWords = U"οηή",
         .neverFirst = U"ς",
         .lastLetters = U"αεηιουωάέήίόύώϊϋΐΰςνΣ",
         .vowels = U"αεηιουωάέήίόύώϊϋΐΰ"},
    };
    const auto index = static_cast<std::size_t>(language);
    return index < std::size(Alphabets) ? &Alphabets[index] : nullptr;
}

const CommonTable &CommonTableOf(Language language) {
    static const CommonTable Simplified(SimplifiedChineseCharacters);
    static const CommonTable Traditional(TraditionalChineseCharacters);
    static const CommonTable JapaneseTable(JapaneseCharacters);
    static const CommonTable KoreanTable(KoreanCharacters);
    switch (language) {
    case Language::SimplifiedChinese:
        return Simplified;
    case Language::TraditionalChinese:
        return Traditional;
    case Language::Japanese:
        return JapaneseTable;
    default:
        return KoreanTable;
    }
}

int LetterWeight(const Alphabet &alphabet, char32_t c) {
    const char32_t small = Lower(c);
    for (const Letter &letter : alphabet.letters) {
        if (letter.letter == small) {
            return letter.weight;
        }
    }
    return 0;
}

// Points for symbols, the same in every language.
int SymbolScore(Kind kind) {
    switch (kind) {
    case Kind::MildSymbol:
        return -3;
    case Kind::Graphic:
        return -20;
    default:
        return -12;
    }
}

// Letters that are vowels in Latin-script languages, small.
constexpr std::u32string_view LatinVowels =
    U"aeiouyàáâãäåæèéêëìíîïòóôõöøùúûüýÿāăąēĕėęěĩīĭįıōŏőœũūŭůűų";

// Points lost by the word text[start, end), a run of letters with one beyond ASCII at
// least, for looking like no word of the language: a capital after another in a word of
// small letters, three vowels in a row, a lone accented letter, a Latin word of accented
// letters only, a letter where the language never has it (ß first, ñ before a consonant,
// ï after one, ä after a vowel, a Greek word ending in κ, ы after к), accents of two
// languages (á and ø), a Greek or Cyrillic word without vowels, and (a little) a Turkish
// word of front and back vowels both.
int WordScore(const std::u32string &text, const std::vector<Kind> &kinds, std::size_t start,
              std::size_t end, const Alphabet &alphabet) {
    constexpr auto npos = std::u32string_view::npos;
    const auto in = [](std::u32string_view letters, char32_t c) {
        return letters.find(Lower(c)) != npos;
    };
    int score = 0, ascii = 0, latin = 0, native = 0, vowels = 0, run = 0, longestRun = 0;
    int latinVowels = 0, front = 0, back = 0;
    bool lower = false, accentedVowel = false, threeVowels = false;
    for (std::size_t k = start; k < end; ++k) {
        const Kind kind = kinds[k];
        ascii += kind == Kind::AsciiLetter;
        latin += kind == Kind::Latin;
        native += kind == alphabet.script && kind != Kind::Latin;
        vowels += kind == alphabet.script && in(alphabet.vowels, text[k]);
        front += in(alphabet.frontVowels, text[k]);
        back += in(alphabet.backVowels, text[k]);
        run = kind == Kind::Latin ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
        lower = lower || !IsUpper(text[k]);
        if (ScriptOf(kind) == Kind::Latin && in(LatinVowels, text[k])) {
            ++latinVowels;
            accentedVowel = accentedVowel || kind == Kind::Latin;
            threeVowels = threeVowels || (latinVowels >= 3 && accentedVowel);
        } else {
            latinVowels = 0;
            accentedVowel = false;
        }
    }

    for (std::size_t k = start; k < end; ++k) {
        const char32_t c = text[k];
        if (k > start && lower && kinds[k] != Kind::AsciiLetter && IsUpper(c) &&
            IsUpper(text[k - 1])) {
            score -= 8;
        }
        const bool afterVowel = k > start && in(LatinVowels, text[k - 1]);
        const bool beforeVowel = k + 1 < end && in(LatinVowels, text[k + 1]);
        if ((in(alphabet.beforeVowel, c) && !beforeVowel) ||
            (in(alphabet.afterVowel, c) && !afterVowel) ||
            (in(alphabet.notAfterVowel, c) && afterVowel)) {
            score -= 8;
        }
        for (const NeverAfter &rule : alphabet.neverAfter) {
            if (k > start && rule.letter == Lower(c) && in(rule.previous, text[k - 1])) {
                score -= 8;
            }
        }
    }
    if (end - start == 1) {
        if (!in(alphabet.oneLetterWords, text[start])) {
            score -= 8;
        }
    } else {
        if (in(alphabet.neverFirst, text[start])) {
            score -= 8;
        }
        // The capital Σ ends words; the small σ does not, ς does.
        const char32_t last = text[end - 1];
        if (!alphabet.lastLetters.empty() && alphabet.lastLetters.find(last) == npos &&
            !in(alphabet.lastLetters, last)) {
            score -= 12;
        }
    }
    if (threeVowels) {
        score -= 5;
    }
    if (ascii == 0 && latin >= 2) {
        score -= 10;
    }
    if (longestRun > 3) {
        score -= 6 * (longestRun - 3);
    }
    if (!alphabet.wordLanguages.empty() && latin >= 2) {
        const auto holdsTheWord = [&](std::u32string_view letters) {
            for (std::size_t k = start; k < end; ++k) {
                if (kinds[k] == Kind::Latin && !in(letters, text[k])) {
                    return false;
                }
            }
            return true;
        };
        if (std::none_of(alphabet.wordLanguages.begin(), alphabet.wordLanguages.end(),
                         holdsTheWord)) {
            score -= 8;
        }
    }
    // Abbreviations in capitals may have no vowel.
    if (!alphabet.vowels.empty() && native >= 2 && vowels == 0 && (native >= 4 || lower)) {
        score -= 10;
    }
    if (front > 0 && back > 0) {
        score -= 3;
    }
    return score;
}

// How much a decoded name reads like words of a language written in an alphabet.
//
// Each letter beyond ASCII scores how common it is in the language; a letter the
// language does not use, or one of another script, loses points, as do symbols (box
// drawing most). Names misread in a wrong code page also give themselves away by their
// neighbours: letters of two scripts side by side (a Cyrillic letter in a Latin word), a
// capital after a small letter, a symbol stuck to a letter, a Greek final sigma inside a
// word, and words that look like none of the language (WordScore).
int AlphabetScore(const std::u32string &text, const std::vector<Kind> &kinds,
                  const Alphabet &alphabet) {
    int score = 0;
    const std::size_t n = text.size();
    const auto letterBeyondAscii = [&](std::size_t k) {
        return k < n && IsAlphabetic(kinds[k]) && kinds[k] != Kind::AsciiLetter;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Kind kind = kinds[i];
        if (i > 0 && IsAlphabetic(kinds[i - 1]) && IsAlphabetic(kind) &&
            (letterBeyondAscii(i - 1) || letterBeyondAscii(i))) {
            if (ScriptOf(kinds[i - 1]) != ScriptOf(kind)) {
                score -= 15;
            } else if (!IsUpper(text[i - 1]) && IsUpper(text[i])) {
                score -= 8;
            }
        }
        if (kind == Kind::Ascii || kind == Kind::AsciiLetter) {
            continue;
        }
        if (!IsAlphabetic(kind)) {
            score += SymbolScore(kind);
            if ((i > 0 && letterBeyondAscii(i - 1)) || letterBeyondAscii(i + 1)) {
                score -= 5;
            }
        } else if (kind != alphabet.script) {
            score -= 10;
        } else {
            const int weight = LetterWeight(alphabet, text[i]);
            score += weight > 0 ? weight : -6;
        }
        if (text[i] == U'ς' && i + 1 < n && IsAlphabetic(kinds[i + 1])) {
            score -= 10;
        }
    }

    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        bool beyondAscii = false;
        while (end < n && IsAlphabetic(kinds[end])) {
            beyondAscii = beyondAscii || kinds[end] != Kind::AsciiLetter;
            ++end;
        }
        // A word of ASCII letters reads the same in every code page.
        if (beyondAscii) {
            score += WordScore(text, kinds, start, end, alphabet);
        }
        start = std::max(end, start + 1);
    }
    return score;
}

// How much a decoded name reads like words of an East Asian language: common characters
// score by how common they are, the language's other characters a little, and
// characters of other scripts (kana in Chinese, hanja in Korean, Greek or Cyrillic
// letters from the code page's symbol rows) lose points. A character stuck to ASCII
// letters, as when a lead byte takes the letter after it for its trail byte, loses too,
// unless it stands among others.
int EastAsianScore(const std::u32string &text, const std::vector<Kind> &kinds, Language language) {
    const CommonTable &common = CommonTableOf(language);
    int score = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Kind kind = kinds[i];
        const char32_t c = text[i];
        switch (kind) {
        case Kind::Ascii:
        case Kind::AsciiLetter:
        case Kind::CjkPunctuation:
            break;
        case Kind::Han:
        case Kind::Hangul: {
            const bool native = (kind == Kind::Hangul) == (language == Language::Korean);
            if (!native) {
                score += kind == Kind::Han ? -2 : -10;
                break;
            }
            const int rank = common.Rank(c);
            // Big5's first level holds half again as many characters as the others'.
            score += rank >= 0                                  ? CommonCharacterScore(rank)
                     : language == Language::TraditionalChinese ? 4
                                                                : 6;
            break;
        }
        case Kind::Kana:
            if (language != Language::Japanese) {
                score -= 8;
            } else if (std::u32string_view(U"ゎゐゑゔゕゖヮヰヱヵヶヷヸヹヺ").find(c) !=
                       std::u32string_view::npos) {
                score += 2;
            } else {
                score += 12;
            }
            break;
        case Kind::HalfwidthKana: {
            // Half-width katakana make words of several; one alone is a stray byte.
            const bool alone = (i == 0 || kinds[i - 1] != Kind::HalfwidthKana) &&
                               (i + 1 == n || kinds[i + 1] != Kind::HalfwidthKana);
            score += language != Language::Japanese ? -8 : alone ? -4 : 3;
            break;
        }
        case Kind::Jamo:
            score -= 6;
            break;
        case Kind::Latin:
        case Kind::Greek:
        case Kind::Cyrillic:
            score -= 8;
            break;
        default:
            score += SymbolScore(kind);
            break;
        }
        if (IsEastAsianLetter(kind)) {
            const bool letterBefore = i > 0 && kinds[i - 1] == Kind::AsciiLetter;
            const bool letterAfter = i + 1 < n && kinds[i + 1] == Kind::AsciiLetter;
            const bool alone = (i == 0 || !IsEastAsianLetter(kinds[i - 1])) &&
                               (i + 1 == n || !IsEastAsianLetter(kinds[i + 1]));
            if (letterBefore && letterAfter) {
                score -= 8;
            } else if (alone && (letterBefore || letterAfter)) {
                score -= 6;
            }
        }
    }
    return score;
}

// --- Code pages --------------------------------------------------------------------------

// How a code page lays its characters out in bytes, for the multi-byte ones: where their
// common characters lie.
enum class Layout : std::uint8_t { SingleByte, Gb18030, Big5, ShiftJis, EucJp, Uhc };

// What the bytes of a multi-byte name say of it: the standards behind these code pages
// put their common characters in a first level and the rare ones in a second level or in
// later extensions; a name of rare characters reads less well than one of common ones.
int LayoutScore(std::string_view raw, Layout layout) {
    if (layout == Layout::SingleByte) {
        return 0;
    }
    constexpr int SecondLevel = -6, Extension = -10;
    int score = 0;
    const auto byte = [&](std::size_t i) {
        return i < raw.size() ? static_cast<unsigned>(static_cast<unsigned char>(raw[i])) : 0u;
    };
    for (std::size_t i = 0; i < raw.size();) {
        const unsigned lead = byte(i), trail = byte(i + 1);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        switch (layout) {
        case Layout::Gb18030:
            if (trail >= 0x30 && trail <= 0x39) {
                score -= 12; // four bytes: beyond GBK
                i += 4;
                continue;
            }
            if (trail >= 0xA1 && lead >= 0xB0 && lead <= 0xD7) {
                // GB 2312's first level, its 3,755 common characters
            } else if (trail >= 0xA1 && lead >= 0xD8 && lead <= 0xF7) {
                score += SecondLevel;
            } else if (!(trail >= 0xA1 && lead >= 0xA1 && lead <= 0xA9)) {
                score += Extension;
            }
            break;
        case Layout::Big5: {
            const unsigned code = (lead << 8) | trail;
            if (code >= 0xC940 && code <= 0xF9D5) {
                score += SecondLevel;
            } else if (!(code >= 0xA140 && code <= 0xC67E)) {
                score += Extension;
            }
            break;
        }
        case Layout::ShiftJis: {
            if (lead >= 0xA1 && lead <= 0xDF) {
                ++i; // a half-width katakana
                continue;
            }
            const unsigned code = (lead << 8) | trail;
            if (code >= 0x989F && code <= 0xEAA4) {
                score += SecondLevel;
            } else if (!(lead <= 0x84 || (code >= 0x889F && code <= 0x9872))) {
                score += Extension; // NEC and IBM extensions
            }
            break;
        }
        case Layout::EucJp:
            if (lead == 0x8E) {
                break; // a half-width katakana
            }
            if (lead == 0x8F) {
                score += Extension; // JIS X 0212, three bytes
                i += 3;
                continue;
            }
            if (lead >= 0xD0 && lead <= 0xF4) {
                score += SecondLevel;
            } else if (!(lead <= 0xA8 || (lead >= 0xB0 && lead <= 0xCF))) {
                score += Extension;
            }
            break;
        case Layout::Uhc:
            // KS X 1001 holds the 2,350 common Hangul syllables, symbols and hanja in
            // rows of trail bytes from 0xA1; the Unified Hangul Code adds the rare
            // syllables around them.
            if (trail < 0xA1 || lead < 0xA1 || lead == 0xC9 || lead == 0xFE) {
                score += Extension;
            }
            break;
        case Layout::SingleByte:
            break;
        }
        i += 2;
    }
    return score;
}

// A code page that names were stored in, how its bytes are laid out, how often archives
// hold names in it (points given once, so that they weigh on the few bytes of a short
// name and not on a whole archive's), and the languages written in it.
struct CodePage {
    const char *name;
    Layout layout;
    int prior;
    std::array<std::optional<Language>, 5> languages;
};

constexpr std::array<std::optional<Language>, 5> WesternOnly{Language::Western};
constexpr std::array<std::optional<Language>, 5> CentralEuropean{
    Language::Polish, Language::CzechSlovak, Language::Hungarian, Language::CroatianSlovene,
    Language::Romanian};
constexpr std::array<std::optional<Language>, 5> TurkishOnly{Language::Turkish};
constexpr std::array<std::optional<Language>, 5> CyrillicLanguages{Language::Russian,
                                                                   Language::Ukrainian};
constexpr std::array<std::optional<Language>, 5> GreekOnly{Language::Greek};

// The code pages that DOS and Windows tools stored names in: the OEM code pages first,
// then the Windows (ANSI) ones, the more common first within each; those win ties. DOS
// tools and most Windows ones (7-Zip, WinRAR, Windows' own compressed folders) write the
// OEM code page of the system; some Windows tools write the ANSI one; Java writes
// whatever code page it was given, often GBK, and calls its host MS-DOS.
constexpr CodePage DosCodePages[] = {
    {"CP437", Layout::SingleByte, 0, WesternOnly},
    {"CP850", Layout::SingleByte, 0, WesternOnly},
    {"GB18030", Layout::Gb18030, 0, {Language::SimplifiedChinese}},
    {"CP932", Layout::ShiftJis, 0, {Language::Japanese}},
    {"CP949", Layout::Uhc, 0, {Language::Korean}},
    {"CP950", Layout::Big5, -1, {Language::TraditionalChinese}},
    {"IBM866", Layout::SingleByte, 0, CyrillicLanguages},
    {"CP852", Layout::SingleByte, 0, CentralEuropean},
    {"CP857", Layout::SingleByte, 0, TurkishOnly},
    {"CP737", Layout::SingleByte, -3, GreekOnly},
    {"WINDOWS-1252", Layout::SingleByte, -1, WesternOnly},
    {"WINDOWS-1251", Layout::SingleByte, -1, CyrillicLanguages},
    {"WINDOWS-1250", Layout::SingleByte, -1, CentralEuropean},
    {"WINDOWS-1254", Layout::SingleByte, -1, TurkishOnly},
    {"WINDOWS-1253", Layout::SingleByte, -3, GreekOnly},
};

// The code pages of Unix locales before UTF-8, the more common first. Info-ZIP's zip and
// the like store names as the bytes the file system holds.
constexpr CodePage UnixCodePages[] = {
    {"WINDOWS-1252", Layout::SingleByte, 0, WesternOnly}, // ISO-8859-1, and what Windows added
    {"ISO-8859-2", Layout::SingleByte, 0, CentralEuropean},
    {"KOI8-R", Layout::SingleByte, 0, CyrillicLanguages},
    {"WINDOWS-1251", Layout::SingleByte, 0, CyrillicLanguages},
    {"IBM866", Layout::SingleByte, 0, CyrillicLanguages}, // zip patched for Russian users
    {"ISO-8859-7", Layout::SingleByte, -2, GreekOnly},
    {"ISO-8859-9", Layout::SingleByte, 0, TurkishOnly},
    {"EUC-JP", Layout::EucJp, 0, {Language::Japanese}},
    {"GB18030", Layout::Gb18030, 0, {Language::SimplifiedChinese}},
    {"CP950", Layout::Big5, 0, {Language::TraditionalChinese}},
    {"CP949", Layout::Uhc, 0, {Language::Korean}}, // EUC-KR and its extension
    {"CP932", Layout::ShiftJis, 0, {Language::Japanese}},
};

constexpr const char *DosFallback = "CP437";

// At most this many distinct name parts, and bytes of them, are read to decide: enough
// for any language to show, and a bound on the time a huge archive takes (and on the
// scores).
constexpr std::size_t MaxParts = 2048;
constexpr std::size_t MaxPartBytes = 64 * 1024;

// The distinct folder and file names (parts between slashes) that hold bytes beyond
// ASCII, up to MaxParts and MaxPartBytes (the first part whole, whatever its length);
// `all` is cleared when some were left out.
std::vector<std::string_view> NameParts(const std::vector<LegacyName> &names, bool &all) {
    std::vector<std::string_view> parts;
    std::unordered_set<std::string_view> seen;
    std::size_t bytes = 0;
    all = true;
    for (const LegacyName &name : names) {
        std::string_view rest = name.raw;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (std::all_of(part.begin(), part.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
                !seen.insert(part).second) {
                continue;
            }
            if (!parts.empty() &&
                (parts.size() == MaxParts || bytes + part.size() > MaxPartBytes)) {
                all = false;
                return parts;
            }
            parts.push_back(part);
            bytes += part.size();
        }
    }
    return parts;
}

// How well the name parts read in a code page: no value when one of them is not valid
// there, or decodes to a character that no name holds.
std::optional<int> Score(const CodePage &page, const std::vector<std::string_view> &parts) {
    ToUtf8Converter converter(page.name);
    if (!converter.ok()) {
        return std::nullopt;
    }
    std::array<int, 5> byLanguage{};
    int layout = 0;
    std::vector<Kind> kinds;
    for (const std::string_view part : parts) {
        const std::optional<std::string> decoded = converter.convert(part);
        if (!decoded) {
            return std::nullopt;
        }
        const std::u32string text = CodePoints(*decoded);
        kinds.resize(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            kinds[i] = KindOf(text[i]);
            if (kinds[i] == Kind::Invalid) {
                return std::nullopt;
            }
        }
        layout += LayoutScore(part, page.layout);
        for (std::size_t l = 0; l < page.languages.size() && page.languages[l]; ++l) {
            const Language language = *page.languages[l];
            const Alphabet *alphabet = AlphabetOf(language);
            byLanguage[l] += alphabet ? AlphabetScore(text, kinds, *alphabet)
                                      : EastAsianScore(text, kinds, language);
        }
    }
    // The archive's names are taken as written in one language of the code page.
    int best = byLanguage[0];
    for (std::size_t l = 1; l < page.languages.size() && page.languages[l]; ++l) {
        best = std::max(best, byLanguage[l]);
    }
    return layout + best;
}

bool AllValid(const std::string &encoding, const std::vector<LegacyName> &names) {
    ToUtf8Converter converter(encoding);
    return std::all_of(names.begin(), names.end(), [&](const LegacyName &name) {
        const std::optional<std::string> decoded = converter.convert(name.raw);
        if (!decoded) {
            return false;
        }
        const std::u32string text = CodePoints(*decoded);
        return std::none_of(text.begin(), text.end(),
                            [](char32_t c) { return KindOf(c) == Kind::Invalid; });
    });
}

bool MadeOnUnix(unsigned host) {
    return host == MadeBy::Unix || host == MadeBy::OsX;
}

} // namespace

// One code page for the whole archive, chosen among those of the system that made most
// of its legacy names. An archive rarely holds entries from two systems (files added on
// Unix to an archive made on Windows); their names then read as the majority's do.
//
// Systems other than Unix and OS X count as DOS and Windows: NTFS (10 to PKWARE, 11 to
// Info-ZIP), VFAT, OS/2, and the rare others, whose names most often came from a PC.
std::string DetectLegacyEncoding(const std::vector<LegacyName> &names) {
    const auto fromUnix = std::count_if(
        names.begin(), names.end(), [](const LegacyName &name) { return MadeOnUnix(name.host); });
    const bool madeOnUnix = static_cast<std::size_t>(fromUnix) * 2 > names.size();
    const std::span<const CodePage> pages = madeOnUnix ? std::span<const CodePage>(UnixCodePages)
                                                       : std::span<const CodePage>(DosCodePages);

    bool allParts = true;
    const std::vector<std::string_view> parts = NameParts(names, allParts);
    std::vector<std::pair<int, std::size_t>> ranked; // score, then place in the list
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A code page must read well on its own, before its prior counts.
        if (const std::optional<int> score = Score(pages[i], parts); score && *score > 0) {
            ranked.emplace_back(*score + pages[i].prior, i);
        }
    }
    // The best score first; on a tie, the code page listed first.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto &[score, index] : ranked) {
        // Parts left unread must be valid too.
        if (allParts || AllValid(pages[index].name, names)) {
            return pages[index].name;
        }
    }

    // Nothing reads as words (or no name holds a byte beyond ASCII).
    if (!madeOnUnix) {
        return DosFallback;
    }
    return AllValid("WINDOWS-1252", names) ? "WINDOWS-1252" : "ISO-8859-1";
}

std::optional<std::string> ToUtf8(std::string_view raw, const std::string &encoding) {
    ToUtf8Converter converter(encoding);
    return converter.convert(raw);
}

bool EncodingKnown(const std::string &encoding) {
    return ToUtf8Converter(encoding).ok();
}

} // namespace zz
