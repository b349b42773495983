#include "GridCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "GraphState.h"
#include "GridClipboard.h"
#include "GridModel.h"
#include "GridNote.h"
#include "GridUndo.h"
#include "StringGrid.h"

namespace netrel::ui {
namespace {

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Shift with an arrow and no other modifier (the keypad modifier aside).
bool ExtendsSelection(const QKeyEvent* key) {
    return IsArrow(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

QString WithoutLastLineEnd(QString text) {
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

}  // namespace

GridCommands::GridCommands(StringGrid* grid)
    : QObject(grid), grid_(grid), note_(new GridNote(grid)) {
    selectAll = addAction(tr("Выделить всё"), {QKeySequence(Qt::CTRL | Qt::Key_A)});
    copy = addAction(tr("Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)});
    cut = addAction(tr("Вырезать"), {QKeySequence(Qt::CTRL | Qt::Key_X)});
    paste = addAction(tr("Вставить"), {QKeySequence(Qt::CTRL | Qt::Key_V)});
    pasteAsNewMatrix = addAction(tr("Вставить как новую матрицу"),
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
    clear =
        addAction(tr("Очистить"), {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    undo = addAction(tr("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo = addAction(tr("Повторить"), {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    symmetric = addAction(tr("Симметричный ввод"), {});
    // The history holds the steps that change the window as a whole too: it is reached from
    // wherever the focus is in the window (the edit boxes keep the keys for their own text).
    for (QAction* action : {undo, redo})
        action->setShortcutContext(Qt::WindowShortcut);
    symmetric->setCheckable(true);

    GridUndo* history = grid_->history();
    connect(selectAll, &QAction::triggered, grid_, &QAbstractItemView::selectAll);
    connect(copy, &QAction::triggered, this, &GridCommands::copyBlock);
    connect(cut, &QAction::triggered, this, &GridCommands::cutBlock);
    connect(paste, &QAction::triggered, this, &GridCommands::pasteBlock);
    connect(pasteAsNewMatrix, &QAction::triggered, this, [this] {
        const QString text = QApplication::clipboard()->text();
        if (text.isEmpty())
            return;
        // A header row and column besides the largest matrix.
        constexpr std::size_t kLimit = GraphState::kMaxVertexCount + 1;
        if (const auto block = clipboardBlock(text, kLimit))
            emit newMatrixPasted(*block);
    });
    connect(clear, &QAction::triggered, this, &GridCommands::clearBlock);
    QUndoStack* stack = history->stack();
    connect(undo, &QAction::triggered, history, &GridUndo::undo);
    connect(redo, &QAction::triggered, history, &GridUndo::redo);
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(symmetric, &QAction::toggled, this, [history](bool on) { history->setSymmetric(on); });
    connect(grid_, &StringGrid::editorCreated, this, &GridCommands::watchEditor);
    if (QLineEdit* editor = grid_->currentEditor())
        watchEditor(editor);
}

QAction* GridCommands::addAction(const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid_->addAction(action);
    return action;
}

QList<QAction*> GridCommands::menuActions() const {
    return {undo,  redo,    nullptr,   cut,      copy, paste, pasteAsNewMatrix,
            clear, nullptr, selectAll, symmetric};
}

void GridCommands::showNote(const QString& text) {
    note_->showText(text);
}

void GridCommands::watchEditor(QLineEdit* editor) {
    editor->installEventFilter(this);
}

QAction* GridCommands::actionFor(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : {selectAll, copy, cut, paste, pasteAsNewMatrix, clear, undo, redo}) {
        if (action->shortcuts().contains(pressed))
            return action;
    }
    return nullptr;
}

// Decides, before the editor can claim a key for its text, whether the grid's command takes
// it (see the class comment); the shortcut then fires the command.
bool GridCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        return dragFromEditor(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!override && ExtendsSelection(key)) {
        grid_->extendSelection(key);
        return true;
    }
    QAction* action = actionFor(key);
    if (!action || (action == clear && !grid_->hasBlockSelection()))
        return false;
    // Not accepting the override lets the shortcut fire; a key press that still arrives (its
    // command disabled) is dropped, never edited into the text.
    event->ignore();
    return true;
}

// A drag that starts in the editor selects its text while it stays in the cell; once it leaves
// the cell it selects the block of cells from the current cell to the one under the mouse.
bool GridCommands::dragFromEditor(QWidget* editor, const QMouseEvent* move) {
    const QPoint at = move->position().toPoint();
    if (!(move->buttons() & Qt::LeftButton) || editor->rect().contains(at))
        return false;
    grid_->dragSelectTo(editor->mapTo(grid_->viewport(), at));
    return true;
}

bool GridCommands::editorHasPartSelected() const {
    const QLineEdit* editor = grid_->currentEditor();
    return editor && !grid_->hasBlockSelection() && editor->hasSelectedText() &&
           editor->selectedText() != editor->text();
}

void GridCommands::copyBlock() {
    if (editorHasPartSelected()) {
        grid_->currentEditor()->copy();
        return;
    }
    QApplication::clipboard()->setMimeData(
        BlockMimeData(CellsOf(*grid_->gridModel(), grid_->selectedBlock())));
}

void GridCommands::cutBlock() {
    if (editorHasPartSelected()) {
        grid_->currentEditor()->cut();
        return;
    }
    copyBlock();
    clearBlock();
}

void GridCommands::pasteBlock() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    QLineEdit* editor = grid_->currentEditor();
    if (editor && IsSingleText(text) && !grid_->hasBlockSelection()) {
        editor->insert(WithoutLastLineEnd(text));
        return;
    }
    // About one cell for each separator: a large text is a long step.
    const auto cells = static_cast<std::size_t>(text.size()) / 2;
    grid_->history()->runLong(tr("Вставка…"), cells, [&] { pasteText(text); });
}

void GridCommands::pasteText(const QString& text) {
    const auto block = clipboardBlock(text, GraphState::kMaxVertexCount);
    if (!block)
        return;
    const GridModel& model = *grid_->gridModel();
    const PastePlan plan = PlanPaste(*block, grid_->selectedBlock().topLeft(),
                                     model.tableColumnCount(), model.tableRowCount());
    grid_->history()->write(plan.texts, tr("Вставка"));
    grid_->selectBlock(plan.pasted);
    if (plan.clipped()) {
        note_->showText(tr("Вставлено строк: %1 из %2, столбцов: %3 из %4. Что не поместилось "
                           "в таблицу, не вставлено.")
                            .arg(plan.pasted.height())
                            .arg(plan.rows)
                            .arg(plan.pasted.width())
                            .arg(plan.columns));
    }
}

// The clipboard's block when it has at most `limit` rows and cells in a row; a larger text is
// refused with a note, before it is split into more than such a block.
std::optional<TextBlock> GridCommands::clipboardBlock(const QString& text, std::size_t limit) {
    auto block = ClipboardBlock(text, limit, limit);
    if (!block)
        note_->showText(tr("Вставка отклонена: в буфере обмена больше %1 строк, больше %1 "
                           "ячеек в строке или больше 64 МиБ текста.")
                            .arg(limit));
    return block;
}

void GridCommands::clearBlock() {
    const QRect block = grid_->selectedBlock();
    const auto cells = static_cast<std::size_t>(block.width()) * block.height();
    grid_->history()->runLong(tr("Очистка…"), cells, [&] {
        std::vector<CellText> texts;
        texts.reserve(cells);
        for (int row = block.top(); row <= block.bottom(); ++row) {
            for (int column = block.left(); column <= block.right(); ++column)
                texts.push_back({column, row, {}});
        }
        grid_->history()->write(texts, tr("Очистка"));
    });
}

}  // namespace netrel::ui
