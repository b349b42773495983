/*
 * Reads a list of links, one a line, whose ends are vertex numbers or names, into a LinkList.
 * ReadNamedEdgeList cuts the stream into lines and passes each to an EdgeListReader, which first
 * tries a quick reading of two numbers and otherwise has LineFields split the line. The reader
 * begins with numbers and switches for good to names at the first end that is not a vertex number,
 * renaming the links read so far. finish() is called last, as it settles the vertex count and
 * moves the list out.
 */
#include "NamedEdgeList.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Error.h"
#include "GraphFile.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// No line of a sensible edge list comes near this; a longer one is refused before it can fill
// memory.
constexpr std::size_t kLongestLine = 1 << 16;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits lines into fields, reusing its buffers from line to line: most fields are views of
// the line itself; only a quoted field, which loses its quotes, is copied.
class LineFields {
  public:
    // The views point into the line and into quoted_, so they hold until the next call and no
    // longer than the line itself. A blank line or a comment gives no fields.
    const std::vector<std::string_view>& split(std::string_view line, long long number) {
        fields_.clear();
        quoted_.clear();
        number_ = number;
        const std::string_view body = Trimmed(line);
        if (body.empty() || body[0] == '#')
            return fields_;
        // A tab anywhere in the line decides, then a semicolon, then blanks. So "a b;c d" has the
        // two fields "a b" and "c d", and names may contain spaces there.
        delimiter_ = body.find('\t') != std::string_view::npos  ? '\t'
                     : body.find(';') != std::string_view::npos ? ';'
                                                                : ' ';
        // The quoted fields' texts must not move once viewed.
        quoted_.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '"')));
        splitBody(body);
        return fields_;
    }

  private:
    void splitBody(std::string_view rest) {
        while (true) {
            rest = Trimmed(rest);
            if (rest.empty() || rest[0] == '#')
                return;
            // Both readers take rest by reference and cut off what they used.
            fields_.push_back(rest[0] == '"' ? quoted(rest) : plain(rest));
            rest = Trimmed(rest);
            // One semicolon is taken for each field, so "a;;b" has an empty field in the middle,
            // which vertex() refuses. Tabs in a row are already swallowed by Trimmed and count as
            // one.
            if (delimiter_ != ' ' && !rest.empty() && rest[0] == delimiter_)
                rest.remove_prefix(1);
        }
    }

    std::string_view plain(std::string_view& rest) const {
        const std::string_view stops = delimiter_ == ' '    ? std::string_view(" \t#")
                                       : delimiter_ == '\t' ? std::string_view("\t#")
                                                            : std::string_view(";#");
        const std::size_t end = std::min(rest.find_first_of(stops), rest.size());
        const std::string_view field = Trimmed(rest.substr(0, end));
        rest.remove_prefix(end);
        return field;
    }

    // Delimiters and "#" are plain characters between the quotes, and a doubled quote stands for
    // one: "a ""b""" in quotes reads as a "b". The rest of the line then starts behind the closing
    // quote.
    std::string_view quoted(std::string_view& rest) {
        std::string& field = quoted_.emplace_back();
        for (std::size_t at = 1; at < rest.size(); ++at) {
            if (rest[at] != '"') {
                field += rest[at];
            } else if (at + 1 < rest.size() && rest[at + 1] == '"') {
                field += '"';
                ++at;
            } else {
                rest.remove_prefix(at + 1);
                return field;
            }
        }
        throw Error(messages::AtLine(number_, messages::kUnclosedQuote));
    }

    long long number_ = 0;
    char delimiter_ = ' ';
    std::vector<std::string_view> fields_;
    std::vector<std::string> quoted_;
};

// The n of a line "N=<n>", nothing for any other line.
std::optional<long long> CountOf(const std::vector<std::string_view>& fields, long long line) {
    // The fields are joined first, so that "N = 5" with its blanks reads the same as "N=5".
    std::string joined;
    for (const std::string_view field : fields)
        joined += field;
    if (!joined.starts_with("N="))
        return std::nullopt;
    const std::string_view count = std::string_view(joined).substr(2);
    const auto n = ParseVertexNumber(count, kMaxSparseVertexCount);
    if (!n)
        throw Error(messages::AtLine(line, messages::NotAVertexCount(count)));
    return n;
}

