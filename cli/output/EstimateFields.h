#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ProbabilityTable.h"
#include "SideBySideRows.h"

namespace netrel::cli {

// The longest estimate text a table field takes: 15 significant digits with a sign, the
// separator and an exponent of five digits fit well within it.
inline constexpr std::size_t kLongestEstimate = 30;

// Writes the estimate fields of a probability table, each text with its tab. The fields of
// small distances and counts, nearly all of a table, are copied from a table of their own,
// formatted the first time they are asked for; the rest come from the texts' cache. One
// thread's: the caches are not shared.
class EstimateFields {
  public:
    explicit EstimateFields(ProbabilityTexts texts);

    // Writes the field of a pair off the diagonal at that distance with that count, with its
    // tab, at `at`, and up to kFieldSlack bytes beyond; where the next field goes. A refused
    // value raises its error, a text longer than kLongestEstimate std::length_error.
    char* write(char* at, std::int32_t distance, std::int64_t count) {
        if (const Field* field = small(distance, count)) {
            std::memcpy(at, field->text.data(), field->text.size());
            return at + field->length;
        }
        return writeLarge(at, distance, count);
    }

  private:
    static constexpr std::int32_t kSmallDistances = 16;
    static constexpr std::int64_t kSmallCounts = 64;

    struct Field {
        std::array<char, kFieldSlack> text;  // the estimate and its tab
        std::size_t length = 0;              // 0 until formatted
    };

    std::string_view estimate(std::int32_t distance, std::int64_t count);
    // The formatted field of a small distance and count; nothing for the others.
    const Field* small(std::int32_t distance, std::int64_t count) {
        if (distance < 0 || distance >= kSmallDistances || count < 0 || count >= kSmallCounts)
            return nullptr;
        Field& field = small_[static_cast<std::size_t>(distance * kSmallCounts + count)];
        if (field.length == 0)
            format(field, distance, count);
        return &field;
    }
    void format(Field& field, std::int32_t distance, std::int64_t count);
    char* writeLarge(char* at, std::int32_t distance, std::int64_t count);

    ProbabilityTexts texts_;
    std::vector<Field> small_;
};

}  // namespace netrel::cli
