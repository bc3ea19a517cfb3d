#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QStringList>

class QWidget;

// Window helpers shared by the program's windows. Layouts are given in twips
// (1/1440 inch) and converted to pixels through the screen's twips per pixel.
namespace WindowHelpers {

// Twips per pixel of the screen the widget is on (15 at 96 DPI).
double TwipsPerPixelX(const QWidget *widget);
double TwipsPerPixelY(const QWidget *widget);

// twips ÷ twips per pixel, rounded to the nearest whole pixel, halves to even.
int TwipsToPixels(double twips, double twipsPerPixel);

// Places a widget at a rectangle given in twips: left, top, width, height.
void PlaceInTwips(QWidget *widget, int left, int top, int width, int height);
// Sizes a top-level window to a size given in twips.
void SizeInTwips(QWidget *window, int width, int height);

// The ellipse inscribed in a window of the given size in twips: its bounding
// box in pixels, each side rounded to the nearest pixel, halves to even.
QRect EllipseBounds(double widthTwips, double heightTwips, double twipsPerPixelX,
                    double twipsPerPixelY);
// Clips the window to that ellipse: only the ellipse shows and takes clicks.
void MakeFormElliptical(QWidget *window);
// A window's size in twips.
double WidthTwips(const QWidget *window);
double HeightTwips(const QWidget *window);

// The pointing hand (cursor resource 101): hot spot on the finger tip.
QCursor HandCursor();
// The program's icon.
QIcon ProgramIcon();

// The design fonts, with metric-compatible stand-ins where they are missing.
extern const QStringList TimesNewRoman;
extern const QStringList MsSansSerif;
extern const QStringList Arial;
QFont DesignFont(const QStringList &families, double points, bool bold);

void SetTextColour(QWidget *widget, const QColor &colour);
// An opaque background of the colour.
void SetBackground(QWidget *widget, const QColor &colour);

} // namespace WindowHelpers
