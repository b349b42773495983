#pragma once

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ComputedGraph.h"
#include "LinkImportance.h"
#include "PairWithoutLinks.h"
#include "ReliabilityEstimator.h"

class QLabel;
class QListWidget;

namespace netrel::ui {

class WorkerProgress;

// The side panel of the graph window that tells which links matter to the current pair: the
// links ranked by their Birnbaum importance at the window's p (estimated by sampling, with its
// error, where the exact method refuses; by their share of the shortest paths where no p is
// known yet), the most important listed, the
// weights of all for the picture's colours, and the trial of links switched off: what the
// pair's D, C, estimate and exact value would become without them, the matrix untouched.
// Everything is computed on worker threads; a newer pair stops the older computation.
class LinkImportancePanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kListedLinks = 10;
    // What the panel asks of an estimate: 5 % with 95 % confidence on the listed links, or ten
    // seconds.
    static EstimateSettings Settings();

    explicit LinkImportancePanel(QWidget* parent = nullptr);
    ~LinkImportancePanel() override;

    // Ranks the links for the pair (i, j) of the graph; (0, 0), the same vertex twice or a graph
    // that is not plain clears the panel. The links switched off are switched back on.
    void showPair(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                  std::optional<double> p);
    // Switches link k (an index into the graph's links) off for the trial, or back on.
    void toggleLink(int k);

    bool isComputing() const;
    QListWidget* list() const { return list_; }
    QLabel* trialLine() const { return trial_; }
    // One line for the window's status line: the most important link, or what is under way.
    const QString& status() const { return status_; }

  signals:
    // Of each link, its weight on the importance scale; empty: none to show.
    void weightsChanged(const std::vector<double>& weights);
    void linksOffChanged(const std::vector<bool>& off);
    void statusChanged(const QString& status);
    // A link of the list chosen by the user.
    void linkChosen(int k);

  private:
    struct Ranking {
        std::vector<LinkImportance> links;  // ranked
        std::string refusal;                // why not exact
        bool estimated = false;             // by sampling, each with its relative error
        bool cancelled = false;
    };
    struct Trial {
        PairOutlook before, after;
        bool cancelled = false;
    };

    void startRanking();
    void rankingFinished();
    void startTrial();
    void trialFinished();
    void showRanking(const Ranking& ranking);
    void setStatus(const QString& status);
    void showProgress();
    void stopWork();
    int linkIndex(int u, int v) const;
    QString linkName(int k) const;

    QLabel* title_;
    QLabel* legend_;
    QListWidget* list_;
    QLabel* trial_;
    QString status_;
    std::shared_ptr<const ComputedGraph> graph_;
    int i_ = 0, j_ = 0;
    std::optional<double> p_;
    std::set<int> off_;
    QFutureWatcher<Ranking> ranking_;
    QFutureWatcher<Trial> trialWork_;
    std::shared_ptr<WorkerProgress> rankingProgress_;  // while a ranking is awaited
    bool trialPending_ = false;
    QTimer ticker_;  // shows the ranking's progress while it runs
};

}  // namespace netrel::ui
