/*
 * Checks when ShownMessage closes a message with a full stop: it does so if the last byte's code
 * is above that of the full stop, and otherwise returns the text unchanged.
 */
#include <gtest/gtest.h>

#include "Messages.h"

namespace netrel::messages {
namespace {

TEST(ShownMessage, EndsWithAFullStopAfterCharactersAboveIt) {
    // The codes of !, ' and - are 33, 39 and 45, below the full stop's 46.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"Integer overflow", "Integer overflow."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a slash /", "ends in a slash /."},  // just above "."
        {"already a sentence.", "already a sentence."},
        {"ends in a dash -", "ends in a dash -"},  // just below "."
        {"Stop!", "Stop!"},
        {"a quote '", "a quote '"},
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9."},  // bytes above 127 count as high codes
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ShownMessage(message), shown);
}

}  // namespace
}  // namespace netrel::messages
