/*
 * Draws a laid-out graph and turns mouse clicks into signals for a chosen pair or a toggled link.
 * showGraph builds the items, and highlight then sets the pair and its path links and drops the
 * weights, the off links and the mark, so paintLinks, setLinksOff and markLink belong after it.
 * They store their state and leave the drawing to applyPen, which combines it for one link. Links
 * are indexed as in the graph, with a null line where a link is not drawn; vertices are numbered
 * from 1 and stored from 0.
 */
#include "GraphScene.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ImportanceScale.h"

namespace netrel::ui {
namespace {

constexpr double kRadius = kVertexRadius;
const QColor kPlainLink(150, 150, 150);
const QColor kPathLink(220, 40, 40);
const QColor kPlainVertex(255, 255, 255);
const QColor kPairVertex(255, 200, 60);
const QColor kChosenVertex(140, 200, 255);
const QColor kNameColour(60, 60, 60);
const QColor kOffLink(120, 120, 120);
const QColor kMarkedLink(30, 110, 230);
// How near a Ctrl+click must come to a link's line to toggle it, in scene units.
constexpr double kLinkReach = 6;

QPen LinkPen(bool onPath) {
    QPen pen(onPath ? kPathLink : kPlainLink, onPath ? 3 : 1.2);
    // A non-cosmetic pen has its width in scene units, so lines thicken as the view zooms in.
    pen.setCosmetic(false);
    return pen;
}

void CentreText(QGraphicsSimpleTextItem* text, QPointF at) {
    const QRectF box = text->boundingRect();
    // setPos places the item's origin, so half the box is subtracted to bring its middle to the
    // point.
    text->setPos(at - QPointF(box.width() / 2, box.height() / 2));
}

}  // namespace

GraphScene::GraphScene(QObject* parent) : QGraphicsScene(parent) {
    setBackgroundBrush(Qt::white);
}

// Picks links evenly over the list when there are too many: 10 links with room for 4 give indices
// 0, 2, 5 and 7. With room for every link, each index maps to itself; with no links the loop, and
// so the division, is not reached.
std::vector<std::size_t> GraphScene::DrawnLinks(const ComputedGraph& graph) {
    const std::size_t count = graph.links().size();
    const std::size_t drawn = std::min<std::size_t>(count, kMostDrawnLinks);
    std::vector<std::size_t> indices(drawn);
    for (std::size_t k = 0; k < drawn; ++k)
        indices[k] = k * count / drawn;
    return indices;
}

// The items go with the scene's contents; the records of them with them.
void GraphScene::forgetGraph() {
    // This deletes the items, so the vectors of pointers to them must be emptied before anything
    // reads them again.
    clear();
    positions_.clear();
    vertices_.clear();
    extraLinks_.clear();
    links_.clear();
    linkEnds_.clear();
    highlighted_.clear();
    drawnLinks_ = 0;
    firstChosen_ = 0;
}

void GraphScene::showLine(const QString& line) {
    forgetGraph();
    const QGraphicsTextItem* text = addText(line);
    setSceneRect(text->boundingRect().adjusted(-20, -20, 20, 20));
}

// The positions are those of a layout of the drawn links.
void GraphScene::showGraph(const ComputedGraph& graph,
                           const std::vector<VertexPosition>& positions) {
    forgetGraph();
    positions_ = positions;
    // One entry per link of the graph, drawn or not, so that an index means the same link here, in
    // linkEnds_ and in the vectors callers pass.
    links_.assign(graph.links().size(), nullptr);
    for (const ComputedGraph::Link& link : graph.links())
        linkEnds_.emplace_back(link.u, link.v);
    const bool labelled = graph.vertexCount() <= kMostLabelledVertices;
    const std::vector<std::size_t> drawn = DrawnLinks(graph);
    drawnLinks_ = static_cast<int>(drawn.size());
    for (const std::size_t k : drawn) {
        const ComputedGraph::Link& link = graph.links()[k];
        auto* line = addLine(QLineF(at(link.u), at(link.v)), LinkPen(false));
        // Lines lie at 0, circles at 1 and link labels at 2, so circles cover the line ends.
        // applyPen keeps its values below 1 for the same reason.
        line->setZValue(0);
        links_[k] = line;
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
        circle->setPos(at(v));
        circle->setZValue(1);
        // vertexAt reads the number back from here; items without this data do not count as
        // vertices.
        circle->setData(0, v);
        vertices_.push_back(circle);
        if (labelled) {
            // As a child of the circle, the number is placed relative to the circle's centre and
            // moves with it.
            auto* number = new QGraphicsSimpleTextItem(QString::number(v), circle);
            CentreText(number, {0, 0});
            addName(circle, graph.vertexName(v));
        }
    }
    setSceneRect(itemsBoundingRect().adjusted(-20, -20, 20, 20));
}

// A vertex's name goes under its circle, clear of the number inside.
void GraphScene::addName(QGraphicsEllipseItem* circle, std::string_view name) {
    if (name.empty())
        return;
    // A string_view need not end in a null character, so its size is passed along.
    auto* text = new QGraphicsSimpleTextItem(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), circle);
    text->setBrush(kNameColour);
    const QRectF box = text->boundingRect();
    // With a radius of 11 the text starts 12 below the centre, just under the circle.
    text->setPos(-box.width() / 2, kRadius + 1);
}

