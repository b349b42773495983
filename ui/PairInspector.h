#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QHeaderView;

namespace netrel::ui {

class StringGrid;

// Tells about the grid's cells: a tooltip over every data cell, the same text as the accessible
// description of the current cell (its in-place editor, always open, is what a screen reader
// reads), and the full vertex number over a header cell, which is too narrow for three digits.
class PairInspector : public QObject {
    Q_OBJECT
  public:
    // The text of the data cell (column, row) of the table.
    using Describe = std::function<QString(int column, int row)>;

    PairInspector(StringGrid* grid, Describe describe);

    // Describes the current cell again, once the grid has settled: its texts or the state of
    // the window changed.
    void refresh();

    // The names of the vertices 1..N that the header tooltips give with their numbers; none
    // for a graph whose vertices have none.
    void setVertexNames(std::vector<std::string> names) { names_ = std::move(names); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString cellTextAt(QPoint viewportPoint) const;
    QString headerTextAt(QHeaderView* header, QPoint point) const;
    void describeCurrentCell();

    StringGrid* grid_;
    Describe describe_;
    std::vector<std::string> names_;
};

}  // namespace netrel::ui
