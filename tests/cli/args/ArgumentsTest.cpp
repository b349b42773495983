/*
 * Checks how a list of arguments becomes an Invocation, or a UsageError whose text is compared
 * word for word. Options come first, then the command, then its operands, and the parser leaves
 * the probability as text while it converts the estimates' options to numbers. Tables of cases
 * cover the basic commands and the refusals, and the remaining tests check defaults and option
 * values field by field.
 */
#include <gtest/gtest.h>

#include "Arguments.h"

namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string_view>;

Invocation Parse(const Arguments& arguments) {
    return ParseArguments(arguments);
}

TEST(ParseArguments, ReadsTheCommandAndItsOptions) {
    struct Case {
        Arguments arguments;
        Action action;
        // Empty when no --separator was given, which keeps that apart from any character chosen.
        std::optional<char> separator;
        // The operand exactly as typed, spaces included: " 1E-3 " is not trimmed, and an empty or
        // negative value passes here.
        std::string probability;
    };
    // A repeated option takes its last value, so "." followed by "," gives a comma. --help and
    // --version end the parsing at once, which is why "--bad" and "nonsense" after them raise no
    // error. Once the command has been read, "--help" in the place of the probability is just its
    // text.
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
        {{"--separator=,", "params"}, Action::Parameters, ',', ""},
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
    // The "--" ends the options before the command, and "-1" after the command is its operand, not
    // an option.
    const Invocation withoutExact = Parse({"--no-exact", "--", "pairs", "-1"});
    EXPECT_EQ(withoutExact.action, Action::Pairs);
    EXPECT_EQ(withoutExact.probability, "-1");
    EXPECT_FALSE(withoutExact.exactColumn);
    const Invocation exact = Parse({"exact", "0.5"});
    EXPECT_EQ(exact.action, Action::Exact);
    EXPECT_EQ(exact.probability, "0.5");
}

// The input: an edge list, a file after the operands, and the output format.
TEST(ParseArguments, ReadsTheInputAndOutputOptions) {
    const Invocation plain = Parse({"params"});
    EXPECT_FALSE(plain.edgeList);
    EXPECT_EQ(plain.file, std::nullopt);
    EXPECT_EQ(plain.format, OutputFormat::TabSeparated);
    // The probability comes before the file, so "-1" fills the first place and the name the
    // second.
    const Invocation edges = Parse({"--edges", "--format", "csv", "table", "-1", "net.edges"});
    EXPECT_TRUE(edges.edgeList);
    EXPECT_EQ(edges.format, OutputFormat::CommaSeparated);
    EXPECT_EQ(edges.probability, "-1");
    EXPECT_EQ(edges.file, "net.edges");
    EXPECT_EQ(Parse({"--format=tsv", "params", "-"}).file, "-");
    EXPECT_EQ(Parse({"params", "--edges"}).file, "--edges");  // an operand
    // An empty file name is still a name given, distinct from the nullopt of a command without
    // one.
    EXPECT_EQ(Parse({"params", ""}).file, "");
}

// The estimates' options, their real numbers read with the separator asked for or a point.
TEST(ParseArguments, ReadsTheApproxOptions) {
    const Invocation defaults = Parse({"approx", "0.5"});
    EXPECT_EQ(defaults.action, Action::Approx);
    EXPECT_FALSE(defaults.approxEverywhere);
    EXPECT_EQ(defaults.approxRelativeError, 0.01);
    EXPECT_EQ(defaults.approxSeconds, 10);
    EXPECT_EQ(defaults.approxSeed, 1U);
    // With a comma as separator, "0,02" and "2.5" are both read as numbers in the same call. The
    // seed is the largest value of 64 unsigned bits, which a signed or floating-point conversion
    // on the way would not preserve.
    const Invocation given =
        Parse({"--separator", ",", "--approx", "--rel-err", "0,02", "--approx-time", "2.5",
               "--seed", "18446744073709551615", "pairs", "0,5"});
    EXPECT_TRUE(given.approxEverywhere);
    EXPECT_EQ(given.approxRelativeError, 0.02);
    EXPECT_EQ(given.approxSeconds, 2.5);
    EXPECT_EQ(given.approxSeed, UINT64_MAX);
}

