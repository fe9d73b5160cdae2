/*
 * Derives a front-to-back window order from Qt's focus changes: each newly focused window moves to
 * the head of a stored list, which is filtered and completed when asked for.
 */
#include "app/ui/WindowActivationOrder.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>

namespace tavrin {

WindowActivationOrder::WindowActivationOrder(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowActivationOrder::activated);
}

void WindowActivationOrder::activated(QWindow* window) {
    // Qt reports null when no window has the focus, as when the user switches to another
    // application; the order is kept.
    if (window == nullptr) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window) continue;
        // Drops the window's old place along with entries whose widget is gone: focusing B in A,
        // B, C gives B, A, C.
        std::erase_if(order_, [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
        order_.insert(order_.begin(), widget);
        return;
    }
}

std::vector<QWidget*> WindowActivationOrder::frontToBack() const {
    std::vector<QWidget*> windows;
    for (const auto& widget : order_) {
        // Hidden windows are skipped but stay in the stored list, so they keep their rank when
        // shown again.
        if (!widget.isNull() && widget->isVisible() && widget->isWindow()) windows.push_back(widget.data());
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && std::find(windows.begin(), windows.end(), widget) == windows.end()) {
            windows.push_back(widget);
        }
    }
    return windows;
}

}  // namespace tavrin
