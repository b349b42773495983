#include "PlainGraph.h"

#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// What the rule for a cell allows: 0 on the diagonal, 1 or nothing off it.
bool AllowedText(std::string_view text, bool onDiagonal) {
    if (text.empty())
        return !onDiagonal;
    return ParseInteger(text) == (onDiagonal ? 0 : 1);
}

}  // namespace

std::string NotPlainReason(const CellTable& grid, int n) {
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            const std::string_view text = grid.text(column, row);
            if (column == row) {
                if (!AllowedText(text, true))
                    return messages::NotPlainDiagonal(row, text);
                continue;
            }
            if (!AllowedText(text, false))
                return messages::NotPlainValue(row, column, text);
            // A mirror cell that breaks the rule itself is told when the scan reaches it.
            const std::string_view mirror = grid.text(row, column);
            if (text.empty() != mirror.empty() && AllowedText(mirror, false))
                return messages::NotPlainOneSided(row, column, text, mirror);
        }
    }
    return {};
}

PlainReading ReadPlainGraph(const CellTable& grid, const GraphState& readState) {
    PlainReading reading;
    reading.reason = NotPlainReason(grid, readState.N());
    if (reading.reason.empty())
        reading.graph = UnitGraph::FromCounts(readState.C, readState.N());
    return reading;
}

}  // namespace netrel
