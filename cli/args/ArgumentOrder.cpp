/*
 * Rearranges the raw arguments in two passes before the parser sees them. SelectionsFirst finds
 * the command word and moves later selections ahead of it; MarkOperands expects that order, keeps
 * the known options, and puts "--" between the command word and its operands. MarkOperands reports
 * nothing itself: it records what it left out or missed in MarkedArguments, for the caller to
 * refuse.
 */
#include "ArgumentOrder.h"

#include <algorithm>

#include "CommandWords.h"

namespace netrel::cli {

std::vector<std::string_view> SelectionsFirst(std::span<const std::string_view> arguments) {
    std::size_t command = 0;
    while (command < arguments.size() && arguments[command].starts_with("-") &&
           arguments[command] != "-" && arguments[command] != "--") {
        const std::string_view argument = arguments[command++];
        // The value is stepped over so that it is not taken for the command word; when it is
        // missing, command ends one past the size, hence the std::min below.
        if (IsOneOf(argument, kOptionsWithValue))
            ++command;
    }
    std::vector<std::string_view> options(arguments.begin(),
                                          arguments.begin() + std::min(command, arguments.size()));
    std::vector<std::string_view> rest;
    for (std::size_t at = command; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        const std::string_view name = argument.substr(0, argument.find('='));
        if (argument == "--") {
            rest.insert(rest.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at),
                        arguments.end());
            break;
        }
        if (at > command && (IsOneOf(name, kSelections) || argument == "--names")) {
            options.push_back(argument);
            // Here the whole argument is compared, not the name: a selection written with "="
            // carries its value and moves as one piece.
            if (IsOneOf(argument, kSelections) && at + 1 < arguments.size())
                options.push_back(arguments[++at]);
        } else {
            rest.push_back(argument);
        }
    }
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

MarkedArguments MarkOperands(std::span<const std::string_view> arguments) {
    MarkedArguments result;
    std::vector<std::string>& marked = result.arguments;
    std::size_t at = 0;
    for (; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (argument == "--") {
            ++at;
            break;
        }
        if (!argument.starts_with("-") || argument == "-")
            break;
        const std::string_view name = argument.substr(0, argument.find('='));
        // Flags are compared whole, so a flag written with "=" counts as unknown.
        if (!IsOneOf(name, kOptionsWithValue) && !IsOneOf(argument, kFlags)) {
            if (result.unknownOption.empty())
                result.unknownOption = argument;
            continue;
        }
        marked.emplace_back(argument);
        if (IsOneOf(argument, kOptionsWithValue) && at + 1 < arguments.size())
            marked.emplace_back(arguments[++at]);
    }
    if (at < arguments.size()) {
        if (!CommandNamed(arguments[at])) {
            result.unknownCommand = arguments[at];
            return result;
        }
        const Command& command = *CommandNamed(arguments[at]);
        // [I J] [P] and [FILE]
        const std::size_t leading = static_cast<std::size_t>(command.vertexOperands);
        const std::size_t operands = leading + (command.takesProbability ? 2 : 1);
        // With no leading vertices and a probability, operands is 2, so in "table 0.5 a b" the
        // extra one is b.
        if (arguments.size() - at - 1 > operands)
            result.extraOperand = arguments[at + 1 + operands];
        // The count alone decides: with two leading vertices, two operands lack P and three have
        // it.
        if (command.takesProbability && arguments.size() - at - 1 <= leading)
            result.withoutProbability =
                std::string(command.name) +
                (leading > 0 ? " needs the vertices I and J and the edge probability"
                             : " needs the edge probability");
        marked.emplace_back(arguments[at++]);
        marked.emplace_back("--");
        // Extra operands are cut off here; extraOperand alone tells of them.
        const std::size_t end = std::min(arguments.size(), at + operands);
        marked.insert(marked.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at),
                      arguments.begin() + static_cast<std::ptrdiff_t>(end));
        result.commandGiven = true;
    }
    return result;
}

}  // namespace netrel::cli
