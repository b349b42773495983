#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netrel {

// The texts of the matrix grid, addressed by (column, row) from 0, with the grid's rules for
// its size: a count below 1 becomes 1, and fixed header rows (columns) drop to the new count
// minus 1 when the count falls to or below them, never rising again. Texts outside the current
// size survive until the size grows back over them. The window shows this table; it keeps no
// copy of its own.
class CellTable {
  public:
    static constexpr int kStartCount = 2;
    static constexpr int kStartColumnWidth = 25;

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    int fixedRows() const { return fixedRows_; }
    int fixedColumns() const { return fixedColumns_; }
    int defaultColumnWidth() const { return defaultColumnWidth_; }

    void setRowCount(int count);
    void setColumnCount(int count);
    void setDefaultColumnWidth(int width) { defaultColumnWidth_ = width; }

    // A cell never written, or outside the table's reach, reads as the empty text.
    const std::string& text(int column, int row) const {
        if (column < 0 || row < 0 || column >= storedColumns_ || row >= storedRows_)
            return empty();
        return cells_[static_cast<std::size_t>(row) * storedColumns_ + column];
    }
    void setText(int column, int row, std::string_view text);

  private:
    static const std::string& empty();
    void reserve(int columns, int rows);

    int rowCount_ = kStartCount;
    int columnCount_ = kStartCount;
    int fixedRows_ = 1;
    int fixedColumns_ = 1;
    int defaultColumnWidth_ = kStartColumnWidth;

    // Row-major store of the cells written so far; grows, never shrinks.
    std::vector<std::string> cells_;
    int storedColumns_ = 0;
    int storedRows_ = 0;
};

}  // namespace netrel
