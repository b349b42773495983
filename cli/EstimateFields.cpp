/*
 * Writes estimate texts, each followed by a tab, into a caller's buffer. Texts for small distances
 * and counts are kept in a table filled on first use; others are requested again on each call. A
 * caller can add up length() to learn the size of the output, as write() advances by the same
 * amount.
 */
#include "EstimateFields.h"

#include <cstring>
#include <stdexcept>

namespace netrel::cli {

static_assert(kLongestEstimate + 1 <= kFieldSlack, "a small field is copied whole");

EstimateFields::EstimateFields(ProbabilityTexts texts)
    : texts_(std::move(texts)), small_(kSmallDistances * kSmallCounts) {}

std::string_view EstimateFields::estimate(std::int32_t distance, std::int64_t count) {
    const std::string_view text = texts_.text(distance, count);
    if (text.size() > kLongestEstimate)
        throw std::length_error("an estimate text longer than its field");
    return text;
}

const EstimateFields::Field* EstimateFields::small(std::int32_t distance, std::int64_t count) {
    if (distance < 0 || distance >= kSmallDistances || count < 0 || count >= kSmallCounts)
        return nullptr;
    Field& field = small_[static_cast<std::size_t>(distance * kSmallCounts + count)];
    // Length zero marks a slot not yet filled; a filled one has at least its tab.
    if (field.length == 0) {
        const std::string_view text = estimate(distance, count);
        std::memcpy(field.text.data(), text.data(), text.size());
        field.text[text.size()] = '\t';
        field.length = text.size() + 1;
    }
    return &field;
}

std::size_t EstimateFields::length(std::int32_t distance, std::int64_t count) {
    if (const Field* field = small(distance, count))
        return field->length;
    return estimate(distance, count).size() + 1;
}

char* EstimateFields::write(char* at, std::int32_t distance, std::int64_t count) {
    if (const Field* field = small(distance, count)) {
        // Copies the whole fixed array, past the field's end, so the buffer needs that much room
        // from at onwards; the next field overwrites the surplus.
        std::memcpy(at, field->text.data(), field->text.size());
        return at + field->length;
    }
    const std::string_view text = estimate(distance, count);
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\t';
    return at + text.size() + 1;
}

}  // namespace netrel::cli
