#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QWindow>

#include "BevelPanel.h"
#include "FocusFrame.h"
#include "GridNote.h"
#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::Type;
using testing::WindowDriver;

QLineEdit* CellEditor(const TForm1& form) {
    return qobject_cast<QLineEdit*>(form.SG1->indexWidget(form.SG1->currentIndex()));
}

void Build(WindowDriver& w, const QString& n) {
    w.typeInto(w.form.Edit1, n);
    w.click(w.form.BitBtn1);
}

TEST(Keyboard, TypingAtStartLandsInTheFirstCell) {
    WindowDriver w;
    Type(w.form, "57");
    EXPECT_EQ(w.cell(1, 1), "57");
    ASSERT_NE(CellEditor(w.form), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), CellEditor(w.form));
}

// However the grid gets the focus back, its editor takes the very next key.
TEST(Keyboard, TheGridTakesTheNextKeyWheneverItGainsTheFocus) {
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Tab from the window", Qt::Key_Tab, Qt::NoModifier},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        WindowDriver w;
        Build(w, "4");  // the build button hides and leaves the window focused
        ASSERT_EQ(QApplication::focusWidget(), &w.form);
        Press(w.form, way.key, way.modifiers);
        Type(w.form, "9");
        EXPECT_EQ(w.cell(1, 1), "9");
    }
    WindowDriver w;
    Build(w, "4");
    w.form.Edit1->setFocus();  // Shift+Tab from the N box goes back past the hidden build button
    Press(w.form, Qt::Key_Backtab, Qt::ShiftModifier);
    Type(w.form, "8");
    EXPECT_EQ(w.cell(1, 1), "8");
    Press(w.form, Qt::Key_Tab);
    Type(w.form, "7");
    EXPECT_EQ(w.cell(2, 1), "7");
}

// The editor draws in the grid's font, with its text where the painted text of a cell stands
// (its focus frame aside).
TEST(Keyboard, TheEditorLooksLikeAPaintedCell) {
    WindowDriver w;
    QLineEdit* editor = CellEditor(w.form);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().family(), w.form.SG1->font().family());
    EXPECT_EQ(editor->font().pixelSize(), 19);
    EXPECT_TRUE(editor->font().bold());

    Build(w, "2");
    w.typeIntoCell(2, 1, "5");  // painted once the editor moves on
    w.typeIntoCell(1, 2, "5");  // shown by the editor
    editor = CellEditor(w.form);
    editor->setReadOnly(true);  // no text cursor in the picture
    const QImage image = w.form.SG1->viewport()->grab().toImage();
    const auto inkBox = [&](int column, int row) {
        const QRect cell = w.form.SG1->visualRect(w.form.SG1->model()->index(row - 1, column - 1));
        QRect ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qGray(pixel) < 128 && pixel != kFocusFrameColour.rgb())
                    ink |= QRect(x - cell.left(), y - cell.top(), 1, 1);
            }
        }
        return ink;
    };
    const QRect painted = inkBox(2, 1);
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_EQ(inkBox(1, 2), painted);
}

// Whether the editor comes to the cell with the new table, with the focus by Tab or with a
// click on the cell, it shows the text from its start, all selected when it has the focus.
TEST(Keyboard, ALongTextIsShownFromItsStart) {
    WindowDriver w;
    w.enterGraph(2, {{1, 2}});
    w.showProbabilities("0,123456789");
    const auto expectStartShown = [&](bool focused) {
        QLineEdit* editor = CellEditor(w.form);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "0,123456789");
        EXPECT_EQ(editor->cursorPosition(), 0);
        EXPECT_LT(editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 5);
        EXPECT_EQ(editor->selectedText(), focused ? editor->text() : QString());
    };
    expectStartShown(false);  // on the current cell, the focus on the window
    Press(w.form, Qt::Key_Tab);
    expectStartShown(true);
    w.clickCell(1, 2);
    expectStartShown(true);
}

// Tab moves between cells, but the first and the last cell let the focus go on to the other
// controls, and Ctrl+Tab always does.
TEST(Keyboard, TabLeavesTheGridAtItsEnds) {
    const struct {
        const char* name;
        QPoint from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint toCell;          // where the focus stays in the grid, or
        const char* toControl;  // the control that takes it
    } cases[] = {
        {"Tab inside", {1, 1}, Qt::Key_Tab, Qt::NoModifier, {2, 1}, nullptr},
        {"Shift+Tab inside", {1, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 1}, nullptr},
        {"Tab on the last cell", {2, 2}, Qt::Key_Tab, Qt::NoModifier, {}, "Edit1"},
        {"Shift+Tab on the first", {1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {}, "BitBtn3"},
        {"Ctrl+Tab", {1, 1}, Qt::Key_Tab, Qt::ControlModifier, {}, "Edit1"},
        {"Ctrl+Shift+Tab",
         {2, 1},
         Qt::Key_Backtab,
         Qt::ControlModifier | Qt::ShiftModifier,
         {},
         "BitBtn3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDriver w;
        Build(w, "2");
        w.clickCell(c.from.x(), c.from.y());
        Press(w.form, c.key, c.modifiers);
        if (c.toControl) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.toControl);
            EXPECT_EQ(w.form.SG1->currentCell(), c.from);
            EXPECT_NE(CellEditor(w.form), nullptr);  // still shown
        } else {
            EXPECT_EQ(w.form.SG1->currentCell(), c.toCell);
            EXPECT_EQ(QApplication::focusWidget(), CellEditor(w.form));
        }
    }
}

