/*
 * Holds the output as separate pieces and sends them out with gathered writes. TextOf gives each
 * kind of piece the same view, on which size, joined and writeTo all work. Those views point into
 * the pieces or the arenas, so writeTo is valid only while this object keeps both.
 */
#include "OutputText.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace netrel::cli {

// Moves the text to a new buffer, so a pointer from an earlier room() is dead after the next one
// that grows. The copy is skipped when empty, as data_ is still null during construction.
void TextChunk::grow(std::size_t capacity) {
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

std::string_view OutputText::TextOf(const Piece& piece) {
    if (const auto* text = std::get_if<std::string>(&piece))
        return *text;
    if (const auto* chunk = std::get_if<TextChunk>(&piece))
        return chunk->text();
    return std::get<std::string_view>(piece);
}

std::size_t OutputText::size() const {
    std::size_t total = 0;
    for (const auto& piece : pieces_)
        total += TextOf(piece).size();
    return total;
}

std::string OutputText::joined() && {
    if (pieces_.size() == 1 && std::holds_alternative<std::string>(pieces_.front()))
        return std::move(std::get<std::string>(pieces_.front()));
    std::string out;
    out.reserve(size());
    for (const auto& piece : pieces_)
        out += TextOf(piece);
    return out;
}

bool OutputText::writeTo(int descriptor) const {
    std::vector<iovec> pending;
    for (const auto& piece : pieces_) {
        const std::string_view text = TextOf(piece);
        if (!text.empty())
            pending.push_back({const_cast<char*>(text.data()), text.size()});
    }
    std::size_t first = 0;
    while (first < pending.size()) {
        // writev refuses more than IOV_MAX entries in one call, so a longer list goes out in
        // several rounds.
        const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        const ssize_t written = writev(descriptor, &pending[first], count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Skips what went out, and resumes within a piece written in part.
        auto left = static_cast<std::size_t>(written);
        // With pieces of 5 and 8 bytes and 7 written, the first is passed, left drops to 2, and
        // the second resumes at its byte 2 with 6 to go.
        while (first < pending.size() && left >= pending[first].iov_len)
            left -= pending[first++].iov_len;
        if (left > 0) {
            pending[first].iov_base = static_cast<char*>(pending[first].iov_base) + left;
            pending[first].iov_len -= left;
        }
    }
    return true;
}

}  // namespace netrel::cli
