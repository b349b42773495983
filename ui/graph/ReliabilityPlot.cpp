#include "ReliabilityPlot.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <mutex>

#include "DecimalSeparator.h"
#include "EstimateBand.h"
#include "ExactReliability.h"
#include "LongWork.h"
#include "PairTexts.h"
#include "WorkerStep.h"

namespace netrel::ui {

// The progress of a curve on the worker thread, with the samples made so far for the window's
// thread to draw.
class CurveProgress : public WorkerProgress {
  public:
    void add(double p, long double r) {
        const std::lock_guard lock(mutex_);
        points_.emplace_back(p, r);
    }
    // The samples made since the last call.
    std::vector<std::pair<double, long double>> takeNew() {
        const std::lock_guard lock(mutex_);
        return {
            points_.begin() + static_cast<std::ptrdiff_t>(std::exchange(taken_, points_.size())),
            points_.end()};
    }

  private:
    std::mutex mutex_;
    std::vector<std::pair<double, long double>> points_;
    std::size_t taken_ = 0;
};

namespace {

// A logarithmic scale shows positive values only.
void AppendPositive(QXYSeries* series, double x, long double y) {
    if (y > 0)
        series->append(x, static_cast<double>(y));
}

QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style, double width = 2) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour, width);
    pen.setStyle(style);
    series->setPen(pen);
    return series;
}

// The predicted time of an exact curve of the pair with `perDecade` samples a decade: about
// twice the samples, for narrowing down the departure.
double CurveSeconds(const ComputedGraph& graph, int i, int j, int perDecade) {
    const int decades = static_cast<int>(std::lround(-std::log10(ReliabilityPlot::kLowestP)));
    return graph.exactMethod().pairCost(i, j).seconds * 2 * (decades * perDecade + 1);
}

std::vector<double> SampleProbabilities(int perDecade) {
    std::vector<double> ps;
    const int decades = static_cast<int>(std::lround(-std::log10(ReliabilityPlot::kLowestP)));
    for (int k = 0; k <= decades * perDecade; ++k)
        ps.push_back(std::pow(10.0, -decades + static_cast<double>(k) / perDecade));
    ps.back() = 1;
    return ps;
}

// Qt Charts writes the axes' numbers in its chart's locale: the user's own where its decimal
// point is the separator the window uses, otherwise one that has that point.
QLocale AxisLocale(char separator) {
    QLocale locale;
    if (locale.decimalPoint() != QChar(separator))
        locale = separator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

ReliabilityPlot::ReliabilityPlot(QWidget* parent)
    // A chart given to the view later would leave the view's own first chart without an owner.
    : QChartView(new QChart, parent),
      // Short names, for a legend beside a plot in a window 480 pixels wide.
      estimate_(Line(tr("C·p^D"), QColor(30, 90, 200), Qt::SolidLine)),
      corrected_(Line(tr("C·p^D + W·p^(D+1)"), QColor(40, 160, 60), Qt::DashLine)),
      exact_(Line(tr("точная R(p)"), QColor(230, 60, 60, 140), Qt::SolidLine, 5)),
      current_(new QScatterSeries),
      departure_(Line(tr("отход > 10 %"), QColor(120, 120, 120), Qt::DotLine)),
      axisP_(new QLogValueAxis),
      axisR_(new QLogValueAxis) {
    current_->setName(tr("текущее p"));
    current_->setMarkerSize(11);
    current_->setColor(QColor(255, 170, 0));
    QChart* chart = this->chart();
    // A column of names beside the plot: in a row under it a window 480 pixels wide cuts them.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setShowToolTips(true);  // a name cut all the same shows whole
    axisP_->setTitleText(tr("p"));
    axisR_->setTitleText(AbsoluteTitle());
    chart->setLocalizeNumbers(true);
    setDecimalSeparator(UserDecimalSeparator());
    for (QLogValueAxis* axis : {axisP_, axisR_}) {
        axis->setBase(10);
        // A localized format needs its precision, or the labels come out empty.
        axis->setLabelFormat("%.3g");
    }
    chart->addAxis(axisP_, Qt::AlignBottom);
    chart->addAxis(axisR_, Qt::AlignLeft);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{estimate_, corrected_, exact_, departure_, current_}) {
        chart->addSeries(series);
        series->attachAxis(axisP_);
        series->attachAxis(axisR_);
    }
    band_ = new EstimateBand(chart, axisP_, axisR_);
    connect(band_, &EstimateBand::drawn, this, &ReliabilityPlot::fitAxes);
    setRenderHint(QPainter::Antialiasing);
    connect(&running_, &QFutureWatcher<CurveWork>::finished, this, &ReliabilityPlot::curveFinished);
    ticker_.setInterval(100);
    connect(&ticker_, &QTimer::timeout, this, &ReliabilityPlot::showCurveProgress);
    showNothing();
}