TEST(ParseArguments, RefusesWrongUsageWithAReason) {
    // The reason depends on where the parser stops. In "params --separator ," the option's name is
    // taken as the file, so the comma is the argument too many. The separator's length is counted
    // in bytes: "\xC2\xB7" is one character in UTF-8 but two bytes, and is refused for its length.
    std::vector<std::pair<Arguments, std::string>> cases = {
        {{}, "missing command: params, table, pairs, exact, approx, summary or importance"},
        {{"--separator", ","},
         "missing command: params, table, pairs, exact, approx, summary or importance"},
        {{"compute"}, "unknown command 'compute'"},
        {{"-s", ",", "params"}, "unknown option '-s'"},
        {{"--separator:,", "params"}, "unknown option '--separator:,'"},
        {{"params", "--separator", ","}, "unexpected argument ','"},
        {{"table"}, "table needs the edge probability"},
        {{"table", "0,5", "net.tsv", "0,6"}, "unexpected argument '0,6'"},
        {{"params", "net.tsv", "net.edges"}, "unexpected argument 'net.edges'"},
        {{"exact"}, "exact needs the edge probability"},
        {{"--no-exact", "exact", "0.5"}, "--no-exact applies to pairs only"},
        {{"--separator"}, "--separator: 1 required C missing"},
        {{"--separator", "", "params"},
         "--separator: the separator must be exactly one character, not ''"},
        {{"--separator", ",,", "params"},
         "--separator: the separator must be exactly one character, not ',,'"},
        {{"--separator", "\xC2\xB7", "params"},
         "--separator: the separator must be exactly one character, not '\xC2\xB7'"},
        {{"--format", "xml", "params"}, "--format: the format is tsv or csv, not 'xml'"},
        {{"--approx", "approx", "0.5"}, "--approx applies to pairs only"},
        {{"--seed", "3", "table", "0.5"},
         "--rel-err, --approx-time and --seed apply to pairs, approx and importance only"},
        {{"--rel-err", "0", "pairs", "0.5"},
         "--rel-err takes a number above 0 and at most 1, not '0'"},
        {{"--rel-err", "x", "approx", "0.5"},
         "--rel-err takes a number above 0 and at most 1, not 'x'"},
        {{"--approx-time", "-1", "approx", "0.5"},
         "--approx-time takes a number above 0 and at most 1000000, not '-1'"},
        {{"--seed", "-1", "approx", "0.5"},
         "--seed: the seed is a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--source", "1", "approx", "0.5"}, "approx takes no --source or --pairs-file"},
    };
    // One byte each, so they pass the length check and fail the next one. Digits, signs and
    // exponent letters could not be told from the rest of a number, and the tab already parts the
    // fields of a matrix. "\xB7" alone is here because it is not printable ASCII.
    for (const char* separator :
         {"0", "5", "9", "+", "-", "e", "E", " ", "\t", "\n", "\r", "\x7F", "\x01", "\xB7"}) {
        // The expected text ends with the refused character itself, so each case needs its own
        // message built.
        cases.push_back({{"--separator", separator, "params"},
                         "--separator: the separator must be one printable character that is not "
                         "a digit, a "
                         "sign, an exponent letter, a space or a tab, not '" +
                             std::string(separator) + "'"});
    }
    for (const auto& [arguments, reason] : cases) {
        try {
            Parse(arguments);
            // Reached only if the arguments were accepted. An exception of another type is not
            // caught here and fails the test by leaving it.
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(arguments);
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), reason);
        }
    }
}

}  // namespace
}  // namespace netrel::cli
