#include "CellTable.h"

#include <algorithm>
#include <stdexcept>

namespace netrel {
namespace {

// Applies the grid's size rule to one dimension.
void ResizeDimension(int requested, int& count, int& fixed) {
    count = std::max(requested, 1);
    if (count <= fixed)
        fixed = count - 1;
}

}  // namespace

void CellTable::setRowCount(int count) {
    ResizeDimension(count, rowCount_, fixedRows_);
}

void CellTable::setColumnCount(int count) {
    ResizeDimension(count, columnCount_, fixedColumns_);
}

const std::string& CellTable::empty() {
    static const std::string kEmpty;
    return kEmpty;
}

void CellTable::setText(int column, int row, std::string_view text) {
    if (column < 0 || row < 0)
        throw std::out_of_range("cell address below 0");
    if (column >= storedColumns_ || row >= storedRows_) {
        if (text.empty())
            return;  // reads as empty already
        reserve(column + 1, row + 1);
    }
    cells_[static_cast<std::size_t>(row) * storedColumns_ + column].assign(text);
}

// Grows the store to hold at least the given extent, keeping every text at its address.
// The new extent covers the current counts too, so filling the visible grid grows it once.
void CellTable::reserve(int columns, int rows) {
    const int newColumns = std::max({columns, storedColumns_, columnCount_});
    const int newRows = std::max({rows, storedRows_, rowCount_});
    std::vector<std::string> grown(static_cast<std::size_t>(newColumns) * newRows);
    for (int r = 0; r < storedRows_; ++r) {
        for (int c = 0; c < storedColumns_; ++c) {
            grown[static_cast<std::size_t>(r) * newColumns + c] =
                std::move(cells_[static_cast<std::size_t>(r) * storedColumns_ + c]);
        }
    }
    cells_ = std::move(grown);
    storedColumns_ = newColumns;
    storedRows_ = newRows;
}

}  // namespace netrel
