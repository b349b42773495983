/*
 * Ranks the links of a plain graph by their importance for one pair of vertices, lists the first
 * of them, and works out how the pair fares with chosen links removed. showPair() drops everything
 * about the pair before and starts a ranking on a worker; rankingFinished() turns the result into
 * rows, weights for the picture and a status text. toggleLink() edits the set off_ and starts a
 * trial in the same way. The workers hold copies of the pair and a share of the graph, so the
 * members may change while they run; each finish handler first checks that its result is still
 * wanted.
 */
#include "LinkImportancePanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "DecimalSeparator.h"
#include "ImportanceEstimator.h"
#include "ImportanceScale.h"
#include "LinkShares.h"
#include "LongWork.h"
#include "NumberTexts.h"
#include "WorkerStep.h"

namespace netrel::ui {
namespace {

// A probability or share in four significant digits, in the cells' style.
QString Short(long double value) {
    return RealInCellStyle(value, UserDecimalSeparator(), 4);
}

// The title until a pair of a computed graph is chosen.
QString NoPairTitle() {
    return LinkImportancePanel::tr("Важность рёбер: выберите пару вершин");
}

// The relative 95 % half-width of an estimate in percent, as "± 3,2 %".
QString ErrorText(double relative) {
    return std::isfinite(relative) ? QStringLiteral("± %1 %").arg(Short(relative * 100))
                                   : QStringLiteral("± ?");
}

// The leading term of the connection probability for small p: 3 shortest paths of 2 links at p =
// 0.1 give 3 * 0.01 = 0.03.
long double Estimate(const PairOutlook& outlook, double p) {
    return static_cast<long double>(outlook.count) *
           std::pow(static_cast<long double>(p), outlook.distance);
}

}  // namespace

LinkImportancePanel::LinkImportancePanel(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(NoPairTitle())),
      legend_(new QLabel),
      list_(new QListWidget),
      trial_(new QLabel) {
    setObjectName("LinkImportancePanel");
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    legend_->setPixmap(ImportanceLegend(QSize(160, 12)));
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(tr("мало")));
    scale->addWidget(legend_);
    scale->addWidget(new QLabel(tr("много")));
    scale->addStretch();
    auto* hint =
        new QLabel(tr("Ctrl+щелчок по ребру на рисунке убирает его для пробного "
                      "расчёта пары, повторный — возвращает; матрица не меняется."));
    hint->setWordWrap(true);
    trial_->setObjectName("trialLine");
    trial_->setWordWrap(true);
    trial_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(title_);
    layout->addLayout(scale);
    layout->addWidget(list_, 1);
    layout->addWidget(hint);
    layout->addWidget(trial_);
    setMinimumWidth(240);
    // Each row carries the index of its link, stored by showRanking(), so a click needs no parsing
    // of the text.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit linkChosen(item->data(Qt::UserRole).toInt()); });
    connect(&ranking_, &QFutureWatcher<Ranking>::finished, this,
            &LinkImportancePanel::rankingFinished);
    connect(&trialWork_, &QFutureWatcher<Trial>::finished, this,
            &LinkImportancePanel::trialFinished);
    // The worker only counts its steps; the panel reads the count four times a second, so the
    // widgets are touched on their own thread alone.
    ticker_.setInterval(250);
    connect(&ticker_, &QTimer::timeout, this, &LinkImportancePanel::showProgress);
}

EstimateSettings LinkImportancePanel::Settings() {
    EstimateSettings settings;
    settings.relativeError = 0.05;
    settings.seconds = 10;
    return settings;
}

// The workers hold their own references to the graph; they are stopped and waited for, so that
// none outlives the window.
LinkImportancePanel::~LinkImportancePanel() {
    // Stopping comes first to shorten the wait for the ranking. A trial has no stop and is waited
    // for to its end.
    stopWork();
    ranking_.waitForFinished();
    trialWork_.waitForFinished();
}

void LinkImportancePanel::stopWork() {
    // The worker keeps its own share of the progress object, so the panel can let go at once. An
    // empty rankingProgress_ also tells rankingFinished() that no result is wanted.
    if (rankingProgress_)
        rankingProgress_->stop();
    rankingProgress_.reset();
    ticker_.stop();
}

