#include "utilities/ui/WindowPlacement.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tavrin {

// A window wider (or taller) than the area starts at its left (top) edge and cascades only down
// (across); one that would leave the area starts again at its top left.
QRect WindowPlacement::cascaded(const QRect& available, QSize size, QSize minimum, QMargins frame, std::optional<QPoint> last) {
    const QSize room = available.size().shrunkBy(frame);
    size = size.boundedTo(room).expandedTo(minimum);
    const QSize framed = size.grownBy(frame);
    const bool fitsAcross = framed.width() <= available.width();
    const bool fitsDown = framed.height() <= available.height();
    QPoint corner = available.topLeft();
    if (last && available.contains(*last)) {
        const QPoint next = *last + QPoint(cascadeStep, cascadeStep);
        const bool overflows = (fitsAcross && next.x() + framed.width() > available.x() + available.width()) ||
                               (fitsDown && next.y() + framed.height() > available.y() + available.height());
        if (!overflows) corner = QPoint(fitsAcross ? next.x() : available.x(), fitsDown ? next.y() : available.y());
    }
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

namespace {

struct LastPlaced {
    QPointer<QScreen> screen;
    QPoint corner;
};

LastPlaced& lastPlaced() {
    static LastPlaced last;
    return last;
}

QMargins frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(), outer.bottom() - inner.bottom()};
}

// The frame the window manager puts around windows, as one already shown has it; none before any.
QMargins frameOfShownWindows(const QWidget* besides) {
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown == besides || !shown->isVisible()) continue;
        if (const QMargins frame = frameOf(shown); !frame.isNull()) return frame;
    }
    return {};
}

void place(QWidget* window, QScreen* screen, const QMargins& frame, const std::optional<QPoint>& from) {
    const QRect placed = WindowPlacement::cascaded(screen->availableGeometry(), window->size(),
                                                   window->minimumSize().expandedTo(window->minimumSizeHint()), frame, from);
    const QPoint corner = placed.topLeft() - QPoint(frame.left(), frame.top());
    window->resize(placed.size());
    window->move(corner);
    lastPlaced() = {screen, corner};
}

}  // namespace

// The frame is known only once the window is shown; a window placed with another frame than the
// one it got is placed again.
void WindowPlacement::showNew(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->show();
        return;
    }
    const LastPlaced last = lastPlaced();
    const std::optional<QPoint> from = last.screen == screen ? std::optional(last.corner) : std::nullopt;
    const QMargins assumed = frameOfShownWindows(window);
    window->setScreen(screen);
    place(window, screen, assumed, from);
    window->show();
    if (const QMargins frame = frameOf(window); frame != assumed) place(window, screen, frame, from);
}

}  // namespace tavrin
