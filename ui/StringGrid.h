#pragma once

#include <QTableView>

class QLineEdit;

#include "CellTable.h"

namespace netrel::ui {

class GridModel;

// The matrix grid: shows a cell table with its fixed header row and column as header sections
// that stay in place while the cells scroll, keeps the in-place editor open on the current cell
// and gives every column, the header column included, the table's column width. Tab moves
// between cells; past the last cell (before the first) and with Ctrl it moves on to the
// window's other controls.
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

  protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void applyTableLayout();
    void openEditor();
    QLineEdit* currentEditor() const;
    bool isAtEndOfTabOrder(QAbstractItemDelegate::EndEditHint hint) const;
    void leaveGrid(bool forward);

    CellTable& table_;
    GridModel* model_;
};

}  // namespace netrel::ui
