#pragma once

#include <QAbstractTableModel>

#include "CellTable.h"

namespace netrel::ui {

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

    int tableColumn(int modelColumn) const { return modelColumn + table_.fixedColumns(); }
    int tableRow(int modelRow) const { return modelRow + table_.fixedRows(); }

  private:
    CellTable& table_;
};

}  // namespace netrel::ui
