/*
 * Turns the figures of a computed graph into the sentences shown about a pair. One routine gathers
 * the facts line by line, and the tooltip and status forms differ only in how they join them. The
 * list ends early for a single vertex, for a pair without a path and for a matrix that is not
 * plain. Values that come from a worker are not in the list: two predicates tell the caller which
 * pairs need one, and two further methods phrase the value or its progress.
 */
#include "PairTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "IntegerText.h"
#include "NumberTexts.h"
#include "RealText.h"

namespace netrel::ui {
namespace {

QString Text(std::string_view text) {
    // The size is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Real(long double value, char separator) {
    return Text(RealToText(value, separator));
}

QString Integer(long long value) {
    return Text(IntegerToText(value));
}

// A percentage to two significant digits, whole numbers from 10 up: enough to judge by.
long double Rounded(long double percent) {
    // The logarithm of zero is minus infinity, which cannot be cast to int, so zero and non-finite
    // values are returned as they are.
    if (percent == 0 || !std::isfinite(percent))
        return percent;
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(percent))));
    // For 0.0347 digits is -2, the scale 1000 and the result 0.035; for 123.4 the scale stays 1
    // and the result is 123.
    const long double scale = std::pow(10.0L, std::max(1 - digits, 0));
    return std::round(percent * scale) / scale;
}

// Four significant digits, enough beside an error of a few tenths of a per cent.
QString FourDigits(long double value, char separator) {
    return RealInCellStyle(value, separator, 4);
}

}  // namespace

QString PairTexts::Link(int i, int j, std::string_view cellText) {
    return tr("Ребро %1–%2: %3").arg(i).arg(j).arg(Text(cellText));
}

QString PairTexts::EditedCell(std::string_view cellText) {
    return tr("Ячейка изменена после вычисления таблицы: «%1»; ниже — вычисленное")
        .arg(Text(cellText));
}

QString PairTexts::Pair(int i, int j) {
    return tr("Пара %1–%2").arg(i).arg(j);
}

QString PairTexts::GraphWindowName() {
    return tr("Граф");
}

QString PairTexts::Vertex(const std::string& number) {
    return tr("Вершина %1").arg(Text(number));
}

QString PairTexts::NamedVertex(const std::string& number, std::string_view name) {
    // Both texts go into one arg call: with chained calls a "%1" inside the first text would be
    // replaced by the second.
    return tr("Вершина %1: %2").arg(Text(number), Text(name));
}

// Why W and the exact probability are not given, naming the first cell that keeps the matrix
// from being a plain adjacency matrix.
QString PairTexts::NotPlainFact(const NotPlainCell& cell) {
    const QString text = cell.text.empty() ? tr("пусто") : tr("«%1»").arg(Text(cell.text));
    switch (cell.kind) {
        case NotPlainCell::Kind::Diagonal:
            // The repeated %1 lets one row number fill both coordinates, which are equal on the
            // diagonal.
            return tr("поправка и точная вероятность не вычисляются: на диагонали нужен 0, "
                      "а в клетке %1–%1 %2")
                .arg(cell.row)
                .arg(text);
        case NotPlainCell::Kind::Value:
            return tr("поправка и точная вероятность не вычисляются: вне диагонали нужны 1 "
                      "или пустая клетка, а в клетке %1–%2 %3")
                .arg(cell.row)
                .arg(cell.column)
                .arg(text);
        // There is no default, so a kind added to the enum would also get the one-sided text below
        // until it has a case.
        case NotPlainCell::Kind::OneSided:
            break;
    }
    return tr("поправка и точная вероятность не вычисляются: ребро %1–%2 задано только с "
              "одной стороны диагонали")
        .arg(cell.row)
        .arg(cell.column);
}

QString PairTexts::VertexOf(const ComputedGraph& graph, int v) {
    const std::string_view name = graph.vertexName(v);
    return name.empty() ? Vertex(IntegerToText(v)) : NamedVertex(IntegerToText(v), name);
}

// "Пара 1–3: Москва – Казань" where the vertices have names.
QString PairTexts::PairOf(const ComputedGraph& graph, int i, int j) {
    const std::string_view first = graph.vertexName(i), second = graph.vertexName(j);
    // With a name on one side only the phrase would be half empty, so the numbers stand alone.
    if (first.empty() || second.empty())
        return Pair(i, j);
    return tr("Пара %1–%2: %3 – %4").arg(i).arg(j).arg(Text(first), Text(second));
}

