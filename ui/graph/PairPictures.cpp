#include "PairPictures.h"

#include <QAction>
#include <QLineEdit>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "GraphWindow.h"
#include "GridModel.h"
#include "LongWork.h"
#include "PairEstimates.h"
#include "PairExactValues.h"
#include "PairInspector.h"
#include "PairTexts.h"
#include "RealText.h"
#include "ReliabilityPlot.h"
#include "StringGrid.h"
#include "WindowPlacement.h"

namespace netrel::ui {

PairPictures::PairPictures(QWidget* window, const CellTable& table, const GraphState& state,
                           StringGrid* grid, QLineEdit* probabilityEdit, char separator,
                           QString errorTitle)
    : QObject(window),
      window_(window),
      table_(table),
      grid_(grid),
      probabilityEdit_(probabilityEdit),
      separator_(separator),
      errorTitle_(std::move(errorTitle)),
      graphAction_(new QAction(PairTexts::GraphWindowName(), window)),
      inspector_(new PairInspector(
          grid, state, [this](int column, int row) { return describeCell(column, row); })),
      estimates_(new PairEstimates(this)),
      exactValues_(new PairExactValues(this)) {
    graphAction_->setObjectName("graphAction");
    graphAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    graphAction_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(graphAction_);
    connect(graphAction_, &QAction::triggered, this, &PairPictures::openGraphWindow);
    connect(grid_, &StringGrid::currentCellChanged, this, [this] {
        stopOtherPairs();
        showCurrentPair();
    });
    connect(probabilityEdit_, &QLineEdit::textChanged, this, [this] {
        if (stage_ == Stage::Prompt) {
            stopOtherPairs();
            inspector_->refresh();
            showCurrentPair();
        }
    });
    connect(grid_->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const auto* model = grid_->gridModel();
                cellsChanged(QRect(
                    QPoint(model->tableColumn(topLeft.column()), model->tableRow(topLeft.row())),
                    QPoint(model->tableColumn(bottomRight.column()),
                           model->tableRow(bottomRight.row()))));
            });
    connect(&costCheck_, &QFutureWatcher<void>::finished, this, &PairPictures::exactCostChecked);
    connect(estimates_, &PairEstimates::changed, this, &PairPictures::workerChanged);
    connect(exactValues_, &PairExactValues::changed, this, &PairPictures::workerChanged);
}

// A cost check under way is left to finish on its own: its task holds the graph.
PairPictures::~PairPictures() = default;

GraphWindow* PairPictures::graphWindow() {
    if (!graphWindow_) {
        graphWindow_ = new GraphWindow(errorTitle_, window_);
        graphWindow_->plot()->setDecimalSeparator(separator_);
        connect(graphWindow_, &GraphWindow::pairChosen, this, &PairPictures::choosePair);
        if (graph_)
            graphWindow_->showGraph(graph_);
        else
            showNoGraph();
    }
    return graphWindow_;
}

void PairPictures::showNoGraph() {
    graphWindow_->showNoGraph(tr("Сначала нажмите «%1»").arg(computeCaption_));
}

void PairPictures::matrixReplaced() {
    graph_.reset();
    stopOtherPairs();
    if (graphWindow_)
        showNoGraph();
}

void PairPictures::restoreGraph(std::shared_ptr<const ComputedGraph> graph,
                                std::optional<double> tableP) {
    shownP_ = tableP;
    if (graph == graph_)
        return;
    graph_ = std::move(graph);
    stopOtherPairs();
    if (!graphWindow_)
        return;
    if (graph_)
        graphWindow_->showGraph(graph_);
    else
        showNoGraph();
}

void PairPictures::openGraphWindow() {
    GraphWindow* window = graphWindow();
    if (!window->isVisible())
        PlaceWindowBeside(window, window_, window->size());
    window->show();
    window->raise();
    window->activateWindow();
    showCurrentPair();
}

void PairPictures::stageChanged(Stage stage) {
    stage_ = stage;
    edited_.clear();
    stopOtherPairs();
    inspector_->refresh();
    showCurrentPair();
}

void PairPictures::matrixShown() {
    shownP_.reset();
    stageChanged(Stage::Matrix);
}

void PairPictures::computed(const GraphState& state) {
    graph_ = std::make_shared<const ComputedGraph>(table_, state);
    shownP_.reset();
    if (graphWindow_)
        graphWindow_->showGraph(graph_);
    stageChanged(Stage::Prompt);
}

void PairPictures::promptShown() {
    shownP_.reset();
    stageChanged(Stage::Prompt);
}

void PairPictures::tabulated(bool whole) {
    shownP_.reset();
    const std::optional<long double> p =
        ParseReal(probabilityEdit_->text().toStdString(), separator_);
    if (whole && p)
        shownP_ = static_cast<double>(*p);
    stageChanged(Stage::Result);
}

void PairPictures::probabilitiesShown() {
    stageChanged(Stage::Result);
}

std::optional<double> PairPictures::probability() const {
    if (stage_ == Stage::Result)
        return shownP_;
    if (stage_ == Stage::Prompt) {
        const std::optional<long double> p =
            ParseReal(probabilityEdit_->text().toStdString(), separator_);
        if (p && *p > 0 && *p <= 1)
            return static_cast<double>(*p);
    }
    return std::nullopt;
}

bool PairPictures::holdsPair(int i, int j) const {
    return graph_ && i >= 1 && j >= 1 && i <= graph_->vertexCount() && j <= graph_->vertexCount();
}

