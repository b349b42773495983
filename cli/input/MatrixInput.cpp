#include "MatrixInput.h"

#include <algorithm>
#include <cstring>

#include "DelimitedText.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel::cli {
namespace {

std::string OverlongFieldMessage(long long line, long long field) {
    return "line " + IntegerToText(line) + " field " + IntegerToText(field) + " is longer than " +
           IntegerToText(static_cast<long long>(kMaxFieldBytes)) + " bytes";
}

// Follows the shape of a text read piece by piece: its lines, the fields of the current line
// and the length of the current field. Notes the first line that no valid matrix can hold (too
// many fields, or a field too long) and where that line starts, so that the reader can stop
// keeping the text there; the fields of that line are still counted for its message.
class ShapeScanner {
  public:
    void add(std::string_view piece) {
        openLine_ = !piece.empty() ? piece.back() != '\n' : openLine_;
        while (!piece.empty()) {
            const auto* newline =
                static_cast<const char*>(std::memchr(piece.data(), '\n', piece.size()));
            const std::size_t length = newline != nullptr
                                           ? static_cast<std::size_t>(newline - piece.data())
                                           : piece.size();
            addLinePart(piece.substr(0, length));
            if (newline == nullptr)
                return;
            endLine();
            ++offset_;
            piece.remove_prefix(length + 1);
        }
    }

    // Closes the last line when it has no newline of its own.
    void finish() {
        if (openLine_)
            endLine();
        openLine_ = false;
    }

    long long lines() const { return newlines_ + (openLine_ ? 1 : 0); }
    bool malformed() const { return malformedLine_ > 0; }
    // Where the first malformed line starts in the text.
    std::size_t malformedLineStart() const { return malformedLineStart_; }

    // The message for the malformed line, once the whole text is scanned.
    std::string malformedMessage() const {
        if (malformedField_ > 0)
            return OverlongFieldMessage(malformedLine_, malformedField_);
        return messages::FieldCount(malformedLine_, malformedFieldCount_, lines());
    }

  private:
    // Text of one line without its "\n", taken in runs of bytes in which no field can grow too
    // long: there only the tabs matter, and they are counted in bulk (the text of a large matrix
    // is mostly tabs). A field at the limit goes on a byte at a time.
    void addLinePart(std::string_view part) {
        while (!part.empty()) {
            const std::size_t room = kMaxFieldBytes - std::min(fieldBytes_, kMaxFieldBytes);
            const std::string_view run = part.substr(0, std::max<std::size_t>(room, 1));
            if (room == 0)
                addCharacter(run[0]);
            else
                addShortRun(run);
            offset_ += run.size();
            part.remove_prefix(run.size());
        }
    }

    void addCharacter(char c) {
        if (c == '\t')
            endField(fieldBytes_);
        else
            addByte(c);
    }

    void addShortRun(std::string_view run) {
        const std::size_t lastTab = run.rfind('\t');
        if (lastTab == run.npos) {
            fieldBytes_ += run.size();
            lastWasReturn_ = run.back() == '\r';
            return;
        }
        fields_ += std::count(run.begin(), run.end(), '\t');
        if (fields_ > kMaxFieldsPerLine && !malformed())
            noteMalformedLine();
        fieldBytes_ = run.size() - lastTab - 1;
        lastWasReturn_ = fieldBytes_ > 0 && run.back() == '\r';
    }

    void addByte(char c) {
        ++fieldBytes_;
        lastWasReturn_ = c == '\r';
        // Beyond this even a final "\r" dropped from the field leaves it too long.
        if (fieldBytes_ > kMaxFieldBytes + 1)
            noteOverlongField();
    }

    void endField(std::size_t bytes) {
        if (bytes > kMaxFieldBytes)
            noteOverlongField();
        ++fields_;
        fieldBytes_ = 0;
        lastWasReturn_ = false;
        if (fields_ > kMaxFieldsPerLine && !malformed())
            noteMalformedLine();
    }

    void endLine() {
        endField(fieldBytes_ - (lastWasReturn_ ? 1 : 0));
        if (malformedLine_ == newlines_ + 1 && malformedField_ == 0)
            malformedFieldCount_ = fields_;
        ++newlines_;
        fields_ = 0;
        lineStart_ = offset_ + 1;
    }

    void noteOverlongField() {
        if (malformed())
            return;
        noteMalformedLine();
        malformedField_ = fields_ + 1;
    }

    void noteMalformedLine() {
        malformedLine_ = newlines_ + 1;
        malformedLineStart_ = lineStart_;
    }

