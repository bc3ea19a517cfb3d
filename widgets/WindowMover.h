#pragma once

#include <QPointer>
#include <QWidget>

class UserDialogs;

// Moves a window without a title bar as the user drags its surface: the
// window forwards each press, move and release (positions in twips,
// relative to the surface) and the point under the pointer stays there.
class WindowMover {
  public:
    // Errors of the members are told through `dialogs`.
    explicit WindowMover(UserDialogs &dialogs) : m_dialogs(dialogs) {}
    ~WindowMover(); // drops the window
    WindowMover(const WindowMover &) = delete;
    WindowMover &operator=(const WindowMover &) = delete;

    void SetWindow(QWidget *window);

    void HandleMouseDown(float x, float y);
    void HandleMouseMove(float x, float y);
    void HandleMouseUp();

    bool dragging() const { return m_dragging; }

  private:
    // A member's failure: told in a box titled with the member's name.
    template <typename Body> void Trapped(const char *member, Body body);

    UserDialogs &m_dialogs;
    bool m_dragging = false;
    float m_downX = 0;
    float m_downY = 0;
    QPointer<QWidget> m_window;
};

// Forwards the mouse events of a drag surface (the window's own background,
// or a label) to a mover, in twips relative to that surface.
class DragSurface : public QObject {
  public:
    DragSurface(QWidget *surface, WindowMover *mover);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *m_surface;
    WindowMover *m_mover;
};
