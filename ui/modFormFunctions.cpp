#include "ui/modFormFunctions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace modFormFunctions {

namespace {

constexpr double TwipsPerInch = 1440.0;

const QScreen *ScreenOf(const QWidget *widget) {
    const QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

double TwipsPerPixel(double dotsPerInch) {
    return dotsPerInch > 0 ? TwipsPerInch / dotsPerInch : 15.0;
}

} // namespace

double TwipsPerPixelX(const QWidget *widget) {
    const QScreen *screen = ScreenOf(widget);
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

double TwipsPerPixelY(const QWidget *widget) {
    const QScreen *screen = ScreenOf(widget);
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96.0);
}

int TwipsToPixels(double twips, double twipsPerPixel) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel));
}

void PlaceInTwips(QWidget *widget, int left, int top, int width, int height) {
    const double tx = TwipsPerPixelX(widget);
    const double ty = TwipsPerPixelY(widget);
    widget->setGeometry(TwipsToPixels(left, tx), TwipsToPixels(top, ty), TwipsToPixels(width, tx),
                        TwipsToPixels(height, ty));
}

void SizeInTwips(QWidget *window, int width, int height) {
    window->setFixedSize(TwipsToPixels(width, TwipsPerPixelX(window)),
                         TwipsToPixels(height, TwipsPerPixelY(window)));
}

const QStringList TimesNewRoman = {QStringLiteral("Times New Roman"),
                                   QStringLiteral("Liberation Serif"), QStringLiteral("serif")};
const QStringList MsSansSerif = {
    QStringLiteral("MS Sans Serif"),   QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
    QStringLiteral("DejaVu Sans"),     QStringLiteral("sans-serif")};
const QStringList Arial = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("sans-serif")};

QFont DesignFont(const QStringList &families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void SetBackground(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace modFormFunctions