// None for a pair whose value comes from a worker thread: the caller tells it.
QStringList PairTexts::ExactFacts(const ComputedGraph& graph, int i, int j, double p,
                                  char separator) {
    // Asks only for what is already known: exactCost could build the exact method here and hold up
    // the window.
    const std::optional<ComputedGraph::ExactCost> cost = graph.knownExactCost(i, j);
    if (!cost)
        return {tr("точная вероятность: оценка затрат ещё идёт")};
    switch (*cost) {
        case ComputedGraph::ExactCost::AtOnce: {
            const long double exact = graph.exactProbability(i, j, p);
            QStringList lines;
            if (graph.facts(i, j).connected)
                lines << EstimateError(Estimate(graph, i, j, p), exact, true, separator);
            // EstimateError gives an empty text when the exact value is zero, as at p = 0;
            // dropping it avoids a blank line.
            lines.removeAll(QString());
            return lines << ExactValueFact(exact, std::nullopt, separator);
        }
        case ComputedGraph::ExactCost::OverLimit:
            return {tr("точная вероятность: граф больше предела точного метода")};
        case ComputedGraph::ExactCost::Worker:
        case ComputedGraph::ExactCost::NotPlain:
            break;
    }
    return {};
}

QString PairTexts::ExactValueFact(std::optional<long double> value, std::optional<int> progress,
                                  char separator) {
    // Progress counts thousandths, so 437 is shown as 43 %; a value not yet started shows 0 %.
    if (!value)
        return tr("точная вероятность: вычисляется: %1 %").arg(progress.value_or(0) / 10);
    return tr("точная вероятность %1").arg(Real(*value, separator));
}

bool PairTexts::WantsExactOnWorker(const ComputedGraph& graph, int i, int j,
                                   std::optional<double> p) {
    // The range is tested in the negative so that a NaN p is refused as well.
    if (i == j || !p || !(*p >= 0 && *p <= 1) || !graph.isPlain() || !graph.facts(i, j).connected)
        return false;
    return graph.knownExactCost(i, j) == ComputedGraph::ExactCost::Worker;
}

QStringList PairTexts::Facts(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                             char separator) {
    if (i == j)
        return {VertexOf(graph, i)};
    QString pair = PairOf(graph, i, j);
    if (p)
        pair += tr(", p = %1").arg(Real(*p, separator));
    const ComputedGraph::PairFacts facts = graph.facts(i, j);
    if (!facts.connected)
        return {pair, tr("нет пути")};
    QStringList lines{pair, tr("D = %1, C = %2").arg(facts.distance).arg(Integer(facts.count))};
    if (p)
        lines << tr("оценка C·p^D = %1").arg(Real(Estimate(graph, i, j, *p), separator));
    // A matrix that is not plain has neither W nor an exact value, so the reason takes the place
    // of both and ends the list.
    if (graph.notPlainCell()) {
        lines << NotPlainFact(*graph.notPlainCell());
        return lines;
    }
    // W is absent when it does not fit in 64 bits; the exact value can still follow.
    if (facts.longer)
        lines << NextTermFact(facts, p, separator);
    // A p outside 0 to 1 still gets its C·p^D above, but no exact probability.
    if (p && *p >= 0 && *p <= 1)
        lines << ExactFacts(graph, i, j, *p, separator);
    return lines;
}

// W·p/C is the size of the next term only: it says nothing of the terms after it, which on a
// graph without odd cycles (W = 0 for every pair) are all there is.
QString PairTexts::NextTermFact(const ComputedGraph::PairFacts& facts, std::optional<double> p,
                                char separator) {
    const QString w = Integer(*facts.longer);
    if (!p)
        return tr("W = %1").arg(w);
    // With W = 0 the term in p^(D+1) vanishes, so for D = 3 the text names p^5.
    if (*facts.longer == 0)
        return tr("W = 0: следующий член оценки порядка p^%1").arg(facts.distance + 2);
    // The next term W·p^(D+1) over C·p^D is W·p/C: W = 6, C = 2 and p = 0.1 give 30 %. The
    // floating factor stands first, so that a large W is not multiplied in 64-bit integers.
    const long double percent = 100.0L * *facts.longer * *p / facts.count;
    return tr("W = %1: следующий член W·p/C = +%2 % (дальнейшие не учтены)")
        .arg(w, Real(Rounded(percent), separator));
}

