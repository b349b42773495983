#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "ComputedGraph.h"
#include "LongWork.h"
#include "WorkerStep.h"

namespace netrel::ui {

// The signals of a PairWorker, which a template cannot declare itself: `changed` when a value
// was made, and every tenth of a second while one is under way, so that its progress is shown.
class PairWorkerSignals : public QObject {
    Q_OBJECT
  public:
    explicit PairWorkerSignals(QObject* parent);

  signals:
    void changed();

  protected:
    QTimer ticker_;
};

// How a pair's value is asked for: for the pair on show, the grid's current cell, or in passing,
// for a tooltip over another cell.
enum class PairAsk { OnShow, InPassing };

// Values of pairs of a graph at a p made on a worker thread one at a time: the pair asked for
// last is the one under way, an earlier one still running is stopped at its next report; but
// a pair asked for in passing leaves the pair on show running, and follows it. Each value is
// made once for a graph and a p; a newer graph forgets them.
template <typename Result>
class PairWorker : public PairWorkerSignals {
  public:
    // Makes the value of the pair i, j of the graph at p, telling its progress, which may stop
    // it by throwing Cancelled.
    using Compute = std::function<Result(const ComputedGraph& graph, int i, int j, double p,
                                         Progress& progress)>;

    PairWorker(Compute compute, QObject* parent) : PairWorkerSignals(parent), compute_(compute) {
        connect(&watcher_, &QFutureWatcher<std::optional<Result>>::finished, this,
                &PairWorker::finished);
    }

    // A value under way is stopped and waited for: its thread reads the graph.
    ~PairWorker() override {
        stop();
        watcher_.waitForFinished();
    }

    // The value of the pair i, j of the graph at p, if made; else it is started (or left
    // running when under way) and there is none yet.
    std::optional<Result> find(const std::shared_ptr<const ComputedGraph>& graph, int i, int j,
                               double p, PairAsk ask = PairAsk::OnShow) {
        if (graph_.lock() != graph) {
            made_.clear();
            graph_ = graph;
        }
        const Key key{std::min(i, j), std::max(i, j), p};
        if (const auto found = made_.find(key); found != made_.end())
            return found->second;
        const Request wanted{graph, key, ask};
        if (!running_) {
            start(wanted);
            return std::nullopt;
        }
        if (!stopped_ && wanted.sameAs(*running_)) {
            if (ask == PairAsk::OnShow)
                running_->ask = ask;
            return std::nullopt;
        }
        if (ask == PairAsk::InPassing) {
            if (waiting_ && waiting_->ask == PairAsk::OnShow)
                return std::nullopt;  // the pair on show comes first
            if (!stopped_ && running_->ask == PairAsk::OnShow) {
                waiting_ = wanted;
                return std::nullopt;
            }
        }
        waiting_ = wanted;
        progress_->stop();  // the one under way ends at its next report
        stopped_ = true;
        return std::nullopt;
    }

    // Stops the value under way, and the one waiting: no longer wanted.
    void stop() {
        waiting_.reset();
        if (running_) {
            progress_->stop();
            stopped_ = true;
        }
    }

    // Stops the value under way and the one waiting unless they are the pair i, j of the graph
    // at p: the pair on show changed.
    void keepOnly(const std::shared_ptr<const ComputedGraph>& graph, int i, int j, double p) {
        const Request wanted{graph, Key{std::min(i, j), std::max(i, j), p}, PairAsk::OnShow};
        if (waiting_ && !wanted.sameAs(*waiting_))
            waiting_.reset();
        if (running_ && !stopped_ && !wanted.sameAs(*running_)) {
            progress_->stop();
            stopped_ = true;
        }
    }

    // Whether a value is under way, or one stopped has not yet ended.
    bool isBusy() const { return running_.has_value(); }

    // How far the value under way has come, in thousandths; none when none runs.
    std::optional<int> progress() const {
        if (!running_ || stopped_ || progress_->total() <= 0)
            return running_ && !stopped_ ? std::optional<int>(0) : std::nullopt;
        return static_cast<int>(progress_->done() * 1000 / progress_->total());
    }

    // How far the value of the pair i, j of the graph at p has come, in thousandths: none
    // unless it is the one under way.
    std::optional<int> progress(const std::shared_ptr<const ComputedGraph>& graph, int i, int j,
                                double p) const {
        const Request pair{graph, Key{std::min(i, j), std::max(i, j), p}, PairAsk::OnShow};
        return running_ && pair.sameAs(*running_) ? progress() : std::nullopt;
    }

  private:
    using Key = std::tuple<int, int, double>;
    struct Request {
        std::shared_ptr<const ComputedGraph> graph;
        Key key;
        PairAsk ask = PairAsk::OnShow;
        bool sameAs(const Request& other) const { return graph == other.graph && key == other.key; }
    };

    // The task holds the graph, so that it outlives a newer compute while it finishes.
    void start(Request request) {
        auto progress = std::make_shared<WorkerProgress>();
        progress_ = progress;
        running_ = request;
        stopped_ = false;
        watcher_.setFuture(
            QtConcurrent::run(LongWorkPool(),
                              [compute = compute_, graph = request.graph, key = request.key,
                               progress]() -> std::optional<Result> {
                                  try {
                                      return compute(*graph, std::get<0>(key), std::get<1>(key),
                                                     std::get<2>(key), *progress);
                                  } catch (const Cancelled&) {
                                      return std::nullopt;
                                  }
                              }));
        ticker_.start();
    }

    void finished() {
        const std::optional<Result> result = watcher_.result();
        const Request done = *running_;
        running_.reset();
        ticker_.stop();
        if (result && graph_.lock() == done.graph)
            made_[done.key] = *result;
        if (waiting_) {
            Request next = std::move(*waiting_);
            waiting_.reset();
            if (graph_.lock() == next.graph && !made_.contains(next.key))
                start(std::move(next));
        }
        emit changed();
    }

    Compute compute_;
    std::weak_ptr<const ComputedGraph> graph_;  // the graph of the values made
    std::map<Key, Result> made_;
    std::optional<Request> running_, waiting_;
    bool stopped_ = false;  // the one running is no longer wanted
    std::shared_ptr<WorkerProgress> progress_;
    QFutureWatcher<std::optional<Result>> watcher_;
};

}  // namespace netrel::ui