// Row i, column j is the pair (i, j). The exact value needs the exact method's cost check,
// which a large graph would have the window wait for: it is started on a worker thread and the
// texts are brought up to date when it ends.
QString PairPictures::describeCell(int column, int row) {
    if (stage_ == Stage::Matrix || !holdsPair(row, column))
        return PairTexts::Link(row, column, table_.text(column, row));
    if (!graph_->knownExactCost(row, column))
        checkExactCost();
    QStringList lines;
    if (stage_ == Stage::Result && editedSinceTabulated(column, row))
        lines << PairTexts::EditedCell(table_.text(column, row));
    lines << PairTexts::Story(*graph_, row, column, probability(), separator_);
    lines << workerFacts(row, column, probability());
    return lines.join('\n');
}

// A cell of the table typed, pasted or cleared holds what was written, no longer the estimate:
// its tooltip says so before the pair's story, which tells the computed values.
void PairPictures::cellsChanged(const QRect& cells) {
    if (stage_ == Stage::Result)
        edited_.push_back(cells);
}

bool PairPictures::editedSinceTabulated(int column, int row) const {
    return std::any_of(edited_.begin(), edited_.end(),
                       [&](const QRect& cells) { return cells.contains(column, row); });
}

// The pair on show (none in the matrix stage) is the only one whose values are still wanted.
void PairPictures::stopOtherPairs() {
    const QPoint cell = grid_->currentCell();
    const std::optional<double> p = probability();
    if (stage_ == Stage::Matrix || !holdsPair(cell.y(), cell.x()) || !p) {
        exactValues_->stop();
        estimates_->stop();
        return;
    }
    exactValues_->keepOnly(graph_, cell.y(), cell.x(), *p);
    estimates_->keepOnly(graph_, cell.y(), cell.x(), *p);
}

// Only the texts follow the worker threads' values: the picture and the plot stay.
void PairPictures::workerChanged() {
    inspector_->refresh();
    if (!graphWindow_ || !graphWindow_->isVisible())
        return;
    const QPoint cell = grid_->currentCell();
    if (holdsPair(cell.y(), cell.x()))
        graphWindow_->setPairStatus(pairSummary(cell.y(), cell.x(), probability()));
}

QString PairPictures::pairSummary(int i, int j, std::optional<double> p) {
    QStringList parts{PairTexts::Summary(*graph_, i, j, p, separator_)};
    parts << workerFacts(i, j, p);
    return parts.join(QStringLiteral("; "));
}

// The exact value made on a worker thread, or the estimate where the exact value is refused
// (each started when not yet made), or nothing. A pair other than the current cell's, under
// the mouse, is asked for in passing: it does not stop the current pair's value.
QStringList PairPictures::workerFacts(int i, int j, std::optional<double> p) {
    const QPoint cell = grid_->currentCell();
    const bool onShow = (cell.y() == i && cell.x() == j) || (cell.y() == j && cell.x() == i);
    const PairAsk ask = onShow ? PairAsk::OnShow : PairAsk::InPassing;
    QStringList facts;
    std::optional<long double> reference;
    bool exact = true;
    if (PairTexts::WantsExactOnWorker(*graph_, i, j, p)) {
        reference = exactValues_->find(graph_, i, j, *p, ask);
        facts << PairTexts::ExactValueFact(reference, exactValues_->progress(graph_, i, j, *p),
                                           separator_);
    } else if (PairTexts::WantsEstimate(*graph_, i, j, p)) {
        const std::optional<ReliabilityEstimate> estimate = estimates_->find(graph_, i, j, *p, ask);
        facts << PairTexts::EstimateFact(estimate, estimates_->progress(graph_, i, j, *p),
                                         separator_);
        if (estimate)
            reference = estimate->value;
        exact = false;
    }
    // The estimate's real error, where a value to hold it against is at hand; the value itself
    // (or its progress) stays last.
    if (reference) {
        const QString error = PairTexts::EstimateError(PairTexts::Estimate(*graph_, i, j, *p),
                                                       *reference, exact, separator_);
        if (!error.isEmpty())
            facts.prepend(error);
    }
    return facts;
}

// Once for each graph: a check that failed is not tried again and again.
void PairPictures::checkExactCost() {
    if (costCheck_.isRunning() || costChecked_.lock() == graph_)
        return;  // the check of an earlier graph ends first; this one follows when asked again
    costChecked_ = graph_;
    costCheck_.setFuture(
        QtConcurrent::run(LongWorkPool(), [graph = graph_] { (void)graph->exactMethod(); }));
}

void PairPictures::exactCostChecked() {
    inspector_->refresh();
    showCurrentPair();
}

// A closed graph window is brought up to date when opened again.
void PairPictures::showCurrentPair() {
    if (!graphWindow_ || !graphWindow_->isVisible())
        return;
    const QPoint cell = grid_->currentCell();
    const int i = cell.y(), j = cell.x();
    if (!holdsPair(i, j)) {
        graphWindow_->showPair(0, 0, std::nullopt, {});
        return;
    }
    const std::optional<double> p = probability();
    if (!graph_->knownExactCost(i, j))
        checkExactCost();
    graphWindow_->showPair(i, j, p, pairSummary(i, j, p));
}

void PairPictures::choosePair(int i, int j) {
    grid_->setCurrentCell(j, i);
}

}  // namespace netrel::ui
