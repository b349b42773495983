/*
 * Judges the typed texts of the N x N block and builds the simple graph only when no cell breaks
 * the rule. FirstNotPlainCell does the scan, and ReasonOf words its finding for both
 * NotPlainReason and ReadPlainGraph. The texts are checked instead of the matrices because an
 * empty diagonal cell and a "0" give the same count in C.
 */
#include "PlainGraph.h"

#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// What the rule for a cell allows: 0 on the diagonal, 1 or nothing off it.
bool AllowedText(std::string_view text, bool onDiagonal) {
    if (text.empty())
        return !onDiagonal;
    // A text that is no integer equals neither number and is refused.
    return ParseInteger(text) == (onDiagonal ? 0 : 1);
}

}  // namespace

std::optional<NotPlainCell> FirstNotPlainCell(const CellTable& grid, int n) {
    using Kind = NotPlainCell::Kind;
    // With n = 0 nothing is scanned and the block counts as plain.
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            const std::string_view text = grid.text(column, row);
            if (column == row) {
                if (!AllowedText(text, true))
                    return NotPlainCell{Kind::Diagonal, row, column, std::string(text), {}};
                continue;
            }
            if (!AllowedText(text, false))
                return NotPlainCell{Kind::Value, row, column, std::string(text), {}};
            // A mirror cell that breaks the rule itself is told when the scan reaches it.
            const std::string_view mirror = grid.text(row, column);
            // A "1" at row 1, column 3 facing an empty cell is reported as OneSided. An empty cell
            // there facing a "2" is passed over, and the "2" is reported as a Value at row 3.
            if (text.empty() != mirror.empty() && AllowedText(mirror, false))
                return NotPlainCell{Kind::OneSided, row, column, std::string(text),
                                    std::string(mirror)};
        }
    }
    return std::nullopt;
}

namespace {

std::string ReasonOf(const NotPlainCell& cell) {
    switch (cell.kind) {
        case NotPlainCell::Kind::Diagonal:
            return messages::NotPlainDiagonal(cell.row, cell.text);
        case NotPlainCell::Kind::Value:
            return messages::NotPlainValue(cell.row, cell.column, cell.text);
        case NotPlainCell::Kind::OneSided:
            // Leaves the switch for the return below it, so that each path returns a text.
            break;
    }
    return messages::NotPlainOneSided(cell.row, cell.column, cell.text, cell.mirror);
}

}  // namespace

std::string NotPlainReason(const CellTable& grid, int n) {
    const std::optional<NotPlainCell> cell = FirstNotPlainCell(grid, n);
    return cell ? ReasonOf(*cell) : std::string();
}

PlainReading ReadPlainGraph(const CellTable& grid, const GraphState& readState) {
    PlainReading reading;
    reading.offender = FirstNotPlainCell(grid, readState.N());
    if (reading.offender)
        reading.reason = ReasonOf(*reading.offender);
    if (reading.reason.empty())
        reading.graph = UnitGraph::FromCounts(readState.C, readState.N());
    return reading;
}

}  // namespace netrel
