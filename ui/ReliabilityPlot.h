#pragma once

#include <QChartView>
#include <optional>

#include "ComputedGraph.h"

class QLineSeries;
class QScatterSeries;
class QLogValueAxis;

namespace netrel::ui {

// The connectivity probability of one pair against the link probability p, both scales
// logarithmic, p from 10^-4 to 1: the estimate C p^D, the estimate with the second-order term
// C p^D + W p^(D+1), the exact R(p) where the graph allows it quickly, the current p marked on
// the estimate, and a vertical line at the p from which the estimate is off the exact value by
// more than a tenth.
class ReliabilityPlot : public QChartView {
    Q_OBJECT
  public:
    static constexpr double kLowestP = 1e-4;
    static constexpr int kSamplesPerDecade = 20;
    static constexpr double kTolerance = 0.1;

    explicit ReliabilityPlot(QWidget* parent = nullptr);

    void showPair(const ComputedGraph& graph, int i, int j, std::optional<double> p);
    void showNothing();

    QLineSeries* estimate() const { return estimate_; }
    QLineSeries* corrected() const { return corrected_; }
    QLineSeries* exact() const { return exact_; }
    QScatterSeries* current() const { return current_; }
    QLineSeries* departureLine() const { return departure_; }

  private:
    void clearSeries();
    void fitAxes();
    std::optional<double> departure(const ComputedGraph& graph, int i, int j, long double count,
                                    std::int32_t distance) const;

    QLineSeries* estimate_;
    QLineSeries* corrected_;
    QLineSeries* exact_;
    QScatterSeries* current_;
    QLineSeries* departure_;
    QLogValueAxis* axisP_;
    QLogValueAxis* axisR_;
};

}  // namespace netrel::ui