class EdgeListReader {
  public:
    // Room for about as many links as a text of that many bytes holds, so that a large list is
    // not copied as it grows.
    void expect(std::streamsize bytes) {
        constexpr std::streamsize kTypicalLineBytes = 8;
        constexpr std::streamsize kMostLinks = std::streamsize{1} << 24;
        // A text of 8000 bytes reserves room for 1000 links. The cap bounds what is set aside in
        // advance, not how many links may be read.
        const auto links =
            static_cast<std::size_t>(std::min(bytes / kTypicalLineBytes, kMostLinks));
        list_.links.reserve(links);
        list_.places.reserve(links);
    }

    void line(std::string_view text, long long number) {
        // The first line with content goes the general way, since it may be the count "N=<n>".
        // Once names are in use a number is a name too, so the quick way is closed.
        if (!named_ && !first_ && numberedLine(text, number))
            return;
        const auto& fields = split_.split(text, number);
        if (fields.empty())
            return;
        if (first_ && (count_ = CountOf(fields, number))) {
            first_ = false;
            return;
        }
        first_ = false;
        if (fields.size() != 2 && fields.size() != 3)
            throw Error(messages::AtLine(
                number, messages::EdgeFieldCount(static_cast<long long>(fields.size()))));
        weighted_ = weighted_ || fields.size() == 3;
        // The switch must come before either end is looked up. In a line "3 x", the 3 would
        // otherwise give index 2 as a number, and the names made for x afterwards would not match
        // it.
        if (!named_ && (!ParseVertexNumber(fields[0], kMaxSparseVertexCount) ||
                        !ParseVertexNumber(fields[1], kMaxSparseVertexCount)))
            nameTheNumbers();
        const std::int32_t u = vertex(fields[0], number);
        const std::int32_t v = vertex(fields[1], number);
        list_.add(u, v, number);
    }

    LinkList finish() {
        if (!count_ && list_.links.empty())
            throw Error(messages::kNoEdges);
        // With names, the count is that of the distinct names. With numbers it is the declared N
        // or else the largest number seen, so a list whose one link is 2-5 has 5 vertices.
        if (named_) {
            list_.vertexCount = static_cast<std::int64_t>(list_.names.size());
        } else {
            list_.vertexCount = count_.value_or(largest_);
        }
        if (weighted_)
            list_.notes.emplace_back(messages::kWeightsIgnored);
        return std::move(list_);
    }

  private:
    // The common line of two vertex numbers between spaces or tabs, read without splitting it;
    // false for any other line, which the general reading takes (and refuses if it must).
    bool numberedLine(std::string_view text, long long number) {
        // The reader's state is changed at the end alone, when both numbers have passed, so a line
        // given back with false can be read again from its start.
        const char* at = text.data();
        const char* const end = at + text.size();
        const auto skipBlanks = [&] {
            while (at < end && (*at == ' ' || *at == '\t'))
                ++at;
        };
        long long ends[2];
        for (long long& vertex : ends) {
            skipBlanks();
            const auto [stop, error] = std::from_chars(at, end, vertex);
            if (error != std::errc() || stop == at || (stop < end && *stop != ' ' && *stop != '\t'))
                return false;
            at = stop;
            // A number above the declared count is not refused here; the general reading meets it
            // again and throws with the proper message.
            if (vertex < 1 || vertex > std::min<long long>(count_.value_or(kMaxSparseVertexCount),
                                                           kMaxSparseVertexCount))
                return false;
        }
        skipBlanks();
        if (at != end)
            return false;
        largest_ = std::max({largest_, ends[0], ends[1]});
        list_.add(static_cast<std::int32_t>(ends[0] - 1), static_cast<std::int32_t>(ends[1] - 1),
                  number);
        return true;
    }

