#pragma once

#include <string>
#include <string_view>

// The one home of every message text the tool shows.
namespace netrel::messages {

inline constexpr std::string_view kDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kFloatOverflow = "Floating point overflow";
inline constexpr std::string_view kIntegerOverflow = "Integer overflow";
inline constexpr std::string_view kExactNeedsPlainGraph =
    "The exact connectivity probability needs a plain adjacency matrix: 1 or empty off the "
    "diagonal, the same on both sides of it";
inline constexpr std::string_view kExactProbabilityRange =
    "The exact connectivity probability needs a link probability from 0 to 1";

std::string InvalidInteger(std::string_view text);
std::string InvalidFloat(std::string_view text);
std::string VertexCountTooLarge(long long count);
std::string ExactFrontierTooWide(int limit);
std::string ExactTooManyStates(long long limit);

// A message as the user sees it: with "." appended when its last character comes after "."
// in the character set (every message here ends in a letter).
std::string ShownMessage(std::string_view message);

}  // namespace netrel::messages
