#pragma once

#include <QMargins>
#include <QRect>
#include <Qt>

class QWidget;

namespace netrel::ui {

// The flags of a window the main window owns (the graph window, the help window): a dialog's
// type, which the window manager keeps stacked above its owner and which hands the focus back to
// the owner when closed (X writes the owner only for such types), with a title, minimise,
// maximise and close buttons as an ordinary window has.
inline constexpr Qt::WindowFlags kOwnedWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

// Where a window's frame of the wanted size goes beside its owner's frame: to the right of it
// where the available area has room, else to the left, else over it (its top-left corner at the
// owner's); always inside the available area, shrunk to fit it.
QRect PlaceBeside(const QRect& owner, QSize wanted, const QRect& available);

// Places the window, not yet shown, beside its owner on the owner's screen, at most the wanted
// size (without the frame, which is taken as the owner's).
void PlaceWindowBeside(QWidget* window, const QWidget* owner, QSize wanted);

}  // namespace netrel::ui
