/*
 * Computes reliability estimates for one pair on a worker thread and draws them as a line with an
 * interval band. start stops the previous task, waits for it and launches a new one; the watcher
 * then calls finished on this object's thread, which fills the series. The task and this object
 * share an atomic stop flag, and stop_ holds it only while the result is wanted. The series are
 * touched outside the worker alone.
 */
#include "EstimateBand.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "LongWork.h"

namespace netrel::ui {
namespace {

// Hears the estimator's reports only to stop it once the band is no longer wanted.
class StopWhenAsked : public Progress {
  public:
    explicit StopWhenAsked(const std::atomic<bool>& stop) : stop_(stop) {}
    void advance(std::int64_t, std::int64_t) override {
        // Throwing is how the estimator is left midway; the task catches the exception in start.
        if (stop_)
            throw Cancelled();
    }

  private:
    const std::atomic<bool>& stop_;
};

}  // namespace

const std::vector<double>& EstimateBand::Probabilities() {
    static const std::vector<double> ps{1e-3, 1e-2, 0.03, 0.1, 0.3, 0.5, 0.8};
    return ps;
}

EstimateSettings EstimateBand::Settings() {
    EstimateSettings settings;
    settings.relativeError = 0.02;
    settings.seconds = 2;
    return settings;
}

EstimateBand::EstimateBand(QChart* chart, QAbstractAxis* axisP, QAbstractAxis* axisR)
    : QObject(chart),
      value_(new QLineSeries),
      upper_(new QLineSeries(this)),
      lower_(new QLineSeries(this)),
      band_(new QAreaSeries(upper_, lower_)) {
    value_->setName(tr("по выборкам"));
    value_->setPen(QPen(QColor(150, 60, 190), 2));
    value_->setPointsVisible(true);
    band_->setName(tr("95 % интервал"));
    band_->setColor(QColor(150, 60, 190, 50));
    band_->setBorderColor(QColor(150, 60, 190, 90));
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{band_, value_}) {
        chart->addSeries(series);
        series->attachAxis(axisP);
        series->attachAxis(axisR);
    }
    connect(&watcher_, &QFutureWatcher<std::vector<ReliabilityEstimate>>::finished, this,
            &EstimateBand::finished);
}

EstimateBand::~EstimateBand() {
    // The series are left alone, unlike in clear, because the chart owns some of them and may be
    // going away itself.
    stopRunning();
    watcher_.waitForFinished();
}

void EstimateBand::stopRunning() {
    if (stop_)
        *stop_ = true;
    // The task has its own pointer to the flag, so letting go here does not free it under the
    // running thread. An empty stop_ also tells finished to ignore a late result.
    stop_.reset();
}

void EstimateBand::clear() {
    stopRunning();
    for (QLineSeries* series : {value_, upper_, lower_})
        series->clear();
}

// The task holds the graph, so that it outlives a newer compute while it stops. A band begun
// while an older one stops waits for the older to end.
void EstimateBand::start(std::shared_ptr<const ComputedGraph> graph, int i, int j) {
    clear();
    facts_ = graph->facts(i, j);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    // This blocks the caller until the older task reaches its next report and ends.
    watcher_.waitForFinished();
    watcher_.setFuture(QtConcurrent::run(LongWorkPool(), [graph = std::move(graph), i, j, stop] {
        std::vector<ReliabilityEstimate> estimates;
        StopWhenAsked progress(*stop);
        try {
            const ReliabilityEstimator estimator(*graph->plainGraph());
            for (const double p : Probabilities())
                estimates.push_back(estimator.estimate(i, j, p, Settings(), &progress));
        } catch (const Cancelled&) {
            // An empty list fails the size check in finished, so a partial band is not drawn.
            estimates.clear();
        }
        return estimates;
    }));
}

// Only the band still wanted is drawn; a logarithmic scale shows positive values only.
void EstimateBand::finished() {
    const std::vector<ReliabilityEstimate> estimates = watcher_.result();
    if (!stop_ || *stop_ || estimates.size() != Probabilities().size())
        return;
    stop_.reset();
    for (std::size_t k = 0; k < estimates.size(); ++k) {
        const double p = Probabilities()[k];
        // With count 2, distance 3 and p = 0.1 the scale is 0.002, so an estimate of 0.0019 is
        // drawn at 0.95.
        const long double scale =
            facts_.count * std::pow(static_cast<long double>(p), facts_.distance);
        // The negated comparisons reject NaN as well as zero. The point is skipped in all three
        // series, which keeps their p values the same.
        if (!(estimates[k].low > 0) || !(scale > 0))
            continue;
        value_->append(p, static_cast<double>(estimates[k].value / scale));
        upper_->append(p, static_cast<double>(estimates[k].high / scale));
        lower_->append(p, static_cast<double>(estimates[k].low / scale));
    }
    emit drawn();
}

}  // namespace netrel::ui