void LinkImportancePanel::showProgress() {
    // The total is 0 until the work has been sized, and dividing by it must wait; 30 steps of 120
    // show as 25 %.
    if (rankingProgress_ && rankingProgress_->total() > 0)
        setStatus(tr("вычисление важности рёбер: %1 %")
                      .arg(rankingProgress_->done() * 100 / rankingProgress_->total()));
}

// Until its result is shown: a worker may be done while its news still waits in the queue.
bool LinkImportancePanel::isComputing() const {
    return rankingProgress_ != nullptr || trialPending_;
}

void LinkImportancePanel::setStatus(const QString& status) {
    // Stored as well as sent: the window reads status() again whenever it puts its lines together.
    status_ = status;
    emit statusChanged(status_);
}

void LinkImportancePanel::showPair(std::shared_ptr<const ComputedGraph> graph, int i, int j,
                                   std::optional<double> p) {
    // The old ranking is told to stop before the members change; it works on its own copies and
    // cannot mix the two pairs.
    stopWork();
    graph_ = std::move(graph);
    i_ = i;
    j_ = j;
    p_ = p;
    // An empty set also makes trialFinished() drop a trial still running for the pair before.
    off_.clear();
    trialPending_ = false;
    list_->clear();
    trial_->clear();
    // Sent before the checks below, so the picture loses the old colours and dashes even when the
    // new pair has no ranking.
    emit linksOffChanged({});
    emit weightsChanged({});
    const int n = graph_ ? graph_->vertexCount() : 0;
    // Without a graph n is 0; an end out of range or two equal ends also mean that no pair is
    // chosen.
    if (!graph_ || i < 1 || j < 1 || i > n || j > n || i == j) {
        title_->setText(NoPairTitle());
        setStatus({});
        return;
    }
    if (!graph_->isPlain()) {
        title_->setText(tr("Важность рёбер есть только у простого графа"));
        setStatus(tr("Важность рёбер: %1").arg(QString::fromStdString(graph_->notPlainReason())));
        return;
    }
    title_->setText(p ? tr("Важность рёбер для пары %1–%2 при p = %3").arg(i).arg(j).arg(Short(*p))
                      : tr("Доли кратчайших путей пары %1–%2 (p ещё не задано)").arg(i).arg(j));
    startRanking();
}

// Without p the links are ranked by their share of the shortest paths, the importance's
// leading term as p goes to 0. Where the exact method refuses, the importance is estimated.
void LinkImportancePanel::startRanking() {
    // Each ranking has a progress object of its own, so stopping an old one cannot stop its
    // successor.
    auto progress = std::make_shared<WorkerProgress>();
    rankingProgress_ = progress;
    setStatus(tr("вычисление важности рёбер…"));
    ticker_.start();
    ranking_.setFuture(QtConcurrent::run(
        LongWorkPool(), [graph = graph_, i = i_, j = j_, p = p_, progress]() -> Ranking {
            Ranking ranking;
            // Relies on showPair(), which starts no ranking for a graph that is not plain.
            const UnitGraph& plain = *graph->plainGraph();
            try {
                if (p) {
                    ImportanceAnswer answer = FindLinkImportance(plain, graph->exactMethod(), i, j,
                                                                 *p, {}, progress.get());
                    ranking.links = std::move(answer.links);
                    ranking.refusal = std::move(answer.refusal);
                    // The refusal is kept beside the estimated links: showRanking() takes an empty
                    // refusal as the sign of exact values and otherwise may quote its text.
                    if (!ranking.refusal.empty()) {
                        ranking.links =
                            ImportanceEstimator(plain)
                                .estimate(i, j, *p, Settings(), kListedLinks, progress.get())
                                .links;
                        ranking.estimated = true;
                    }
                } else {
                    // Only the share is known without p, so the importance and its error are
                    // filled with 0.
                    for (const LinkShare& share : ShortestPathShares(plain, i, j))
                        ranking.links.push_back({share.u, share.v, share.share, 0, 0});
                }
            } catch (const Cancelled&) {
                ranking.cancelled = true;  // a newer pair or a closed window: nobody waits
            }
            RankByImportance(ranking.links);
            return ranking;
        }));
}

