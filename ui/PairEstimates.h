#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "ComputedGraph.h"
#include "ReliabilityEstimator.h"

namespace netrel::ui {

class WorkerProgress;

// The estimates with a known error of the pairs whose exact value the window does not compute
// (too slow, or over the exact method's limit), made on a worker thread one at a time: the pair
// asked for last is the one under way, an earlier one still running is stopped. Each is made
// once for a graph and a p; a newer graph forgets them.
class PairEstimates : public QObject {
    Q_OBJECT
  public:
    // What the window asks of an estimate: 1 % with 95 % confidence, or ten seconds.
    static EstimateSettings Settings();

    explicit PairEstimates(QObject* parent = nullptr);
    // An estimate under way is stopped and waited for: its thread reads the graph.
    ~PairEstimates() override;

    // The estimate of the pair i, j of a plain graph at p, if made; else it is started (or
    // left running when under way) and there is none yet.
    std::optional<ReliabilityEstimate> find(const std::shared_ptr<const ComputedGraph>& graph,
                                            int i, int j, double p);
    // How far the estimate under way has come, in thousandths; none when none runs.
    std::optional<int> progress() const;

  signals:
    // An estimate was made, or the one under way came further.
    void changed();

  private:
    using Key = std::tuple<int, int, double>;
    struct Request {
        std::shared_ptr<const ComputedGraph> graph;
        Key key;
    };

    void start(Request request);
    void finished();

    std::weak_ptr<const ComputedGraph> graph_;  // the graph of the estimates made
    std::map<Key, ReliabilityEstimate> made_;
    std::optional<Request> running_, waiting_;
    std::shared_ptr<WorkerProgress> progress_;
    QFutureWatcher<std::optional<ReliabilityEstimate>> watcher_;
    QTimer ticker_;
};

}  // namespace netrel::ui
