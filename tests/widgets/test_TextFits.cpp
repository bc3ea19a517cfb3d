// Every label, check box and button shows its whole text: laid out as the control
// lays it out, the text fits the control's text area. Checked on the three
// offscreen screens the widget tests have (see support/TestMain.cpp): 96 DPI,
// 144-DPI fonts without scaling, and 150 % scaling; in English and in every
// language the program ships, whose texts are often longer.

#include "core/AppSettings.h"
#include "core/Translations.h"
#include "support/ScriptedDialogs.h"
#include "widgets/IntegrationPrompt.h"
#include "widgets/MainWindow.h"
#include "widgets/OptionsDialog.h"
#include "widgets/PasswordDialog.h"
#include "widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Where a control lays out its text, and how.
struct TextArea {
    QString text;
    QRect rect;
    int flags;
};

std::optional<TextArea> TextAreaOf(const QWidget &control) {
    // Labels have the property; the check boxes that wrap their text set it.
    const int wrap = control.property("wordWrap").toBool() ? int(Qt::TextWordWrap) : 0;
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (label->text().isEmpty())
            return std::nullopt;       // a picture
        const int m = label->margin(); // without a frame, no indent
        return TextArea{label->text(), label->contentsRect().adjusted(m, m, -m, -m),
                        int(label->alignment()) | wrap};
    }
    if (const auto *box = qobject_cast<const QCheckBox *>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        option.iconSize = box->iconSize();
        const QRect rect = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        return TextArea{box->text(), rect,
                        int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic) | wrap};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect rect =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return TextArea{button->text(), rect, int(Qt::AlignCenter | Qt::TextShowMnemonic)};
    }
    return std::nullopt;
}

std::string Describe(const QRect &r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" +
           std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
}

enum class Window { Main, Options, Integration, PasswordAgain };

struct FitCase {
    const char *screen;
    Window window;
    double twipsPerPixel; // what the screen makes of a twip
};

void PrintTo(const FitCase &c, std::ostream *os) {
    const char *names[] = {"main window", "Options dialog", "integration prompt",
                           "password dialog asked again"};
    *os << names[int(c.window)] << " on " << c.screen;
}

// English, the program's own language, and every language it ships.
std::vector<std::string> Languages() {
    std::vector<std::string> languages{"en"};
    for (const QString &language : QString::fromLatin1(ZZ_LANGUAGES).split(QLatin1Char(',')))
        languages.push_back(language.toStdString());
    return languages;
}

class TextFits : public ::testing::TestWithParam<std::tuple<FitCase, std::string>> {
  protected:
    // The windows are made after the catalogue is installed, so they are
    // made in its language.
    void SetUp() override {
        const QString language = QString::fromStdString(std::get<1>(GetParam()));
        translations.Load({language}, {QStringLiteral(ZZ_TRANSLATIONS_BUILD_DIR)},
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        ASSERT_EQ(translations.Language(), language == "en" ? QString() : language);
    }

    // The window as it opens: the main window and the options are elliptical.
    std::unique_ptr<QWidget> Open(Window window, QWidget *host) {
        switch (window) {
        case Window::Main: {
            auto main = std::make_unique<MainWindow>(dialogs, host);
            main->Load({}, QString());
            return main;
        }
        case Window::Options: {
            auto options = std::make_unique<OptionsDialog>(settings, dialogs, host);
            options->Load();
            return options;
        }
        case Window::Integration:
            return std::make_unique<IntegrationPrompt>(host);
        case Window::PasswordAgain: {
            // The longest caption it has: after a wrong password.
            auto password = std::make_unique<PasswordDialog>(host);
            PasswordRequest request;
            request.archiveFileName = QStringLiteral("backup.zip");
            request.retry = true;
            password->Load(request);
            return password;
        }
        }
        return nullptr;
    }

    Translations translations;
    ScriptedDialogs dialogs;
    AppSettings settings;
};

TEST_P(TextFits, EveryLabelCheckBoxAndButtonShowsItsWholeText) {
    const FitCase &c = std::get<0>(GetParam());
    QScreen *screen = nullptr;
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QString::fromUtf8(c.screen))
            screen = s;
    if (!screen)
        GTEST_SKIP() << "no screen named " << c.screen << " (the offscreen platform has them)";

    // A window opened over a native widget on the screen is laid out for that
    // screen. The widget's place decides its screen.
    QWidget host;
    host.setGeometry(QRect(screen->geometry().topLeft() + QPoint(10, 10), QSize(100, 100)));
    host.winId();
    const std::unique_ptr<QWidget> window = Open(c.window, &host);
    ASSERT_EQ(window->screen(), screen);
    ASSERT_DOUBLE_EQ(WindowHelpers::TwipsPerPixelX(window.get()), c.twipsPerPixel);

    const QRegion visible = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    int checked = 0;
    for (const QWidget *control :
         window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::optional<TextArea> area = TextAreaOf(*control);
        if (!area)
            continue;
        ++checked;
        const QRect needed =
            control->fontMetrics().boundingRect(area->rect, area->flags, area->text);
        EXPECT_TRUE(area->rect.contains(needed))
            << control->objectName().toStdString() << " \"" << area->text.toStdString()
            << "\": the text needs " << Describe(needed) << ", it has " << Describe(area->rect);
        const QRect inWindow = needed.translated(control->pos());
        EXPECT_TRUE(QRegion(inWindow).subtracted(visible).isEmpty())
            << control->objectName().toStdString() << " \"" << area->text.toStdString()
            << "\": the text at " << Describe(inWindow) << " reaches past the window's outline";
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextFits,
    ::testing::Combine(
        ::testing::Values(
            FitCase{"96 dpi", Window::Main, 15}, FitCase{"96 dpi", Window::Options, 15},
            FitCase{"96 dpi", Window::Integration, 15}, FitCase{"144 dpi", Window::Main, 10},
            FitCase{"144 dpi", Window::Options, 10}, FitCase{"144 dpi", Window::Integration, 10},
            FitCase{"150 %", Window::Main, 15}, FitCase{"150 %", Window::Options, 15},
            FitCase{"150 %", Window::Integration, 15}, FitCase{"96 dpi", Window::PasswordAgain, 15},
            FitCase{"144 dpi", Window::PasswordAgain, 10},
            FitCase{"150 %", Window::PasswordAgain, 15}),
        ::testing::ValuesIn(Languages())),
    [](const ::testing::TestParamInfo<std::tuple<FitCase, std::string>> &param) {
        return std::to_string(param.index) + "_" + std::get<1>(param.param);
    });

} // namespace
