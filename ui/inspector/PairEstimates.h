#pragma once

#include <QObject>

#include "PairWorker.h"
#include "ReliabilityEstimator.h"

namespace netrel::ui {

// The estimates with a known error of the pairs whose exact value the window does not compute
// (over the exact method's limits), made on a worker thread one at a time (see PairWorker).
class PairEstimates : public PairWorker<ReliabilityEstimate> {
  public:
    // What the window asks of an estimate: 1 % with 95 % confidence, or ten seconds.
    static EstimateSettings Settings();

    explicit PairEstimates(QObject* parent = nullptr);
};

}  // namespace netrel::ui