    long long newlines_ = 0;
    bool openLine_ = false;
    std::size_t offset_ = 0;     // bytes scanned so far
    std::size_t lineStart_ = 0;  // offset where the current line starts
    long long fields_ = 0;       // fields of the current line ended so far
    std::size_t fieldBytes_ = 0;
    bool lastWasReturn_ = false;
    long long malformedLine_ = 0;  // 0: none yet
    long long malformedField_ = 0;
    long long malformedFieldCount_ = 0;
    std::size_t malformedLineStart_ = 0;
};

// Room for a thousand lines of a thousand short fields: virtual memory, taken only as it is
// written.
constexpr std::size_t kLargeMatrixBytes = std::size_t{4} << 20;
// How much one read asks for: a large matrix comes in a few reads, each straight into the text.
constexpr std::size_t kReadBytes = std::size_t{1} << 18;

// The most room made at once for the rest of a file, whatever its size.
constexpr std::size_t kLargestFileRoom = std::size_t{64} << 20;

// Reads up to `bytes` onto the end of `text`; the piece read, empty at the end.
std::string_view ReadOnto(std::istream& in, std::string& text, std::size_t bytes) {
    const std::size_t start = text.size();
    text.resize(start + bytes);
    in.read(text.data() + start, static_cast<std::streamsize>(bytes));
    text.resize(start + static_cast<std::size_t>(in.gcount()));
    return std::string_view(text).substr(start);
}

std::string_view ReadOnto(std::istream& in, InputText& text, std::size_t bytes) {
    const std::size_t start = text.size();
    in.read(text.room(bytes), static_cast<std::streamsize>(bytes));
    text.added(static_cast<std::size_t>(in.gcount()));
    return text.view().substr(start);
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
    // A stream that fails raises its exception here rather than reading as the end.
    in.exceptions(std::ios::badbit);
    MatrixText result;
    ShapeScanner scanner;
    std::string dropped;    // what is read once the text holds all it will keep
    bool complete = false;  // the text holds all it will keep
    // A file says how much is left of it: room for all of it (within reason), filled in one
    // read, and a byte more to meet the end.
    const std::streamsize left = in.rdbuf()->in_avail();
    if (left > 0)
        result.text.reserve(std::min(static_cast<std::size_t>(left) + 1, kLargestFileRoom));
    for (;;) {
        dropped.clear();
        const std::size_t room = result.text.spare();
        const std::string_view piece =
            complete ? ReadOnto(in, dropped, kReadBytes)
                     : ReadOnto(in, result.text, left > 0 && room > 0 ? room : kReadBytes);
        if (piece.empty())
            break;
        scanner.add(piece);
        if (scanner.lines() > keepLines) {
            result.text.clear();
            complete = true;
        } else if (!complete && scanner.malformed()) {
            result.text.truncate(scanner.malformedLineStart());
            complete = true;
        } else if (!complete && result.text.size() == kReadBytes &&
                   result.text.size() + result.text.spare() < kLargeMatrixBytes) {
            // A first read that fills its room starts a large matrix: room for one of a
            // thousand lines, so that the text is not copied as it grows.
            result.text.reserve(kLargeMatrixBytes);
        }
    }
    scanner.finish();
    result.lineCount = scanner.lines();
    if (scanner.malformed())
        result.malformed = scanner.malformedMessage();
    return result;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    return SplitTextLines(text);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    AppendFields(line, fields);
    return fields;
}

std::vector<std::vector<std::string_view>> SplitRows(const MatrixText& input) {
    std::vector<std::vector<std::string_view>> rows;
    VisitRows(input, [&rows](std::size_t, const std::vector<std::string_view>& fields) {
        rows.push_back(fields);
    });
    return rows;
}

// One line at a time, so that a large matrix is never held as a million fields at once.
void VisitRows(
    const MatrixText& input,
    const std::function<void(std::size_t, const std::vector<std::string_view>&)>& visit) {
    const std::vector<std::string_view> lines = SplitLines(input.text);
    std::vector<std::string_view> fields;
    fields.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fields.clear();
        AppendFields(lines[i], fields);
        const auto count = static_cast<long long>(fields.size());
        if (count != input.lineCount) {
            throw MalformedInput(
                messages::FieldCount(static_cast<long long>(i) + 1, count, input.lineCount));
        }
        visit(i, fields);
    }
    if (input.malformed)
        throw MalformedInput(*input.malformed);
}

}  // namespace netrel::cli
