/*
 * Turns a stream into text and the text into rows of fields, refusing input that is not square.
 * ReadMatrixText bounds what is held; the text it keeps can then go to VisitRows or SplitRows,
 * where all lines are split before any row is checked, since the line count is the expected field
 * count. Lines and fields are string_views into the text, so the text must outlive them.
 * AppendFields is the one tab splitter behind both the single-line and the whole-matrix paths.
 */
#include "MatrixInput.h"

#include <algorithm>
#include <array>

#include "IntegerText.h"

namespace netrel::cli {
namespace {

// Counts lines across the pieces of a text read piece by piece.
class LineCounter {
  public:
    void add(std::string_view piece) {
        if (piece.empty())
            return;
        newlines_ += std::count(piece.begin(), piece.end(), '\n');
        // The last non-empty piece decides this, so "a\nb" counts 2 lines whether it comes whole
        // or as "a" and "\nb".
        openLine_ = piece.back() != '\n';
    }
    long long lines() const { return newlines_ + (openLine_ ? 1 : 0); }

  private:
    long long newlines_ = 0;
    bool openLine_ = false;
};

std::string FieldCountMessage(std::size_t line, std::size_t fields, std::size_t expected) {
    return "line " + IntegerToText(static_cast<long long>(line)) + " has " +
           IntegerToText(static_cast<long long>(fields)) + (fields == 1 ? " field" : " fields") +
           ", expected " + IntegerToText(static_cast<long long>(expected));
}

// A byte at a time: most fields of a large matrix are empty or one character long, too short
// for a search call per field to pay.
void AppendFields(std::string_view line, std::vector<std::string_view>& fields) {
    const char* start = line.data();
    const char* const end = start + line.size();
    for (const char* at = start; at != end; ++at) {
        if (*at == '\t') {
            fields.emplace_back(start, static_cast<std::size_t>(at - start));
            start = at + 1;
        }
    }
    fields.emplace_back(start, static_cast<std::size_t>(end - start));
}

}  // namespace

MatrixText ReadMatrixText(std::istream& in, long long keepLines) {
    MatrixText result;
    LineCounter counter;
    bool keeping = true;
    std::array<char, 1 << 16> buffer;
    // The last block is usually short and makes read() fail, so gcount() is what lets its bytes
    // through; the read after it yields 0 and ends the loop.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(in.gcount()));
        counter.add(piece);
        keeping = keeping && counter.lines() <= keepLines;
        if (keeping)
            result.text += piece;
        else
            std::string().swap(result.text);
    }
    result.lineCount = counter.lines();
    return result;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // A last line without "\n" has end equal to the size, and end + 1 would reach past the
        // text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    AppendFields(line, fields);
    return fields;
}

std::vector<std::vector<std::string_view>> SplitRows(std::string_view text) {
    std::vector<std::vector<std::string_view>> rows;
    VisitRows(text, [&rows](std::size_t, const std::vector<std::string_view>& fields) {
        rows.push_back(fields);
    });
    return rows;
}

// One line at a time, so that a large matrix is never held as a million fields at once.
void VisitRows(
    std::string_view text,
    const std::function<void(std::size_t, const std::vector<std::string_view>&)>& visit) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::string_view> fields;
    // A row that passes has exactly this many fields, and clear() keeps the room from line to
    // line.
    fields.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fields.clear();
        AppendFields(lines[i], fields);
        if (fields.size() != lines.size())
            throw MalformedInput(FieldCountMessage(i + 1, fields.size(), lines.size()));
        visit(i, fields);
    }
}

}  // namespace netrel::cli
