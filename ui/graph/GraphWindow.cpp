/*
 * Lays out a computed graph on a worker thread, draws it and keeps the pair's highlight, the plot,
 * the importance panel and the status text in step. startLayout() runs once a graph is there and
 * the window is shown; layoutFinished() hands the positions to the scene and applies the pair
 * remembered last. graph_, layingOut_ and laidOut_ are the graph wanted, in work and drawn;
 * comparing these pointers reveals a graph replaced or dropped while a layout ran. The scene and
 * the panel exchange weights and switched-off links by signals connected in the constructor.
 */
#include "GraphWindow.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "ErrorBox.h"
#include "FileDialogs.h"
#include "GraphScene.h"
#include "GraphView.h"
#include "LinkImportancePanel.h"
#include "LongWork.h"
#include "Messages.h"
#include "PairTexts.h"
#include "ReliabilityPlot.h"
#include "WindowKeys.h"
#include "WindowPlacement.h"

namespace netrel::ui {
namespace {

// The long side of an exported PNG, in pixels, at most.
constexpr double kLargestImageSide = 4000;

// The links the picture draws, the only ones its layout needs to place.
std::vector<std::pair<int, int>> LinkPairs(const ComputedGraph& graph) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::size_t k : GraphScene::DrawnLinks(graph))
        pairs.emplace_back(graph.links()[k].u, graph.links()[k].v);
    return pairs;
}

}  // namespace

GraphWindow::GraphWindow(QString errorTitle, QWidget* parent)
    : QWidget(parent, kOwnedWindowFlags),
      errorTitle_(std::move(errorTitle)),
      scene_(new GraphScene(this)),
      view_(new GraphView(scene_)),
      plot_(new ReliabilityPlot),
      status_(new QLabel),
      importance_(new LinkImportancePanel) {
    setObjectName("GraphWindow");
    setWindowTitle(PairTexts::GraphWindowName());
    resize(900, 900);  // before it opens beside the main window, shrunk to the screen
    CloseOnKey(this);
    auto* tools = new QToolBar;
    const auto withKey = [](const QString& text, const QKeySequence& key) {
        return text.arg(key.toString(QKeySequence::NativeText));
    };
    QAction* fit = tools->addAction(withKey(tr("Вписать (%1)"), WindowKeys::FitPicture().front()),
                                    view_, &GraphView::fitAll);
    fit->setObjectName("fitAction");
    tools->addAction(tr("Сохранить PNG…"), this, [this] {
        exportWithDialog(tr("Рисунок PNG (*.png)"), &GraphWindow::exportPng);
    });
    tools->addAction(tr("Сохранить SVG…"), this, [this] {
        exportWithDialog(tr("Рисунок SVG (*.svg)"), &GraphWindow::exportSvg);
    });
    importanceAction_ =
        tools->addAction(withKey(tr("Важность рёбер (%1)"), WindowKeys::LinkImportance()));
    importanceAction_->setObjectName("importanceAction");
    importanceAction_->setCheckable(true);
    importanceAction_->setShortcut(WindowKeys::LinkImportance());
    importanceAction_->setToolTip(
        tr("Окрасить рёбра по их важности для выбранной пары и перечислить важнейшие"));
    connect(importanceAction_, &QAction::toggled, this, &GraphWindow::showImportance);
    auto* pictureAndPanel = new QSplitter(Qt::Horizontal);
    pictureAndPanel->addWidget(view_);
    pictureAndPanel->addWidget(importance_);
    pictureAndPanel->setStretchFactor(0, 1);
    // Hidden to match the action, which starts unchecked; from here on showImportance() keeps the
    // two in step.
    importance_->hide();
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(pictureAndPanel);
    split->addWidget(plot_);
    split->setChildrenCollapsible(false);
    split->setSizes({500, 350});
    plot_->setMinimumHeight(300);
    status_->setWordWrap(true);
    // Room for two lines is held from the start, so a status going from one line to two does not
    // squeeze the picture.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tools);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    connect(&layout_, &QFutureWatcher<std::vector<VertexPosition>>::finished, this,
            &GraphWindow::layoutFinished);
    // A pair clicked in the picture is only passed on; the highlight changes when showPair() is
    // called with it.
    connect(scene_, &GraphScene::pairChosen, this, &GraphWindow::pairChosen);
    connect(scene_, &GraphScene::linkToggled, this, &GraphWindow::toggleLink);
    connect(importance_, &LinkImportancePanel::weightsChanged, scene_, &GraphScene::paintLinks);
    connect(importance_, &LinkImportancePanel::linksOffChanged, scene_, &GraphScene::setLinksOff);
    connect(importance_, &LinkImportancePanel::statusChanged, this, &GraphWindow::showStatus);
    connect(importance_, &LinkImportancePanel::linkChosen, this, &GraphWindow::chooseLink);
}

