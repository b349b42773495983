#include "ProbabilityTable.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "Error.h"
#include "Messages.h"
#include "RealText.h"

namespace netrel {
namespace {

constexpr int kTableColumnWidth = 70;
constexpr long double kLog2E = 1.4426950408889634073599246810018921L;
// Beyond these powers of two 2^t leaves the extended range whatever its fraction.
constexpr long double kHighestScale = 16400;
constexpr long double kLowestScale = -16500;

[[noreturn]] void Fault(std::string_view message) {
    throw Error(message);
}

// e^x as 2^t with t = x log2 e, split into the nearest integer n (ties to even) and the
// remainder f: 2^f scaled by 2^n. Quietly 0 below the extended range.
long double ExpViaPowerOfTwo(long double x) {
    const long double t = x * kLog2E;
    const long double n = std::nearbyint(t);
    if (n > kHighestScale)
        Fault(messages::kFloatOverflow);
    if (n < kLowestScale)
        return 0;
    const long double y = std::ldexp(std::exp2(t - n), static_cast<int>(n));
    if (std::isinf(y))
        Fault(messages::kFloatOverflow);
    return y;
}

// The texts of one table. Its value depends only on the pair's distance and count, so each
// power of p is computed once per distance and each text formatted once per (distance, count).
class EstimateTexts {
  public:
    EstimateTexts(double p, char separator) : p_(p), separator_(separator) {}

    std::string_view text(std::int32_t distance, std::int64_t count) {
        const auto found = texts_.find({distance, count});
        if (found != texts_.end())
            return found->second;
        std::string formatted = RealToText(Estimate(distance, count), separator_);
        if (texts_.size() >= kMaxRemembered) {  // a table of ever new values: keep memory flat
            scratch_ = std::move(formatted);
            return scratch_;
        }
        return texts_.emplace(std::pair{distance, count}, std::move(formatted)).first->second;
    }

  private:
    struct KeyHash {
        std::size_t operator()(const std::pair<std::int32_t, std::int64_t>& key) const {
            return std::hash<std::int64_t>()(key.second * 1000003 + key.first);
        }
    };

    // C * p^D in extended precision, with the faults the arithmetic would raise.
    long double Estimate(std::int32_t distance, std::int64_t count) {
        const auto [entry, isNew] = powers_.try_emplace(distance, 0.0L);
        if (isNew)
            entry->second = Power(distance);
        const long double v = entry->second * static_cast<long double>(count);
        if (std::isinf(v))
            Fault(messages::kFloatOverflow);
        return v;
    }

    long double Power(std::int32_t distance) const {
        if (p_ == 0)
            Fault(messages::kDivisionByZero);
        if (p_ < 0)
            Fault(messages::kInvalidOperation);
        return ExpViaPowerOfTwo(std::log(static_cast<long double>(p_)) * distance);
    }

    static constexpr std::size_t kMaxRemembered = 1 << 16;

    double p_;
    char separator_;
    std::string scratch_;
    std::unordered_map<std::int32_t, long double> powers_;
    std::unordered_map<std::pair<std::int32_t, std::int64_t>, std::string, KeyHash> texts_;
};

}  // namespace

void FillProbabilityTable(CellTable& grid, const GraphState& state, std::string_view text,
                          char separator) {
    EstimateTexts texts(StoreDouble(TextToReal(text, separator)), separator);
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            grid.setText(j, i, i == j ? "1" : texts.text(state.D(i, j), state.C(i, j)));
        }
    }
    grid.setDefaultColumnWidth(kTableColumnWidth);
}

}  // namespace netrel