long double PairTexts::Estimate(const ComputedGraph& graph, int i, int j, double p) {
    const ComputedGraph::PairFacts facts = graph.facts(i, j);
    // For C = 3, D = 2 and p = 0.1 this is 0.03. The callers here check for a path first, since
    // without one there is no D to raise p to.
    return facts.count * std::pow(static_cast<long double>(p), facts.distance);
}

QString PairTexts::EstimateError(long double estimate, long double reference, bool exact,
                                 char separator) {
    // The negated test also catches NaN; the division below needs a positive, finite reference.
    if (!(reference > 0) || !std::isfinite(reference))
        return {};
    const QString against = exact ? tr("точной") : tr("оценки по выборкам");
    const long double ratio = estimate / reference;
    // From a factor of 1.5 in either direction the text gives the factor, not a percentage: 0.033
    // against 0.01 is 3.3 times higher, and a ratio of 0.5 is turned over to read 2 times lower.
    if (ratio >= 1.5L)
        return tr("оценка C·p^D в %1 раза выше %2").arg(Real(Rounded(ratio), separator), against);
    if (ratio <= 1 / 1.5L) {
        return tr("оценка C·p^D в %1 раза ниже %2")
            .arg(Real(Rounded(1 / ratio), separator), against);
    }
    // A ratio of 0.96 becomes 4 % lower. Rounding keeps two significant digits at any size, so the
    // result is zero only when the ratio is exactly 1.
    const long double percent = Rounded(100 * std::fabs(ratio - 1));
    // This phrase needs another grammatical case in Russian, so the words in against cannot be
    // reused.
    if (percent == 0)
        return tr("оценка C·p^D совпадает с %1")
            .arg(exact ? tr("точной") : tr("оценкой по выборкам"));
    return tr("оценка C·p^D %1 %2 на %3 %")
        .arg(ratio > 1 ? tr("выше") : tr("ниже"), against, Real(percent, separator));
}

QString PairTexts::EstimateFact(const std::optional<ReliabilityEstimate>& estimate,
                                std::optional<int> progress, char separator) {
    if (!estimate)
        return tr("≈ вычисляется: %1 %").arg(progress.value_or(0) / 10);
    const double percent = 100 * estimate->relativeHalfWidth;
    // Without a finite relative error there is no percentage to print, so only the upper bound is
    // told.
    if (!std::isfinite(percent))
        return tr("≈ 0: ни одна выборка не связала пару за отведённое время, не больше %1 (95 %)")
            .arg(FourDigits(estimate->high, separator));
    // Both bounds are printed here, since one ± figure could not show an uneven interval.
    if (estimate->suspectTail)
        return tr("≈ %1, от %2 до %3 (95 %): у весов выборок тяжёлый хвост, интервал расширен "
                  "до того, что могли бы добавить ещё не встреченные выборки")
            .arg(FourDigits(estimate->value, separator), FourDigits(estimate->low, separator),
                 FourDigits(estimate->high, separator));
    return tr("≈ %1 ± %2 % (95 %)")
        .arg(FourDigits(estimate->value, separator), Real(Rounded(percent), separator));
}

bool PairTexts::WantsEstimate(const ComputedGraph& graph, int i, int j, std::optional<double> p) {
    // Here p = 0 is refused, though WantsExactOnWorker accepts it; NaN fails in both.
    if (i == j || !p || !(*p > 0 && *p <= 1) || !graph.isPlain() || !graph.facts(i, j).connected)
        return false;
    // Each predicate waits for a different cost, so a pair is never sent to both workers for one
    // known cost, and to neither while the cost is unknown.
    return graph.knownExactCost(i, j) == ComputedGraph::ExactCost::OverLimit;
}

QString PairTexts::Story(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                         char separator) {
    return Facts(graph, i, j, p, separator).join('\n');
}

QString PairTexts::Summary(const ComputedGraph& graph, int i, int j, std::optional<double> p,
                           char separator) {
    return Facts(graph, i, j, p, separator).join(QStringLiteral("; "));
}

}  // namespace netrel::ui
