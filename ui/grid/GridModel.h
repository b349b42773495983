#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "CellTable.h"

namespace netrel::ui {

// A text for the cell at (column, row) of the table.
struct CellText {
    int column, row;
    std::string text;
};

// Shows a cell table in a view. The table's fixed header row and column become the view's
// header sections; the other cells are the model's items, model (row, column) standing for
// table cell (column + fixed columns, row + fixed rows). The texts live in the table only.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridModel(CellTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views that the table changed as a whole, after a computation wrote it.
    void reload();

    std::string_view cellText(int column, int row) const { return table_.text(column, row); }
    // Stores the texts and tells the views which cells changed.
    void writeTexts(const std::vector<CellText>& texts);
    // Whether (column, row) is a cell of the table below the header row and right of the header
    // column.
    bool isDataCell(int column, int row) const;

    int tableColumn(int modelColumn) const { return modelColumn + table_.fixedColumns(); }
    int tableRow(int modelRow) const { return modelRow + table_.fixedRows(); }
    int tableColumnCount() const { return table_.columnCount(); }
    int tableRowCount() const { return table_.rowCount(); }

  signals:
    // The editor stored a keystroke: the cell is to hold the text. The model itself stores
    // nothing, so that whoever records the edit writes it.
    void textTyped(int column, int row, const std::string& text);

  private:
    CellTable& table_;
};

}  // namespace netrel::ui
