#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace netrel::ui {
namespace {

// The position's coordinate moved back inside [low, high - length].
int Within(int position, int length, int low, int high) {
    return std::max(low, std::min(position, high - length));
}

}  // namespace

QRect PlaceBeside(const QRect& owner, QSize wanted, const QRect& available) {
    const QSize size = wanted.boundedTo(available.size());
    QPoint at = owner.topLeft();
    if (owner.right() + 1 + size.width() <= available.right() + 1)
        at.setX(owner.right() + 1);
    else if (owner.left() - size.width() >= available.left())
        at.setX(owner.left() - size.width());
    at.setX(Within(at.x(), size.width(), available.left(), available.right() + 1));
    at.setY(Within(at.y(), size.height(), available.top(), available.bottom() + 1));
    return {at, size};
}

void PlaceWindowBeside(QWidget* window, const QWidget* owner, QSize wanted) {
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    const QRect frame = owner->frameGeometry();
    const QRect client = owner->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize framed = wanted.grownBy(margins);
    const QRect placed = PlaceBeside(frame, framed, screen->availableGeometry());
    window->resize(placed.size().shrunkBy(margins));
    window->move(placed.topLeft());
}

}  // namespace netrel::ui
