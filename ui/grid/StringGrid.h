#pragma once

#include <QTableView>
#include <vector>

class QLineEdit;

#include "CellTable.h"

namespace netrel::ui {

class GridModel;
class GridUndo;

// The matrix grid: shows a cell table with its fixed header row and column as header sections
// that stay in place while the cells scroll, keeps the in-place editor open on the current cell
// and gives every column, the header column included, the table's column width. Tab moves
// between cells; past the last cell (before the first) and with Ctrl it moves on to the
// window's other controls. A column is widened by dragging its header's edge (a double click
// there fits it to its texts); a text that does not fit its cell ends in an ellipsis. A rectangular
// block of cells is selected by dragging, Shift+click and Shift+arrows; every edit of the cells is
// recorded for undo.
class StringGrid : public QTableView {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 25;

    StringGrid(CellTable& table, QWidget* parent = nullptr);

    // Shows the table again after a computation changed its size, texts or column width.
    void reload();

    // The table cell under the current item, (-1, -1) if there is none.
    QPoint currentCell() const;
    void setCurrentCell(int column, int row);

    // The selected block in table cells: the current cell when no more than it is selected.
    QRect selectedBlock() const;
    bool hasBlockSelection() const;
    // Selects the block (table cells), clipped to the cells; the current cell stays.
    void selectBlock(const QRect& block);
    // Selects the current cell alone.
    void collapseSelection();

    GridModel* gridModel() const { return model_; }
    GridUndo* history() const { return undo_; }
    QLineEdit* currentEditor() const;

    // Selects the block from the current cell to the cell at the viewport position.
    void dragSelectTo(QPoint viewportPosition);

    // Moves the current cell as the key does and extends the selected block to it.
    void extendSelection(QKeyEvent* key) { keyPressEvent(key); }

  signals:
    // A new editor for the current cell: whoever handles the grid's command keys watches it.
    void editorCreated(QLineEdit* editor);
    // The current cell moved, or the grid was reloaded (once, with the cell it kept): the cells
    // it passes while the grid is reset do not count.
    void currentCellChanged();

  protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;

  private:
    void applyTableLayout();
    std::vector<int> columnWidths() const;
    void restoreColumnWidths(const std::vector<int>& widths);
    void openEditor();
    bool isAtEndOfTabOrder(QAbstractItemDelegate::EndEditHint hint) const;
    void leaveGrid(bool forward);

    CellTable& table_;
    void recordTyping(int column, int row, const std::string& text);

    GridModel* model_;
    GridUndo* undo_;
    bool reloading_ = false;
};

}  // namespace netrel::ui
