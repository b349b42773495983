#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include "BevelPanel.h"
#include "GridCommands.h"
#include "GridNote.h"
#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::Type;
using testing::WindowDriver;

void Build(WindowDriver& w, int n) {
    w.typeInto(w.form.Edit1, QString::number(n));
    w.click(w.form.BitBtn1);
}

QString Clipboard() {
    return QApplication::clipboard()->text();
}

void SetClipboard(const QString& text) {
    QApplication::clipboard()->setText(text);
}

// The n x n data block of the grid as tab-separated rows.
QString Block(const WindowDriver& w, QRect block) {
    QString text;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        for (int column = block.left(); column <= block.right(); ++column) {
            text += QString::fromStdString(w.cell(column, row));
            text += column < block.right() ? '\t' : '\n';
        }
    }
    return text;
}

QPoint CellCentre(const WindowDriver& w, int column, int row) {
    const QModelIndex index = w.form.SG1->model()->index(row - 1, column - 1);
    return w.form.SG1->visualRect(index).center();
}

// Selection: dragging, Shift+click and Shift+arrows select a block; Ctrl+A every data cell and
// never a header.
TEST(GridTransfer, SelectingBlocks) {
    WindowDriver w;
    Build(w, 5);
    QWidget* viewport = w.form.SG1->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(w, 2, 2));
    QTest::mouseMove(viewport, CellCentre(w, 3, 3));
    QTest::mouseMove(viewport, CellCentre(w, 4, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(w, 4, 3));
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(QPoint(2, 2), QPoint(4, 3)));
    // A drag that starts in the current cell's editor, up and to the left.
    QWidget* editor = w.form.SG1->currentEditor();
    QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(editor, editor->mapFrom(viewport, CellCentre(w, 1, 1)));
    QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->mapFrom(viewport, CellCentre(w, 1, 1)));
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(QPoint(1, 1), QPoint(2, 2)));

    w.clickCell(1, 1);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, CellCentre(w, 3, 2));
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(QPoint(1, 1), QPoint(3, 2)));

    w.clickCell(2, 2);
    Press(w.form, Qt::Key_Right, Qt::ShiftModifier);
    Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
    Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(QPoint(2, 2), QPoint(3, 4)));
    EXPECT_NE(w.form.SG1->currentEditor(), nullptr);  // the editor stays shown
    EXPECT_EQ(QApplication::focusWidget(), w.form.SG1->currentEditor());

    Press(w.form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(QPoint(1, 1), QPoint(5, 5)));
    Press(w.form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Block(w, QRect(QPoint(1, 1), QPoint(5, 5))));  // no header
}

// Ctrl+C puts the block on the clipboard as tab-separated rows and as an HTML table; Ctrl+V
// writes it back with its top-left at the current cell.
TEST(GridTransfer, CopyAndPasteRoundTrip) {
    WindowDriver w;
    Build(w, 4);
    w.typeIntoCell(2, 1, "b<");
    w.typeIntoCell(1, 2, "c");
    w.typeIntoCell(2, 2, "d");
    w.clickCell(1, 1);
    Press(w.form, Qt::Key_Right, Qt::ShiftModifier);
    Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
    Press(w.form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "0\tb<\nc\td\n");
    const QString html = QApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains("<td>b&lt;</td>")) << html.toStdString();

    w.clickCell(3, 3);
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(3, 3, 2, 2)), "0\tb<\nc\td\n");
    EXPECT_EQ(w.form.SG1->selectedBlock(), QRect(3, 3, 2, 2));  // the pasted block
    EXPECT_FALSE(w.form.SG1->findChild<GridNote*>()->isVisible());

    // CRLF line ends and a ragged block.
    w.clickCell(1, 3);
    SetClipboard("x\r\ny\tz\r\n");
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 3, 2, 2)), "x\t\ny\tz\n");
}

// A block that does not fit is pasted as far as it fits, and a note says what was left out.
TEST(GridTransfer, PasteIsClippedAtTheEdgeWithANote) {
    WindowDriver w;
    Build(w, 3);
    w.clickCell(2, 2);
    SetClipboard("1\t2\t3\n4\t5\t6\n7\t8\t9\n");
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), "0\t\t\n\t1\t2\n\t4\t5\n");
    EXPECT_EQ(w.form.cells().rowCount(), 4);
    EXPECT_EQ(w.form.cells().columnCount(), 4);
    const auto* note = w.form.SG1->findChild<GridNote*>();
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
              QStringLiteral("Вставлено строк: 2 из 3, столбцов: 2 из 3. Что не поместилось в "
                             "таблицу, не вставлено."));
    EXPECT_TRUE(w.boxes.boxes().empty());
    EXPECT_EQ(QApplication::focusWidget(), w.form.SG1->currentEditor());  // nothing modal
}

