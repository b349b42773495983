/*
 * Gives the worker base its job: the graph's shared exact method, made on first use.
 */
#include "PairExactValues.h"

#include "ExactReliability.h"

namespace netrel::ui {

PairExactValues::PairExactValues(QObject* parent)
    : PairWorker(
          [](const ComputedGraph& graph, int i, int j, double p, Progress& progress) {
              return graph.exactMethod().probability(i, j, p, &progress);
          },
          parent) {}

}  // namespace netrel::ui
