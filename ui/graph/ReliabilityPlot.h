#pragma once

#include <QChartView>
#include <QFutureWatcher>
#include <QTimer>
#include <memory>
#include <optional>

#include "ComputedGraph.h"
#include "ExactCurve.h"

class QLineSeries;
class QScatterSeries;
class QLogValueAxis;

namespace netrel::ui {

class CurveProgress;
class EstimateBand;

// The connectivity probability of one pair against the link probability p, both scales
// logarithmic, p from 10^-4 to 1: the estimate C p^D, the estimate with the second-order term
// C p^D + W p^(D+1), the exact R(p) of a graph within the exact method's limit, the current p
// marked on the estimate, and a vertical line at the p from which the estimate is off the exact
// value by more than a tenth. The exact curve of a quick pair is drawn at once; that of a
// dearer one comes from a worker thread, point by point, with fewer samples where each is
// dear, while the title tells how far it has come. The exact method's cost check, when not yet
// made, runs on that worker thread too. A pair over the exact method's limits gets the
// estimates with a known error at a handful of p instead, with the band of their 95 %
// intervals (see EstimateBand); the plot then shows every curve divided by C·p^D, so that the
// band has a visible height.
class ReliabilityPlot : public QChartView {
    Q_OBJECT
  public:
    static constexpr double kLowestP = 1e-4;
    static constexpr int kSamplesPerDecade = 20;
    static constexpr int kSlowSamplesPerDecade = 5;
    static constexpr double kTolerance = 0.1;
    // A curve predicted to take longer than this with every sample gets the fewer samples.
    static constexpr double kFullCurveSeconds = 2;

    explicit ReliabilityPlot(QWidget* parent = nullptr);
    ~ReliabilityPlot() override;

    void showPair(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                  std::optional<double> p);
    void showNothing();
    // The axes write their numbers with this decimal separator (the user's by default).
    void setDecimalSeparator(char separator);

    // Whether an exact curve is being computed on a worker thread.
    bool isComputing() const { return running_.isRunning(); }

    QLineSeries* estimate() const { return estimate_; }
    QLineSeries* corrected() const { return corrected_; }
    QLineSeries* exact() const { return exact_; }
    QScatterSeries* current() const { return current_; }
    QLineSeries* departureLine() const { return departure_; }
    EstimateBand* estimateBand() const { return band_; }

  private:
    // What the worker thread brings back: the cost, known once the exact method is made, and
    // the curve where the cost allows one.
    struct CurveWork {
        ComputedGraph::ExactCost cost = ComputedGraph::ExactCost::NotPlain;
        ExactCurve curve;
    };

    static QString AbsoluteTitle();
    void clearSeries();
    void stopRunningCurve();
    void startCurve(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                    const ComputedGraph::PairFacts& facts);
    void curveFinished();
    void showCurveProgress();
    // The current p on the estimate of the pair; none where p is none or off the scale.
    void markCurrent(const ComputedGraph::PairFacts& facts, std::optional<double> p);
    void showOverLimit();
    void showCurve(const ExactCurve& curve);
    void fitAxes();

    QLineSeries* estimate_;
    QLineSeries* corrected_;
    QLineSeries* exact_;
    QScatterSeries* current_;
    QLineSeries* departure_;
    QLogValueAxis* axisP_;
    QLogValueAxis* axisR_;
    QString pairTitle_;
    EstimateBand* band_;
    // The pair on show, for its band once the graph is known to be over the limit.
    std::shared_ptr<const ComputedGraph> graph_;
    int pairI_ = 0, pairJ_ = 0;
    bool relative_ = false;  // the curves divided by C·p^D: the band of a pair over the limit
    std::optional<double> currentP_;
    // The progress of the curve under way, which stops it and holds the points made so far;
    // none when no curve is wanted.
    std::shared_ptr<CurveProgress> curveProgress_;
    QFutureWatcher<CurveWork> running_;
    QTimer ticker_;  // brings the points made so far to the plot while a curve runs
};

}  // namespace netrel::ui
