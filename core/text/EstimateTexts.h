#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace netrel {

// The estimates C * p^D of one edge probability and their texts. The value depends only on the
// pair's distance and count, so each power of p is computed once per distance and each text
// formatted once per (distance, count) while it stays in a fixed-size cache: a table of few
// distinct values, the usual kind, is formatted once per value, and one of ever new values keeps
// memory flat. The faults of the arithmetic (p = 0, p < 0, overflow) raise their errors.
class EstimateTexts {
  public:
    EstimateTexts(double p, char separator);

    std::string_view text(std::int32_t distance, std::int64_t count);

    // C * p^D in extended precision.
    long double value(std::int32_t distance, std::int64_t count);

  private:
    struct Entry {
        std::int32_t distance = 0;
        std::int64_t count = 0;
        bool used = false;
        std::string text;
    };

    static constexpr std::size_t kEntries = 1 << 12;

    static std::size_t Slot(std::int32_t distance, std::int64_t count);
    long double power(std::int32_t distance) const;

    double p_;
    char separator_;
    std::unordered_map<std::int32_t, long double> powers_;
    // Made on the first text: a copy made for another thread before then costs nothing.
    std::vector<Entry> entries_;
};

}  // namespace netrel
