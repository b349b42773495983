#pragma once

#include <optional>
#include <string>

// The checks of option values: each Problem function gives the refusal of a text, empty when
// the text is good.
namespace netrel::cli {

// The largest --top: a count of pairs any run can hold in memory.
inline constexpr long long kMostTopPairs = 10'000'000;
// The largest --exact-memory: a pebibyte, far beyond any machine, and within every sum of it.
inline constexpr long long kMostExactMemory = 1LL << 50;
// The largest --time-budget: a year.
inline constexpr double kMostTimeBudget = 365.0 * 24 * 3600;

std::string TopProblem(const std::string& text);
std::string FormatProblem(const std::string& text);
std::string SeparatorProblem(const std::string& text);
std::string ExactMemoryProblem(const std::string& text);
std::string SeedProblem(const std::string& text);

// A positive real number of an option, with the decimal separator of the output or a point;
// raises a UsageError naming the option otherwise.
double PositiveOption(const std::string& text, std::optional<char> separator, const char* option,
                      double largest);

}  // namespace netrel::cli
