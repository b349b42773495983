#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "DelimitedText.h"
#include "GridModel.h"

class QMimeData;

namespace netrel::ui {

// The block's texts as spreadsheets put them on the clipboard: plain text with the cells
// separated by tabs and every row ended by a newline, and the same as an HTML table.
QMimeData* BlockMimeData(const TextBlock& block);

// The texts of the table cells of the block, row by row.
TextBlock CellsOf(const GridModel& model, const QRect& block);

// Clipboard text split into rows at line ends (LF or CRLF, a last line end ignored) and into
// cells at tabs. A text of more than maxRows rows, more than maxFields cells in a row or more
// than 64 MiB is refused (nothing) as soon as that shows, before it is split any further.
std::optional<TextBlock> ClipboardBlock(const QString& text, std::size_t maxRows,
                                        std::size_t maxFields);

// Whether the clipboard text is one text for one cell: no tab, and no line end but a last one.
bool IsSingleText(const QString& text);

// What a paste writes with its top-left at a cell: the block's cells that lie within the
// table, and how much of the block that is.
struct PastePlan {
    std::vector<CellText> texts;
    QRect pasted;  // the table cells written to
    int rows = 0;  // the block's size
    int columns = 0;
    bool clipped() const { return pasted.height() < rows || pasted.width() < columns; }
};
PastePlan PlanPaste(const TextBlock& block, QPoint topLeft, int columnCount, int rowCount);

}  // namespace netrel::ui
