#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "ComputedGraph.h"
#include "ReliabilityEstimator.h"

class QAbstractAxis;
class QAreaSeries;
class QChart;
class QLineSeries;

namespace netrel::ui {

// The estimates with a known error of one pair at a handful of p, drawn on a plot as points on
// a line with the band of their 95 % intervals, relative to C·p^D: the curve of a pair whose
// exact value is refused. They are made on a worker thread; a band no longer wanted stops at its
// next report.
class EstimateBand : public QObject {
    Q_OBJECT
  public:
    // The p of the points, and how far each estimate goes: coarser than the window's single
    // estimate, so that the whole band comes within seconds.
    static const std::vector<double>& Probabilities();
    static EstimateSettings Settings();

    // Adds its series to the chart, on the chart's axes.
    EstimateBand(QChart* chart, QAbstractAxis* axisP, QAbstractAxis* axisR);
    // A band under way is stopped and waited for: its thread reads the graph.
    ~EstimateBand() override;

    // Starts the band of the pair i, j of a plain graph, in place of any other. Each estimate
    // and its interval are drawn divided by the pair's C·p^D: at any p the band then spans a
    // visible share of the plot, where on the scale of R(p) itself (down to 1E-210 for the
    // far corners of a large grid) it would be under a pixel.
    void start(std::shared_ptr<const ComputedGraph> graph, int i, int j);
    // Clears the series and stops the band under way.
    void clear();
    bool isComputing() const { return watcher_.isRunning(); }

    QLineSeries* estimates() const { return value_; }
    QLineSeries* upper() const { return upper_; }
    QLineSeries* lower() const { return lower_; }
    QAreaSeries* band() const { return band_; }

  signals:
    // The band is drawn.
    void drawn();

  private:
    void stopRunning();
    void finished();

    QLineSeries* value_;
    QLineSeries* upper_;
    QLineSeries* lower_;
    QAreaSeries* band_;
    ComputedGraph::PairFacts facts_;           // of the pair of the band
    std::shared_ptr<std::atomic<bool>> stop_;  // of the band still wanted; none when none is
    QFutureWatcher<std::vector<ReliabilityEstimate>> watcher_;
};

}  // namespace netrel::ui