void ReliabilityPlot::setDecimalSeparator(char separator) {
    chart()->setLocale(AxisLocale(separator));
}

// A curve still under way is stopped and waited for: its thread reads the graph.
ReliabilityPlot::~ReliabilityPlot() {
    stopRunningCurve();
    running_.waitForFinished();
}

void ReliabilityPlot::clearSeries() {
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{estimate_, corrected_, exact_, departure_, current_})
        series->clear();
    band_->clear();
}

void ReliabilityPlot::stopRunningCurve() {
    if (curveProgress_)
        curveProgress_->stop();
    curveProgress_.reset();
    ticker_.stop();
}

void ReliabilityPlot::showNothing() {
    stopRunningCurve();
    graph_.reset();
    clearSeries();
    relative_ = false;
    axisR_->setTitleText(AbsoluteTitle());
    chart()->setTitle(tr("Выберите пару вершин"));
    axisR_->setBase(10);
    axisP_->setRange(kLowestP, 1);
    axisR_->setRange(kLowestP, 1);
}

// The curves do not depend on the current p: for the pair on show only its mark moves, and a
// curve made or under way is kept.
void ReliabilityPlot::showPair(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                               std::optional<double> p) {
    const ComputedGraph::PairFacts facts = graph->facts(i, j);
    if (i == j || !facts.connected) {
        showNothing();
        return;
    }
    if (graph == graph_ && i == pairI_ && j == pairJ_) {
        markCurrent(facts, p);
        return;
    }
    stopRunningCurve();
    clearSeries();
    relative_ = false;
    axisR_->setTitleText(AbsoluteTitle());
    graph_ = graph;
    pairI_ = i;
    pairJ_ = j;
    pairTitle_ = PairTexts::PairOf(*graph, i, j);
    chart()->setTitle(pairTitle_);
    const long double count = facts.count;
    for (const double x : SampleProbabilities(kSamplesPerDecade)) {
        const long double power = std::pow(static_cast<long double>(x), facts.distance);
        AppendPositive(estimate_, x, count * power);
        if (facts.longer)
            AppendPositive(corrected_, x, count * power + *facts.longer * power * x);
    }
    markCurrent(facts, p);
    const std::optional<ComputedGraph::ExactCost> cost = graph->knownExactCost(i, j);
    if (!cost) {  // the worker thread checks the cost first
        startCurve(std::move(graph), i, j, facts);
        return;
    }
    switch (*cost) {
        case ComputedGraph::ExactCost::AtOnce:
        case ComputedGraph::ExactCost::Worker:
            if (CurveSeconds(*graph, i, j, kSamplesPerDecade) <= ComputedGraph::kAtOnceSeconds)
                showCurve(SampleExactCurve(graph->exactMethod(), i, j, count, facts.distance,
                                           SampleProbabilities(kSamplesPerDecade), kTolerance));
            else
                startCurve(std::move(graph), i, j, facts);
            break;
        case ComputedGraph::ExactCost::OverLimit:
            showOverLimit();
            break;
        case ComputedGraph::ExactCost::NotPlain:
            break;
    }
}

void ReliabilityPlot::markCurrent(const ComputedGraph::PairFacts& facts, std::optional<double> p) {
    currentP_ = p;
    current_->clear();
    if (p && *p >= kLowestP && *p <= 1)
        AppendPositive(current_, *p,
                       relative_
                           ? 1.0L
                           : facts.count * std::pow(static_cast<long double>(*p), facts.distance));
    fitAxes();
}

