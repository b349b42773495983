#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "CellTable.h"
#include "ComputedGraph.h"
#include "GraphState.h"

class QAction;
class QLineEdit;
class QWidget;

namespace netrel::ui {

class GraphWindow;
class PairEstimates;
class PairExactValues;
class PairInspector;
class StringGrid;

// What the main window shows about pairs beyond its grid: the pair inspector of the grid's
// cells and the graph window, both fed with the graph of the last compute action.
//
// The link probability they use: in the result state the p of the last OK, the one the table
// shows; in the prompt state the p typed so far when it is a number in (0, 1], so that the
// facts follow the typing, and none otherwise (then D, C and W are told without the values
// that need p); in the matrix state none.
class PairPictures : public QObject {
    Q_OBJECT
  public:
    // The state is the window's: its names go with the vertices, its D and C are taken when a
    // compute action finishes.
    PairPictures(QWidget* window, const CellTable& table, const GraphState& state, StringGrid* grid,
                 QLineEdit* probabilityEdit, char separator, QString errorTitle);
    ~PairPictures() override;

    // The action "Граф" (Ctrl+G) that opens the graph window, for the grid's context menu.
    QAction* graphAction() const { return graphAction_; }
    // The graph window, made when first asked for.
    GraphWindow* graphWindow();

    // The grid shows the matrix: after a build, or when the probability prompt is left.
    void matrixShown();
    // A compute action has just finished on the grid's matrix: keeps its graph; the prompt
    // follows.
    void computed(const GraphState& state);
    // The prompt is shown again over the matrix of the last compute, its graph kept.
    void promptShown();
    // "OK" has left the result state: with the table for the p of the prompt where the table was
    // written whole, with the matrix or a part of the table where p was refused or the table
    // stopped (then the pairs are told without p).
    void tabulated(bool whole);
    // The result state is shown again, for the p given with restoreGraph.
    void probabilitiesShown();
    // The p of the whole table on show, none otherwise.
    std::optional<double> tableProbability() const {
        return stage_ == Stage::Result ? shownP_ : std::nullopt;
    }

    // The caption of the compute button, which the graph window quotes while there is no graph.
    void setComputeCaption(QString caption) { computeCaption_ = std::move(caption); }
    // A new matrix replaced the one of the last compute: its graph is dropped, and the graph
    // window says that a compute comes first.
    void matrixReplaced();

    // The graph of the last compute the window still shows, null after a new matrix replaced it.
    std::shared_ptr<const ComputedGraph> computedGraph() const { return graph_; }
    // A step of the window's history brings back what it showed: the graph computed then, or
    // none (the graph window then says that a compute comes first). The p of its table goes
    // with it.
    void restoreGraph(std::shared_ptr<const ComputedGraph> graph, std::optional<double> tableP);

    // Whether the grid shows the matrix being entered, before a compute or after the prompt.
    bool showsMatrix() const { return stage_ == Stage::Matrix; }
    // The tooltip text of the data cell (column, row).
    QString describeCell(int column, int row);

  private:
    enum class Stage { Matrix, Prompt, Result };

    std::optional<double> probability() const;
    bool holdsPair(int i, int j) const;
    void openGraphWindow();
    void showNoGraph();
    void showCurrentPair();
    void choosePair(int i, int j);
    void stageChanged(Stage stage);
    void cellsChanged(const QRect& cells);
    bool editedSinceTabulated(int column, int row) const;
    void checkExactCost();
    void exactCostChecked();
    void workerChanged();
    void stopOtherPairs();
    // The status of the graph window's pair, with its values from the worker threads.
    QString pairSummary(int i, int j, std::optional<double> p);
    QStringList workerFacts(int i, int j, std::optional<double> p);

    QWidget* window_;
    const CellTable& table_;
    StringGrid* grid_;
    QLineEdit* probabilityEdit_;
    char separator_;
    QString errorTitle_;
    QAction* graphAction_;
    PairInspector* inspector_;
    PairEstimates* estimates_;
    PairExactValues* exactValues_;
    GraphWindow* graphWindow_ = nullptr;
    std::shared_ptr<const ComputedGraph> graph_;
    // The exact method's cost check of the graph, on a worker thread: the task holds the graph.
    QFutureWatcher<void> costCheck_;
    std::weak_ptr<const ComputedGraph> costChecked_;  // the graph of the last check started
    Stage stage_ = Stage::Matrix;
    std::optional<double> shownP_;  // the p of the table on show
    // The cells of the table on show written since it was tabulated: no longer C·p^D.
    std::vector<QRect> edited_;
    QString computeCaption_;
};

}  // namespace netrel::ui
