/*
 * Turns the lines of an edge list into a square block of text cells. ParseEdgeList strips the
 * comment from each line, splits it into words and reads it as the count line or as a link,
 * collecting the links before any cell exists, since the size may be known only after the last
 * line. AdjacencyBlock then fills the cells. Errors tied to a line are thrown as TextError with
 * its number, which lets a caller compare how far a reading came.
 */
#include "EdgeList.h"

#include <charconv>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Error.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

struct Link {
    long long u, v;
    std::string weight;
    long long line;
};

// The words are views into the line, so they must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
        // The last word has no blank after it; min turns the npos of that search into the end of
        // the line.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string_view WithoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

// Plain decimal digits from 1 to the maximum vertex count.
std::optional<long long> VertexNumber(std::string_view text) {
    long long value = 0;
    // "12x" stops before its end and a number too large for long long sets the error, so neither
    // is a vertex number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() ||
        end != text.data() + text.size() || value < 1 || value > GraphState::kMaxVertexCount)
        return std::nullopt;
    return value;
}

long long VertexAt(std::string_view word, long long line) {
    if (const auto number = VertexNumber(word))
        return *number;
    throw TextError(line, messages::AtLine(line, messages::NotAVertexNumber(word)));
}

// The n of a line "N=<n>" (spaces allowed around "="), nothing for any other line.
std::optional<long long> CountLine(std::string_view line, long long lineNumber) {
    // Joining the words drops the blanks, so "N = 12" and "N=12" read alike.
    const auto words = Words(line);
    std::string joined;
    for (const auto word : words)
        joined += word;
    if (!joined.starts_with("N="))
        return std::nullopt;
    // From here on the line counts as a count line, so a bad n is an error and no longer
    // "nothing".
    const std::string_view count = std::string_view(joined).substr(2);
    long long n = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || error != std::errc() || end != count.data() + count.size() || n < 1)
        throw TextError(lineNumber, messages::AtLine(lineNumber, messages::InvalidInteger(count)));
    if (n > GraphState::kMaxVertexCount)
        throw TextError(lineNumber, messages::AtLine(lineNumber, messages::VertexCountTooLarge(n)));
    return n;
}

Link ReadLink(const std::vector<std::string_view>& words, long long line) {
    if (words.size() != 2 && words.size() != 3)
        throw TextError(
            line,
            messages::AtLine(line, messages::EdgeFieldCount(static_cast<long long>(words.size()))));
    Link link{VertexAt(words[0], line), VertexAt(words[1], line), "1", line};
    if (link.u == link.v)
        throw TextError(line, messages::AtLine(line, messages::LinkToItself(link.u)));
    if (words.size() == 3) {
        // The parse is only a check: the cell keeps the weight as it was written.
        if (!ParseInteger(words[2]))
            throw TextError(line, messages::AtLine(line, messages::InvalidInteger(words[2])));
        link.weight = words[2];
    }
    return link;
}

// Every u and v must lie in 1..n, as they index the block unchecked. ParseEdgeList sees to it by
// testing against the count or by taking the largest vertex as n.
TextBlock AdjacencyBlock(long long n, const std::vector<Link>& links) {
    TextBlock block(static_cast<std::size_t>(n), std::vector<std::string>(n));
    for (long long i = 0; i < n; ++i)
        block[i][i].push_back('0');  // (an assignment here trips a false GCC 12 warning)
    for (const Link& link : links) {
        block[link.u - 1][link.v - 1] = link.weight;
        block[link.v - 1][link.u - 1] = link.weight;
    }
    return block;
}

}  // namespace

TextBlock ParseEdgeList(std::string_view text) {
    std::optional<long long> count;
    std::vector<Link> links;
    std::map<std::pair<long long, long long>, long long> seen;  // link -> its line
    long long largest = 0;
    bool first = true;
    ForEachTextLine(
        text,
        [&](long long lineNumber, std::string_view raw) {
            const std::string_view line = WithoutComment(raw);
            const auto words = Words(line);
            if (words.empty())
                return;
            // Only the first line with words can give the count; for a link the assignment leaves
            // count empty. A later "N=5" goes to ReadLink and fails as a line of one field.
            if (first && (count = CountLine(line, lineNumber))) {
                first = false;
                return;
            }
            first = false;
            Link link = ReadLink(words, lineNumber);
            if (count && std::max(link.u, link.v) > *count)
                throw TextError(lineNumber, messages::AtLine(
                                                lineNumber, messages::VertexAboveCount(
                                                                std::max(link.u, link.v), *count)));
            // Ordered, "2 1" gets the same key as "1 2" and is refused as a repeat. The key refers
            // to the members of link, but emplace copies the numbers, so moving link later does
            // not disturb the map.
            const auto key = std::minmax(link.u, link.v);
            if (const auto [at, added] = seen.emplace(key, lineNumber); !added)
                throw TextError(lineNumber,
                                messages::AtLine(lineNumber, messages::LinkGivenAgain(
                                                                 link.u, link.v, at->second)));
            largest = std::max({largest, link.u, link.v});
            links.push_back(std::move(link));
        },
        true);
    // "N=5" alone is a valid graph of five vertices without links; only a text with neither count
    // nor links is refused.
    if (!count && links.empty())
        throw Error(messages::kNoEdges);
    return AdjacencyBlock(count.value_or(largest), links);
}

}  // namespace netrel
