#pragma once

#include <QList>

class QAction;

namespace netrel::ui {

class GridCommands;
class MatrixFiles;
class PairPictures;
class WindowSteps;

// The window's commands in the order of the grid's context menu, nullptr for a separator. The
// menu is made from this list and the help window reads it, so that the two never differ.
QList<QAction*> ContextMenuCommands(const GridCommands& grid, const WindowSteps& steps,
                                    const MatrixFiles& files, const PairPictures& pictures,
                                    QAction* help);

}  // namespace netrel::ui
