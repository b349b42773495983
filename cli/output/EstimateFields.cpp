/*
 * Produces tab-ended estimate fields from texts_: format fills a slot of small_ for reuse,
 * writeLarge writes straight to the output, and both take their text through estimate, whose
 * length check bounds their copies.
 */
#include "EstimateFields.h"

#include <cstring>
#include <stdexcept>

namespace netrel::cli {

// write() copies all kFieldSlack bytes whatever the length, so text and tab must fit: 30 + 1
// within 32.
static_assert(kLongestEstimate + 1 <= kFieldSlack, "a small field is copied whole");

EstimateFields::EstimateFields(ProbabilityTexts texts)
    : texts_(std::move(texts)), small_(kSmallDistances * kSmallCounts) {}

std::string_view EstimateFields::estimate(std::int32_t distance, std::int64_t count) {
    const std::string_view text = texts_.text(distance, count);
    if (text.size() > kLongestEstimate)
        throw std::length_error("an estimate text longer than its field");
    return text;
}

void EstimateFields::format(Field& field, std::int32_t distance, std::int64_t count) {
    const std::string_view text = estimate(distance, count);
    std::memcpy(field.text.data(), text.data(), text.size());
    field.text[text.size()] = '\t';
    // Set last, so a slot whose estimate threw still reads as unformatted.
    field.length = text.size() + 1;
}

char* EstimateFields::writeLarge(char* at, std::int32_t distance, std::int64_t count) {
    const std::string_view text = estimate(distance, count);
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\t';
    return at + text.size() + 1;
}

}  // namespace netrel::cli
