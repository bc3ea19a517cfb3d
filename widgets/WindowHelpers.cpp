#include "widgets/WindowHelpers.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <cmath>

// The pictures are compiled into a static library: register them by hand.
static void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace WindowHelpers {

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

QRect EllipseBounds(double widthTwips, double heightTwips, double twipsPerPixelX,
                    double twipsPerPixelY) {
    return QRect(0, 0, TwipsToPixels(widthTwips, twipsPerPixelX),
                 TwipsToPixels(heightTwips, twipsPerPixelY));
}

double WidthTwips(const QWidget *window) {
    return window->width() * TwipsPerPixelX(window);
}
double HeightTwips(const QWidget *window) {
    return window->height() * TwipsPerPixelY(window);
}

void MakeFormElliptical(QWidget *window) {
    const QRect bounds = EllipseBounds(WidthTwips(window), HeightTwips(window),
                                       TwipsPerPixelX(window), TwipsPerPixelY(window));
    window->setMask(QRegion(bounds, QRegion::Ellipse));
}

QCursor HandCursor() {
    InitResources();
    const QBitmap shape(QStringLiteral(":/hand.xbm"));
    const QBitmap mask(QStringLiteral(":/hand-mask.xbm"));
    return QCursor(shape, mask, 5, 0);
}

QIcon ProgramIcon() {
    InitResources();
    return QIcon(QPixmap(QStringLiteral(":/zorpler.xpm")));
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

} // namespace WindowHelpers
