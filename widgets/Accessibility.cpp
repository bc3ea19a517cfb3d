#include "widgets/Accessibility.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace {

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Accessibility)
};

// Paints the ring over a button that has the focus: the button paints
// itself first, as it always does, and the ring goes on top.
class FocusRing final : public QObject {
  public:
    explicit FocusRing(QObject *parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto *button = static_cast<QWidget *>(watched);
        // As the styles do: once the keyboard has moved the focus in the
        // window (Tab, or an access key).
        if (!button->hasFocus() || !button->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        // The button's own painting, as if no filter were there.
        static_cast<QObject *>(button)->event(event);
        QPainter painter(button);
        QPen pen(button->palette().color(QPalette::Active, QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inside a push button's bevel; round a check box's whole area.
        const int inset = qobject_cast<QPushButton *>(button) ? 3 : 1;
        painter.drawRect(QRectF(button->rect()).adjusted(inset, inset, -inset, -inset));
        return true;
    }
};

const char *RingProperty = "zzFocusRing";

} // namespace

namespace Accessibility {

void Describe(QWidget *widget, const QString &name, const QString &description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

QString NameFromText(const QString &text) {
    QString name = text;
    // "&&" is a shown ampersand; a single "&" marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return name;
}

void ShowFocusOnButtons(QWidget *root) {
    QObject *ring =
        root->findChild<QObject *>(QLatin1String(RingProperty), Qt::FindDirectChildrenOnly);
    if (!ring) {
        ring = new FocusRing(root);
        ring->setObjectName(QLatin1String(RingProperty));
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->property(RingProperty).toBool())
            continue;
        button->setProperty(RingProperty, true);
        button->installEventFilter(ring);
    }
}

void DescribeMessageBox(QMessageBox &box, const QPushButton *openButton) {
    Describe(&box, box.windowTitle(), box.text());
    QString kind;
    switch (box.icon()) {
    case QMessageBox::Critical:
        kind = Texts::tr("Error");
        break;
    case QMessageBox::Warning:
        kind = Texts::tr("Warning");
        break;
    case QMessageBox::Information:
    case QMessageBox::Question:
        kind = Texts::tr("Information");
        break;
    case QMessageBox::NoIcon:
        kind = Texts::tr("No icon");
        break;
    }
    // The box's labels: its text, its icon, and the informative text it
    // may have.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text() == box.text())
            Describe(label, box.text(), Texts::tr("The message"));
        else if (label->objectName().endsWith(QStringLiteral("icon_label")))
            Describe(label, kind, Texts::tr("The kind of message"));
        else
            Describe(label, label->text(), Texts::tr("More about the message"));
    }
    if (auto *details = box.findChild<QTextEdit *>())
        Describe(details, Texts::tr("Details"),
                 Texts::tr("A line for each archive the run came to"));
    for (QAbstractButton *button : box.buttons()) {
        QString description;
        switch (box.standardButton(button)) {
        case QMessageBox::Ok:
            description = Texts::tr("Closes the message");
            break;
        case QMessageBox::Yes:
            description = Texts::tr("Answers yes");
            break;
        case QMessageBox::YesToAll:
            description = Texts::tr("Answers yes, and the same to every such question of this run");
            break;
        case QMessageBox::No:
            description = Texts::tr("Answers no");
            break;
        case QMessageBox::NoToAll:
            description = Texts::tr("Answers no, and the same to every such question of this run");
            break;
        case QMessageBox::Cancel:
            description = Texts::tr("Answers cancel");
            break;
        default:
            description = button == openButton
                              ? Texts::tr("Opens the destination folder in the file manager")
                              : Texts::tr("Shows or hides the details");
            break;
        }
        const QString name = button == openButton || box.standardButton(button)
                                 ? NameFromText(button->text())
                                 : Texts::tr("Details");
        Describe(button, name, description);
    }
    ShowFocusOnButtons(&box);
}

} // namespace Accessibility
