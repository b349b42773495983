#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ComputedGraph.h"
#include "ReliabilityEstimator.h"

namespace netrel::ui {

// Every text the window says about a pair of vertices, in one place: the tooltip and accessible
// description of a grid cell and the status line of the graph window.
class PairTexts {
    Q_DECLARE_TR_FUNCTIONS(PairTexts)
  public:
    // A cell of the probability table written since it was computed: what it holds now.
    static QString EditedCell(std::string_view cellText);
    // A cell of the adjacency matrix, its text unclipped.
    static QString Link(int i, int j, std::string_view cellText);
    // The pair (i, j), as titles name it.
    static QString Pair(int i, int j);
    // The pair (i, j) of the computed graph, with its vertices' names where they have them.
    static QString PairOf(const ComputedGraph& graph, int i, int j);
    // The name of the graph window and of the action that opens it.
    static QString GraphWindowName();
    // A header cell: the full vertex number.
    static QString Vertex(const std::string& number);
    // "Вершина 12: Тверь": the vertex of a graph whose file names it.
    static QString NamedVertex(const std::string& number, std::string_view name);
    // Everything known about the pair (i, j) of the computed graph, one fact a line; with p the
    // estimate, what W tells of the next term, and the exact probability where it is quick
    // enough (or why it is not given) with the estimate's real error against it; a pair whose exact
    // value comes from a worker thread goes without it, for the caller to add (see ExactValueFact).
    // i == j names the vertex only.
    static QString Story(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                         char separator);
    // The estimate with a known error of a pair whose exact value is not computed here:
    // "≈ 0,01234 ± 0,8 % (95 %)", or how far its computation has come (thousandths).
    static QString EstimateFact(const std::optional<ReliabilityEstimate>& estimate,
                                std::optional<int> progress, char separator);
    // The exact probability of a pair, or how far its computation has come (thousandths).
    static QString ExactValueFact(std::optional<long double> value, std::optional<int> progress,
                                  char separator);
    // Whether a pair gets its exact value from a worker thread: connected, of a plain graph,
    // within the exact method's limits but too dear for the window's thread, at a p in [0, 1].
    static bool WantsExactOnWorker(const ComputedGraph& graph, int i, int j,
                                   std::optional<double> p);
    // Whether a pair gets that estimate: connected, of a plain graph whose exact value of it is
    // refused, at a p in (0, 1].
    static bool WantsEstimate(const ComputedGraph& graph, int i, int j, std::optional<double> p);
    // C·p^D of the pair.
    static long double Estimate(const ComputedGraph& graph, int i, int j, double p);
    // How far the estimate C·p^D is from the exact value or from an estimate with a known
    // error: "оценка C·p^D в 3,3 раза выше точной", "… ниже оценки по выборкам на 4 %"; empty
    // without a positive reference.
    static QString EstimateError(long double estimate, long double reference, bool exact,
                                 char separator);
    // The same facts on one line.
    static QString Summary(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                           char separator);

  private:
    static QString NotPlainFact(const NotPlainCell& cell);
    static QString VertexOf(const ComputedGraph& graph, int v);
    static QStringList Facts(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                             char separator);
    static QStringList ExactFacts(const ComputedGraph& graph, int i, int j, double p,
                                  char separator);
    static QString NextTermFact(const ComputedGraph::PairFacts& facts, std::optional<double> p,
                                char separator);
};

}  // namespace netrel::ui
