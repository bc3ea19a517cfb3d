#pragma once

#include <QPointer>
#include <QWidget>

// Moves a window without a title bar as the user drags its surface: the
// window forwards each press, move and release (positions in twips,
// relative to the surface) and the point under the pointer stays there.
class CCaptionlessWindowMover {
  public:
    CCaptionlessWindowMover() = default;
    ~CCaptionlessWindowMover(); // drops the window
    CCaptionlessWindowMover(const CCaptionlessWindowMover &) = delete;
    CCaptionlessWindowMover &operator=(const CCaptionlessWindowMover &) = delete;

    QWidget *Form() const;
    void setForm(QWidget *frmValue);

    void HandleMouseDown(float sngX, float sngY);
    void HandleMouseMove(float sngX, float sngY);
    void HandleMouseUp();

    bool dragging() const { return blnDragging; }

  private:
    bool blnDragging = false;
    float sngDownX = 0;
    float sngDownY = 0;
    QPointer<QWidget> frmWindow;
};

// Forwards the mouse events of a drag surface (the window's own background,
// or a label) to a mover, in twips relative to that surface.
class DragSurface : public QObject {
  public:
    DragSurface(QWidget *surface, CCaptionlessWindowMover *mover);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *m_surface;
    CCaptionlessWindowMover *m_mover;
};
