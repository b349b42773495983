/*
 * Plots the connection probability of one vertex pair against p on two logarithmic axes: the
 * estimate, its corrected form where the facts allow one, the exact curve where its cost permits,
 * and a mark at the current p. showPair empties the series, fills the curves from one set of
 * samples, fits the axes and only then adds the departure line, which needs the axis limits and
 * the exact curve's points. The chart owns the series and axes; the members point to them.
 */
#include "ReliabilityPlot.h"

#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <cmath>

namespace netrel::ui {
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

std::vector<double> SampleProbabilities() {
    std::vector<double> ps;
    const int decades = static_cast<int>(std::lround(-std::log10(ReliabilityPlot::kLowestP)));
    for (int k = 0; k <= decades * ReliabilityPlot::kSamplesPerDecade; ++k) {
        ps.push_back(
            std::pow(10.0, -decades + static_cast<double>(k) / ReliabilityPlot::kSamplesPerDecade));
    }
    ps.back() = 1;
    return ps;
}

// Multiplying by the exact value instead of dividing keeps 0 usable: a positive estimate then
// departs. With a tolerance of 0.1 and an exact value of 0.5, 0.56 would depart and 0.54 would
// not.
bool DepartsFrom(long double estimate, long double exact) {
    return std::fabs(estimate - exact) > ReliabilityPlot::kTolerance * exact;
}

}  // namespace

ReliabilityPlot::ReliabilityPlot(QWidget* parent)
    // A chart given to the view later would leave the view's own first chart without an owner.
    : QChartView(new QChart, parent),
      estimate_(Line(tr("оценка C·p^D"), QColor(30, 90, 200), Qt::SolidLine)),
      corrected_(Line(tr("с поправкой C·p^D + W·p^(D+1)"), QColor(40, 160, 60), Qt::DashLine)),
      exact_(Line(tr("точная R(p)"), QColor(230, 60, 60, 140), Qt::SolidLine, 5)),
      current_(new QScatterSeries),
      departure_(Line(tr("расхождение с точной > 10 %"), QColor(120, 120, 120), Qt::DotLine)),
      axisP_(new QLogValueAxis),
      axisR_(new QLogValueAxis) {
    current_->setName(tr("текущее p"));
    current_->setMarkerSize(11);
    current_->setColor(QColor(255, 170, 0));
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    axisP_->setTitleText(tr("p"));
    axisR_->setTitleText(tr("вероятность связности"));
    for (QLogValueAxis* axis : {axisP_, axisR_}) {
        axis->setBase(10);
        axis->setLabelFormat("%g");
    }
    chart->addAxis(axisP_, Qt::AlignBottom);
    chart->addAxis(axisR_, Qt::AlignLeft);
    // A series can be attached only to an axis the chart already has, and only once it is in the
    // chart itself; hence axes first, then each series, then its attachments.
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{estimate_, corrected_, exact_, departure_, current_}) {
        chart->addSeries(series);
        series->attachAxis(axisP_);
        series->attachAxis(axisR_);
    }
    setRenderHint(QPainter::Antialiasing);
    showNothing();
}

void ReliabilityPlot::clearSeries() {
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{estimate_, corrected_, exact_, departure_, current_})
        series->clear();
}

void ReliabilityPlot::showNothing() {
    clearSeries();
    chart()->setTitle(tr("Выберите пару вершин"));
    // fitAxes may have left a larger base for an earlier pair.
    axisR_->setBase(10);
    axisP_->setRange(kLowestP, 1);
    axisR_->setRange(kLowestP, 1);
}

void ReliabilityPlot::showPair(const ComputedGraph& graph, int i, int j, std::optional<double> p) {
    clearSeries();
    const ComputedGraph::PairFacts facts = graph.facts(i, j);
    if (i == j || !facts.connected) {
        showNothing();
        return;
    }
    const bool withExact = graph.exactCost() == ComputedGraph::ExactCost::Curve;
    QString title = tr("Пара %1–%2").arg(i).arg(j);
    if (graph.isPlain() && !withExact)
        title += tr(" (точная кривая не строится: граф велик для неё)");
    chart()->setTitle(title);
    const long double count = facts.count;
    for (const double x : SampleProbabilities()) {
        // With a count of 3 and a distance of 2, x = 0.1 gives 3 · 0.01 = 0.03; a longer value of
        // 4 adds 4 · 0.001, so the corrected curve is at 0.034.
        const long double power = std::pow(static_cast<long double>(x), facts.distance);
        AppendPositive(estimate_, x, count * power);
        if (facts.longer)
            AppendPositive(corrected_, x, count * power + *facts.longer * power * x);
        if (withExact)
            AppendPositive(exact_, x, graph.exactProbability(i, j, x));
    }
    if (p && *p >= kLowestP && *p <= 1)
        AppendPositive(current_, *p,
                       count * std::pow(static_cast<long double>(*p), facts.distance));
    fitAxes();
    if (withExact) {
        if (const std::optional<double> x = departure(graph, i, j, count, facts.distance)) {
            departure_->append(*x, axisR_->min());
            departure_->append(*x, axisR_->max());
        }
    }
}

// The first sample where the estimate is off by more than the tolerance, then halving the
// interval before it on the logarithmic scale.
std::optional<double> ReliabilityPlot::departure(const ComputedGraph& graph, int i, int j,
                                                 long double count, std::int32_t distance) const {
    auto departs = [&](double x) {
        return DepartsFrom(count * std::pow(static_cast<long double>(x), distance),
                           graph.exactProbability(i, j, x));
    };
    const QList<QPointF> samples = exact_->points();
    int first = 0;
    while (first < samples.size() && !departs(samples[first].x()))
        ++first;
    if (first == samples.size())
        return std::nullopt;
    // If the very first sample departs, there is no interval before it to narrow, and that sample
    // is the result.
    double below = first > 0 ? samples[first - 1].x() : kLowestP;
    double above = samples[first].x();
    for (int step = 0; step < 12 && first > 0; ++step) {
        // The geometric mean is the middle on the logarithmic scale: 0.01 and 0.04 give 0.02.
        // below stays a p that does not depart and above one that does, which is why above is
        // returned.
        const double middle = std::sqrt(below * above);
        (departs(middle) ? above : below) = middle;
    }
    return above;
}

void ReliabilityPlot::fitAxes() {
    // Starting from 1 keeps probability 1 in view and the range finite even when the series have
    // no points.
    double lowest = 1, highest = 1;
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{estimate_, corrected_, exact_}) {
        for (const QPointF& point : series->points()) {
            if (point.y() > 0) {
                lowest = std::min(lowest, point.y());
                highest = std::max(highest, point.y());
            }
        }
    }
    // One label a decade up to eight decades, then one every few decades.
    const double decades = std::log10(highest / lowest) + 1;
    // For values from 1e-10 to 1, decades is 11, 11 / 8 rounds up to 2 and the base becomes 100: a
    // label every second decade.
    axisR_->setBase(std::pow(10.0, std::ceil(decades / 8)));
    axisP_->setRange(kLowestP, 1);
    axisR_->setRange(lowest / 2, highest * 2);
}

}  // namespace netrel::ui
