#pragma once

#include <QString>
#include <functional>

namespace netrel::ui {

class StringGrid;

// The first tooltip over an empty cell of the grid says, after what describe gives for the cell,
// that the right mouse button opens the grid's menu; the tooltips after it leave that out. Where
// describe gives no text, the cell's tooltip is left as it is, and the hint waits.
void HintMenuOnce(StringGrid* grid, std::function<QString(int column, int row)> describe);

}  // namespace netrel::ui
