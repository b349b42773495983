#include <gtest/gtest.h>

#include <QScreen>

#include "GraphWindow.h"
#include "PairPictures.h"
#include "WindowDriver.h"
#include "WindowPlacement.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

// Beside the owner where there is room (right first, then left), else over it; always inside the
// available area, shrunk to fit it: a 900 x 900 window on a 1366 x 768 laptop fits whole.
TEST(WindowPlacement, BesideTheOwnerWithinTheScreen) {
    const struct {
        const char* name;
        QRect owner, available;
        QSize wanted;
        QRect expected;
    } cases[] = {
        {"room on the right",
         {100, 100, 774, 726},
         {0, 0, 1920, 1080},
         {900, 900},
         {874, 100, 900, 900}},
        {"room on the left only",
         {1100, 50, 774, 726},
         {0, 0, 1920, 1080},
         {900, 900},
         {200, 50, 900, 900}},
        {"no room: over the owner, shrunk",
         {296, 21, 774, 726},
         {0, 0, 1366, 740},
         {900, 900},
         {296, 0, 900, 740}},
        {"over the owner, pushed in from the edge",
         {600, 21, 774, 726},
         {0, 0, 1366, 740},
         {900, 600},
         {466, 21, 900, 600}},
        {"a panel above the area",
         {0, 40, 400, 300},
         {0, 30, 1000, 700},
         {500, 900},
         {400, 30, 500, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceBeside(c.owner, c.wanted, c.available);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.available.contains(placed));
    }
}

// "Граф" opens inside the screen's available area and Esc closes it; the main window is an
// ordinary window that stays on top.
TEST(WindowPlacement, GraphWindowOpensOnTheScreenAndEscClosesIt) {
    WindowDriver w;
    EXPECT_EQ(w.form.windowType(), Qt::Window);
    EXPECT_TRUE(w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.showProbabilities("0,5");
    Press(w.form, Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(w.form.screen()->availableGeometry().contains(window->frameGeometry()));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace netrel::ui
