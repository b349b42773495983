#pragma once

class QAction;
class QWidget;

namespace netrel::ui {

// Whether the main window stays above other programs' windows: on unless the user turned it
// off, which is remembered from one run to the next.
bool StaysOnTopAsRemembered();

// "Поверх всех окон", checkable, for the grid's context menu: turns the window's staying on top
// on and off where it stands, and remembers the choice.
QAction* CreateStayOnTopAction(QWidget* window);

}  // namespace netrel::ui
