#pragma once

#include <QGraphicsScene>
#include <vector>

#include "ComputedGraph.h"
#include "GraphLayout.h"

class QGraphicsEllipseItem;
class QGraphicsLineItem;

namespace netrel::ui {

// The picture of a computed graph: vertices as numbered circles, links as lines, labelled with
// their typed texts where the matrix is not a plain adjacency matrix. One pair at a time is
// highlighted with the links of its shortest paths; clicking two vertices one after the other
// chooses a pair.
class GraphScene : public QGraphicsScene {
    Q_OBJECT
  public:
    // Above this many vertices the numbers and labels are left out: they would only cover the
    // lines.
    static constexpr int kMostLabelledVertices = 300;

    explicit GraphScene(QObject* parent = nullptr);

    void showGraph(const ComputedGraph& graph, const std::vector<VertexPosition>& positions);
    // Marks i and j and the links flagged in onShortestPath; (0, 0) marks nothing.
    void highlight(int i, int j, const std::vector<bool>& onShortestPath);

    int highlightedLinkCount() const;
    // The centre of vertex v in scene coordinates.
    QPointF vertexCentre(int v) const;

  signals:
    void pairChosen(int i, int j);

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    int vertexAt(QPointF point) const;
    void markVertex(int v, bool marked);

    std::vector<QGraphicsEllipseItem*> vertices_;
    std::vector<QGraphicsLineItem*> links_;
    std::vector<bool> highlighted_;
    int firstChosen_ = 0;
};

}  // namespace netrel::ui
