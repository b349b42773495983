#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command line's arguments put in the order the parser takes them.
namespace netrel::cli {

// The arguments with the selections that follow the command word (before any "--") moved in
// front of it, their values with them.
std::vector<std::string_view> SelectionsFirst(std::span<const std::string_view> arguments);

struct MarkedArguments {
    std::vector<std::string> arguments;
    bool commandGiven = false;
    std::string unknownCommand;      // a command word that names no command, with what follows it
    std::string extraOperand;        // the first operand beyond the command's
    std::string unknownOption;       // the first option that names no option
    std::string withoutProbability;  // the refusal of a command given too few operands
};

// The command line as the parser takes it: the options, the command word, then "--" before the
// operands, so that an operand that begins with "-" is never taken for an option. An unknown
// command word is left out with what follows it, and so is an unknown option, so that --help
// and --version still win and the refusal names them.
MarkedArguments MarkOperands(std::span<const std::string_view> arguments);

}  // namespace netrel::cli
