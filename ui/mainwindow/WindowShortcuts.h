#pragma once

#include <QList>
#include <functional>

class QAction;
class QWidget;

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

// The action's shortcut, while the action is disabled, runs explain: a key that says why it
// waits rather than doing nothing.
void ExplainWhileDisabled(QWidget* window, QAction* action, std::function<void()> explain);

}  // namespace netrel::ui
