#pragma once

#include <QObject>
#include <QString>
#include <functional>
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
    // the window changed.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString cellTextAt(QPoint viewportPoint) const;
    QString headerTextAt(QHeaderView* header, QPoint point) const;
    void describeCurrentCell();

    StringGrid* grid_;
    const GraphState& state_;
    Describe describe_;
};

}  // namespace netrel::ui
