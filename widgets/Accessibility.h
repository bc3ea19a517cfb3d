#pragma once

#include <QString>

class QMessageBox;
class QPushButton;
class QWidget;

// What assistive technology (a screen reader) is told about the controls,
// and the focus ring that shows which button the keyboard is on.
namespace Accessibility {

// Sets the name a screen reader announces and the longer description it
// offers on request.
void Describe(QWidget *widget, const QString &name, const QString &description);

// A control's text as a name: without the "&" that marks its access key.
QString NameFromText(const QString &text);

// Gives every button under `root` (check boxes included) a ring in the
// highlight colour while it has the focus, once the keyboard has moved the
// focus in its window. The windows paint their
// own colours, over which the style's focus rectangle is lost or missing;
// a button without the focus looks as it did.
void ShowFocusOnButtons(QWidget *root);

// Names and describes a message box and its controls: the box by its title
// and text, each button by what it answers. `openButton` is the button that
// opens the destination, if the box has one.
void DescribeMessageBox(QMessageBox &box, const QPushButton *openButton);

} // namespace Accessibility
