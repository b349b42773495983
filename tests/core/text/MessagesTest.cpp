#include <gtest/gtest.h>

#include "Messages.h"

namespace netrel::messages {
namespace {

TEST(ShownMessage, EndsWithAFullStopAfterCharactersAboveIt) {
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

// A limit is told as it was given, beside a prediction rounded up: never rounded itself, so that
// the two cannot read as equal.
TEST(LimitMessages, TellTheLimitAsGiven) {
    const std::string tail = ", more than the time budget of ";
    const std::vector<std::pair<double, std::string>> budgets = {
        {0.05, "about 0.1 s" + tail + "0.05 s"},
        {60, "about 0.1 s" + tail + "60.0 s"},
        {1.25, "about 0.1 s" + tail + "1.25 s"},
        {1e-3, "about 0.1 s" + tail + "0.001 s"},
    };
    for (const auto& [limit, told] : budgets)
        EXPECT_TRUE(ExactTimeOver(0.05, limit).ends_with(told)) << ExactTimeOver(0.05, limit);
    EXPECT_TRUE(ExactMemoryOver(3 << 20, 1500000)
                    .ends_with("3 MiB of memory, more than the "
                               "limit of 1500000 bytes"))
        << ExactMemoryOver(3 << 20, 1500000);
    EXPECT_TRUE(ExactMemoryOver(3LL << 30, 2LL << 30).ends_with("limit of 2048 MiB"));
}

}  // namespace
}  // namespace netrel::messages
