#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "ComputedGraph.h"
#include "GraphLayout.h"

class QLabel;

namespace netrel::ui {

class GraphScene;
class GraphView;
class LinkImportancePanel;
class ReliabilityPlot;

// The window "Граф": the picture of the last computed graph with the shortest paths of the
// grid's current pair, a status line about the pair, and the plot of its probability against p.
// The layout runs once per computed graph, on a worker thread, when the window is first shown
// for that graph.
class GraphWindow : public QWidget {
    Q_OBJECT
  public:
    GraphWindow(QString errorTitle, QWidget* parent = nullptr);
    ~GraphWindow() override;

    void showGraph(std::shared_ptr<const ComputedGraph> graph);
    // No graph to draw: the line stands in the picture's place and in the status line.
    void showNoGraph(const QString& line);
    // Highlights the pair (0, 0 for none) and tells about it; p where one is known.
    void showPair(int i, int j, std::optional<double> p, const QString& status);
    // Tells about the pair on show anew, its picture and plot unchanged.
    void setPairStatus(const QString& status);

    // A graph to draw, laid out or not; without one the window shows a line in its place.
    bool hasGraph() const { return graph_ != nullptr; }
    bool isLaidOut() const;
    bool exportPng(const QString& path) const;
    bool exportSvg(const QString& path) const;

    GraphScene* scene() const { return scene_; }
    GraphView* view() const { return view_; }
    ReliabilityPlot* plot() const { return plot_; }
    QLabel* statusLine() const { return status_; }
    LinkImportancePanel* importancePanel() const { return importance_; }
    QAction* importanceAction() const { return importanceAction_; }

  signals:
    void pairChosen(int i, int j);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void startLayout();
    void layoutFinished();
    void applyPair();
    void showStatus();
    void showImportance(bool shown);
    void updateImportance();
    void toggleLink(int k);
    void chooseLink(int k);
    void exportWithDialog(const QString& filter, bool (GraphWindow::*write)(const QString&) const);

    QString errorTitle_;
    GraphScene* scene_;
    GraphView* view_;
    ReliabilityPlot* plot_;
    QLabel* status_;
    LinkImportancePanel* importance_;
    QAction* importanceAction_;
    std::shared_ptr<const ComputedGraph> graph_;      // the graph to show
    std::shared_ptr<const ComputedGraph> laidOut_;    // the graph in the picture
    std::shared_ptr<const ComputedGraph> layingOut_;  // the graph of the running layout
    QFutureWatcher<std::vector<VertexPosition>> layout_;
    int pairI_ = 0, pairJ_ = 0;
    std::optional<double> p_;
    QString pairStatus_;
    QString pictureNote_;  // how much of a dense graph the picture leaves out
};

}  // namespace netrel::ui
