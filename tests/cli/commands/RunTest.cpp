/*
 * Feeds the command line crafted input in memory and checks the exact wording of its refusals.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Commands.h"
#include "ErrorOf.h"
#include "Run.h"

namespace netrel::cli {
namespace {

using namespace std::string_literals;

RunOutcome RunWith(std::vector<std::string_view> arguments, const std::string& input) {
    std::istringstream in(input);
    return RunCommandLine(arguments, in);
}

TEST(RunCommandLine, ReportsACellTextWithNulBytesWhole) {
    // The s suffix keeps the bytes after \0, which a plain literal converted to std::string would
    // lose.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x\0y\n"s, "'x\0y' is not a valid integer value.\n"s},
        {"\0\n"s, "'\0' is not a valid integer value.\n"s},
    };
    for (const auto& [input, err] : cases) {
        const RunOutcome outcome = RunWith({"params"}, input);
        EXPECT_EQ(outcome.err, err);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, kExitRefused);
    }
}

TEST(ComputeNetwork, NamesALineCountBeyondTheIntegerRangeAsItIs) {
    // 2147483648 is one past the largest 32-bit int, so a count narrowed on its way to the message
    // would print as another number.
    EXPECT_EQ(testing::ErrorOf([] {
                  ComputeNetwork(MatrixText{2147483648LL, {}, {}});
              }),
              "'2147483648' exceeds the maximum vertex count of 1000");
}

}  // namespace
}  // namespace netrel::cli