// A clipboard text larger than any grid is refused with a note before it is split: nothing is
// written, and the window does not freeze on millions of line ends.
TEST(GridTransfer, PasteOfTextsLargerThanAnyGridIsRefused) {
    const QString manyLines(20'000'000, u'\n');
    const QString wideRow = QString(u'\t').repeated(1001) + u'1';
    for (const QString& text : {manyLines, wideRow}) {
        for (const bool asNewMatrix : {false, true}) {
            WindowDriver w;
            Build(w, 2);
            w.clickCell(1, 1);
            SetClipboard(text);
            Press(w.form, Qt::Key_V,
                  asNewMatrix ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            EXPECT_EQ(Block(w, QRect(1, 1, 2, 2)), "0\t\n\t0\n");
            EXPECT_EQ(w.form.Edit1->text(), "2");
            const auto* note = w.form.SG1->findChild<GridNote*>();
            ASSERT_TRUE(note->isVisible());
            EXPECT_TRUE(note->text().startsWith(QStringLiteral("Вставка отклонена")));
            EXPECT_TRUE(w.boxes.boxes().empty());
        }
    }
}

// Inside one cell the editor's own keys keep their meaning: a single text pastes at the
// cursor, part of the text is copied as such, Delete and Backspace edit the text.
TEST(GridTransfer, EditingInsideOneCell) {
    WindowDriver w;
    Build(w, 2);
    w.typeIntoCell(2, 1, "1234");
    QLineEdit* editor = w.form.SG1->currentEditor();
    editor->setSelection(1, 2);
    Press(w.form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "23");
    editor->setCursorPosition(4);
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.cell(2, 1), "123423");
    SetClipboard("5\n");  // as copied from one cell
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.cell(2, 1), "1234235");
    Press(w.form, Qt::Key_Backspace);
    editor->setCursorPosition(0);
    Press(w.form, Qt::Key_Delete);
    EXPECT_EQ(w.cell(2, 1), "23423");
    editor->deselect();
    Press(w.form, Qt::Key_C, Qt::ControlModifier);  // no text selected: the cell
    EXPECT_EQ(Clipboard(), "23423\n");
}

// Delete, and Backspace on a block, clear the selected cells; cut copies them first.
TEST(GridTransfer, DeleteBackspaceAndCutClearABlock) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool copies;
    } keys[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        WindowDriver w;
        Build(w, 3);
        SetClipboard("-");
        w.clickCell(1, 1);
        Press(w.form, Qt::Key_Right, Qt::ShiftModifier);
        Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
        Press(w.form, key.key, key.modifiers);
        EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), "\t\t\n\t\t\n\t\t0\n");
        EXPECT_EQ(Clipboard(), key.copies ? "0\t\n\t0\n" : "-");
    }
}

// Typing in one cell until the current cell moves is one step; paste and delete are a step
// each; Ctrl+Z undoes them in turn, Ctrl+Y and Ctrl+Shift+Z redo them.
TEST(GridTransfer, UndoAndRedo) {
    WindowDriver w;
    Build(w, 3);
    const QString built = Block(w, QRect(1, 1, 3, 3));
    w.typeIntoCell(2, 1, "12");
    const QString typed = Block(w, QRect(1, 1, 3, 3));
    w.clickCell(1, 2);
    SetClipboard("7\t8\n");
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = Block(w, QRect(1, 1, 3, 3));
    Press(w.form, Qt::Key_Delete);  // the pasted block is selected
    const QString cleared = Block(w, QRect(1, 1, 3, 3));
    EXPECT_EQ(cleared, "0\t12\t\n\t\t\n\t\t0\n");

    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), pasted);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), typed);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), built);
    Press(w.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), typed);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Press(w.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), cleared);
    EXPECT_EQ(w.form.SG1->currentEditor()->text(), QString::fromStdString(w.cell(1, 2)));

    // A new keystroke after an undo starts a step of its own.
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    w.typeIntoCell(3, 3, "5");
    Type(w.form, "6");
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), pasted);

    // The actions clear the history.
    w.click(w.form.BitBtn3);
    w.click(w.form.Button1);
    w.clickCell(1, 1);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), pasted);
    EXPECT_FALSE(w.form.gridCommands()->undo->isEnabled());
}

QMenu* OpenContextMenu(WindowDriver& w, int column, int row) {
    QWidget* viewport = w.form.SG1->viewport();
    const QPoint at = CellCentre(w, column, row);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    auto* menu = w.form.SG1->findChild<QMenu*>("GridContextMenu");
    EXPECT_TRUE(menu && QTest::qWaitForWindowExposed(menu));
    return menu;
}

