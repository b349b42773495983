#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace netrel::ui {

// Where a window's frame of the wanted size goes beside its owner's frame: to the right of it
// where the available area has room, else to the left, else over it (its top-left corner at the
// owner's); always inside the available area, shrunk to fit it.
QRect PlaceBeside(const QRect& owner, QSize wanted, const QRect& available);

// Places the window, not yet shown, beside its owner on the owner's screen, at most the wanted
// size (without the frame, which is taken as the owner's).
void PlaceWindowBeside(QWidget* window, const QWidget* owner, QSize wanted);

}  // namespace netrel::ui
