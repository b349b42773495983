/*
 * Translates the view's indexes, which start past the fixed cells, into table coordinates, and the
 * table's UTF-8 texts into QString. An edit takes two steps: setData only emits textTyped, and
 * writeTexts later stores the text and emits dataChanged. A change made to the table directly
 * reaches the views through reload.
 */
#include "GridModel.h"

#include "LongGridStep.h"

#include <QPoint>
#include <algorithm>

#include "AccessibleTexts.h"

namespace netrel::ui {
namespace {

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

GridModel::GridModel(CellTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

// Items have no children, hence 0 under a valid parent. A table of 5 rows with 1 fixed gives 4.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rowCount() - table_.fixedRows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount() - table_.fixedColumns();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return TextOf(table_.text(tableColumn(index.column()), tableRow(index.row())));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    if (role == Qt::AccessibleTextRole) {
        const int column = tableColumn(index.column());
        const int row = tableRow(index.row());
        return AccessibleTexts::cellAnnouncement(row, column, TextOf(table_.text(column, row)));
    }
    return {};
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::string text = value.toString().toStdString();
    const int column = tableColumn(index.column());
    const int row = tableRow(index.row());
    // An unchanged text counts as accepted but emits nothing, so listeners get no edit without
    // effect.
    if (table_.text(column, row) != text)
        emit textTyped(column, row, text);
    return true;
}

// The header row shows row 0 of the table and the header column shows column 0.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        // With one fixed column, section 0 shows the text at column 1, row 0.
        return table_.fixedRows() > 0 ? TextOf(table_.text(tableColumn(section), 0)) : QVariant();
    }
    return table_.fixedColumns() > 0 ? TextOf(table_.text(0, tableRow(section))) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::writeTexts(const std::vector<CellText>& texts) {
    if (texts.empty())
        return;
    // Corners of the rectangle around all written cells: (3, 2) and (1, 5) give first (1, 2) and
    // last (3, 5). One signal then covers the batch, unwritten cells in between included.
    QPoint first(texts[0].column, texts[0].row), last = first;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const CellText& cell = texts[i];
        LongGridStep::report(i, texts.size());
        table_.setText(cell.column, cell.row, cell.text);
        first = {std::min(first.x(), cell.column), std::min(first.y(), cell.row)};
        last = {std::max(last.x(), cell.column), std::max(last.y(), cell.row)};
    }
    // index() takes the row first, so y precedes x. The cells must lie outside the fixed ones, or
    // the subtraction gives a negative, invalid index.
    emit dataChanged(index(first.y() - table_.fixedRows(), first.x() - table_.fixedColumns()),
                     index(last.y() - table_.fixedRows(), last.x() - table_.fixedColumns()),
                     {Qt::DisplayRole, Qt::EditRole});
}

// GridUndo drops mirrored cells by this test: with 5 columns, 3 rows and one fixed each, (4, 1)
// mirrors to (1, 4), which is below the table.
bool GridModel::isDataCell(int column, int row) const {
    return column >= table_.fixedColumns() && row >= table_.fixedRows() &&
           column < table_.columnCount() && row < table_.rowCount();
}

void GridModel::reload() {
    beginResetModel();
    endResetModel();
}

}  // namespace netrel::ui