void LinkImportancePanel::rankingFinished() {
    const Ranking ranking = ranking_.result();
    // Two ways to be outdated: the worker noticed the stop, or it had finished before the stop
    // came and only rankingProgress_ is empty.
    if (ranking.cancelled || !rankingProgress_)
        return;
    rankingProgress_.reset();
    ticker_.stop();
    showRanking(ranking);
}

int LinkImportancePanel::linkIndex(int u, int v) const {
    const auto& links = graph_->links();
    // A binary search, which needs the links sorted by (u, v) and the ends given in the stored
    // order: among (1, 2), (2, 3), (2, 5) the pair (2, 5) gives 2, and (5, 2) gives -1.
    const auto at = std::lower_bound(links.begin(), links.end(), std::pair(u, v),
                                     [](const ComputedGraph::Link& link, std::pair<int, int> ends) {
                                         return std::pair(link.u, link.v) < ends;
                                     });
    return at != links.end() && at->u == u && at->v == v ? static_cast<int>(at - links.begin())
                                                         : -1;
}

QString LinkImportancePanel::linkName(int k) const {
    const ComputedGraph::Link& link = graph_->links()[static_cast<std::size_t>(k)];
    return QStringLiteral("%1–%2").arg(link.u).arg(link.v);
}

void LinkImportancePanel::showRanking(const Ranking& ranking) {
    // Without p there are shares only, though the refusal is empty then too.
    const bool exact = p_ && ranking.refusal.empty();
    // An estimate that found no link deciding the connection within its time ranks by share.
    const bool estimated =
        ranking.estimated && std::ranges::any_of(ranking.links, [](const LinkImportance& link) {
            return link.importance > 0;
        });
    // One measure serves the whole ranking, importance where it is known and share otherwise, so
    // that the weights stay comparable.
    const bool valued = exact || estimated;
    auto measure = [valued](const LinkImportance& link) {
        return valued ? static_cast<double>(link.importance) : link.share;
    };
    double largest = 0;
    for (const LinkImportance& link : ranking.links)
        largest = std::max(largest, measure(link));
    // Links absent from the ranking keep 0, the pale end of the scale; a negative weight would
    // leave them as the highlight drew them.
    std::vector<double> weights(graph_->links().size(), 0);
    for (const LinkImportance& link : ranking.links) {
        // Divided by the largest, so the strongest link always gets 1: importances 0.2 and 0.05
        // become 1 and 0.25.
        if (const int k = linkIndex(link.u, link.v); k >= 0)
            weights[static_cast<std::size_t>(k)] = largest > 0 ? measure(link) / largest : 0;
    }
    // The limit holds for the rows only; the weights above cover every ranked link.
    const int listed = std::min<int>(kListedLinks, static_cast<int>(ranking.links.size()));
    for (int at = 0; at < listed; ++at) {
        const LinkImportance& link = ranking.links[static_cast<std::size_t>(at)];
        const int k = linkIndex(link.u, link.v);
        QString text = tr("%1: доля путей %2").arg(linkName(k), Short(link.share));
        if (exact)
            text = tr("%1: I = %2, доля путей %3")
                       .arg(linkName(k), Short(link.importance), Short(link.share));
        else if (estimated)
            text = tr("%1: I ≈ %2 %3, доля путей %4")
                       .arg(linkName(k), Short(link.importance), ErrorText(link.relativeError),
                            Short(link.share));
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, k);
        item->setToolTip(tr("Щелчок выделяет ребро на рисунке"));
    }
    emit weightsChanged(weights);
    // This case must come first: a largest measure above 0 proves that the ranking is not empty,
    // and the branches below that call front() depend on it.
    if (largest <= 0) {
        setStatus(tr("Между %1 и %2 нет пути: ни одно ребро не влияет на связь").arg(i_).arg(j_));
    } else if (exact) {
        const LinkImportance& top = ranking.links.front();
        setStatus(tr("Важнее всего ребро %1: I = %2")
                      .arg(linkName(linkIndex(top.u, top.v)), Short(top.importance)));
    } else if (estimated) {
        const LinkImportance& top = ranking.links.front();
        setStatus(tr("Важнее всего ребро %1: I ≈ %2 %3 (95 %)")
                      .arg(linkName(linkIndex(top.u, top.v)), Short(top.importance),
                           ErrorText(top.relativeError)));
    } else if (p_) {
        setStatus(tr("Точная важность недоступна (%1); рёбра упорядочены по доле кратчайших путей")
                      .arg(QString::fromStdString(ranking.refusal)));
    } else {
        const LinkImportance& top = ranking.links.front();
        setStatus(tr("Наибольшая доля кратчайших путей у ребра %1: %2")
                      .arg(linkName(linkIndex(top.u, top.v)), Short(top.share)));
    }
}

