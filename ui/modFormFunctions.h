#pragma once

#include <QRect>

class QWidget;

// Window helpers shared by the program's windows. Layouts are given in twips
// (1/1440 inch) and converted to pixels through the screen's twips per pixel.
namespace modFormFunctions {

// Twips per pixel of the screen the widget is on (15 at 96 DPI).
double TwipsPerPixelX(const QWidget *widget);
double TwipsPerPixelY(const QWidget *widget);

// twips ÷ twips per pixel, rounded to the nearest whole pixel, halves to even.
int TwipsToPixels(double twips, double twipsPerPixel);

// Places a widget at a rectangle given in twips: left, top, width, height.
void PlaceInTwips(QWidget *widget, int left, int top, int width, int height);
// Sizes a top-level window to a size given in twips.
void SizeInTwips(QWidget *window, int width, int height);

} // namespace modFormFunctions
