#include "Arguments.h"

namespace netrel::cli {
namespace {

using Cursor = std::span<const std::string_view>;

char SeparatorOf(std::string_view text) {
    if (text.size() != 1)
        throw UsageError("the separator must be exactly one character, not '" + std::string(text) +
                         "'");
    return text[0];
}

// Reads the options up to the command word; returns the invocation they ask for alone
// (help or version), or leaves the cursor at the command word.
std::optional<Invocation> ReadOptions(Cursor& rest, std::optional<char>& separator) {
    while (!rest.empty() && rest.front().starts_with("-")) {
        const std::string_view option = rest.front();
        rest = rest.subspan(1);
        if (option == "--")
            break;
        if (option == "--help")
            return Invocation{Action::Help, {}, {}};
        if (option == "--version")
            return Invocation{Action::Version, {}, {}};
        if (option != "--separator")
            throw UsageError("unknown option '" + std::string(option) + "'");
        if (rest.empty())
            throw UsageError("--separator needs a character");
        separator = SeparatorOf(rest.front());
        rest = rest.subspan(1);
    }
    return std::nullopt;
}

Invocation ReadCommand(Cursor rest, std::optional<char> separator) {
    if (rest.empty())
        throw UsageError("missing command: params or table");
    const std::string_view command = rest.front();
    rest = rest.subspan(1);
    Invocation invocation{Action::Parameters, separator, {}};
    if (command == "table") {
        if (rest.empty())
            throw UsageError("table needs the edge probability");
        invocation.action = Action::Table;
        invocation.probability = rest.front();
        rest = rest.subspan(1);
    } else if (command != "params") {
        throw UsageError("unknown command '" + std::string(command) + "'");
    }
    if (!rest.empty())
        throw UsageError("unexpected argument '" + std::string(rest.front()) + "'");
    return invocation;
}

}  // namespace

Invocation ParseArguments(std::span<const std::string_view> arguments) {
    Cursor rest = arguments;
    std::optional<char> separator;
    if (auto alone = ReadOptions(rest, separator))
        return *alone;
    return ReadCommand(rest, separator);
}

std::string_view UsageText() {
    return "Usage: netrel-cli [--separator C] params\n"
           "       netrel-cli [--separator C] table P\n"
           "       netrel-cli --help | --version\n"
           "\n"
           "Reads an adjacency matrix from standard input, one row a line, cells separated by\n"
           "tabs, and prints for every pair of vertices:\n"
           "  params   the shortest distances D, an empty line, then the shortest-path counts C\n"
           "  table    C * P^D for the edge probability P\n"
           "\n"
           "Options:\n"
           "  --separator C  decimal separator of P and of the table (default: the locale's)\n"
           "  --help         show this text\n"
           "  --version      show the version\n";
}

}  // namespace netrel::cli
