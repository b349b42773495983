#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GraphState.h"

class QHeaderView;

namespace netrel::ui {

class StringGrid;

// Tells about the grid's cells: a tooltip over every data cell, the same text as the accessible
// description of the current cell (its in-place editor, always open, is what a screen reader
// reads), and the full vertex number over a header cell, which is too narrow for three digits,
// with the vertex's name where the graph's state has one.
class PairInspector : public QObject {
    Q_OBJECT
  public:
    // The text of the data cell (column, row) of the table.
    using Describe = std::function<QString(int column, int row)>;

    PairInspector(StringGrid* grid, const GraphState& state, Describe describe);

    // Describes the current cell again, once the grid has settled: its texts or the state of
    // the window changed. A cell's tooltip still shown is brought up to date too, so that a
    // value under way shows its progress and then itself there.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The data cell (column, row) of the table at a point of the viewport; none off the cells.
    std::optional<QPoint> cellAt(QPoint viewportPoint) const;
    QString headerTextAt(QHeaderView* header, QPoint point) const;
    void describeCurrentCell();
    void followToolTip();

    StringGrid* grid_;
    const GraphState& state_;
    Describe describe_;
    // The data cell of the tooltip shown last, where it was shown and what it said.
    std::optional<QPoint> tipCell_;
    QPoint tipPos_;
    QString tipText_;
};

}  // namespace netrel::ui
