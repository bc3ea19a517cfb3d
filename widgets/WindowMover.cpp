#include "widgets/WindowMover.h"

#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "widgets/WindowHelpers.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>

namespace {

QWidget *Require(QWidget *window) {
    if (!window)
        throw RuntimeError(
            91, QCoreApplication::translate("WindowMover",
                                            "Object variable or With block variable not set"));
    return window;
}

// Where the platform does not let a window place itself (Wayland), the
// system moves it instead.
bool SystemMovesWindows() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

template <typename Body> void WindowMover::Trapped(const char *member, Body body) {
    try {
        body();
    } catch (const RuntimeError &error) {
        ShowError(m_dialogs, error.number(), error.description(), QString::fromLatin1(member));
    }
}

WindowMover::~WindowMover() {
    m_window = nullptr;
}

void WindowMover::SetWindow(QWidget *window) {
    m_window = window;
}

void WindowMover::HandleMouseDown(float x, float y) {
    Trapped("HandleMouseDown", [&] {
        // Qt already sends the moves and the release of a press to the
        // surface that took it, wherever the pointer goes.
        m_dragging = true;
        m_downX = x;
        m_downY = y;
        if (SystemMovesWindows()) {
            if (QWindow *handle = Require(m_window)->window()->windowHandle())
                handle->startSystemMove();
        }
    });
}

void WindowMover::HandleMouseMove(float x, float y) {
    Trapped("HandleMouseMove", [&] {
        if (!m_dragging)
            return;
        QWidget *window = Require(m_window);
        if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            return;
        const double tx = WindowHelpers::TwipsPerPixelX(window);
        const double ty = WindowHelpers::TwipsPerPixelY(window);
        const float left = static_cast<float>(window->x() * tx);
        const float top = static_cast<float>(window->y() * ty);
        const float newLeft = left - m_downX + x;
        const float newTop = top - m_downY + y;
        window->move(WindowHelpers::TwipsToPixels(newLeft, tx),
                     WindowHelpers::TwipsToPixels(newTop, ty));
    });
}

void WindowMover::HandleMouseUp() {
    Trapped("HandleMouseUp", [&] { m_dragging = false; });
}

DragSurface::DragSurface(QWidget *surface, WindowMover *mover)
    : QObject(surface), m_surface(surface), m_mover(mover) {
    surface->installEventFilter(this);
}

bool DragSurface::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_surface)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Presses on the controls of a window are theirs, not the window's.
    if (m_surface->isWindow() && m_surface->childAt(mouse->position().toPoint()))
        return false;
    const QPointF p = mouse->position();
    const float x = static_cast<float>(p.x() * WindowHelpers::TwipsPerPixelX(m_surface));
    const float y = static_cast<float>(p.y() * WindowHelpers::TwipsPerPixelY(m_surface));
    if (type == QEvent::MouseButtonPress)
        m_mover->HandleMouseDown(x, y);
    else if (type == QEvent::MouseMove)
        m_mover->HandleMouseMove(x, y);
    else
        m_mover->HandleMouseUp();
    return false;
}
