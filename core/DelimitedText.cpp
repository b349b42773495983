/*
 * Splits text into rows of fields and joins such rows back. SplitBlock cuts the lines first and
 * passes each to SplitDelimited, which leaves a field opening with a quote to ReadQuoted;
 * JoinBlock goes the other way through NeedsQuotes and AppendQuoted. Lines are views into the
 * caller's text, which must outlive them, while fields are strings of their own.
 */
#include "DelimitedText.h"

#include <algorithm>

namespace netrel {
namespace {

// Reads one quoted field from the opening '"' at the start of the line; returns the text and
// leaves the line after the closing quote.
std::string ReadQuoted(std::string_view& line) {
    std::string field;
    std::size_t at = 1;
    // Without a closing quote the field runs to the end of the line.
    while (at < line.size()) {
        if (line[at] != '"') {
            field += line[at++];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
        } else {
            ++at;
            break;
        }
    }
    // From "a""b";c the field is a"b and the line left is ;c, its delimiter still in place for
    // SplitDelimited.
    line.remove_prefix(std::min(at, line.size()));
    return field;
}

bool NeedsQuotes(std::string_view field, char delimiter) {
    return field.find_first_of(std::string{delimiter, '"', '\n', '\r'}) != std::string_view::npos;
}

void AppendQuoted(std::string& out, std::string_view field) {
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A last line without "\n" makes find return npos, which is cut to the text's size here;
        // below, end + 1 is cut likewise, since remove_prefix must not pass the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string> SplitDelimited(std::string_view line, char delimiter, bool quoted) {
    std::vector<std::string> fields;
    while (true) {
        std::string field;
        if (quoted && line.starts_with('"'))
            field = ReadQuoted(line);
        // Whatever stands between a closing quote and the delimiter is kept: "a"b gives ab.
        const std::size_t end = std::min(line.find(delimiter), line.size());
        field += line.substr(0, end);
        fields.push_back(std::move(field));
        // Only a field that reaches the line's end is the last, so a trailing delimiter yields one
        // more, empty field, and an empty line yields a single empty one.
        if (end == line.size())
            return fields;
        line.remove_prefix(end + 1);
    }
}

TextBlock SplitBlock(std::string_view text, char delimiter, bool quoted) {
    TextBlock block;
    for (const std::string_view line : SplitTextLines(text))
        block.push_back(SplitDelimited(line, delimiter, quoted));
    return block;
}

std::string JoinBlock(const TextBlock& block, char delimiter, bool quoted) {
    std::string out;
    for (const auto& row : block) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += delimiter;
            if (quoted && NeedsQuotes(row[i], delimiter))
                AppendQuoted(out, row[i]);
            else
                out += row[i];
        }
        out += '\n';
    }
    return out;
}

char CsvDelimiter(char decimalSeparator) {
    return decimalSeparator == ',' ? ';' : ',';
}

}  // namespace netrel
