/*
 * Keeps the text in a string or one large block, whichever is in use, with size_ as its true
 * length; writing goes through room() and then added(), which cuts off what was not filled.
 */
#include "InputText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace netrel::cli {

std::string_view InputText::view() const {
    if (large_.data() != nullptr)
        return {large_.bytes(), size_};
    return std::string_view(small_).substr(0, size_);
}

void InputText::reserve(std::size_t capacity) {
    if (capacity <= this->capacity())
        return;
    if (capacity >= kLargeText)
        moveToLargePages(capacity);
    else
        small_.reserve(capacity);
}

char* InputText::room(std::size_t bytes) {
    const std::size_t needed = size_ + bytes;
    // Doubling keeps repeated small appends from copying each time: a full 200 KiB string asked
    // for one more byte reserves 400 KiB, and so moves to large pages.
    if (needed > capacity())
        reserve(std::max(needed, capacity() * 2));
    if (large_.data() != nullptr)
        return large_.bytes() + size_;
    small_.resize(needed);
    return small_.data() + size_;
}

void InputText::added(std::size_t bytes) {
    truncate(size_ + bytes);
}

void InputText::truncate(std::size_t size) {
    // Capped at the capacity, not the old size, since added() grows the text through here.
    size_ = std::min(size, size_ + spare());
    if (large_.data() == nullptr)
        small_.resize(size_);
}

void InputText::clear() {
    std::string().swap(small_);
    large_ = ZeroedBlock();
    size_ = 0;
}

void InputText::moveToLargePages(std::size_t capacity) {
    ZeroedBlock block(capacity);
    // May view the old large block, so the copy comes before large_ is replaced.
    const std::string_view text = view();
    std::memcpy(block.data(), text.data(), text.size());
    large_ = std::move(block);
    std::string().swap(small_);
}

}  // namespace netrel::cli
