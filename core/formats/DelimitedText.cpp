/*
 * Turns delimited text into rows of fields and back. SplitBlock runs a BlockSplitter once over the
 * text; its position and line number move forward together, so that errors and rowLines can name
 * lines even after quoted fields that span several. DetectDelimiter looks only at the first row
 * and steps over quoted fields by the same quote rules as the splitter. JoinBlock writes the text,
 * and for Quoting::ReadBack its choice of quotes depends on both the order of kDelimiters and the
 * treatment of blank lines, so a change to either must be carried into NeedsQuotes.
 */
#include "DelimitedText.h"

#include <algorithm>
#include <array>

#include "Error.h"
#include "Messages.h"

namespace netrel {
namespace {

// The delimiters a file may use, in the order DetectDelimiter prefers them.
constexpr std::array<char, 3> kDelimiters{'\t', ';', ','};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Progress is told between rows, so one very long row may pass this many bytes without a report.
constexpr std::size_t kReportEveryBytes = 1 << 20;

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Cuts a text into rows of fields, one pass over its bytes.
class BlockSplitter {
  public:
    BlockSplitter(std::string_view text, const SplitRules& rules, Progress* progress,
                  std::vector<long long>* rowLines)
        : text_(text), rules_(rules), progress_(progress), rowLines_(rowLines) {}

    // Meant for one call: the block is moved out at the end.
    TextBlock split() {
        while (at_ < text_.size()) {
            // at_ stands at the start of a row here, so a line end means a blank line. On the
            // clipboard such a line goes through readRow instead and becomes a row of one empty
            // field.
            if (rules_.fileLines && IsLineEnd(text_[at_])) {
                ++pendingBlankRows_;  // kept only if a row with text follows
                endLine();
                continue;
            }
            readRow();
            if (at_ - lastReport_ >= kReportEveryBytes) {
                lastReport_ = at_;
                Report(progress_, static_cast<std::int64_t>(at_),
                       static_cast<std::int64_t>(text_.size()));
            }
        }
        return std::move(block_);
    }

  private:
    void readRow() {
        // Kept from the start, since a quoted field with line ends in it moves line_ on before the
        // row is added.
        const long long rowLine = line_;
        std::vector<std::string> row;
        while (true) {
            // Tested before each field is read: with a limit of 2, "a,b,c" is refused before "c"
            // is copied. A delimiter at the end of a row opens one more, empty field, which counts
            // too.
            if (row.size() == rules_.maxFields)
                throw TextError(
                    rowLine,
                    messages::AtLine(rowLine, messages::TooManyFields(
                                                  static_cast<long long>(rules_.maxFields))));
            row.push_back(readField());
            if (at_ < text_.size() && text_[at_] == rules_.delimiter) {
                ++at_;
                continue;
            }
            break;
        }
        // A last row without a line end leaves nothing to step over.
        if (at_ < text_.size())
            endLine();
        for (; pendingBlankRows_ > 0; --pendingBlankRows_)
            addRow({std::string()}, rowLine - static_cast<long long>(pendingBlankRows_));
        addRow(std::move(row), rowLine);
    }

    std::string readField() {
        std::string field;
        if (rules_.quoted && at_ < text_.size() && text_[at_] == '"')
            readQuoted(field);
        // Starts after the closing quote, if there was one, so what follows it is added to the
        // same field, and the "\r" test below cannot drop a "\r" that stood inside the quotes.
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != rules_.delimiter && !endsLineAt(at_))
            ++at_;
        field.append(text_.substr(start, at_ - start));
        // A "\r" just before "\n" belongs to the line end, on the clipboard as in files.
        if (!rules_.fileLines && at_ > start && at_ < text_.size() && text_[at_] == '\n' &&
            field.ends_with('\r'))
            field.pop_back();
        return field;
    }

    bool endsLineAt(std::size_t at) const {
        return text_[at] == '\n' || (rules_.fileLines && text_[at] == '\r');
    }

