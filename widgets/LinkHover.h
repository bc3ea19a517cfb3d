#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>

#include <functional>

class QLabel;
class QTimer;
class QWidget;

// A label that behaves like a link: on the pointer it turns blue, underlined,
// with the hand pointer; a 50 ms timer then watches the pointer against the
// label's hit box and puts the resting look back once the pointer has left.
class LinkHover {
  public:
    LinkHover(QLabel *label, QWidget *hitBox, QTimer *timer, QColor resting);

    // The pointer moved over the label: starts the hover unless one is on.
    void PointerMoved();
    // The timer's tick: ends the hover when the pointer is outside the hit
    // box (its edges count as inside).
    void Tick();

    bool hovered() const;
    // The hit box's size in whole twips, read at the first tick.
    int cachedWidth() const { return m_width; }

    // Where the pointer is, in screen pixels: the system pointer unless a
    // source is given (tests give their own). An empty source restores it.
    void SetPointerSource(std::function<QPoint()> source);

  private:
    QPoint PointerPosition() const;

    QLabel *m_label;
    QWidget *m_hitBox;
    QTimer *m_timer;
    QColor m_resting;
    int m_width = 0;
    int m_height = 0;
    std::function<QPoint()> m_pointerSource;
};

inline const QColor LinkBlue(0, 0, 255);
