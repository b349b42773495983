#include <gtest/gtest.h>

#include <QLockFile>
#include <QScreen>
#include <QTemporaryDir>

#include "GraphWindow.h"
#include "PairPictures.h"
#include "WindowDriver.h"
#include "WindowPlacement.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

// Beside the owner where there is room (right first, then left), as wide as the room allows
// down to 480 pixels; else the owner moves to the left edge to make that room; only a screen
// narrower than both has them overlap, the window at its right edge. Always inside the
// available area, shrunk to fit it.
TEST(WindowPlacement, BesideTheOwnerWithinTheScreen) {
    const struct {
        const char* name;
        QRect owner, available;
        QSize wanted;
        QRect expected;
        QPoint ownerAt;
    } cases[] = {
        {"room on the right",
         {100, 100, 774, 726},
         {0, 0, 1920, 1080},
         {900, 900},
         {874, 100, 900, 900},
         {100, 100}},
        {"room on the left only",
         {1100, 50, 774, 726},
         {0, 0, 1920, 1080},
         {900, 900},
         {200, 50, 900, 900},
         {1100, 50}},
        {"1366 x 768, owner centred: it moves to the left edge, the window takes the rest",
         {296, 21, 774, 726},
         {0, 0, 1366, 740},
         {900, 900},
         {774, 0, 592, 740},
         {0, 21}},
        {"1280 x 1024, owner centred",
         {253, 149, 774, 726},
         {0, 0, 1280, 1000},
         {900, 900},
         {774, 100, 506, 900},
         {0, 149}},
        {"room for the narrowest on the right: the owner stays",
         {60, 21, 774, 726},
         {0, 0, 1366, 740},
         {900, 900},
         {834, 0, 532, 740},
         {60, 21}},
        {"a screen too narrow for both: overlap at the right edge",
         {125, 0, 774, 726},
         {0, 0, 1024, 740},
         {900, 900},
         {544, 0, 480, 740},
         {0, 0}},
        {"a panel above the area",
         {0, 40, 400, 300},
         {0, 30, 1000, 700},
         {500, 900},
         {400, 30, 500, 700},
         {0, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SideBySide placed = PlaceBeside(c.owner, c.wanted, c.available);
        EXPECT_EQ(placed.window, c.expected);
        EXPECT_EQ(placed.ownerAt, c.ownerAt);
        EXPECT_TRUE(c.available.contains(placed.window));
    }
}

// "Поверх всех окон" in the grid's menu turns staying on top off and on again, remembered for
// the next window.
TEST(WindowPlacement, StayingOnTopIsTheUsersChoice) {
    WindowDriver w;
    auto* action = w.form.findChild<QAction*>("stayOnTopAction");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.form.isVisible());
    {
        WindowDriver next;
        EXPECT_FALSE(next.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    action->trigger();
    EXPECT_TRUE(w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    WindowDriver next;
    EXPECT_TRUE(next.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Each window open at once takes the lowest free slot, and its window opens a cascade step
// further down and to the right; a slot freed is taken again.
TEST(WindowPlacement, ASecondWindowOpensOffsetFromTheFirst) {
    QTemporaryDir directory;
    WindowSlot first = TakeWindowSlot(directory.path());
    WindowSlot second = TakeWindowSlot(directory.path());
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);
    first.lock.reset();
    EXPECT_EQ(TakeWindowSlot(directory.path()).index, 0);

    const QRect laptop(0, 0, 1366, 740);
    const QPoint centred = CascadedCentre({776, 750}, laptop, 0);
    EXPECT_EQ(centred, QPoint(295, 0));  // taller than the area: its top edge
    EXPECT_EQ(CascadedCentre({776, 500}, laptop, 1) - CascadedCentre({776, 500}, laptop, 0),
              QPoint(kCascadeStep, kCascadeStep));
    EXPECT_EQ(CascadedCentre({776, 500}, laptop, 7).x(), 295 + 7 * kCascadeStep);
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
