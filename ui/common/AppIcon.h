#pragma once

#include <QIcon>

namespace netrel::ui {

// The program's icon in every size rendered from its SVG at build time, the one the desktop
// entry names: for the window's frame, the task bar and the error boxes.
QIcon ApplicationIcon();

}  // namespace netrel::ui