    void readQuoted(std::string& field) {
        // An unclosed quote is reported where it opens, not at the end of the text where the
        // search gives up.
        const long long openedOn = line_;
        const std::size_t opened = at_++;
        while (true) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos)
                throw TextError(
                    openedOn,
                    messages::AtLine(openedOn, messages::UnclosedQuote(text_.substr(opened))));
            countLines(at_, quote);
            field.append(text_.substr(at_, quote - at_));
            at_ = quote + 1;
            // Two quotes in a row stand for one and the field goes on: `"a""b"` gives `a`, then
            // `"`, then `b`.
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else {
                return;
            }
        }
    }

    void countLines(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            // A "\r\n" counts once, at its "\n". A "\r" last in the range counts as a line end of
            // its own, because the range stops at a quote.
            if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= to || text_[i + 1] != '\n')))
                ++line_;
        }
    }

    // Steps over the line end at at_: "\r\n", "\n", or (in files) a lone "\r".
    void endLine() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
            ++at_;
        ++at_;
        ++line_;
    }

    void addRow(std::vector<std::string> row, long long line) {
        // Blank lines that were held back count towards the limit as well, but only once a row
        // with text follows them.
        if (block_.size() == rules_.maxRows)
            throw TextError(
                line, messages::AtLine(
                          line, messages::TooManyRows(static_cast<long long>(rules_.maxRows))));
        block_.push_back(std::move(row));
        // Filled in step with the block, so the same index finds a row and its line.
        if (rowLines_)
            rowLines_->push_back(line);
    }

    std::string_view text_;
    // A reference: the rules must outlive the splitter, as they do within SplitBlock.
    const SplitRules& rules_;
    Progress* progress_;
    std::vector<long long>* rowLines_;
    std::size_t at_ = 0;
    std::size_t lastReport_ = 0;
    long long line_ = 1;
    std::size_t pendingBlankRows_ = 0;
    TextBlock block_;
};

// Where the quoted field opened at `at` ends: just after its closing quote, or at the end of the
// text when it is never closed.
std::size_t AfterQuotedField(std::string_view text, std::size_t at) {
    while (true) {
        // Starts one past `at`, which is the opening quote or the second of a doubled pair. In
        // `"a""b"` it finds 2, moves to 3, then finds 5 and gives 6.
        at = text.find('"', at + 1);
        if (at == std::string_view::npos)
            return text.size();
        if (at + 1 >= text.size() || text[at + 1] != '"')
            return at + 1;
        ++at;  // a doubled quote stands for one
    }
}

bool Holds(std::string_view field, char c) {
    return field.find(c) != std::string_view::npos;
}

// Whether a field must be quoted to be read back as written (see JoinBlock).
bool NeedsQuotes(std::string_view field, char delimiter, Quoting quoting, bool firstRow,
                 bool onlyField, bool firstField) {
    if (quoting == Quoting::None)
        return false;
    if (Holds(field, delimiter) || Holds(field, '"') || Holds(field, '\n') || Holds(field, '\r'))
        return true;
    if (quoting != Quoting::ReadBack)
        return false;
    // Unquoted, this row would be a blank line, which is dropped at the end of a file.
    if (onlyField && field.empty())
        return true;
    // Quoted, the text starts with '"' and no longer with the mark.
    if (firstField && firstRow && field.starts_with(kByteOrderMark))
        return true;
    // The delimiter is detected from the first row alone, so later rows need no more quotes.
    if (!firstRow)
        return false;
    // With ";" as delimiter and several fields, "a\tb" is quoted because tab is preferred to ";",
    // but "a,b" is not. A row of one field holds no ";" to win over the comma, so there all the
    // delimiters are tried.
    for (const char other : kDelimiters) {
        if (other == delimiter && !onlyField)
            break;  // those after the file's own delimiter never win over it
        if (Holds(field, other))
            return true;
    }
    return false;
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
    // The views point into the caller's text, which must outlive them.
    ForEachTextLine(text, [&](long long, std::string_view line) { lines.push_back(line); });
    return lines;
}

TextBlock SplitBlock(std::string_view text, const SplitRules& rules, Progress* progress,
                     std::vector<long long>* rowLines) {
    return BlockSplitter(text, rules, progress, rowLines).split();
}

char DetectDelimiter(std::string_view text) {
    std::array<bool, kDelimiters.size()> seen{};
    bool fieldStart = true;
    std::size_t at = 0;
    while (at < text.size() && !IsLineEnd(text[at])) {
        // A quote opens a quoted field only at the start of one; in `a"b;c"` it is plain text and
        // the ";" counts.
        if (text[at] == '"' && fieldStart) {
            at = AfterQuotedField(text, at);
            fieldStart = false;
            continue;
        }
        const auto found = std::find(kDelimiters.begin(), kDelimiters.end(), text[at]);
        fieldStart = found != kDelimiters.end();
        if (fieldStart)
            seen[static_cast<std::size_t>(found - kDelimiters.begin())] = true;
        ++at;
    }
    // The order of preference decides, not the place in the row: `a,b;c` gives ";", while
    // `"a;b",c` gives "," because the ";" is inside quotes.
    for (std::size_t i = 0; i < kDelimiters.size(); ++i) {
        if (seen[i])
            return kDelimiters[i];
    }
    return '\t';
}

std::string JoinBlock(const TextBlock& block, char delimiter, Quoting quoting) {
    std::string out;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const auto& row = block[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += delimiter;
            // The first row, a row's only field and its first field are told apart because reading
            // back treats them differently.
            if (NeedsQuotes(row[i], delimiter, quoting, r == 0, row.size() == 1, i == 0))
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