// Without an exact curve the estimates with their band are what there is to see: the plot shows
// every curve relative to C·p^D, where the band spans a visible height at any p.
void ReliabilityPlot::showOverLimit() {
    chart()->setTitle(pairTitle_ + tr(" (точной кривой нет: граф больше предела точного метода)"));
    if (!graph_ || !graph_->isPlain())
        return;
    relative_ = true;
    axisR_->setTitleText(tr("R(p) / C·p^D"));
    const ComputedGraph::PairFacts facts = graph_->facts(pairI_, pairJ_);
    estimate_->clear();
    corrected_->clear();
    for (const double x : SampleProbabilities(kSamplesPerDecade)) {
        estimate_->append(x, 1);
        if (facts.longer)
            corrected_->append(
                x, 1 + static_cast<double>(*facts.longer) * x / static_cast<double>(facts.count));
    }
    markCurrent(facts, currentP_);
    band_->start(graph_, pairI_, pairJ_);
}

// Short: the plot under the picture may be low, and a longer title is cut.
QString ReliabilityPlot::AbsoluteTitle() {
    return tr("R(p)");
}

// The task holds the graph, so that it outlives a newer compute while the curve finishes. A
// cost check under way cannot be stopped, but a curve no longer wanted is not begun after it.
void ReliabilityPlot::startCurve(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                                 const ComputedGraph::PairFacts& facts) {
    chart()->setTitle(pairTitle_ + tr(" (точная кривая вычисляется…)"));
    auto progress = std::make_shared<CurveProgress>();
    curveProgress_ = progress;
    const long double count = facts.count;
    const std::int32_t distance = facts.distance;
    running_.setFuture(QtConcurrent::run(LongWorkPool(), [graph = std::move(graph), i, j, count,
                                                          distance, progress] {
        CurveWork work;
        work.cost = graph->exactCost(i, j);
        if (work.cost != ComputedGraph::ExactCost::AtOnce &&
            work.cost != ComputedGraph::ExactCost::Worker)
            return work;
        const int perDecade = CurveSeconds(*graph, i, j, kSamplesPerDecade) <= kFullCurveSeconds
                                  ? kSamplesPerDecade
                                  : kSlowSamplesPerDecade;
        try {
            work.curve = SampleExactCurve(
                graph->exactMethod(), i, j, count, distance, SampleProbabilities(perDecade),
                kTolerance, progress.get(), [&](double p, long double r) { progress->add(p, r); });
        } catch (const Cancelled&) {  // no longer wanted: incomplete
        }
        return work;
    }));
    ticker_.start();
}

// The points made so far, and how far the curve has come.
void ReliabilityPlot::showCurveProgress() {
    if (!curveProgress_)
        return;
    const auto points = curveProgress_->takeNew();
    for (const auto& [p, r] : points)
        AppendPositive(exact_, p, r);
    if (!points.empty())
        fitAxes();
    if (curveProgress_->total() > 0)
        chart()->setTitle(pairTitle_ +
                          tr(" (точная кривая вычисляется: %1 %)")
                              .arg(curveProgress_->done() * 100 / curveProgress_->total()));
}

// Only the curve still wanted is shown; a stopped one finishes incomplete.
void ReliabilityPlot::curveFinished() {
    const CurveWork work = running_.result();
    if (!curveProgress_)
        return;
    curveProgress_.reset();
    ticker_.stop();
    chart()->setTitle(pairTitle_);
    if (work.cost == ComputedGraph::ExactCost::OverLimit)
        showOverLimit();
    else if (work.curve.complete)
        showCurve(work.curve);
}

void ReliabilityPlot::showCurve(const ExactCurve& curve) {
    exact_->clear();
    for (std::size_t k = 0; k < curve.p.size(); ++k)
        AppendPositive(exact_, curve.p[k], curve.probability[k]);
    fitAxes();
    if (curve.departure) {
        departure_->append(*curve.departure, axisR_->min());
        departure_->append(*curve.departure, axisR_->max());
    }
}

void ReliabilityPlot::fitAxes() {
    double lowest = 1, highest = 1;
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{
             estimate_, corrected_, exact_, band_->estimates(), band_->upper(), band_->lower()}) {
        for (const QPointF& point : series->points()) {
            if (point.y() > 0) {
                lowest = std::min(lowest, point.y());
                highest = std::max(highest, point.y());
            }
        }
    }
    // One label a decade up to eight decades, then one every few decades; a ratio near 1 gets
    // a label at every doubling.
    const double decades = std::log10(highest / lowest) + 1;
    axisR_->setBase(relative_ && decades < 3 ? 2 : std::pow(10.0, std::ceil(decades / 8)));
    axisP_->setRange(kLowestP, 1);
    axisR_->setRange(lowest / 2, highest * 2);
}

}  // namespace netrel::ui
