#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ZeroedBlock.h"

namespace netrel::cli {

// The text of the input as read, growing at its end. A large text lies on large pages: a
// megabyte of matrix read into fresh 4 KiB pages spent more time in their first-touch faults
// than in the reading itself, before any computing could start. A small text stays in a plain
// string, since a large page costs its whole 2 MiB to clear.
class InputText {
  public:
    // From this size on the text goes on large pages.
    static constexpr std::size_t kLargeText = std::size_t{256} << 10;

    InputText() = default;
    InputText(std::string text)  // NOLINT: a string is an input text
        : small_(std::move(text)), size_(small_.size()) {}

    std::string_view view() const;
    operator std::string_view() const { return view(); }  // NOLINT: read as a string
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // How many bytes more fit without moving the text.
    std::size_t spare() const { return capacity() - size_; }

    // Makes room for `capacity` bytes in all.
    void reserve(std::size_t capacity);
    // Where to write up to `bytes` more; then added() takes what was written.
    char* room(std::size_t bytes);
    void added(std::size_t bytes);
    // Keeps the first `size` bytes.
    void truncate(std::size_t size);
    // Drops the text and its memory.
    void clear();

  private:
    std::size_t capacity() const { return large_.data() ? large_.size() : small_.capacity(); }
    void moveToLargePages(std::size_t capacity);

    std::string small_;  // the text while it is small; its size may run ahead to a room given
    ZeroedBlock large_;
    std::size_t size_ = 0;
};

}  // namespace netrel::cli
