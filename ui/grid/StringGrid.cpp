#include "StringGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "CellDelegate.h"
#include "GridModel.h"
#include "GridUndo.h"

namespace netrel::ui {
namespace {

void SetUpHeader(QHeaderView* header, QHeaderView::ResizeMode mode) {
    header->setSectionResizeMode(mode);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Button-face sections with lines between them, text 2 pixels in like the cells; past the
    // last section the grid's own background shows, as beside the last cell.
    header->setStyleSheet(
        "QHeaderView { background-color: palette(base); }"
        "QHeaderView::section {"
        "  background-color: palette(button); color: palette(button-text); border: none;"
        "  border-right: 1px solid palette(dark); border-bottom: 1px solid palette(dark);"
        "  padding-left: 1px; padding-top: 1px; }");
}

}  // namespace

StringGrid::StringGrid(CellTable& table, QWidget* parent)
    : QTableView(parent),
      table_(table),
      model_(new GridModel(table, this)),
      undo_(new GridUndo(*model_, this)) {
    setModel(model_);
    connect(model_, &GridModel::textTyped, this, &StringGrid::recordTyping);
    auto* delegate = new CellDelegate(this);
    connect(delegate, &CellDelegate::leaveRequested, this, &StringGrid::leaveGrid);
    connect(delegate, &CellDelegate::editorCreated, this, &StringGrid::editorCreated);
    setItemDelegate(delegate);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a sunken 3-D border
    setLineWidth(2);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A column is widened by dragging its header's edge, and fitted to its texts by a double
    // click there (the view's own answer to that click); rows keep their height.
    SetUpHeader(horizontalHeader(), QHeaderView::Interactive);
    SetUpHeader(verticalHeader(), QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kRowHeight);
    applyTableLayout();
    setCurrentCell(1, 1);
}

void StringGrid::applyTableLayout() {
    const int width = table_.defaultColumnWidth();
    horizontalHeader()->setDefaultSectionSize(width);
    horizontalHeader()->setVisible(table_.fixedRows() > 0);
    verticalHeader()->setFixedWidth(width);
    verticalHeader()->setVisible(table_.fixedColumns() > 0);
    updateGeometries();
}

// The header row and column are drawn in the grid's font, like every other cell.
void StringGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        horizontalHeader()->setFont(font());
        verticalHeader()->setFont(font());
    }
}

// Whoever gives the grid the focus (Tab, Shift+Tab, a click) means its editor: the next key
// goes into the current cell.
// A line edit entered by Tab selects its text with the cursor at the end, which would scroll a
// long text to its tail.
void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    QLineEdit* editor = currentEditor();
    if (!editor)
        return;
    editor->setFocus(event->reason());
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        CellDelegate::SelectFromStart(editor);
}

// An editor opened for the cell rather than for a key shows the cell's text from its start.
bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && !event) {
        if (QLineEdit* editor = currentEditor())
            CellDelegate::SelectFromStart(editor);
    }
    return opened;
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (isAtEndOfTabOrder(hint)) {
        leaveGrid(hint == QAbstractItemDelegate::EditNextItem);  // the editor stays open
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool StringGrid::isAtEndOfTabOrder(QAbstractItemDelegate::EndEditHint hint) const {
    const QModelIndex index = currentIndex();
    if (hint == QAbstractItemDelegate::EditNextItem) {
        return index.row() == model_->rowCount() - 1 && index.column() == model_->columnCount() - 1;
    }
    return hint == QAbstractItemDelegate::EditPreviousItem && index.row() == 0 &&
           index.column() == 0;
}

// Gives the focus to the next (previous) control of the window's tab order that can take it.
void StringGrid::leaveGrid(bool forward) {
    QWidget* control = this;
    do {
        control = forward ? control->nextInFocusChain() : control->previousInFocusChain();
    } while (control != this &&
             (isAncestorOf(control) || !(control->focusPolicy() & Qt::TabFocus) ||
              !control->isVisible() || !control->isEnabled()));
    if (control != this)
        control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// A keystroke ends a block selection: what is typed goes into the current cell alone, and the
// keys that act on a block (Delete, Backspace) then act on the text being typed.
void StringGrid::recordTyping(int column, int row, const std::string& text) {
    if (hasBlockSelection())
        collapseSelection();
    undo_->type(column, row, text);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    undo_->endTyping();
    QTableView::currentChanged(current, previous);
    if (!reloading_)
        emit currentCellChanged();
}

// Several cells changed at once (a paste, an undo): the open editor shows its cell's new text.
void StringGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    const QModelIndex current = currentIndex();
    QLineEdit* editor = currentEditor();
    if (editor && current.row() >= topLeft.row() && current.row() <= bottomRight.row() &&
        current.column() >= topLeft.column() && current.column() <= bottomRight.column())
        itemDelegate()->setEditorData(editor, current);
}

// The view would ignore the drag while an editor is open, and it always is: a drag with the
// left button selects the block from the cell where it began (the current cell, which a press
// makes of the cell under it) to the cell under the mouse.
void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        dragSelectTo(event->position().toPoint());
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void StringGrid::dragSelectTo(QPoint viewportPosition) {
    const QModelIndex under = indexAt(viewportPosition);
    const QPoint current = currentCell();
    if (!under.isValid() || current.x() < 0)
        return;
    const QPoint cell(model_->tableColumn(under.column()), model_->tableRow(under.row()));
    selectBlock(QRect(QPoint(std::min(current.x(), cell.x()), std::min(current.y(), cell.y())),
                      QPoint(std::max(current.x(), cell.x()), std::max(current.y(), cell.y()))));
}

QRect StringGrid::selectedBlock() const {
    QRect block;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        block |=
            QRect(QPoint(model_->tableColumn(range.left()), model_->tableRow(range.top())),
                  QPoint(model_->tableColumn(range.right()), model_->tableRow(range.bottom())));
    }
    const QPoint current = currentCell();
    if (block.isEmpty() || (current.x() >= 0 && !block.contains(current)))
        return current.x() < 0 ? QRect() : QRect(current, current);
    return block;
}