void ClickMenuItem(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

// The context menu lists every command with its shortcut, the file commands included.
TEST(GridTransfer, ContextMenuListsTheCommands) {
    WindowDriver w;
    Build(w, 2);
    QMenu* menu = OpenContextMenu(w, 1, 1);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text() + "|" + action->shortcut().toString();
    }
    EXPECT_EQ(items, QStringList({
                         QStringLiteral("Отменить|Ctrl+Z"),
                         QStringLiteral("Повторить|Ctrl+Y"),
                         QStringLiteral("Вырезать|Ctrl+X"),
                         QStringLiteral("Копировать|Ctrl+C"),
                         QStringLiteral("Вставить|Ctrl+V"),
                         QStringLiteral("Вставить как новую матрицу|Ctrl+Shift+V"),
                         QStringLiteral("Очистить|Del"),
                         QStringLiteral("Выделить всё|Ctrl+A"),
                         QStringLiteral("Симметричный ввод|"),
                         QStringLiteral("Вернуться к матрице|"),
                         QStringLiteral("Другое p…|Ctrl+P"),
                         QStringLiteral("Открыть…|Ctrl+O"),
                         QStringLiteral("Сохранить…|Ctrl+S"),
                         QStringLiteral("Экспорт в CSV…|"),
                         QStringLiteral("Граф|Ctrl+G"),
                         QStringLiteral("Справка|F1"),
                         QStringLiteral("Поверх всех окон|"),
                     }));
    menu->hide();

    // A right click inside a selected block keeps it for the menu's commands.
    w.clickCell(1, 1);
    Press(w.form, Qt::Key_Right, Qt::ShiftModifier);
    Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(w.form.SG1->viewport(), Qt::RightButton, {}, CellCentre(w, 1, 2));
    ClickMenuItem(OpenContextMenu(w, 1, 2), QStringLiteral("Копировать"));
    EXPECT_EQ(Clipboard(), "0\t\n\t0\n");
}

// With symmetric entry on, typing, pasting and deleting at (i, j) also write (j, i); the
// diagonal is written once.
TEST(GridTransfer, SymmetricEntry) {
    WindowDriver w;
    Build(w, 3);
    QMenu* menu = OpenContextMenu(w, 1, 1);
    ASSERT_NE(menu, nullptr);
    ClickMenuItem(menu, QStringLiteral("Симметричный ввод"));
    EXPECT_TRUE(w.form.gridCommands()->symmetric->isChecked());

    w.typeIntoCell(2, 1, "4");
    EXPECT_EQ(w.cell(1, 2), "4");
    w.clickCell(1, 1);
    SetClipboard("9\t1\t2\n");
    Press(w.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), "9\t1\t2\n1\t0\t\n2\t\t0\n");
    w.clickCell(3, 1);
    Press(w.form, Qt::Key_Down, Qt::ShiftModifier);
    Press(w.form, Qt::Key_Delete);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), "9\t1\t\n1\t0\t\n\t\t0\n");
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(w, QRect(1, 1, 3, 3)), "9\t1\t2\n1\t0\t\n2\t\t0\n");

    ClickMenuItem(OpenContextMenu(w, 1, 1), QStringLiteral("Симметричный ввод"));
    w.typeIntoCell(3, 2, "5");
    EXPECT_EQ(w.cell(2, 3), "");
}

// Ctrl+Shift+V: the block becomes a new matrix exactly as building its size and pasting at
// (1, 1) would; computing it gives the table that typing it gives. Vertex-number headers are
// dropped; a block that is not square is refused and changes nothing.
TEST(GridTransfer, PasteAsNewMatrixComputesLikeTyping) {
    QString typedTable;
    {
        WindowDriver typed;
        typed.enterGraph(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}});
        typed.showProbabilities("0,5");
        typedTable = Block(typed, QRect(1, 1, 4, 4));
    }

    const QString matrix = "0\t1\t1\t1\n1\t0\t1\t\n1\t1\t0\t1\n1\t\t1\t0\n";
    const QString withHeaders =
        "\t1\t2\t3\t4\n1\t0\t1\t1\t1\n2\t1\t0\t1\t\n3\t1\t1\t0\t1\n4\t1\t\t1\t0\n";
    for (const QString& clip : {matrix, withHeaders}) {
        WindowDriver w;
        w.enterGraph(2, {{1, 2}});
        w.click(w.form.BitBtn3);  // from the prompt
        SetClipboard(clip);
        w.clickCell(1, 1);
        Press(w.form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.form.Edit1->text(), "4");
        EXPECT_FALSE(w.form.BitBtn1->isVisible());
        EXPECT_TRUE(w.form.BitBtn3->isVisible());
        EXPECT_FALSE(w.form.Panel2->isVisible());
        EXPECT_EQ(w.cell(3, 0), "3");
        EXPECT_EQ(Block(w, QRect(1, 1, 4, 4)), matrix);
        EXPECT_TRUE(w.form.gridCommands()->undo->isEnabled());  // the replaced matrix is a step
        w.showProbabilities("0,5");
        EXPECT_EQ(Block(w, QRect(1, 1, 4, 4)), typedTable);
    }

    WindowDriver w;
    Build(w, 2);
    w.clickCell(1, 1);
    SetClipboard("1\t2\n3\n");
    Press(w.form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_EQ(w.boxes.boxes()[0].text, "row 2 has 1 cell, expected 2.");
    EXPECT_EQ(w.form.Edit1->text(), "2");
    EXPECT_EQ(Block(w, QRect(1, 1, 2, 2)), "0\t\n\t0\n");
}

}  // namespace
}  // namespace netrel::ui
