/*
 * Runs one slow estimate at a time on a pool thread and remembers the results for the current
 * graph. find returns a stored result or, when nothing runs, starts a task; a different request
 * meanwhile replaces the waiting one and stops the task under way. finished then stores the result
 * and starts the waiting request. The task captures the graph, the key and the progress object,
 * but not this object.
 */
#include "PairEstimates.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "WorkerStep.h"

namespace netrel::ui {

EstimateSettings PairEstimates::Settings() {
    return EstimateSettings{};
}

PairEstimates::PairEstimates(QObject* parent) : QObject(parent) {
    ticker_.setInterval(100);
    connect(&ticker_, &QTimer::timeout, this, &PairEstimates::changed);
    connect(&watcher_, &QFutureWatcher<std::optional<ReliabilityEstimate>>::finished, this,
            &PairEstimates::finished);
}

PairEstimates::~PairEstimates() {
    if (progress_)
        progress_->stop();
    watcher_.waitForFinished();
}

std::optional<ReliabilityEstimate> PairEstimates::find(
    const std::shared_ptr<const ComputedGraph>& graph, int i, int j, double p) {
    if (graph_.lock() != graph) {
        made_.clear();
        graph_ = graph;
    }
    // The pair is unordered: (5, 2) and (2, 5) share the key (2, 5, p).
    const Key key{std::min(i, j), std::max(i, j), p};
    if (const auto found = made_.find(key); found != made_.end())
        return found->second;
    if (!running_) {
        start({graph, key});
    } else if (running_->graph != graph || running_->key != key) {
        waiting_ = Request{graph, key};
        progress_->stop();  // the one under way ends at its next report
    }
    return std::nullopt;
}

std::optional<int> PairEstimates::progress() const {
    if (!running_ || !progress_ || progress_->total() <= 0)
        return running_ ? std::optional<int>(0) : std::nullopt;
    // One of four parts done gives 250.
    return static_cast<int>(progress_->done() * 1000 / progress_->total());
}

// The task holds the graph, so that it outlives a newer compute while it finishes.
void PairEstimates::start(Request request) {
    auto progress = std::make_shared<WorkerProgress>();
    progress_ = progress;
    running_ = request;
    watcher_.setFuture(QtConcurrent::run([graph = request.graph, key = request.key,
                                          progress]() -> std::optional<ReliabilityEstimate> {
        const auto [i, j, p] = key;
        try {
            const ReliabilityEstimator estimator(*graph->plainGraph());
            return estimator.estimate(i, j, p, Settings(), progress.get());
        } catch (const Cancelled&) {
            return std::nullopt;
        }
    }));
    ticker_.start();
}

void PairEstimates::finished() {
    const std::optional<ReliabilityEstimate> estimate = watcher_.result();
    const Request done = *running_;
    // Cleared before changed() is emitted, so that a find called from a slot can start a task
    // unless the waiting one has just started.
    running_.reset();
    ticker_.stop();
    // A stopped task has no value, and a result for a graph replaced meanwhile must not enter the
    // new graph's map.
    if (estimate && graph_.lock() == done.graph)
        made_[done.key] = *estimate;
    if (waiting_) {
        Request next = std::move(*waiting_);
        waiting_.reset();
        if (graph_.lock() == next.graph && !made_.contains(next.key))
            start(std::move(next));
    }
    emit changed();
}

}  // namespace netrel::ui