void GraphScene::dropExtraLinks() {
    for (const std::size_t k : extraLinks_) {
        // Deleting an item also takes it out of the scene. The null entry makes applyPen and
        // linkAt skip the link.
        delete links_[k];
        links_[k] = nullptr;
    }
    extraLinks_.clear();
}

void GraphScene::markVertex(int v, bool marked) {
    vertices_[v - 1]->setBrush(marked ? kPairVertex : kPlainVertex);
}

void GraphScene::highlight(int i, int j, const std::vector<bool>& onShortestPath) {
    weights_.clear();
    off_.clear();
    marked_ = -1;
    for (std::size_t v = 1; v <= vertices_.size(); ++v)
        markVertex(static_cast<int>(v), false);
    // The previous pair's extra lines go first, so the loop below sees null for each link left out
    // by the thinning.
    dropExtraLinks();
    for (std::size_t k = 0; k < links_.size(); ++k) {
        // A vector shorter than the links, even an empty one, leaves the remaining links plain.
        highlighted_[k] = k < onShortestPath.size() && onShortestPath[k];
        // A path link left out by the thinning gets a line of its own while the pair is shown, up
        // to a limit of such lines.
        if (!links_[k] && highlighted_[k] && extraLinks_.size() < kMostDrawnLinks) {
            const auto [u, v] = linkEnds_[k];
            links_[k] = addLine(QLineF(at(u), at(v)));
            extraLinks_.push_back(k);
        }
        applyPen(k);
    }
    for (int v : {i, j}) {
        // A number out of range, such as 0, marks no vertex.
        if (v >= 1 && v <= static_cast<int>(vertices_.size()))
            markVertex(v, true);
    }
}

void GraphScene::applyPen(std::size_t k) {
    if (!links_[k])
        return;
    // A negative weight means that the link is not painted and keeps its plain or path pen.
    const bool painted = k < weights_.size() && weights_[k] >= 0;
    QPen pen = LinkPen(highlighted_[k]);
    double z = highlighted_[k] ? 0.5 : 0;
    if (painted) {
        pen = QPen(ImportanceColour(weights_[k]), ImportanceWidth(weights_[k]));
        z = 0.2 + 0.3 * weights_[k];  // the important links over the others
    }
    // Later steps build on earlier ones: a marked path link becomes blue, its width going from 3
    // to 5, and if it is off as well it turns grey and dashed but keeps that width and height.
    if (static_cast<int>(k) == marked_) {
        pen.setColor(kMarkedLink);
        pen.setWidthF(pen.widthF() + 2);
        z = 0.9;
    }
    if (k < off_.size() && off_[k]) {
        pen.setColor(kOffLink);
        pen.setStyle(Qt::DashLine);
    }
    links_[k]->setPen(pen);
    links_[k]->setZValue(z);
}