// A layout still running holds its own reference to the graph; it is waited for, so that no
// thread outlives the window.
GraphWindow::~GraphWindow() {
    layout_.waitForFinished();
}

void GraphWindow::showGraph(std::shared_ptr<const ComputedGraph> graph) {
    graph_ = std::move(graph);
    // A hidden window only remembers the graph; showEvent() starts its layout.
    if (isVisible())
        startLayout();
}

void GraphWindow::showNoGraph(const QString& line) {
    graph_.reset();
    // With laidOut_ empty the same graph can be laid out again later. layingOut_ stays, since its
    // worker may still run; layoutFinished() clears it.
    laidOut_.reset();
    pictureNote_.clear();
    pairStatus_.clear();
    scene_->showLine(line);
    view_->resetTransform();  // the line at its own size, not blown up to the window's
    plot_->showNothing();
    updateImportance();  // the pair of the graph dropped is gone from the panel too
    status_->setText(line);
}

void GraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startLayout();
}

// A closed window stops the exact curve under way; it is brought up to date when shown again.
void GraphWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    plot_->showNothing();
}

void GraphWindow::startLayout() {
    // One layout at a time: a graph that arrives during a run is not queued here but found by
    // layoutFinished(), which calls this again.
    if (!graph_ || graph_ == laidOut_ || graph_ == layingOut_ || layout_.isRunning())
        return;
    layingOut_ = graph_;
    status_->setText(tr("раскладка графа…"));
    // The link pairs are collected here, before the worker starts, so the worker gets plain values
    // and never touches the window.
    layout_.setFuture(
        QtConcurrent::run(LongWorkPool(), LayOutGraph, graph_->vertexCount(), LinkPairs(*graph_)));
}

void GraphWindow::layoutFinished() {
    if (!graph_) {  // the graph was dropped meanwhile: the line in its place stays
        layingOut_.reset();
        return;
    }
    // The positions belong to the graph the layout was started with, which need not be graph_ any
    // more.
    laidOut_ = layingOut_;
    layingOut_.reset();
    scene_->showGraph(*laidOut_, layout_.result());
    view_->fitAll();
    const std::size_t links = laidOut_->links().size();
    pictureNote_.clear();
    // For 25000 links the note says that 10000 of 25000 are drawn.
    if (links > GraphScene::kMostDrawnLinks)
        pictureNote_ = tr("На рисунке %1 связей из %2: у плотного графа рисуется только часть.")
                           .arg(GraphScene::kMostDrawnLinks)
                           .arg(links);
    if (graph_ != laidOut_) {  // a newer graph came while this one was laid out
        startLayout();
        return;
    }
    applyPair();
}

bool GraphWindow::isLaidOut() const {
    return graph_ && graph_ == laidOut_;
}

void GraphWindow::showPair(int i, int j, std::optional<double> p, const QString& status) {
    // Kept even when no picture is ready: layoutFinished() applies the pair once the graph is
    // drawn.
    pairI_ = i;
    pairJ_ = j;
    p_ = p;
    pairStatus_ = status;
    if (isLaidOut())
        applyPair();
}

void GraphWindow::setPairStatus(const QString& status) {
    pairStatus_ = status;
    showStatus();
}

