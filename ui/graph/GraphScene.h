#pragma once

#include <QGraphicsScene>
#include <string_view>
#include <vector>

#include "ComputedGraph.h"
#include "GraphLayout.h"

class QGraphicsEllipseItem;
class QGraphicsLineItem;

namespace netrel::ui {

// The picture of a computed graph: vertices as numbered circles with their names below where
// they have them, links as lines, labelled with
// their typed texts where the matrix is not a plain adjacency matrix. One pair at a time is
// highlighted with the links of its shortest paths; clicking two vertices one after the other
// chooses a pair.
class GraphScene : public QGraphicsScene {
    Q_OBJECT
  public:
    // Above this many vertices the numbers and labels are left out: they would only cover the
    // lines.
    static constexpr int kMostLabelledVertices = 300;
    // Above this many links a picture draws this many, spread evenly over the list of links,
    // and the links of the highlighted pair's shortest paths: the picture of a dense graph
    // stays bounded in memory and in drawing time.
    static constexpr int kMostDrawnLinks = 10000;

    // The links (indices into graph.links()) that a picture draws and that its layout places.
    static std::vector<std::size_t> DrawnLinks(const ComputedGraph& graph);

    explicit GraphScene(QObject* parent = nullptr);

    void showGraph(const ComputedGraph& graph, const std::vector<VertexPosition>& positions);
    // The line of text alone, where there is no graph to draw.
    void showLine(const QString& line);
    // Marks i and j and the links flagged in onShortestPath; (0, 0) marks nothing. Forgets the
    // links' paint and the links switched off, which belonged to the pair before.
    void highlight(int i, int j, const std::vector<bool>& onShortestPath);

    // Paints each link k by weights[k] in [0, 1] on the importance scale (ImportanceScale.h); a
    // negative weight, or none, leaves the link as highlight() drew it.
    void paintLinks(const std::vector<double>& weights);
    // Draws the links flagged dashed and grey: taken out of the graph for a trial.
    void setLinksOff(const std::vector<bool>& off);
    // Singles out link k (-1: none) in a colour of its own, as chosen from a list.
    void markLink(int k);
    // The pen link k is drawn with; a default pen when it is not drawn.
    QPen linkPen(std::size_t k) const;
    // The centre of link k's line in scene coordinates.
    QPointF linkCentre(std::size_t k) const;

    int highlightedLinkCount() const;
    // The links of the graph that the picture draws now, highlighted ones included.
    int drawnLinkCount() const;
    // The centre of vertex v in scene coordinates.
    QPointF vertexCentre(int v) const;

  signals:
    void pairChosen(int i, int j);
    // A Ctrl+click on the line of link k.
    void linkToggled(int k);

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    void forgetGraph();
    int vertexAt(QPointF point) const;
    void markVertex(int v, bool marked);
    void addName(QGraphicsEllipseItem* circle, std::string_view name);
    QPointF at(int v) const { return QPointF(positions_[v - 1].x, positions_[v - 1].y); }
    void dropExtraLinks();
    void applyPen(std::size_t k);
    int linkAt(QPointF point) const;

    std::vector<VertexPosition> positions_;
    std::vector<QGraphicsEllipseItem*> vertices_;
    // Of each link of the graph, its line where drawn.
    std::vector<QGraphicsLineItem*> links_;
    // The highlighted links beyond those drawn, drawn while they are highlighted.
    std::vector<std::size_t> extraLinks_;
    std::vector<std::pair<int, int>> linkEnds_;
    std::vector<bool> highlighted_;
    std::vector<double> weights_;  // of each link, its importance paint; empty: none
    std::vector<bool> off_;        // of each link, whether it is switched off; empty: none
    int marked_ = -1;              // the link singled out
    int drawnLinks_ = 0;
    int firstChosen_ = 0;
};

}  // namespace netrel::ui
