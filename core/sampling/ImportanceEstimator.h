#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ConnectionSampler.h"
#include "LinkImportance.h"
#include "Progress.h"
#include "ReliabilityEstimator.h"

namespace netrel {

// The importance of every link estimated, with its error.
struct ImportanceEstimate {
    // In the order of ShortestPathShares. `relativeError` is the 95 % half-width over the
    // estimate, as ReliabilityEstimate's relativeHalfWidth; 0 where the value is known without
    // sampling (a link off every way between the pair is worth exactly 0), infinite for a link no
    // sample found deciding the connection.
    std::vector<LinkImportance> links;
    std::int64_t samples = 0;  // 0 when every value is known without sampling
};

// Unbiased estimates of the Birnbaum importance of every link for a pair, for graphs beyond the
// exact method, from the same guided samples as ReliabilityEstimator's.
//
// Each sample is drawn by the shortest-path guide (or, where ReliabilityEstimator's pilot finds
// crude samples cheaper, as the links are), completed by drawing the links it left
// undecided as they are, and searched for its pivotal links (PivotalLinks.h): every one adds the
// sample's likelihood ratio over p to its link's sum. So one sample serves every link, and at
// small p, where a guided sample is nearly always one shortest path whose every link is
// pivotal, a link's relative error stays bounded as the connection probability's does.
//
// Batches, streams, threads and the time budget are as ReliabilityEstimator's, and the result
// depends on the seed alone. The relative error stops the run once the `top` links of largest
// estimate (ties by share) each have reached it, after at least kMinSamples samples.
class ImportanceEstimator {
  public:
    static constexpr int kDefaultTop = 10;

    // Keeps a reference to the graph, which must outlive the estimator.
    explicit ImportanceEstimator(const UnitGraph& graph);
    explicit ImportanceEstimator(const SparseGraph& graph);

    // The estimates for the pair i, j (1..n) at p in [0, 1]; known without sampling for i == j,
    // p of 0 or 1, and a pair that is not joined. The progress hears thousandths and may cancel.
    ImportanceEstimate estimate(int i, int j, double p, const EstimateSettings& settings,
                                int top = kDefaultTop, Progress* progress = nullptr) const;

  private:
    ImportanceEstimate known(int i, int j, double p) const;
    bool GuidedIsCheaper(int i, int j, double p, const EstimateSettings& settings,
                         Progress* progress) const;

    const UnitGraph* unit_ = nullptr;
    const SparseGraph* sparse_ = nullptr;
    LinkedGraph graph_;
};

}  // namespace netrel
