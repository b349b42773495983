/*
 * Turns a rectangle of grid cells into clipboard text and HTML, and clipboard text into a list of
 * cell writes. CellsOf yields the kind of block BlockMimeData takes, and ClipboardBlock the kind
 * PlanPaste takes; planning only computes and leaves the writing to its caller. In rectangles and
 * points x is the column and y the row.
 */
#include "GridClipboard.h"

#include <QMimeData>
#include <algorithm>

#include "Error.h"

namespace netrel::ui {
namespace {

QString HtmlTable(const TextBlock& block) {
    QString html = QStringLiteral("<table>");
    for (const auto& row : block) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : row)
            html += QStringLiteral("<td>") + QString::fromStdString(cell).toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

QMimeData* BlockMimeData(const TextBlock& block) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(JoinBlock(block, '\t', Quoting::None)));
    data->setHtml(HtmlTable(block));
    return data;
}

TextBlock CellsOf(const GridModel& model, const QRect& block) {
    TextBlock texts;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        auto& cells = texts.emplace_back();
        for (int column = block.left(); column <= block.right(); ++column)
            cells.emplace_back(model.cellText(column, row));
    }
    return texts;
}

std::optional<TextBlock> ClipboardBlock(const QString& text, std::size_t maxRows,
                                        std::size_t maxFields) {
    constexpr qsizetype kMaxBytes = 64 << 20;
    if (text.size() > kMaxBytes)  // at least as many bytes as characters
        return std::nullopt;
    const std::string bytes = text.toStdString();
    // UTF-8 can outgrow the character count: 40 million Cyrillic letters pass the first check but
    // take 80 million bytes, over the limit of 67,108,864.
    if (static_cast<qsizetype>(bytes.size()) > kMaxBytes)
        return std::nullopt;
    SplitRules rules;
    rules.maxRows = maxRows;
    rules.maxFields = maxFields;
    try {
        return SplitBlock(bytes, rules);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// One closing line break is dropped first, so "5\r\n" is single while "5\n\n" is not; an empty
// text is single too.
bool IsSingleText(const QString& text) {
    QStringView rest(text);
    if (rest.endsWith(u"\r\n"))
        rest.chop(2);
    else if (rest.endsWith(u'\n'))
        rest.chop(1);
    return !rest.contains(u'\t') && !rest.contains(u'\n');
}

PastePlan PlanPaste(const TextBlock& block, QPoint topLeft, int columnCount, int rowCount) {
    PastePlan plan;
    plan.rows = static_cast<int>(block.size());
    for (const auto& row : block)
        plan.columns = std::max(plan.columns, static_cast<int>(row.size()));
    const int rows = std::min(plan.rows, rowCount - topLeft.y());
    int columns = 0;
    for (int i = 0; i < rows; ++i) {
        const auto& row = block[static_cast<std::size_t>(i)];
        // A row of 3 pasted at x = 8 of 10 columns keeps 2 texts, while plan.columns still counts
        // 3. Beyond the edge this is negative and the loop adds nothing.
        const int fitting = std::min(static_cast<int>(row.size()), columnCount - topLeft.x());
        for (int j = 0; j < fitting; ++j)
            plan.texts.push_back(
                {topLeft.x() + j, topLeft.y() + i, row[static_cast<std::size_t>(j)]});
        columns = std::max(columns, fitting);
    }
    // Spans the widest fitted row, so beside shorter rows it covers cells that have no entry in
    // plan.texts.
    plan.pasted = QRect(topLeft, QSize(std::max(columns, 0), std::max(rows, 0)));
    return plan;
}

}  // namespace netrel::ui
