#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include "FocusFrame.h"
#include "WindowDriver.h"

// The keyboard focus shows as a frame on the focused button and on the grid's current cell,
// and nowhere else.
namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

// The pixels of the frame's colour within the band along the inside edges of the rectangle.
int FramePixels(const QImage& image, const QRect& rect) {
    const QRect inner = rect.adjusted(4, 4, -4, -4);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!inner.contains(x, y) && image.pixel(x, y) == kFocusFrameColour.rgb())
                ++count;
        }
    }
    return count;
}

// A frame of kFocusFrameWidth pixels all round, up to its corners.
int FullFrame(const QRect& rect) {
    const int w = kFocusFrameWidth;
    return 2 * w * (rect.width() + rect.height()) - 4 * w * w;
}

int ButtonFrame(QPushButton* button) {
    return FramePixels(button->grab().toImage(), button->rect());
}

int CurrentCellFrame(StringGrid* grid) {
    return FramePixels(grid->viewport()->grab().toImage(), grid->visualRect(grid->currentIndex()));
}

TEST(FocusFrame, MarksTheFocusedButtonAndTheCurrentCellOfAFocusedGrid) {
    WindowDriver w;
    QPushButton* build = w.form.BitBtn1;
    // At start the grid has the focus: its current cell is framed, the button is not.
    EXPECT_EQ(ButtonFrame(build), 0);
    const QRect cell = w.form.SG1->visualRect(w.form.SG1->currentIndex());
    EXPECT_GE(CurrentCellFrame(w.form.SG1), FullFrame(cell) * 9 / 10);

    Press(w.form, Qt::Key_Tab, Qt::ControlModifier);  // out of the grid to the button
    ASSERT_EQ(QApplication::focusWidget(), build);
    EXPECT_GE(ButtonFrame(build), FullFrame(build->rect().adjusted(2, 2, -2, -2)) * 9 / 10);
    EXPECT_EQ(CurrentCellFrame(w.form.SG1), 0);

    // The buttons of the prompt, reached by Tab.
    w.enterGraph(2, {{1, 2}});
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,5");
    Press(w.form, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == w.form.Button1 || focused == w.form.Button2);
    EXPECT_GT(ButtonFrame(static_cast<QPushButton*>(focused)), 0);
    for (QPushButton* other : {w.form.Button1, w.form.Button2}) {
        if (other != focused) {
            EXPECT_EQ(ButtonFrame(other), 0);
        }
    }
}

// Without the focus a button looks exactly as the application's style draws it.
TEST(FocusFrame, LeavesAnUnfocusedButtonAsTheStyleDrawsIt) {
    WindowDriver w;
    QPushButton plain(w.form.BitBtn1->text(), &w.form);
    plain.setGeometry(w.form.BitBtn1->geometry());
    plain.setFont(w.form.BitBtn1->font());
    plain.show();
    ASSERT_NE(QApplication::focusWidget(), w.form.BitBtn1);
    EXPECT_EQ(w.form.BitBtn1->grab().toImage(), plain.grab().toImage());
}

}  // namespace
}  // namespace netrel::ui
