/*
 * Holds the command line's vocabulary as constant tables, with two lookups over them. One table
 * ties a command word to its Action and the operands it takes; the others sort option names by
 * whether a value follows. IsOneOf answers whether a name is in an option list, and CommandNamed
 * gives the table entry of a command word. Both compare whole names, so a shortened or differently
 * cased word finds nothing.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "Arguments.h"

// The words of netrel-cli's command line: its commands and the names of its options.
namespace netrel::cli {

struct Command {
    const char* name;
    Action action;
    bool takesProbability;
    const char* description;
    // Last and defaulted to 0, so that importance, which sets 2, is the one entry that has to
    // state it.
    int vertexOperands = 0;  // the vertices I and J before the probability
};

// The length is deduced from the entries. Names must stay distinct, because the lookup stops at
// the first match. A description breaks its own lines with "\n" and has none at its end.
inline constexpr std::array kCommands{
    Command{"params", Action::Parameters, false,
            "the shortest distances D, an empty line, then the shortest-path counts C"},
    Command{"table", Action::Table, true, "C * P^D for the edge probability P"},
    Command{"pairs", Action::Pairs, true,
            "one line a pair i < j: i, j, D, C, the second-order coefficient W,\n"
            "the estimate C * P^D, the corrected C * P^D + W * P^(D+1), the exact\n"
            "connectivity probability R(P), then approx, approx_rel_err and\n"
            "approx_suspect: an estimate of R(P), the half-width of its 95 % interval\n"
            "over it and 1 where the interval rests on a suspect tail of the sample\n"
            "weights, where the exact value is refused (every pair with --approx),\n"
            "under a header line"},
    Command{"exact", Action::Exact, true, "the table of R(P), for graphs small enough"},
    Command{"approx", Action::Approx, true,
            "the table of estimates of R(P) for graphs of any width, each to the\n"
            "relative error of --rel-err (95 % confidence) or the time of --approx-time"},
    Command{"summary", Action::Summary, true,
            "the quantiles of D, of C and of the estimate over all connected pairs of\n"
            "an edge list or a graph file of any size"},
    Command{"importance", Action::Importance, true,
            "one line a link u < v of the pair I, J: u, v, the share of the shortest\n"
            "paths through the link, its Birnbaum importance R(link up) - R(link\n"
            "down) and a bound on its relative rounding error, the most important\n"
            "first, under a header line; where the exact method refuses, the\n"
            "importance estimated by sampling, the half-width of its 95 % interval\n"
            "over it and the interval's upper end (for a link never seen deciding,\n"
            "what unseen samples could add), to --rel-err on the --top links (10\n"
            "without it)",
            2},
};

// An option stands either here or in kFlags, not in both. The four names of kSelections are
// repeated here because they take a value as well.
inline constexpr std::array kOptionsWithValue{
    "--separator", "--format",      "--source", "--pair",         "--pairs-file", "--top",
    "--rel-err",   "--approx-time", "--seed",   "--exact-memory", "--time-budget"};
inline constexpr std::array kFlags{
    "--edges", "--zero-is-no-link", "--no-exact", "--approx", "--names", "--help", "--version"};

// The options that ask for pairs of a graph, which may also follow the command word, as in
// "pairs 0.1 --pair A,B net.graphml"; every other argument there is an operand.
inline constexpr std::array kSelections{"--source", "--pair", "--pairs-file", "--top"};

// The length is a template parameter, so one function serves lists of different sizes.
template <std::size_t size>
inline bool IsOneOf(std::string_view name, const std::array<const char*, size>& names) {
    // The string_view operand makes this a comparison of characters; two const char* would compare
    // addresses.
    return std::find(names.begin(), names.end(), name) != names.end();
}

inline const Command* CommandNamed(std::string_view name) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const Command& c) { return name == c.name; });
    // The pointer leads into the constant table, so it stays valid for the whole run and the
    // caller frees nothing. An unknown word gives nullptr, to be tested before use.
    return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace netrel::cli