bool StringGrid::hasBlockSelection() const {
    const QRect block = selectedBlock();
    return block.width() > 1 || block.height() > 1;
}

void StringGrid::selectBlock(const QRect& block) {
    const QRect cells(table_.fixedColumns(), table_.fixedRows(),
                      table_.columnCount() - table_.fixedColumns(),
                      table_.rowCount() - table_.fixedRows());
    const QRect clipped = block & cells;
    if (clipped.isEmpty())
        return;
    const QModelIndex topLeft =
        model_->index(clipped.top() - table_.fixedRows(), clipped.left() - table_.fixedColumns());
    const QModelIndex bottomRight = model_->index(clipped.bottom() - table_.fixedRows(),
                                                  clipped.right() - table_.fixedColumns());
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

void StringGrid::collapseSelection() {
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

QLineEdit* StringGrid::currentEditor() const {
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

QPoint StringGrid::currentCell() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return {-1, -1};
    return {model_->tableColumn(index.column()), model_->tableRow(index.row())};
}

void StringGrid::setCurrentCell(int column, int row) {
    const QModelIndex index =
        model_->index(row - table_.fixedRows(), column - table_.fixedColumns());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    openEditor();
}

void StringGrid::openEditor() {
    const QModelIndex index = currentIndex();
    if (index.isValid() && !indexWidget(index) && state() != QAbstractItemView::EditingState) {
        edit(index);
    }
}

// Keeps the current cell where it was when it still exists (else the first cell), and gives
// the keyboard focus back to whoever held it: reopening the editor must not take it. Meanwhile
// the reset takes the current cell away and its editor, hidden with the focus, moves it on as
// Tab would: those moves are not told.
void StringGrid::reload() {
    const QPoint cell = currentCell();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    reloading_ = true;
    const std::vector<int> widths = columnWidths();
    applyTableLayout();
    model_->reload();
    restoreColumnWidths(widths);
    const QModelIndex wanted =
        model_->index(cell.y() - table_.fixedRows(), cell.x() - table_.fixedColumns());
    if (wanted.isValid()) {
        setCurrentCell(cell.x(), cell.y());
    } else {
        setCurrentCell(table_.fixedColumns(), table_.fixedRows());
    }
    reloading_ = false;
    if (focused && focused != QApplication::focusWidget() && focused->isVisible() &&
        !isAncestorOf(focused)) {
        focused->setFocus();
    }
    emit currentCellChanged();
}

// The widths the user gave the columns, while the table keeps its columns and its width: a
// reload for new texts does not undo them, a new size or column width starts afresh.
std::vector<int> StringGrid::columnWidths() const {
    QHeaderView* header = horizontalHeader();
    if (header->defaultSectionSize() != table_.defaultColumnWidth() ||
        header->count() != model_->columnCount())
        return {};
    std::vector<int> widths;
    for (int section = 0; section < header->count(); ++section)
        widths.push_back(header->sectionSize(section));
    return widths;
}

void StringGrid::restoreColumnWidths(const std::vector<int>& widths) {
    QHeaderView* header = horizontalHeader();
    if (static_cast<int>(widths.size()) != header->count())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (widths[section] != header->sectionSize(section))
            header->resizeSection(section, widths[section]);
    }
}

}  // namespace netrel::ui
