/*
 * Answers tooltip events over the grid's cells and headers and keeps the current cell's editor
 * described for screen readers. Both texts of a data cell come from the same callback, so they
 * agree. A tooltip is answered at once and its cell, place and text are remembered; a refresh,
 * which is queued, compares them with what is on screen before it replaces the text.
 */
#include "PairInspector.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

#include "GridModel.h"
#include "PairTexts.h"
#include "StringGrid.h"

namespace netrel::ui {

PairInspector::PairInspector(StringGrid* grid, const GraphState& state, Describe describe)
    : QObject(grid), grid_(grid), state_(state), describe_(std::move(describe)) {
    // Qt delivers the tooltip events of a scroll area to its viewport, so the viewports are
    // watched, not the widgets.
    grid_->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    grid_->verticalHeader()->viewport()->installEventFilter(this);
    connect(grid_, &StringGrid::currentCellChanged, this, &PairInspector::refresh);
}

// Queued: the grid opens the editor of a new current cell only after announcing it.
void PairInspector::refresh() {
    QMetaObject::invokeMethod(this, &PairInspector::describeCurrentCell, Qt::QueuedConnection);
}

void PairInspector::describeCurrentCell() {
    // Comes before the early return below, so that the tooltip is brought up to date even when no
    // editor is open.
    followToolTip();
    const QPoint cell = grid_->currentCell();
    auto* editor = qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->currentIndex()));
    if (cell.x() < 0 || !editor)
        return;
    const QString text = describe_(cell.x(), cell.y());
    // A screen reader is told only of a text that differs; repeated refreshes with the same text
    // stay silent.
    if (editor->accessibleDescription() != text) {
        editor->setAccessibleDescription(text);
        QAccessibleEvent changed(editor, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// Only while the tooltip on show is still the one this inspector gave a data cell.
void PairInspector::followToolTip() {
    if (!tipCell_)
        return;
    // The application has one tooltip for all widgets, so its text is compared too: another
    // widget's tip must not be overwritten.
    if (!QToolTip::isVisible() || QToolTip::text() != tipText_) {
        tipCell_.reset();
        return;
    }
    const QString text = describe_(tipCell_->x(), tipCell_->y());
    // An empty text would make showText hide the tip, so the old one stays.
    if (text.isEmpty() || text == tipText_)
        return;
    tipText_ = text;
    QToolTip::showText(tipPos_, text, grid_->viewport());
}

std::optional<QPoint> PairInspector::cellAt(QPoint viewportPoint) const {
    const QModelIndex index = grid_->indexAt(viewportPoint);
    const auto* model = qobject_cast<const GridModel*>(grid_->model());
    if (!index.isValid() || !model)
        return std::nullopt;
    // The callback takes table coordinates, which the model derives from the view's own.
    return QPoint(model->tableColumn(index.column()), model->tableRow(index.row()));
}

QString PairInspector::headerTextAt(QHeaderView* header, QPoint point) const {
    const int section = header->logicalIndexAt(point);
    if (section < 0)
        return {};
    const QString number =
        grid_->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (number.isEmpty())
        return {};
    const std::string_view name = state_.nameOf(number.toInt());
    if (!name.empty())
        return PairTexts::NamedVertex(number.toStdString(), name);
    return PairTexts::Vertex(number.toStdString());
}

bool PairInspector::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    // Forgotten before each answer, or a later refresh could take a header's tip for that of the
    // last data cell.
    tipCell_.reset();
    if (watched == grid_->viewport()) {
        if (const std::optional<QPoint> cell = cellAt(help->pos())) {
            text = describe_(cell->x(), cell->y());
            tipCell_ = cell;
            tipPos_ = help->globalPos();
            tipText_ = text;
        }
    } else {
        for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
            if (watched == header->viewport())
                text = headerTextAt(header, help->pos());
        }
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
    // Consumed even when there is no text, so that the view does not go on to show a tip of its
    // own.
    return true;
}

}  // namespace netrel::ui
