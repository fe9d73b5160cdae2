/*
 * Checks where new windows go, first as plain arithmetic and then with real windows. The table
 * feeds `WindowPlacement::cascaded` areas, sizes and frames and compares the resulting rectangle;
 * the last test lets `showNew` place windows on the primary screen and compares their frames.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <memory>
#include <vector>

#include "utilities/ui/WindowPlacement.h"

using namespace tavrin;

namespace {

struct Placement {
    const char* name;
    QRect available;
    QSize size;
    QSize minimum;
    QMargins frame;
    // Top left of the previous window's frame, whereas `expected` leaves the frame out: in "next",
    // (0, 32) plus a step of 24 is (24, 56), and the margins 2 and 30 make it (26, 86).
    std::optional<QPoint> last;
    QRect expected;
};

class WindowPlacementCases : public ::testing::TestWithParam<Placement> {};

}  // namespace

TEST_P(WindowPlacementCases, TheWholeFrameLiesInsideTheAvailableArea) {
    const Placement& c = GetParam();
    const QRect placed = WindowPlacement::cascaded(c.available, c.size, c.minimum, c.frame, c.last);
    EXPECT_EQ(placed, c.expected);
    // A minimum larger than the area wins over fitting, as in "minimumWins" (700 high in 600), so
    // containment is checked only for smaller ones. An omitted minimum is `QSize(-1, -1)` and
    // passes.
    if (c.minimum.width() < c.available.width() && c.minimum.height() < c.available.height()) {
        EXPECT_TRUE(c.available.contains(placed.marginsAdded(c.frame)));
    }
}

// A panel of 32 px at the top of a 1366x768 screen; a title bar of 30 px and borders of 2 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementCases,
    ::testing::Values(
        Placement{"first", {0, 32, 1366, 736}, {960, 540}, {}, {2, 30, 2, 2}, std::nullopt, {2, 62, 960, 540}},
        Placement{"next", {0, 32, 1366, 736}, {960, 540}, {}, {2, 30, 2, 2}, QPoint(0, 32), {26, 86, 960, 540}},
        Placement{"nextWouldLeaveTheBottom", {0, 32, 1366, 736}, {960, 540}, {}, {2, 30, 2, 2}, QPoint(120, 200), {2, 62, 960, 540}},
        Placement{"tallerThanTheScreen", {0, 32, 1366, 736}, {700, 1612}, {}, {2, 30, 2, 2}, std::nullopt, {2, 62, 700, 704}},
        Placement{"minimumWins", {0, 0, 800, 600}, {900, 900}, {300, 700}, {}, std::nullopt, {0, 0, 800, 700}},
        Placement{"secondScreen", {1366, 0, 1920, 1080}, {960, 540}, {}, {}, std::nullopt, {1366, 0, 960, 540}},
        Placement{"widerThanTheScreenCascadesDown", {0, 0, 800, 800}, {900, 500}, {826, 0}, {2, 2, 2, 2}, QPoint(0, 0), {2, 26, 826, 500}},
        Placement{"lastOffTheArea", {0, 0, 800, 600}, {300, 200}, {}, {}, QPoint(-500, -500), {0, 0, 300, 200}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// A window made larger than the screen opens inside it; the next ones each a step from the one
// before.
TEST(WindowPlacement, NewWindowsOpenInsideTheScreenCascading) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<std::unique_ptr<QMainWindow>> windows;
    // The first height is 200 px too tall and must shrink; the two half-height windows leave room
    // for the step compared at the end.
    for (int height : {available.height() + 200, available.height() / 2, available.height() / 2}) {
        windows.push_back(std::make_unique<QMainWindow>());
        windows.back()->resize(available.width() / 2, height);
        // Called after `resize`, since the placement depends on the size the window asks for.
        WindowPlacement::showNew(windows.back().get());
        EXPECT_TRUE(available.contains(windows.back()->frameGeometry())) << height;
    }
    EXPECT_EQ(windows[2]->frameGeometry().topLeft() - windows[1]->frameGeometry().topLeft(),
              QPoint(WindowPlacement::cascadeStep, WindowPlacement::cascadeStep));
}
