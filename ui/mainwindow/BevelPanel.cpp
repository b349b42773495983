/*
 * Paints two raised bevels, one inside the other; neither call passes a fill brush, so the
 * auto-filled background shows between them as the border.
 */
#include "BevelPanel.h"

#include <qdrawutil.h>
#include <QPainter>

namespace netrel::ui {

BevelPanel::BevelPanel(int outerBevel, int border, int innerBevel, QWidget* parent)
    : QFrame(parent), outerBevel_(outerBevel), border_(border), innerBevel_(innerBevel) {
    setAutoFillBackground(true);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, outerBevel_);
    // Widths 2 and 3 start the inner bevel 5 pixels in.
    const int inset = outerBevel_ + border_;
    qDrawShadePanel(&painter, rect().adjusted(inset, inset, -inset, -inset), palette(), false,
                    innerBevel_);
}

}  // namespace netrel::ui
