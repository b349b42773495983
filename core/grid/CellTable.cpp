/*
 * Keeps the grid's texts in a row-major block of 16-byte slots, with those over 15 bytes in one
 * shared string. setText grows the block through reserve when a non-empty text falls outside it,
 * then fills the slot or hands over to storeLong. Changing the row or column count touches no
 * slot, so hidden texts survive. Code that drops or shortens a long text must add the lost bytes
 * to unused_, which decides when compactLongTexts runs.
 */
#include "CellTable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace netrel {
namespace {

// Applies the grid's size rule to one dimension.
void ResizeDimension(int requested, int& count, int& fixed) {
    // With one fixed row, a request for 0 gives a count of 1 and no fixed rows; a later request
    // for 5 leaves the fixed rows at 0.
    count = std::max(requested, 1);
    if (count <= fixed)
        fixed = count - 1;
}

// Overwritten long texts are compacted away once they exceed both the live ones and this.
constexpr std::size_t kCompactionFloor = std::size_t{1} << 20;

}  // namespace

std::uint64_t CellTable::Slot::longOffset() const {
    std::uint64_t offset;
    // Copied bytewise because the char array has no alignment guarantee for a 64-bit integer.
    std::memcpy(&offset, bytes, sizeof offset);
    return offset;
}

std::uint32_t CellTable::Slot::longSize() const {
    std::uint32_t length;
    std::memcpy(&length, bytes + sizeof(std::uint64_t), sizeof length);
    return length;
}

void CellTable::Slot::setLong(std::uint64_t offset, std::uint32_t length) {
    std::memcpy(bytes, &offset, sizeof offset);
    std::memcpy(bytes + sizeof offset, &length, sizeof length);
    // The marker 0xFF cannot be mistaken for the size of a text in place, which is at most 15.
    size = kLong;
}

CellTable::CellTable(const CellTable& other)
    : rowCount_(other.rowCount_),
      columnCount_(other.columnCount_),
      fixedRows_(other.fixedRows_),
      fixedColumns_(other.fixedColumns_),
      defaultColumnWidth_(other.defaultColumnWidth_),
      storedColumns_(other.storedColumns_),
      storedRows_(other.storedRows_),
      longTexts_(other.longTexts_),
      unused_(other.unused_) {
    store_ = ZeroedBlock(other.store_.size());
    if (store_.size() > 0)
        std::memcpy(store_.data(), other.store_.data(), store_.size());
}

void CellTable::swap(CellTable& other) noexcept {
    std::swap(rowCount_, other.rowCount_);
    std::swap(columnCount_, other.columnCount_);
    std::swap(fixedRows_, other.fixedRows_);
    std::swap(fixedColumns_, other.fixedColumns_);
    std::swap(defaultColumnWidth_, other.defaultColumnWidth_);
    std::swap(store_, other.store_);
    std::swap(storedColumns_, other.storedColumns_);
    std::swap(storedRows_, other.storedRows_);
    std::swap(longTexts_, other.longTexts_);
    std::swap(unused_, other.unused_);
}

CellTable& CellTable::operator=(const CellTable& other) {
    // The copy is complete before this table changes, so a failed allocation leaves it as it was.
    if (this != &other)
        *this = CellTable(other);
    return *this;
}

void CellTable::setRowCount(int count) {
    ResizeDimension(count, rowCount_, fixedRows_);
}

void CellTable::setColumnCount(int count) {
    ResizeDimension(count, columnCount_, fixedColumns_);
}

void CellTable::setText(int column, int row, std::string_view text) {
    if (column < 0 || row < 0)
        throw std::out_of_range("cell address below 0");
    if (column >= storedColumns_ || row >= storedRows_) {
        if (text.empty())
            return;  // reads as empty already
        reserve(column + 1, row + 1);
    }
    // Looked up only after reserve, which replaces the block and may change storedColumns_, and
    // with it the index.
    Slot& slot = cellSlots()[static_cast<std::size_t>(row) * storedColumns_ + column];
    if (text.size() > Slot::kInline) {
        storeLong(slot, text);
        return;
    }
    // The long text this slot pointed to becomes dead bytes; its length must be read before the
    // slot is overwritten.
    if (slot.size == Slot::kLong)
        unused_ += slot.longSize();
    std::memcpy(slot.bytes, text.data(), text.size());
    slot.size = static_cast<std::uint8_t>(text.size());
}

// A long text replacing one at least as long takes its place; any other is appended.
void CellTable::storeLong(Slot& slot, std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("cell text too long");
    const auto length = static_cast<std::uint32_t>(text.size());
    // Replacing 40 bytes with 30 keeps the offset and adds 10 to unused_; replacing them with 50
    // makes all 40 unused and appends the new text.
    if (slot.size == Slot::kLong && slot.longSize() >= length) {
        unused_ += slot.longSize() - length;
        std::memcpy(longTexts_.data() + slot.longOffset(), text.data(), length);
        slot.setLong(slot.longOffset(), length);
        return;
    }
    if (slot.size == Slot::kLong)
        unused_ += slot.longSize();
    // Set before the append, while the size of the string is still the offset at which the new
    // text will start.
    slot.setLong(longTexts_.size(), length);
    longTexts_.append(text);
    // With 3 MiB stored, 2 MiB unused leaves 1 MiB live and compacts, while 1.2 MiB unused leaves
    // 1.8 MiB live and does not. Waiting until dead bytes outweigh live ones keeps the copying
    // rare.
    if (unused_ > kCompactionFloor && unused_ > longTexts_.size() - unused_)
        compactLongTexts();
}

void CellTable::compactLongTexts() {
    std::string kept;
    kept.reserve(longTexts_.size() - unused_);
    const std::size_t count = static_cast<std::size_t>(storedColumns_) * storedRows_;
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = cellSlots()[i];
        if (slot.size != Slot::kLong)
            continue;
        const std::uint32_t length = slot.longSize();
        kept.append(longTexts_, slot.longOffset(), length);
        // The text is already in the new string, so it starts at that string's size minus its
        // length. The old offset had to be used before this line replaces it.
        slot.setLong(kept.size() - length, length);
    }
    longTexts_ = std::move(kept);
    unused_ = 0;
}

// Grows the store to hold at least the given extent, keeping every text at its address.
// The new extent covers the current counts too, so filling the visible grid grows it once.
void CellTable::reserve(int columns, int rows) {
    const int newColumns = std::max({columns, storedColumns_, columnCount_});
    const int newRows = std::max({rows, storedRows_, rowCount_});
    // Slots beyond the old extent start as zeros, which read as empty texts.
    ZeroedBlock grown(static_cast<std::size_t>(newColumns) * newRows * sizeof(Slot));
    auto* target = static_cast<Slot*>(grown.data());
    // Rows are copied one at a time because the row length may change: going from 3 to 5 columns
    // moves the cell at column 1, row 2 from index 7 to 11. Offsets into the long texts stay
    // valid, as that string is not touched.
    for (int r = 0; r < storedRows_; ++r) {
        std::memcpy(&target[static_cast<std::size_t>(r) * newColumns],
                    &cellSlots()[static_cast<std::size_t>(r) * storedColumns_],
                    static_cast<std::size_t>(storedColumns_) * sizeof(Slot));
    }
    store_ = std::move(grown);
    storedColumns_ = newColumns;
    storedRows_ = newRows;
}

}  // namespace netrel