void GraphWindow::applyPair() {
    // Needs a drawn graph: showPair() and showImportance() ask isLaidOut() first, and
    // layoutFinished() has just set laidOut_.
    const ComputedGraph& graph = *laidOut_;
    // The numbers outlive a change of graph, so they are checked against the one drawn: the pair
    // (7, 9) counts as no pair in a graph of 8 vertices.
    const bool isPair = pairI_ >= 1 && pairJ_ >= 1 && pairI_ <= graph.vertexCount() &&
                        pairJ_ <= graph.vertexCount() && pairI_ != pairJ_;
    if (!isPair) {
        scene_->highlight(0, 0, {});
        plot_->showNothing();
        updateImportance();
        showStatus();
        return;
    }
    scene_->highlight(pairI_, pairJ_, graph.shortestPathLinks(pairI_, pairJ_));
    plot_->showPair(laidOut_, pairI_, pairJ_, p_);
    updateImportance();
    showStatus();
}

void GraphWindow::showImportance(bool shown) {
    // Visibility changes first, because updateImportance() asks the panel whether it is visible to
    // decide between the pair and nothing.
    importance_->setVisible(shown);
    if (isLaidOut())
        applyPair();
}

// The panel follows the pair while it is shown; hidden, it lets go of the picture's colours.
void GraphWindow::updateImportance() {
    if (importance_->isVisible())
        importance_->showPair(laidOut_, pairI_, pairJ_, p_);
    else
        importance_->showPair(nullptr, 0, 0, std::nullopt);
}

// A link is switched off for the trial in the importance panel, which opens for it.
void GraphWindow::toggleLink(int k) {
    // The panel must open before the link is toggled: checking the action leads through
    // applyPair() to the panel's showPair(), which empties its set of switched-off links and would
    // undo the toggle.
    if (!importanceAction_->isChecked())
        importanceAction_->setChecked(true);
    importance_->toggleLink(k);
}

void GraphWindow::chooseLink(int k) {
    // k indexes the links of laidOut_, the same graph the panel was given, so the scene can use it
    // as it is.
    scene_->markLink(k);
    view_->centerOn(scene_->linkCentre(static_cast<std::size_t>(k)));
}

void GraphWindow::showStatus() {
    QStringList lines;
    // Empty parts leave no blank line, and the importance text counts only while its panel is
    // visible.
    for (const QString& line :
         {pairStatus_, importance_->isVisible() ? importance_->status() : QString(),
          pictureNote_}) {
        if (!line.isEmpty())
            lines << line;
    }
    status_->setText(lines.join('\n'));
}

bool GraphWindow::exportPng(const QString& path) const {
    const QRectF area = scene_->sceneRect();
    // At most double size, and less where the long side would pass the limit: 1000 x 800 becomes
    // 2000 x 1600, while 10000 x 5000 is scaled by 0.4 to 4000 x 2000.
    const double scale = std::min(2.0, kLargestImageSide / std::max(area.width(), area.height()));
    // A very flat scene could round to a height of 0, which would give a null image; each side is
    // kept at 1 pixel or more.
    QImage image((area.size() * scale).toSize().expandedTo({1, 1}), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene_->render(&painter, QRectF(image.rect()), area);
    painter.end();
    return image.save(path, "PNG");
}

bool GraphWindow::exportSvg(const QString& path) const {
    const QRectF area = scene_->sceneRect();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(area.size().toSize());
    // The drawing starts at the origin wherever the scene rectangle lies; render() below shifts
    // the area there.
    svg.setViewBox(QRectF(QPointF(0, 0), area.size()));
    svg.setTitle(windowTitle());
    QPainter painter;
    // Beginning to paint opens the file, so a path that cannot be written fails here.
    if (!painter.begin(&svg))
        return false;
    scene_->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return painter.end();
}

void GraphWindow::exportWithDialog(const QString& filter,
                                   bool (GraphWindow::*write)(const QString&) const) {
    // Both formats share this path and differ in the filter and the member function that writes.
    // An empty path ends it without a message; a failed write is reported with the path.
    QString chosen = filter;
    const QString path = AskSaveFileName(this, windowTitle(), {filter}, &chosen);
    if (path.isEmpty())
        return;
    if (!(this->*write)(path))
        ShowErrorBox(this, errorTitle_,
                     path.toStdString() + ": " + std::string(messages::kPictureNotWritten));
}

}  // namespace netrel::ui
