#include "PlainMatrixGraph.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "IntegerText.h"

namespace netrel::cli {
namespace {

using Arcs = std::vector<std::pair<int, int>>;

// The first byte from `at` on that is no tab, or `end`. A row of a large matrix is mostly
// empty fields, so the tabs are passed eight at a time.
const char* SkipTabs(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kTabs = 0x0909090909090909ULL;
        for (; end - at >= 8; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if (const std::uint64_t others = word ^ kTabs; others != 0)
                return at + std::countr_zero(others) / 8;
        }
    }
    while (at != end && *at == '\t')
        ++at;
    return at;
}

bool IsValue(std::string_view field, std::int32_t expected) {
    if (field.size() == 1)  // the usual spelling
        return field[0] == '0' + expected;
    const std::optional<std::int32_t> value = ParseInteger(field);
    return value && *value == expected;
}

// The links of row i (1..n) onto `arcs`; false unless the row has n fields, "0" in field i and
// nothing but empty fields and "1" elsewhere.
bool ReadRow(std::string_view line, int i, int n, Arcs& arcs) {
    const char* at = line.data();
    const char* const end = at + line.size();
    bool diagonal = false;
    int column = 1;  // the field that starts at `at`
    for (;;) {
        const char* start = SkipTabs(at, end);
        column += static_cast<int>(start - at);  // each tab passed ends an empty field
        if (start == end || column > n)
            break;
        const char* stop = std::find(start, end, '\t');
        if (!IsValue(std::string_view(start, static_cast<std::size_t>(stop - start)),
                     column == i ? 0 : 1))
            return false;
        if (column == i)
            diagonal = true;
        else
            arcs.emplace_back(i, column);
        if (stop == end)
            break;
        at = stop + 1;
        ++column;
    }
    return diagonal && column == n;
}

}  // namespace

std::optional<UnitGraph> PlainMatrixGraph(const MatrixText& input) {
    if (input.malformed || input.lineCount < 1 || input.lineCount > GraphState::kMaxVertexCount)
        return std::nullopt;
    const auto n = static_cast<int>(input.lineCount);
    Arcs arcs;
    std::string_view text = input.text;
    int i = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (++i > n || !ReadRow(line, i, n, arcs))
            return std::nullopt;
        text.remove_prefix(newline == text.npos ? text.size() : newline + 1);
    }
    if (i != n)
        return std::nullopt;
    return UnitGraph::FromArcs(n, arcs);
}

}  // namespace netrel::cli