void LinkImportancePanel::toggleLink(int k) {
    if (!graph_ || !graph_->isPlain() || k < 0 || k >= static_cast<int>(graph_->links().size()) ||
        i_ == j_ || i_ < 1)
        return;
    // erase() tells how many entries it removed, so 0 means the link was still on and is now
    // switched off: toggling 4, 7 and 4 again leaves only 7.
    if (!off_.erase(k))
        off_.insert(k);
    // The picture gets the full state each time, one flag per link, and need not track single
    // toggles.
    std::vector<bool> off(graph_->links().size(), false);
    for (const int at : off_)
        off[static_cast<std::size_t>(at)] = true;
    emit linksOffChanged(off);
    // With every link back there is nothing to compare; a trial still running finds off_ empty and
    // is dropped.
    if (off_.empty()) {
        trial_->clear();
        trialPending_ = false;
        return;
    }
    startTrial();
}

void LinkImportancePanel::startTrial() {
    // The indices become pairs of vertex numbers here, so the worker needs neither off_ nor the
    // panel.
    std::vector<std::pair<int, int>> removed;
    for (const int k : off_)
        removed.emplace_back(graph_->links()[static_cast<std::size_t>(k)].u,
                             graph_->links()[static_cast<std::size_t>(k)].v);
    trial_->setText(tr("пробный расчёт…"));
    trialPending_ = true;
    trialWork_.setFuture(QtConcurrent::run(LongWorkPool(), [graph = graph_, i = i_, j = j_, p = p_,
                                                            removed] {
        const UnitGraph& plain = *graph->plainGraph();
        // Both outlooks use the same pair and p and differ only in the links removed, which makes
        // their values comparable.
        return Trial{OutlookWithout(plain, i, j, {}, p), OutlookWithout(plain, i, j, removed, p)};
    }));
}

// A trial that a newer toggle or pair replaced is dropped: QFutureWatcher tells only of the
// last one, and showPair clears the line.
void LinkImportancePanel::trialFinished() {
    trialPending_ = false;
    // The line was already cleared by whoever emptied the set.
    if (off_.empty())
        return;
    const Trial trial = trialWork_.result();
    QStringList names;
    // off_ still names the links of this trial, because a toggle that leaves links off starts a
    // new trial in its place.
    for (const int k : off_)
        names << linkName(k);
    QString change;
    // With the pair cut apart there is no distance or count to set against the old ones.
    if (!trial.after.connected) {
        change = tr("нет пути");
    } else {
        change = tr("D %1 → %2, C %3 → %4")
                     .arg(trial.before.distance)
                     .arg(trial.after.distance)
                     .arg(trial.before.count)
                     .arg(trial.after.count);
        if (p_)
            change +=
                tr(", оценка %1 → %2")
                    .arg(Short(Estimate(trial.before, *p_)), Short(Estimate(trial.after, *p_)));
    }
    // Exact values appear only as a pair, since one alone would show no change.
    if (trial.before.exact && trial.after.exact)
        change += tr(", точно %1 → %2").arg(Short(*trial.before.exact), Short(*trial.after.exact));
    const QString without = names.size() == 1 ? tr("Без ребра %1: %2") : tr("Без рёбер %1: %2");
    trial_->setText(without.arg(names.join(", "), change));
}

}  // namespace netrel::ui
