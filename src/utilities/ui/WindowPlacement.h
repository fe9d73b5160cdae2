#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace tavrin {

// Where a new window opens: wholly inside the available area of its screen (no panel or screen
// edge covers any of it), each one a step below and to the right of the last, starting again at
// the area's top left once the next step would leave it.
namespace WindowPlacement {

// How far each new window's frame lies from the last one's, across and down.
inline constexpr int cascadeStep = 24;

// The geometry (inside the frame) of a new window of `size` whose frame adds `frame`, on a screen
// whose available area is `available`, after a window whose frame's top left was `last` (none for
// the first on that screen). The size shrinks to fit, down to `minimum`.
QRect cascaded(const QRect& available, QSize size, QSize minimum, QMargins frame, std::optional<QPoint> last);

// Places `window`, a top-level window not yet shown, on the screen under the pointer, cascading
// from the window placed before it, and shows it.
void showNew(QWidget* window);

}  // namespace WindowPlacement

}  // namespace tavrin
