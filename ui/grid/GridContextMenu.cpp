/*
 * Builds one menu from the actions up front, owned by the grid, and pops it up whenever a context
 * menu is requested.
 */
#include "GridContextMenu.h"

#include <QAbstractScrollArea>
#include <QMenu>

namespace netrel::ui {

void InstallContextMenu(QAbstractScrollArea* grid, const QList<QAction*>& actions) {
    auto* menu = new QMenu(grid);
    menu->setObjectName("GridContextMenu");
    for (QAction* action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in its viewport's coordinates, so the viewport maps it.
    QObject::connect(
        grid, &QWidget::customContextMenuRequested, menu,
        [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

}  // namespace netrel::ui
