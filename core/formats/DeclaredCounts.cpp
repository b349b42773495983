/*
 * Reads a graph file line by line before its links are parsed, and refuses it when what it
 * declares of itself cannot hold. CheckDeclaredCounts picks the check by format and hands it a
 * LineReader, which keeps one block and one shortened line in memory at a time. Each check splits
 * a line into fields, reads the counts among them and throws at the first fault, with the number
 * of the line the reader has just given. The fields are views into the reader's line, so they must
 * be used up before the next line is asked for.
 */
#include "DeclaredCounts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#include "Error.h"
#include "GraphState.h"
#include "Messages.h"

namespace netrel {
namespace {

// Only the start of a line matters here; a longer line is cut, not held whole.
constexpr std::size_t kKeptLineBytes = 4096;

struct FileCloser {
    // Called only for a file that was opened: unique_ptr does not run its deleter on null.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The lines of a file, each cut to its first kKeptLineBytes, with the progress told of each block.
class LineReader {
  public:
    LineReader(const std::string& path, Progress* progress) : progress_(progress) {
        file_.reset(std::fopen(path.c_str(), "rb"));
        if (!file_)
            throw Error(messages::UnreadableFile(std::strerror(errno)));
        // The size serves the progress alone. When it cannot be had, total_ stays 0 and the file
        // is still read.
        struct stat status {};
        if (::fstat(fileno(file_.get()), &status) == 0)
            total_ = status.st_size;
    }

    // The next line without its end (and whether it was cut), nothing at the end of the file.
    std::optional<std::string_view> next() {
        // The view given for the last line looks into this buffer, so it ends here.
        line_.clear();
        cut_ = false;
        // `any` tells a last line without "\n", which is still given, from the true end: "a\nb"
        // gives two lines, and "a\n" gives one.
        for (bool any = false;; any = true) {
            if (at_ == size_ && !refill())
                return any ? finish() : std::nullopt;
            const char c = buffer_[at_++];
            if (c == '\n')
                return finish();
            // The rest of a long line is still read up to its "\n", so the line numbers stay
            // right.
            if (line_.size() < kKeptLineBytes)
                line_ += c;
            else
                cut_ = true;
        }
    }
    long long number() const { return number_; }
    bool cut() const { return cut_; }

  private:
    std::optional<std::string_view> finish() {
        ++number_;
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        return std::string_view(line_);
    }
    bool refill() {
        // Told before the read, so the last call, which finds nothing more, reports the whole file
        // as done. The larger of the two sizes keeps the total from falling below what was read
        // when the size is unknown or the file grows.
        Report(progress_, done_, std::max(total_, done_));
        size_ = std::fread(buffer_, 1, sizeof buffer_, file_.get());
        at_ = 0;
        done_ += static_cast<std::int64_t>(size_);
        // Bytes that came before a failure are handed out first; the error is raised once a read
        // brings none.
        if (size_ == 0 && std::ferror(file_.get()))
            throw Error(messages::UnreadableFile(std::strerror(errno)));
        return size_ > 0;
    }

