#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TextArena.h"

namespace netrel::cli {

// Text written straight into memory that nothing zero-fills first, growing as it is written:
// at N = 1000 an output is megabytes, and every byte written twice shows in the run time.
class TextChunk {
  public:
    explicit TextChunk(std::size_t capacity = 0) { grow(capacity); }

    // Where to write at least `bytes` more.
    char* room(std::size_t bytes) {
        if (size_ + bytes > capacity_)
            grow(std::max(size_ + bytes, capacity_ * 2));
        return data_.get() + size_;
    }
    // Takes what was written up to `end`, within the room last asked for.
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    std::string_view text() const { return {data_.get(), size_}; }

  private:
    void grow(std::size_t capacity);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The output of a run as the pieces it was made in, one after the other: a large result goes
// out from the buffers it was written into, never first gathered into one string.
class OutputText {
  public:
    OutputText() = default;
    OutputText(std::string text) { append(std::move(text)); }  // NOLINT: a string is an output

    void append(std::string text) { pieces_.emplace_back(std::move(text)); }
    void append(TextChunk chunk) { pieces_.emplace_back(std::move(chunk)); }
    // Text that lives in an arena this output holds (see keep).
    void append(const ArenaPiece& piece) { pieces_.emplace_back(piece.text()); }
    // Keeps the arena as long as the output, for the pieces appended from it.
    void keep(std::unique_ptr<TextArena> arena) { arenas_.push_back(std::move(arena)); }

    std::size_t size() const;
    // The whole text in one string; a single string piece is moved, not copied.
    std::string joined() &&;
    // Writes the pieces in order to the file descriptor; false when a write fails.
    bool writeTo(int descriptor) const;

  private:
    using Piece = std::variant<std::string, TextChunk, std::string_view>;

    static std::string_view TextOf(const Piece& piece);

    std::vector<std::unique_ptr<TextArena>> arenas_;
    std::vector<Piece> pieces_;
};

}  // namespace netrel::cli
