#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZeroedBlock.h"

namespace netrel {

// The texts of the matrix grid, addressed by (column, row) from 0, with the grid's rules for
// its size: a count below 1 becomes 1, and fixed header rows (columns) drop to the new count
// minus 1 when the count falls to or below them, never rising again. Texts outside the current
// size survive until the size grows back over them. The window shows this table; it keeps no
// copy of its own.
//
// A grid of a million cells holds mostly "", "0", "1" and short numbers, so each cell is a
// 16-byte slot holding up to 15 bytes of text in place; longer texts live in one shared store.
class CellTable {
  public:
    static constexpr int kStartCount = 2;
    static constexpr int kStartColumnWidth = 25;

    CellTable() = default;
    CellTable(const CellTable& other);
    CellTable& operator=(const CellTable& other);
    CellTable(CellTable&& other) noexcept { swap(other); }
    CellTable& operator=(CellTable&& other) noexcept {
        CellTable taken(std::move(other));
        swap(taken);
        return *this;
    }

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    int fixedRows() const { return fixedRows_; }
    int fixedColumns() const { return fixedColumns_; }
    int defaultColumnWidth() const { return defaultColumnWidth_; }

    void setRowCount(int count);
    void setColumnCount(int count);
    void setDefaultColumnWidth(int width) { defaultColumnWidth_ = width; }

    // A cell never written, or outside the table's reach, reads as the empty text. The view
    // stays valid until the table next changes.
    std::string_view text(int column, int row) const {
        if (column < 0 || row < 0 || column >= storedColumns_ || row >= storedRows_)
            return {};
        const Slot& slot = cellSlots()[static_cast<std::size_t>(row) * storedColumns_ + column];
        if (slot.size != Slot::kLong)
            return {slot.bytes, slot.size};
        return {longTexts_.data() + slot.longOffset(), slot.longSize()};
    }
    void setText(int column, int row, std::string_view text);

    // The bytes the table holds: its cell slots and its long texts.
    std::size_t heldBytes() const { return store_.size() + longTexts_.capacity(); }

  private:
    struct Slot {
        static constexpr std::size_t kInline = 15;
        static constexpr std::uint8_t kLong = 0xFF;

        std::uint64_t longOffset() const;
        std::uint32_t longSize() const;
        void setLong(std::uint64_t offset, std::uint32_t size);

        // The text itself, or the offset (8 bytes) and size (4 bytes) of a long one.
        char bytes[kInline];
        std::uint8_t size;  // of the text in place, or kLong
    };
    static_assert(sizeof(Slot) == 16);

    Slot* cellSlots() const { return static_cast<Slot*>(store_.data()); }
    void swap(CellTable& other) noexcept;
    void reserve(int columns, int rows);
    void storeLong(Slot& slot, std::string_view text);
    void compactLongTexts();

    int rowCount_ = kStartCount;
    int columnCount_ = kStartCount;
    int fixedRows_ = 1;
    int fixedColumns_ = 1;
    int defaultColumnWidth_ = kStartColumnWidth;

    // Row-major store of the cells written so far, all-zero slots being empty texts; grows,
    // never shrinks.
    ZeroedBlock store_;
    int storedColumns_ = 0;
    int storedRows_ = 0;
    // The texts longer than a slot, one after another; `unused_` bytes of it are texts since
    // overwritten, reclaimed once they outweigh the rest.
    std::string longTexts_;
    std::size_t unused_ = 0;
};

}  // namespace netrel
