#include "EstimateTexts.h"

#include <cmath>

#include "Error.h"
#include "Messages.h"
#include "RealText.h"

namespace netrel {
namespace {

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

}  // namespace

EstimateTexts::EstimateTexts(double p, char separator) : p_(p), separator_(separator) {}

std::string_view EstimateTexts::text(std::int32_t distance, std::int64_t count) {
    if (entries_.empty())
        entries_.resize(kEntries);
    Entry& entry = entries_[Slot(distance, count)];
    if (!entry.used || entry.distance != distance || entry.count != count) {
        entry.text = RealToText(value(distance, count), separator_);
        entry.distance = distance;
        entry.count = count;
        entry.used = true;
    }
    return entry.text;
}

std::size_t EstimateTexts::Slot(std::int32_t distance, std::int64_t count) {
    const auto key = static_cast<std::uint64_t>(count) * 0x9E3779B97F4A7C15ULL +
                     static_cast<std::uint32_t>(distance);
    return static_cast<std::size_t>((key ^ (key >> 29)) * 0xBF58476D1CE4E5B9ULL >> 52) &
           (kEntries - 1);
}

long double EstimateTexts::value(std::int32_t distance, std::int64_t count) {
    const auto [entry, isNew] = powers_.try_emplace(distance, 0.0L);
    if (isNew)
        entry->second = power(distance);
    const long double v = entry->second * static_cast<long double>(count);
    if (std::isinf(v))
        Fault(messages::kFloatOverflow);
    return v;
}

long double EstimateTexts::power(std::int32_t distance) const {
    if (p_ == 0)
        Fault(messages::kDivisionByZero);
    if (p_ < 0)
        Fault(messages::kInvalidOperation);
    return ExpViaPowerOfTwo(std::log(static_cast<long double>(p_)) * distance);
}

}  // namespace netrel
