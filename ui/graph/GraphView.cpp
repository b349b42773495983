/*
 * Lets the user zoom, pan and fit a graphics scene: the constructor leaves panning to the base
 * class's hand drag, and wheel and key events become scale() and fitAll().
 */
#include "GraphView.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>

#include "WindowKeys.h"

namespace netrel::ui {

GraphView::GraphView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFocusPolicy(Qt::StrongFocus);
}

void GraphView::fitAll() {
    if (scene())
        fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
}

// One notch of the wheel zooms by a fifth.
void GraphView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A power makes steps cancel out: a notch up gives 1.2, one down 1/1.2, half a notch about
    // 1.095.
    const double factor = std::pow(1.2, notches);
    scale(factor, factor);
    event->accept();
}

void GraphView::keyPressEvent(QKeyEvent* event) {
    if (WindowKeys::FitPicture().contains(QKeySequence(event->key()))) {
        fitAll();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

}  // namespace netrel::ui