    // The index of an end: the number less one while numbers are in use, otherwise the place of
    // the name. Names that are empty, hold control characters or are not valid UTF-8 are refused.
    std::int32_t vertex(std::string_view text, long long line) {
        if (!named_) {
            if (const auto number = ParseVertexNumber(text, kMaxSparseVertexCount)) {
                if (count_ && *number > *count_)
                    throw Error(
                        messages::AtLine(line, messages::VertexAboveCount(*number, *count_)));
                largest_ = std::max(largest_, *number);
                return static_cast<std::int32_t>(*number - 1);
            }
            nameTheNumbers();
        }
        if (text.empty() || std::any_of(text.begin(), text.end(), [](char c) {
                return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
            }))
            throw Error(messages::AtLine(line, messages::BadVertexName(text)));
        if (!IsValidUtf8(text))
            throw Error(messages::AtLine(line, messages::kNotUtf8));
        return index(text);
    }

    // A new name gets the current size of list_.names as its index and is then appended there, so
    // names[i] is the name with index i. The limit is tested before the append.
    std::int32_t index(std::string_view name) {
        const auto [at, added] =
            indices_.try_emplace(std::string(name), static_cast<std::int32_t>(list_.names.size()));
        if (added) {
            if (list_.names.size() >= static_cast<std::size_t>(kMaxSparseVertexCount))
                throw Error(messages::SparseVertexCountTooLarge(kMaxSparseVertexCount + 1));
            list_.names.emplace_back(name);
        }
        return at->second;
    }

    // The vertices read so far as numbers become names, in the order they appeared.
    void nameTheNumbers() {
        // Stored ends are numbers less one, hence the + 1. If 7-9 is the one link so far, its ends
        // 6 and 8 become the names "7" and "9" with the indices 0 and 1.
        named_ = true;
        for (auto& [u, v] : list_.links) {
            u = index(IntegerToText(u + 1));
            v = index(IntegerToText(v + 1));
        }
    }

    LineFields split_;
    LinkList list_;
    // Name -> its position in list_.names; filled once names are in use.
    std::unordered_map<std::string, std::int32_t> indices_;
    std::optional<long long> count_;
    // The largest vertex number read, which stands for the count where no N is given.
    long long largest_ = 0;
    bool first_ = true;
    bool named_ = false;
    bool weighted_ = false;
};

}  // namespace

std::vector<std::string> LinkLineFields(std::string_view line, long long number) {
    LineFields split;
    const auto& fields = split.split(line, number);
    // The fields are copied into strings because the views into split's buffers end with it.
    return {fields.begin(), fields.end()};
}

LinkList ReadNamedEdgeList(std::istream& in) {
    EdgeListReader reader;
    // in_avail tells what can be read without waiting, which may be less than the whole text, so
    // it serves as a size hint and nothing depends on it.
    if (const std::streamsize left = in.rdbuf()->in_avail(); left > 0)
        reader.expect(left);
    std::string pending;  // the start of a line whose end has not arrived yet
    std::vector<char> buffer(1 << 20);
    long long number = 0;
    bool start = true;
    const auto takeLine = [&](std::string_view line) {
        ++number;
        if (line.size() > kLongestLine)
            throw Error(messages::AtLine(number, messages::kLineTooLong));
        // A UTF-8 byte order mark is dropped from the first line, where it would otherwise become
        // part of the first field.
        if (start && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        start = false;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        reader.line(line, number);
    };
    // The last read usually comes up short and fails, yet has delivered bytes; gcount() lets that
    // chunk through, and the next round gets none and ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(in.gcount()));
        for (std::size_t end; (end = chunk.find('\n')) != std::string_view::npos;) {
            // A line lying whole within the chunk is passed on without a copy. One cut by the
            // chunk's end is put together in pending, which must be empty again before the next
            // line.
            if (pending.empty()) {
                takeLine(chunk.substr(0, end));
            } else {
                pending.append(chunk.substr(0, end));
                takeLine(pending);
                pending.clear();
            }
            chunk.remove_prefix(end + 1);
        }
        pending.append(chunk);
        // Tested here as well as in takeLine, so that a text without line ends is stopped before
        // it piles up in memory. takeLine has not counted this line yet, hence number + 1.
        if (pending.size() > kLongestLine)
            throw Error(messages::AtLine(number + 1, messages::kLineTooLong));
    }
    if (in.bad())
        throw Error(messages::UnreadableFile(std::strerror(errno)));
    // The last line may lack its line end and would be lost without this.
    if (!pending.empty())
        takeLine(pending);
    return reader.finish();
}

}  // namespace netrel
