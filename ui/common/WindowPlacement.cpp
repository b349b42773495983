/*
 * Computes window positions as plain rectangles and applies them to widgets. PlaceBeside does the
 * geometry on frame rectangles, and PlaceWindowBeside converts between these and client sizes.
 * Separately, TakeWindowSlot yields a slot index that CascadedCentre can turn into an offset from
 * the centre.
 */
#include "WindowPlacement.h"

#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace netrel::ui {
namespace {

// The position's coordinate moved back inside [low, high - length].
int Within(int position, int length, int low, int high) {
    // When the length exceeds the range, low wins, so the left or top edge stays inside.
    return std::max(low, std::min(position, high - length));
}

}  // namespace

SideBySide PlaceBeside(const QRect& owner, QSize wanted, const QRect& available, int narrowest) {
    const QSize size = wanted.boundedTo(available.size());
    // QRect::right() is the last pixel inside, so both differences are exact counts of free
    // pixels.
    const int roomRight = available.right() - owner.right();
    const int roomLeft = owner.left() - available.left();
    // A window that is itself narrower than the limit must not be widened to it.
    narrowest = std::min(narrowest, size.width());
    QPoint ownerAt = owner.topLeft();
    int x = 0, width = size.width();
    if (roomRight >= width) {
        x = owner.right() + 1;
    } else if (roomLeft >= width) {
        x = owner.left() - width;
    } else if (std::max(roomRight, roomLeft) >= narrowest) {
        width = std::max(roomRight, roomLeft);
        x = roomRight >= roomLeft ? owner.right() + 1 : owner.left() - width;
    } else {
        // The owner to the left edge, by as much as the window needs: room for its narrowest
        // width where there is, else all the way.
        const int needed = std::min(width, available.width() - owner.width());
        // For an area 1280 wide from 0, an owner at 300 that is 700 wide and a wanted width of
        // 600, needed is 580 and roomRight 280. The shift of 300 puts the owner at 0 and the
        // window at 700, 580 wide.
        const int shift = std::max(needed, narrowest) - roomRight;
        ownerAt.setX(std::max(available.left(), owner.left() - shift));
        const int room = available.right() - (ownerAt.x() + owner.width() - 1);
        width = std::max(room, narrowest);
        x = available.right() + 1 - width;
    }
    const int y = Within(owner.top(), size.height(), available.top(), available.bottom() + 1);
    const QRect window(Within(x, width, available.left(), available.right() + 1), y, width,
                       size.height());
    return {window, ownerAt};
}

void PlaceWindowBeside(QWidget* window, QWidget* owner, QSize wanted) {
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    const QRect frame = owner->frameGeometry();
    const QRect client = owner->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize framed = wanted.grownBy(margins);
    const SideBySide placed = PlaceBeside(frame, framed, screen->availableGeometry());
    if (placed.ownerAt != frame.topLeft())
        owner->move(placed.ownerAt);
    // resize() takes the size without the frame but move() positions the frame, so the margins
    // come off the size only.
    window->resize(placed.window.size().shrunkBy(margins));
    window->move(placed.window.topLeft());
}

QPoint CascadedCentre(QSize frame, const QRect& available, int slot) {
    QRect placed({}, frame);
    placed.moveCenter(available.center());
    placed.translate(slot * kCascadeStep, slot * kCascadeStep);
    return {Within(placed.left(), frame.width(), available.left(), available.right() + 1),
            Within(placed.top(), frame.height(), available.top(), available.bottom() + 1)};
}

WindowSlot TakeWindowSlot(const QString& directory) {
    for (int index = 0; index < kCascadeSlots; ++index) {
        auto lock = std::make_unique<QLockFile>(
            QDir(directory).filePath(QStringLiteral("netrel-window-%1.lock").arg(index)));
        lock->setStaleLockTime(0);  // a lock is stale only when its program is gone
        // Does not wait: a slot held by another running program is skipped at once.
        if (lock->tryLock(0))
            return {index, std::move(lock)};
    }
    // With all slots taken the index is 0 again, so only the null lock tells this from the first
    // slot.
    return {};
}

}  // namespace netrel::ui