TEST(Keyboard, EnterAndSpacePressTheFocusedButton) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        WindowDriver w;
        w.typeInto(w.form.Edit1, "2");
        w.form.BitBtn1->setFocus();
        Press(w.form, key.key, key.modifiers);
        EXPECT_TRUE(w.form.BitBtn3->isVisible());  // built

        w.form.BitBtn3->setFocus();
        Press(w.form, key.key, key.modifiers);
        EXPECT_TRUE(w.form.Panel2->isVisible());  // computed

        w.form.Button1->setFocus();
        Press(w.form, key.key, key.modifiers);
        EXPECT_FALSE(w.form.Panel2->isVisible());  // left the prompt

        w.click(w.form.BitBtn3);
        w.typeInto(w.form.Edit2, "0,5");
        w.form.Button2->setFocus();
        Press(w.form, key.key, key.modifiers);
        EXPECT_EQ(w.cell(2, 1), "0");  // the table
        EXPECT_TRUE(w.boxes.boxes().empty());
    }
}

// Alt+letter is a command key, never text.
TEST(Keyboard, AltLetterTypesNothing) {
    WindowDriver w;
    w.enterGraph(2, {});
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,25");
    w.clickCell(2, 1);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    for (QWidget* edit : {static_cast<QWidget*>(w.form.Edit1), static_cast<QWidget*>(w.form.Edit2),
                          static_cast<QWidget*>(CellEditor(w.form))}) {
        edit->setFocus();
        QTest::sendKeyEvent(QTest::Click, w.form.windowHandle(), Qt::Key_O, "o", Qt::AltModifier);
    }
    EXPECT_EQ(w.form.Edit1->text(), "2");
    EXPECT_EQ(w.form.Edit2->text(), "0,25");
    EXPECT_EQ(w.cell(2, 1), "3");
}

// A compute that fails for want of vertices returns the window to the build state, so that a
// new N can be built.
TEST(Keyboard, AFailedComputeWithoutVerticesLeadsBackToTheBuild) {
    const struct {
        const char* n;
        const char* message;
    } cases[] = {
        {"0", "Floating point division by zero."},
        {"-1", "Invalid floating point operation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        WindowDriver w;
        Build(w, c.n);
        w.form.BitBtn3->setFocus();
        Press(w.form, Qt::Key_Return);
        ASSERT_EQ(w.boxes.boxes().size(), 1u);
        EXPECT_EQ(w.boxes.boxes()[0].text, c.message);
        EXPECT_TRUE(w.form.BitBtn1->isVisible());
        EXPECT_FALSE(w.form.BitBtn3->isVisible());
        EXPECT_FALSE(w.form.Panel2->isVisible());
        // The hidden button held the focus: the window keeps it, and has it back once active.
        EXPECT_EQ(w.form.focusWidget(), &w.form);

        Build(w, "2");
        EXPECT_TRUE(w.form.BitBtn3->isVisible());
        EXPECT_FALSE(w.form.SG1->horizontalHeader()->isVisible());  // lost for good
        EXPECT_EQ(w.form.SG1->model()->rowCount(), 3);
        EXPECT_EQ(w.cell(2, 0), "2");
        EXPECT_EQ(w.cell(1, 1), "0");
        EXPECT_EQ(w.cell(2, 1), "");
    }
}

}  // namespace
}  // namespace netrel::ui

namespace netrel::ui {
namespace {

// Esc in the probability prompt leaves it as "Выход" does; Ctrl+P before a table says what
// comes first instead of doing nothing.
TEST(Keyboard, EscLeavesThePromptAndCtrlPSaysWhyItWaits) {
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    Press(w.form, Qt::Key_P, Qt::ControlModifier);
    const auto* note = w.form.SG1->findChild<GridNote*>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("сначала вычислите параметры")) << note->text().toStdString();

    w.click(w.form.BitBtn3);
    ASSERT_TRUE(w.form.Panel2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.form.Edit2);
    Press(w.form, Qt::Key_Escape);
    EXPECT_FALSE(w.form.Panel2->isVisible());
    EXPECT_TRUE(w.form.BitBtn3->isVisible());
    EXPECT_TRUE(w.boxes.boxes().empty());
}

}  // namespace
}  // namespace netrel::ui
