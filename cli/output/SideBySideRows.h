#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "OutputText.h"

namespace netrel::cli {

// The longest integer field with its tab: 20 digits and a tab.
inline constexpr std::size_t kIntegerFieldBytes = 21;

// What a field writer may write beyond the end of its field: a short text goes out in a few
// whole machine words.
inline constexpr std::size_t kFieldSlack = 32;
// The most rows written side by side at once.
inline constexpr int kMaxSideBySideRows = 64;

// Rows of `columns` tab-separated fields each, onto the chunk (a TextChunk or an ArenaPiece):
// the results of a batch of sources lie vertex by vertex, so the rows are written side by
// side, the same column of every row in turn. write(column, ends) writes each row's field, of
// at most `widest` bytes with its tab, at ends[row], and up to kFieldSlack bytes beyond, and
// moves it past the field. Each row is written into the scratch at room for its longest text,
// then copied up against the one before into the chunk, so that the fields need not be
// measured first. The scratch holds rows * (columns * widest + kFieldSlack) bytes. Every row's
// last tab becomes "\n".
template <typename Text, typename Write>
void AppendRowsSideBySide(Text& chunk, char* scratch, int rows, int columns, std::size_t widest,
                          Write write) {
    const std::size_t stride = static_cast<std::size_t>(columns) * widest + kFieldSlack;
    const auto rowStart = [&](int row) { return scratch + static_cast<std::size_t>(row) * stride; };
    std::array<char*, kMaxSideBySideRows> ends;
    for (int row = 0; row < rows; ++row)
        ends[row] = rowStart(row);
    for (int column = 1; column <= columns; ++column)
        write(column, ends.data());
    std::size_t total = 0;
    for (int row = 0; row < rows; ++row)
        total += static_cast<std::size_t>(ends[row] - rowStart(row));
    char* at = chunk.room(total);
    for (int row = 0; row < rows; ++row) {
        const auto length = static_cast<std::size_t>(ends[row] - rowStart(row));
        std::memcpy(at, rowStart(row), length);
        at += length;
        at[-1] = '\n';
    }
    chunk.commit(at);
}

namespace detail {

inline constexpr int kSmallIntegers = 100;

// "0\t" .. "99\t", each in four bytes, and their lengths: distances and counts are mostly
// small, and a small one is written with one store.
struct SmallIntegerFields {
    constexpr SmallIntegerFields() {
        for (int value = 0; value < kSmallIntegers; ++value) {
            auto& text = texts[static_cast<std::size_t>(value)];
            const int digits = value < 10 ? 1 : 2;
            if (digits == 2)
                text[0] = static_cast<char>('0' + value / 10);
            text[static_cast<std::size_t>(digits) - 1] = static_cast<char>('0' + value % 10);
            text[static_cast<std::size_t>(digits)] = '\t';
            lengths[static_cast<std::size_t>(value)] = static_cast<unsigned char>(digits + 1);
        }
    }
    std::array<std::array<char, 4>, kSmallIntegers> texts{};
    std::array<unsigned char, kSmallIntegers> lengths{};
};

inline constexpr SmallIntegerFields kSmallIntegerFields;

}  // namespace detail

// The digits of value and a tab at `at`; where the next field goes.
inline char* WriteIntegerField(char* at, std::uint64_t value) {
    if (value < detail::kSmallIntegers) {
        std::memcpy(at, detail::kSmallIntegerFields.texts[value].data(), 4);
        return at + detail::kSmallIntegerFields.lengths[value];
    }
    at = std::to_chars(at, at + kIntegerFieldBytes, value).ptr;
    *at = '\t';
    return at + 1;
}

}  // namespace netrel::cli
