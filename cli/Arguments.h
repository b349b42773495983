#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace netrel::cli {

// A command line that names no valid action: an unknown option, a missing or extra argument,
// or a separator that is not exactly one character.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

enum class Action { Help, Version, Parameters, Table, Pairs, Exact };

struct Invocation {
    Action action = Action::Help;
    std::optional<char> separator;  // none: the locale's
    std::string probability;  // the edge-probability text of the table, pairs and exact actions
    bool exactColumn = true;  // pairs: with the exact connectivity probability
};

// Reads the arguments after the program name. Options come before the command word; "--" ends
// them, so that a probability text may begin with "-". --help and --version win over the rest.
Invocation ParseArguments(std::span<const std::string_view> arguments);

// The synopsis and option list that --help prints.
std::string_view UsageText();

}  // namespace netrel::cli
