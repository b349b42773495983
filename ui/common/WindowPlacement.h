#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <Qt>
#include <memory>

class QLockFile;
class QWidget;

namespace netrel::ui {

// The flags of a window the main window owns (the graph window, the help window): a dialog's
// type, which the window manager keeps stacked above its owner and which hands the focus back to
// the owner when closed (X writes the owner only for such types), with a title, minimise,
// maximise and close buttons as an ordinary window has.
inline constexpr Qt::WindowFlags kOwnedWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

// Where a window's frame goes beside its owner's frame, and where the owner's frame goes.
struct SideBySide {
    QRect window;
    QPoint ownerAt;  // the owner's top-left corner, moved only where that makes the room
};

// The narrowest a window beside its owner is made before it would rather overlap the owner.
inline constexpr int kNarrowestBeside = 480;

// Both windows in sight: the window goes beside its owner, right first, then left, as wide as
// wanted or as the room there allows down to the narrowest width. Where neither side has that
// room the owner moves to the available area's left edge (no further than that makes) and the
// window takes the room on its right; only an area narrower than both side by side has the
// window overlap the owner, at the area's right edge and the narrowest width, so that the most
// of the owner stays in sight. Always inside the available area, shrunk to fit it.
SideBySide PlaceBeside(const QRect& owner, QSize wanted, const QRect& available,
                       int narrowest = kNarrowestBeside);

// Places the window, not yet shown, beside its owner on the owner's screen, at most the wanted
// size (without the frame, which is taken as the owner's); the owner moves where PlaceBeside
// says.
void PlaceWindowBeside(QWidget* window, QWidget* owner, QSize wanted);

// The place of this window among the program's windows open at once: the lowest free slot (0
// for the first), held by a lock file in the directory for as long as the returned lock lives,
// and freed when its program ends, crashed or not. Null where no slot can be locked.
struct WindowSlot {
    int index = 0;
    std::unique_ptr<QLockFile> lock;
};
WindowSlot TakeWindowSlot(const QString& directory);

// How far the window of a slot opens from the first one's place, down and to the right, so
// that a second window does not hide the first.
inline constexpr int kCascadeStep = 32;
inline constexpr int kCascadeSlots = 8;

// The top-left corner of a frame of the size centred in the available area and moved the
// cascade steps of the slot, kept inside the area as far as the frame fits.
QPoint CascadedCentre(QSize frame, const QRect& available, int slot);

}  // namespace netrel::ui
