#pragma once

#include <QList>

class QAction;
class QAbstractScrollArea;

namespace netrel::ui {

// A right click on the grid (on its editor too) opens a menu of the actions, each with its
// shortcut; a null action stands for a separator.
void InstallContextMenu(QAbstractScrollArea* grid, const QList<QAction*>& actions);

}  // namespace netrel::ui
