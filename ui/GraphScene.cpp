/*
 * Draws a computed graph as graphics items and turns clicks on vertices into a chosen pair.
 * showGraph rebuilds the items, and highlighting, hit testing and the mouse handling then work on
 * what it stored: vertex v sits at index v - 1, and link k keeps its place in the graph's list.
 * The stored pointers and the scene's items must therefore change together.
 */
#include "GraphScene.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace netrel::ui {
namespace {

constexpr double kRadius = 11;
const QColor kPlainLink(150, 150, 150);
const QColor kPathLink(220, 40, 40);
const QColor kPlainVertex(255, 255, 255);
const QColor kPairVertex(255, 200, 60);
const QColor kChosenVertex(140, 200, 255);

// The width is in scene units, so links thicken and thin with the circles when a view zooms.
QPen LinkPen(bool onPath) {
    QPen pen(onPath ? kPathLink : kPlainLink, onPath ? 3 : 1.2);
    pen.setCosmetic(false);
    return pen;
}

// The position is the text's top left corner, hence the half box: a 10 by 14 text centred on (50,
// 50) goes to (45, 43).
void CentreText(QGraphicsSimpleTextItem* text, QPointF at) {
    const QRectF box = text->boundingRect();
    text->setPos(at - QPointF(box.width() / 2, box.height() / 2));
}

}  // namespace

GraphScene::GraphScene(QObject* parent) : QGraphicsScene(parent) {
    setBackgroundBrush(Qt::white);
}

void GraphScene::showGraph(const ComputedGraph& graph,
                           const std::vector<VertexPosition>& positions) {
    // clear() deletes the items, so the stored pointers must go with them.
    clear();
    vertices_.clear();
    links_.clear();
    firstChosen_ = 0;
    const bool labelled = graph.vertexCount() <= kMostLabelledVertices;
    auto at = [&](int v) { return QPointF(positions[v - 1].x, positions[v - 1].y); };
    for (const ComputedGraph::Link& link : graph.links()) {
        auto* line = addLine(QLineF(at(link.u), at(link.v)), LinkPen(false));
        line->setZValue(0);
        links_.push_back(line);
        if (labelled && !graph.isPlain()) {
            auto* label = addSimpleText(QString::fromStdString(link.label));
            CentreText(label, (at(link.u) + at(link.v)) / 2);
            label->setBrush(QColor(20, 20, 120));
            label->setZValue(2);
        }
    }
    highlighted_.assign(links_.size(), false);
    for (int v = 1; v <= graph.vertexCount(); ++v) {
        auto* circle = addEllipse(QRectF(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius),
                                  QPen(Qt::black, 1.2), QBrush(kPlainVertex));
        // The ellipse is drawn around its own origin, so pos() is the centre that vertexCentre
        // returns.
        circle->setPos(at(v));
        circle->setZValue(1);
        // vertexAt recognises a vertex by this value; links and labels carry none.
        circle->setData(0, v);
        vertices_.push_back(circle);
        if (labelled) {
            auto* number = new QGraphicsSimpleTextItem(QString::number(v), circle);
            CentreText(number, {0, 0});
        }
    }
    setSceneRect(itemsBoundingRect().adjusted(-20, -20, 20, 20));
}

void GraphScene::markVertex(int v, bool marked) {
    vertices_[v - 1]->setBrush(marked ? kPairVertex : kPlainVertex);
}

void GraphScene::highlight(int i, int j, const std::vector<bool>& onShortestPath) {
    for (std::size_t v = 1; v <= vertices_.size(); ++v)
        markVertex(static_cast<int>(v), false);
    for (std::size_t k = 0; k < links_.size(); ++k) {
        // Flags go by link order; a vector that is too short, or empty, leaves the remaining links
        // plain.
        highlighted_[k] = k < onShortestPath.size() && onShortestPath[k];
        links_[k]->setPen(LinkPen(highlighted_[k]));
        links_[k]->setZValue(highlighted_[k] ? 0.5 : 0);
    }
    for (int v : {i, j}) {
        if (v >= 1 && v <= static_cast<int>(vertices_.size()))
            markVertex(v, true);
    }
}

int GraphScene::highlightedLinkCount() const {
    return static_cast<int>(std::count(highlighted_.begin(), highlighted_.end(), true));
}

QPointF GraphScene::vertexCentre(int v) const {
    return vertices_[v - 1]->pos();
}

int GraphScene::vertexAt(QPointF point) const {
    // Items come topmost first. A number has no value of its own, so the climb goes on to its
    // circle; a link's label leads nowhere and the next item below is tried.
    for (QGraphicsItem* item : items(point)) {
        for (; item; item = item->parentItem()) {
            if (item->data(0).isValid())
                return item->data(0).toInt();
        }
    }
    return 0;
}

// The first click on a vertex marks it; the second one, on another vertex, chooses the pair.
void GraphScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    const int v = event->button() == Qt::LeftButton ? vertexAt(event->scenePos()) : 0;
    if (v == 0) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    if (firstChosen_ == 0 || firstChosen_ == v) {
        firstChosen_ = v;
        vertices_[v - 1]->setBrush(kChosenVertex);
        return;
    }
    const int first = firstChosen_;
    // Reset before the signal, so that a slot finds the choice finished and the next click starts
    // a new pair.
    firstChosen_ = 0;
    emit pairChosen(first, v);
}

}  // namespace netrel::ui
