/*
 * Helpers for the graph format readers: they tell a format from a file's extension, choose a
 * usable set of vertex names, and pass on directed links so that a pair given in both directions
 * counts as one link.
 */
#include "GraphFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>

namespace netrel {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// One empty, repeated or control-character name rejects the whole set.
bool NamesEveryVertexOnce(const std::vector<std::string>& names) {
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names) {
        const bool control = std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
        });
        if (name.empty() || control || !seen.insert(name).second)
            return false;
    }
    return true;
}

}  // namespace

std::optional<GraphFormat> GraphFormatOfName(std::string_view path) {
    constexpr std::array<std::pair<std::string_view, GraphFormat>, 6> kExtensions{{
        {".graphml", GraphFormat::GraphML},
        {".gml", GraphFormat::Gml},
        {".net", GraphFormat::Pajek},
        {".dimacs", GraphFormat::Dimacs},
        {".dot", GraphFormat::Dot},
        {".gv", GraphFormat::Dot},
    }};
    for (const auto& [extension, format] : kExtensions) {
        if (EndsWithIgnoringCase(path, extension))
            return format;
    }
    return std::nullopt;
}

// The first usable set wins, so the order of the candidates is their priority; an empty result
// means none was usable.
std::vector<std::string> UniqueNames(std::vector<std::vector<std::string>> candidates) {
    for (auto& names : candidates) {
        if (!names.empty() && NamesEveryVertexOnce(names))
            return std::move(names);
    }
    return {};
}

void DirectedLinks::add(std::int32_t u, std::int32_t v, std::int64_t place) {
    // The smaller vertex fills the upper half, so 5 to 2 and 2 to 5 share a key, with ways 2 and
    // 1.
    const auto key = (static_cast<std::uint64_t>(std::min(u, v)) << 32) |
                     static_cast<std::uint32_t>(std::max(u, v));
    const std::uint8_t way = u <= v ? 1 : 2;
    std::uint8_t& seen = ways_[key];
    // After 5 to 2, the first 2 to 5 is only the reverse and is dropped. A repeat in a direction
    // already seen still reaches list_.
    const bool reverseOnly = seen != 0 && (seen & way) == 0;
    seen |= way;
    if (!reverseOnly)
        list_.add(u, v, place);
}

}  // namespace netrel
