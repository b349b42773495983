/*
 * Checks how a list of arguments becomes an Invocation, without starting the program. Accepted
 * lists are compared by action, separator and probability text, and for pairs also by whether the
 * exact column is wanted. Refused lists must throw UsageError with the exact reason. The tables
 * are plain data run through one loop, so a new case is normally one more row.
 */
#include <gtest/gtest.h>

#include "Arguments.h"

namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string_view>;

// Gives a braced list a concrete type. The views point at string literals, so they outlive the
// temporary vector.
Invocation Parse(const Arguments& arguments) {
    return ParseArguments(arguments);
}

TEST(ParseArguments, ReadsTheCommandAndItsOptions) {
    struct Case {
        Arguments arguments;
        Action action;
        std::optional<char> separator;
        std::string probability;
    };
    // Options are read only before the command: after table, even "--help" is the probability. The
    // probability stays as typed, with its spaces, or empty. A repeated --separator takes the last
    // value, so "." then "," gives ','. --help and --version end the reading: what follows is not
    // judged, and a separator given before --help is dropped.
    const std::vector<Case> cases = {
        {{"params"}, Action::Parameters, {}, ""},
        {{"--separator", ",", "params"}, Action::Parameters, ',', ""},
        {{"table", "0,5"}, Action::Table, {}, "0,5"},
        {{"--separator", ".", "--separator", ",", "table", " 1E-3 "}, Action::Table, ',', " 1E-3 "},
        {{"table", "-0.5"}, Action::Table, {}, "-0.5"},  // operands may begin with "-"
        {{"table", "--help"}, Action::Table, {}, "--help"},
        {{"--", "table", ""}, Action::Table, {}, ""},
        {{"--separator", ";", "--", "params"}, Action::Parameters, ';', ""},
        {{"--separator", "~", "params"}, Action::Parameters, '~', ""},
        {{"--help"}, Action::Help, {}, ""},
        {{"--version", "nonsense"}, Action::Version, {}, ""},
        {{"--separator", ",", "--help", "--bad"}, Action::Help, {}, ""},
    };
    for (const Case& c : cases) {
        const Invocation invocation = Parse(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(invocation.action, c.action) << shown;
        EXPECT_EQ(invocation.separator, c.separator) << shown;
        EXPECT_EQ(invocation.probability, c.probability) << shown;
    }
}

TEST(ParseArguments, ReadsThePairsAndExactCommands) {
    const Invocation pairs = Parse({"--separator", ",", "pairs", "0,1"});
    EXPECT_EQ(pairs.action, Action::Pairs);
    EXPECT_EQ(pairs.separator, ',');
    EXPECT_EQ(pairs.probability, "0,1");
    EXPECT_TRUE(pairs.exactColumn);
    // The exact column is on unless --no-exact turns it off; "--" ends the options, and "-1" is
    // still an operand.
    const Invocation withoutExact = Parse({"--no-exact", "--", "pairs", "-1"});
    EXPECT_EQ(withoutExact.action, Action::Pairs);
    EXPECT_EQ(withoutExact.probability, "-1");
    EXPECT_FALSE(withoutExact.exactColumn);
    const Invocation exact = Parse({"exact", "0.5"});
    EXPECT_EQ(exact.action, Action::Exact);
    EXPECT_EQ(exact.probability, "0.5");
}

TEST(ParseArguments, RefusesWrongUsageWithAReason) {
    // Length is counted in bytes: "\xC2\xB7" is one character in UTF-8 but two bytes, so it is
    // refused as not exactly one.
    std::vector<std::pair<Arguments, std::string>> cases = {
        {{}, "missing command: params, table, pairs or exact"},
        {{"--separator", ","}, "missing command: params, table, pairs or exact"},
        {{"compute"}, "unknown command 'compute'"},
        {{"-s", ",", "params"}, "unknown option '-s'"},
        {{"--separator=,", "params"}, "unknown option '--separator=,'"},
        {{"params", "--separator", ","}, "unexpected argument '--separator'"},
        {{"table"}, "table needs the edge probability"},
        {{"table", "0,5", "0,6"}, "unexpected argument '0,6'"},
        {{"exact"}, "exact needs the edge probability"},
        {{"--no-exact", "exact", "0.5"}, "--no-exact applies to pairs only"},
        {{"--separator"}, "--separator needs a character"},
        {{"--separator", "", "params"}, "the separator must be exactly one character, not ''"},
        {{"--separator", ",,", "params"}, "the separator must be exactly one character, not ',,'"},
        {{"--separator", "\xC2\xB7", "params"},
         "the separator must be exactly one character, not '\xC2\xB7'"},
    };
    // Each of these is a single byte, so it passes the length check and must fail on its kind,
    // with the byte itself quoted at the end of the reason.
    for (const char* separator :
         {"0", "5", "9", "+", "-", "e", "E", " ", "\t", "\n", "\r", "\x7F", "\x01", "\xB7"}) {
        cases.push_back({{"--separator", separator, "params"},
                         "the separator must be one printable character that is not a digit, a "
                         "sign, an exponent letter, a space or a tab, not '" +
                             std::string(separator) + "'"});
    }
    for (const auto& [arguments, reason] : cases) {
        try {
            Parse(arguments);
            // Reached only if Parse() returns. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(arguments);
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), reason);
        }
    }
}

}  // namespace
}  // namespace netrel::cli
