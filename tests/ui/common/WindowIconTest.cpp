#include <gtest/gtest.h>

#include "WindowDriver.h"

namespace netrel::ui {
namespace {

// The window, and so its error boxes, carry the program's icon in every size rendered from its
// SVG, the icon of the desktop entry.
TEST(WindowIcon, TheWindowCarriesTheProgramIconInEverySize) {
    testing::WindowDriver w;
    QList<int> sides;
    for (const QSize& size : w.form.windowIcon().availableSizes())
        sides << size.width();
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, QList<int>({16, 22, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace netrel::ui
