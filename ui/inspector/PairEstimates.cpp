/*
 * Gives the worker base its job: an estimator run over the plain graph.
 */
#include "PairEstimates.h"

namespace netrel::ui {

EstimateSettings PairEstimates::Settings() {
    return EstimateSettings{};
}

PairEstimates::PairEstimates(QObject* parent)
    : PairWorker(
          [](const ComputedGraph& graph, int i, int j, double p, Progress& progress) {
              // plainGraph() is null unless the matrix is plain, so ask only then.
              const ReliabilityEstimator estimator(*graph.plainGraph());
              return estimator.estimate(i, j, p, Settings(), &progress);
          },
          parent) {}

}  // namespace netrel::ui