    std::unique_ptr<std::FILE, FileCloser> file_;
    Progress* progress_;
    char buffer_[1 << 16];
    std::size_t at_ = 0, size_ = 0;
    std::int64_t done_ = 0, total_ = 0;
    std::string line_;
    long long number_ = 0;
    bool cut_ = false;
};

// Splits at runs of white space, so no field is empty and a blank line has none. The casts are
// needed because isspace is undefined for negative char values.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// A count in plain digits; one beyond the range of long long reads as the largest.
std::optional<long long> Count(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "12x" is no count, and "-5" is turned down although from_chars
    // would take it. On overflow from_chars still steps over all the digits but leaves the value
    // unset, hence the separate case below.
    if (text.empty() || text[0] == '-' || end != text.data() + text.size())
        return std::nullopt;
    return error == std::errc::result_out_of_range ? LLONG_MAX : value;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Never returns, which lets the checks read a count right after the test that refuses its absence.
[[noreturn]] void RefuseAt(long long line, std::string_view problem) {
    throw Error(messages::AtLine(line, problem));
}

// "*Vertices <n>": the count within the limit; then each vertex line's quotes closed.
void CheckPajek(LineReader& lines, std::int64_t maxVertexCount) {
    bool inVertices = false;
    while (const auto line = lines.next()) {
        const auto fields = Fields(*line);
        if (fields.empty() || fields[0].starts_with('%'))
            continue;
        if (fields[0].starts_with('*')) {
            // The next section ends the check; the links after it are not read here.
            if (inVertices)
                return;
            if (!StartsWithIgnoringCase(fields[0], "*vertices"))
                continue;
            // A count that is missing or not plain digits is passed over here; only a readable one
            // above the limit is refused.
            const auto count = fields.size() > 1 ? Count(fields[1]) : std::nullopt;
            if (count && *count > maxVertexCount)
                RefuseAt(lines.number(), TooManyVertices(*count, maxVertexCount));
            inVertices = true;
        } else if (inVertices && !lines.cut() && std::count(line->begin(), line->end(), '"') % 2) {
            // An odd number of quotes means one is left open, as in `1 "a`. A cut line is not
            // judged, since its closing quote may lie beyond the kept bytes.
            RefuseAt(lines.number(), messages::kUnclosedQuote);
        }
    }
}

// Declared links beyond those in the file that the reader may set aside room for.
constexpr long long kMostLinksNotThere = 1'000'000;

std::vector<std::string> CheckDimacs(LineReader& lines, std::int64_t maxVertexCount) {
    std::optional<long long> vertices, declaredLinks;
    long long links = 0, problemLine = 0;
    while (const auto line = lines.next()) {
        const auto fields = Fields(*line);
        if (fields.empty() || fields[0] == "c")
            continue;
        if (fields[0] == "p") {
            if (vertices)  // the reader takes the first; the counts checked are those of one
                RefuseAt(lines.number(), messages::kSecondProblemLine);
            // Exactly four fields are taken: "p edge 5 7" gives 5 vertices and 7 links, and with a
            // field more or less both counts stay empty and the line is refused.
            vertices = fields.size() == 4 ? Count(fields[2]) : std::nullopt;
            declaredLinks = fields.size() == 4 ? Count(fields[3]) : std::nullopt;
            if (!vertices || !declaredLinks)
                RefuseAt(lines.number(), messages::NotAProblemLine(*line));
            if (*vertices > maxVertexCount)
                RefuseAt(lines.number(), TooManyVertices(*vertices, maxVertexCount));
            // Kept because the link count is known only at the end, when the reader's own number
            // is that of the last line.
            problemLine = lines.number();
            continue;
        }
        const bool link = fields[0] == "e" || fields[0] == "a";
        if (!link && fields[0] != "n")
            continue;
        if (!vertices)
            RefuseAt(lines.number(), messages::kNoProblemLine);
        // Adds 1 for an "e" or "a" line and 0 for an "n" line, which names a vertex but no link.
        links += link;
        // Looks at two vertices on a link line and one on an "n" line, and at no more than the
        // line holds. With 5 vertices declared, "e 1 6" is refused for the 6 and "e 0 2" for the
        // 0; a field that is no count is passed over.
        for (std::size_t i = 1; i < std::min<std::size_t>(fields.size(), link ? 3 : 2); ++i) {
            const auto vertex = Count(fields[i]);
            if (vertex && (*vertex < 1 || *vertex > *vertices))
                RefuseAt(lines.number(), messages::VertexBeyondDeclared(*vertex, *vertices));
        }
    }
    if (!vertices)
        throw Error(messages::kNoProblemLine);
    // The reader sets aside room for the declared links before it reads one: a count far beyond
    // the links the file holds would take memory for nothing.
    if (*declaredLinks > links + kMostLinksNotThere)
        RefuseAt(problemLine, messages::DeclaredLinksNotThere(*declaredLinks, links));
    // Reached when the shortfall is at most kMostLinksNotThere: 3,000,000 declared with 2,000,000
    // found gives this note, with 1,999,999 found a refusal above. More links than declared also
    // give only the note.
    if (links != *declaredLinks)
        return {messages::DeclaredLinkCountDiffers(*declaredLinks, links)};
    return {};
}

}  // namespace

std::string TooManyVertices(std::int64_t count, std::int64_t limit) {
    // The limit itself tells which kind of graph was asked for: one above kMaxVertexCount can only
    // be the sparse one.
    return limit <= GraphState::kMaxVertexCount ? messages::VertexCountTooLarge(count)
                                                : messages::SparseVertexCountTooLarge(count);
}

std::vector<std::string> CheckDeclaredCounts(const std::string& path, GraphFormat format,
                                             std::int64_t maxVertexCount, Progress* progress) {
    // Returns before the file is opened, so for these formats a file that cannot be read raises no
    // error here.
    if (format != GraphFormat::Pajek && format != GraphFormat::Dimacs)
        return {};
    LineReader lines(path, progress);
    if (format == GraphFormat::Dimacs)
        return CheckDimacs(lines, maxVertexCount);
    CheckPajek(lines, maxVertexCount);
    return {};
}

}  // namespace netrel