// Weights go by link index; links beyond the end of the vector fall back to their usual pen, so an
// empty vector removes the painting.
void GraphScene::paintLinks(const std::vector<double>& weights) {
    weights_ = weights;
    for (std::size_t k = 0; k < links_.size(); ++k)
        applyPen(k);
}

void GraphScene::setLinksOff(const std::vector<bool>& off) {
    off_ = off;
    for (std::size_t k = 0; k < links_.size(); ++k)
        applyPen(k);
}

void GraphScene::markLink(int k) {
    // The mark is moved before either link is redrawn, so the old one is drawn without it. An
    // index out of range, such as -1, just clears the mark.
    const int before = std::exchange(marked_, k);
    for (const int at : {before, k}) {
        if (at >= 0 && at < static_cast<int>(links_.size()))
            applyPen(static_cast<std::size_t>(at));
    }
}

QPen GraphScene::linkPen(std::size_t k) const {
    // A link that is not drawn, or an index past the end, gives a default pen.
    return k < links_.size() && links_[k] ? links_[k]->pen() : QPen();
}

QPointF GraphScene::linkCentre(std::size_t k) const {
    const auto [u, v] = linkEnds_[k];
    return (at(u) + at(v)) / 2;
}

// The drawn link nearest to the point within reach, -1 for none.
int GraphScene::linkAt(QPointF point) const {
    int nearest = -1;
    double best = kLinkReach;
    for (std::size_t k = 0; k < links_.size(); ++k) {
        if (!links_[k])
            continue;
        const QLineF line = links_[k]->line();
        const QPointF along = line.p2() - line.p1();
        const double length2 = QPointF::dotProduct(along, along);
        // Projects the point onto the line and clamps to its ends. For a line from (0, 0) to (10,
        // 0) and the point (13, 4), t is 1.3, clamped to 1; the foot is (10, 0) and the distance
        // 5, within reach. A line of zero length is treated as a point.
        const double t =
            length2 > 0
                ? std::clamp(QPointF::dotProduct(point - line.p1(), along) / length2, 0.0, 1.0)
                : 0.0;
        const QPointF foot = line.p1() + t * along;
        const double distance = std::hypot(point.x() - foot.x(), point.y() - foot.y());
        // best shrinks with each hit, so farther links drop out; at equal distances the later link
        // wins.
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(k);
        }
    }
    return nearest;
}

int GraphScene::highlightedLinkCount() const {
    // Counts path links that got no line as well.
    return static_cast<int>(std::count(highlighted_.begin(), highlighted_.end(), true));
}

int GraphScene::drawnLinkCount() const {
    return drawnLinks_ + static_cast<int>(extraLinks_.size());
}

QPointF GraphScene::vertexCentre(int v) const {
    return vertices_[v - 1]->pos();
}

int GraphScene::vertexAt(QPointF point) const {
    for (QGraphicsItem* item : items(point)) {
        // A click may land on the number or name, which are children of the circle, so the search
        // climbs to the parent. Link lines and labels carry no number and are passed over.
        for (; item; item = item->parentItem()) {
            if (item->data(0).isValid())
                return item->data(0).toInt();
        }
    }
    return 0;
}

// The first click on a vertex marks it; the second one, on another vertex, chooses the pair. A
// Ctrl+click on a link toggles it.
void GraphScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // Without a link in reach, a Ctrl+click goes on to be treated as a plain click.
        if (const int k = linkAt(event->scenePos()); k >= 0) {
            event->accept();
            emit linkToggled(k);
            return;
        }
    }
    const int v = event->button() == Qt::LeftButton ? vertexAt(event->scenePos()) : 0;
    if (v == 0) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    // Clicking the marked vertex again keeps it marked, so a pair always has two different
    // vertices.
    if (firstChosen_ == 0 || firstChosen_ == v) {
        firstChosen_ = v;
        vertices_[v - 1]->setBrush(kChosenVertex);
        return;
    }
    const int first = firstChosen_;
    // Cleared before the signal, so a receiver that rebuilds the scene or a later click starts
    // from no chosen vertex. No item is touched after the signal, since the receiver may have
    // deleted them.
    firstChosen_ = 0;
    emit pairChosen(first, v);
}

}  // namespace netrel::ui
