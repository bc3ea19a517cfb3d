#include "widgets/LinkHover.h"

#include "widgets/WindowHelpers.h"

#include <QCursor>
#include <QLabel>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

void SetUnderline(QLabel *label, bool on) {
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

} // namespace

LinkHover::LinkHover(QLabel *label, QWidget *hitBox, QTimer *timer, QColor resting)
    : m_label(label), m_hitBox(hitBox), m_timer(timer), m_resting(resting) {
    m_timer->setInterval(50);
    m_label->setMouseTracking(true);
}

void LinkHover::SetPointerSource(std::function<QPoint()> source) {
    m_pointerSource = std::move(source);
}

QPoint LinkHover::PointerPosition() const {
    return m_pointerSource ? m_pointerSource() : QCursor::pos();
}

bool LinkHover::hovered() const {
    return m_label->palette().color(QPalette::WindowText) != m_resting;
}

void LinkHover::PointerMoved() {
    if (hovered())
        return;
    WindowHelpers::SetTextColour(m_label, LinkBlue);
    SetUnderline(m_label, true);
    m_timer->start();
    m_label->setCursor(WindowHelpers::HandCursor());
}

void LinkHover::Tick() {
    const double tx = WindowHelpers::TwipsPerPixelX(m_hitBox);
    const double ty = WindowHelpers::TwipsPerPixelY(m_hitBox);
    if (m_width == 0) {
        m_width = static_cast<int>(std::nearbyint(m_hitBox->width() * tx));
        m_height = static_cast<int>(std::nearbyint(m_hitBox->height() * ty));
    }
    const QPoint p = m_hitBox->mapFromGlobal(PointerPosition());
    const auto xt = static_cast<int>(std::nearbyint(p.x() * tx));
    const auto yt = static_cast<int>(std::nearbyint(p.y() * ty));
    if (xt < 0 || xt > m_width || yt < 0 || yt > m_height) {
        WindowHelpers::SetTextColour(m_label, m_resting);
        SetUnderline(m_label, false);
        m_timer->stop();
        m_label->unsetCursor();
    }
}
