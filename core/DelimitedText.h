#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netrel {

// A rectangular-or-ragged block of cell texts, row by row, as read from or written to a file or
// the clipboard.
using TextBlock = std::vector<std::vector<std::string>>;

// The lines of a text: split at "\n", one "\r" before it dropped, and a last empty line (the
// text ending in a line end) ignored. An empty text has no lines.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The fields of a line separated by the delimiter, exactly as written. With quoted set, a field
// that starts with '"' runs to its closing '"', a doubled '"' standing for one, as spreadsheets
// write comma-separated values.
std::vector<std::string> SplitDelimited(std::string_view line, char delimiter, bool quoted);

// The lines of the text split into fields, line by line.
TextBlock SplitBlock(std::string_view text, char delimiter, bool quoted);

// The block as text: fields joined by the delimiter, every row ended by "\n". With quoted set,
// a field holding the delimiter, a '"' or a line end is written in quotes.
std::string JoinBlock(const TextBlock& block, char delimiter, bool quoted);

// The delimiter of comma-separated values under a decimal separator: ";" where the decimal
// separator is ",", as spreadsheets in such locales read it, else ",".
char CsvDelimiter(char decimalSeparator);

}  // namespace netrel
