#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace netrel::cli {

// A command line that names no valid action: an unknown option or command, a missing or extra
// argument, or an option value that is not allowed.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

enum class Action { Help, Version, Parameters, Table, Pairs, Exact, Approx, Summary, Importance };

enum class OutputFormat { TabSeparated, CommaSeparated };

struct Invocation {
    Action action = Action::Help;
    std::optional<char> separator;  // none: the locale's
    std::string probability;  // the edge-probability text of the table, pairs and exact actions
    bool exactColumn = true;  // pairs: with the exact connectivity probability
    // The estimates with a known error: pairs fills their columns for every pair when asked,
    // else where the exact value is refused; each stops at the relative 95 % half-width or the
    // time, from the seed.
    bool approxEverywhere = false;
    double approxRelativeError = 0.01;
    double approxSeconds = 10;
    std::uint64_t approxSeed = 1;
    bool edgeList = false;      // the input is an edge list
    bool zeroIsNoLink = false;  // 0 off the diagonal is no link, an empty diagonal cell 0
    OutputFormat format = OutputFormat::TabSeparated;
    std::optional<std::string> file;  // the input file; none: standard input
    // The pairs asked for, as the user wrote them: the rows of sources, single pairs "I,J", a
    // file of pairs, or the count of the pairs of smallest estimate. Vertices are numbers, or
    // names with --names.
    std::vector<std::string> sources;
    std::vector<std::string> pairs;
    std::optional<std::string> pairsFile;
    std::optional<long long> top;
    bool names = false;  // vertices by name in the output and the pairs asked for
    // pairs, exact: what the exact method may spend, when not its defaults: the memory of its
    // states in bytes, and the seconds of the whole run.
    std::optional<long long> exactMemory;
    std::optional<double> timeBudget;
    // importance: the pair whose links are ranked, as the user wrote its vertices.
    std::string firstVertex;
    std::string secondVertex;

    // Whether some pairs are asked for rather than every pair.
    bool selectsPairs() const { return !sources.empty() || !pairs.empty() || pairsFile || top; }
};

// Reads the arguments after the program name. Options come before the command word; "--" ends
// them. Every argument after the command word is an operand (the probability, then the input
// file), so that a probability text may begin with "-". --help and --version win over the rest.
Invocation ParseArguments(std::span<const std::string_view> arguments);

// The synopsis and option list that --help prints.
std::string UsageText();

}  // namespace netrel::cli
