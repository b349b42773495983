#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Progress.h"

namespace netrel {

// A rectangular-or-ragged block of cell texts, row by row, as read from or written to a file or
// the clipboard.
using TextBlock = std::vector<std::vector<std::string>>;

// How a text is cut into rows of fields.
struct SplitRules {
    char delimiter = '\t';
    // A field that starts with '"' runs to its closing '"', across delimiters and line ends, a
    // doubled '"' standing for one, as spreadsheets write delimited values (RFC 4180). Text
    // after the closing quote up to the delimiter belongs to the field too.
    bool quoted = false;
    // The lines of a file: "\n", "\r\n" and a lone "\r" each end a line, and blank lines at the
    // end of the text are no rows. Otherwise (the clipboard) only "\n" ends a line, one "\r"
    // before it is dropped, and only a last line end is ignored.
    bool fileLines = false;
    // More rows, or more fields in a row, are refused as soon as they are met, so that no text
    // of any shape takes more time or memory than a block of this size.
    std::size_t maxRows = std::numeric_limits<std::size_t>::max();
    std::size_t maxFields = std::numeric_limits<std::size_t>::max();
};

// The lines of a text: split at "\n", one "\r" before it dropped, and a last empty line (the
// text ending in a line end) ignored. An empty text has no lines.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Calls visit(line number from 1, line) for each line of SplitTextLines, without holding them.
// With fileLines a lone "\r" ends a line too, as old files write them.
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit visit, bool fileLines = false) {
    long long number = 0;
    while (!text.empty()) {
        std::size_t end = fileLines ? text.find_first_of("\r\n") : text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;  // "\r\n" is one line end
        visit(++number, line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// The rows of a text split into fields by the rules. An error names the line of a row with too
// many fields, or of a quote that is never closed; the progress hears how far the text is read.
// rowLines, when given, receives the line where each row starts.
TextBlock SplitBlock(std::string_view text, const SplitRules& rules, Progress* progress = nullptr,
                     std::vector<long long>* rowLines = nullptr);

// The delimiter of a file's text: the first of tab, semicolon and comma that its first row
// holds outside quoted fields; tab when it holds none.
char DetectDelimiter(std::string_view text);

// Which fields JoinBlock quotes.
enum class Quoting {
    None,
    // A field holding the delimiter, a '"' or a line end, as RFC 4180 asks.
    Rfc4180,
    // Exactly the fields that a file's reading (SplitBlock with fileLines, DetectDelimiter)
    // would not read back as written: those of Rfc4180; in the first row a field holding a
    // delimiter that DetectDelimiter would take instead; the field of a one-field row when it
    // is empty or holds any delimiter; a first field that starts with a byte-order mark.
    ReadBack,
};

// The block as text: fields joined by the delimiter, quoted as asked, every row ended by "\n".
std::string JoinBlock(const TextBlock& block, char delimiter, Quoting quoting);

// The delimiter of comma-separated values under a decimal separator: ";" where the decimal
// separator is ",", as spreadsheets in such locales read it, else ",".
char CsvDelimiter(char decimalSeparator);

}  // namespace netrel
