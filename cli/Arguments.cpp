#include "Arguments.h"

namespace netrel::cli {
namespace {

using Cursor = std::span<const std::string_view>;

// A separator must leave the output's tabs and lines intact and the number grammar unambiguous:
// a digit, a sign, an exponent letter or a space would be read as part of the number.
bool IsAllowedSeparator(char c) {
    const bool printable = c > ' ' && c < '\x7F';
    const bool numeric = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    return printable && !numeric;
}

char SeparatorOf(std::string_view text) {
    if (text.size() != 1)
        throw UsageError("the separator must be exactly one character, not '" + std::string(text) +
                         "'");
    if (!IsAllowedSeparator(text[0]))
        throw UsageError(
            "the separator must be one printable character that is not a digit, a "
            "sign, an exponent letter, a space or a tab, not '" +
            std::string(text) + "'");
    return text[0];
}

// Reads the options up to the command word; returns the invocation they ask for alone
// (help or version), or leaves the cursor at the command word.
std::optional<Invocation> ReadOptions(Cursor& rest, Invocation& options) {
    while (!rest.empty() && rest.front().starts_with("-")) {
        const std::string_view option = rest.front();
        rest = rest.subspan(1);
        if (option == "--")
            break;
        if (option == "--help")
            return Invocation{Action::Help, {}, {}};
        if (option == "--version")
            return Invocation{Action::Version, {}, {}};
        if (option == "--no-exact") {
            options.exactColumn = false;
            continue;
        }
        if (option != "--separator")
            throw UsageError("unknown option '" + std::string(option) + "'");
        if (rest.empty())
            throw UsageError("--separator needs a character");
        options.separator = SeparatorOf(rest.front());
        rest = rest.subspan(1);
    }
    return std::nullopt;
}

// The commands that take the edge probability.
std::optional<Action> ProbabilityCommand(std::string_view command) {
    if (command == "table")
        return Action::Table;
    if (command == "pairs")
        return Action::Pairs;
    if (command == "exact")
        return Action::Exact;
    return std::nullopt;
}

Invocation ReadCommand(Cursor rest, Invocation invocation) {
    if (rest.empty())
        throw UsageError("missing command: params, table, pairs or exact");
    const std::string_view command = rest.front();
    rest = rest.subspan(1);
    invocation.action = Action::Parameters;
    if (const auto action = ProbabilityCommand(command)) {
        if (rest.empty())
            throw UsageError(std::string(command) + " needs the edge probability");
        invocation.action = *action;
        invocation.probability = rest.front();
        rest = rest.subspan(1);
    } else if (command != "params") {
        throw UsageError("unknown command '" + std::string(command) + "'");
    }
    if (!rest.empty())
        throw UsageError("unexpected argument '" + std::string(rest.front()) + "'");
    if (!invocation.exactColumn && invocation.action != Action::Pairs)
        throw UsageError("--no-exact applies to pairs only");
    return invocation;
}

}  // namespace

Invocation ParseArguments(std::span<const std::string_view> arguments) {
    Cursor rest = arguments;
    Invocation options;
    if (auto alone = ReadOptions(rest, options))
        return *alone;
    return ReadCommand(rest, options);
}

std::string_view UsageText() {
    return "Usage: netrel-cli [--separator C] params\n"
           "       netrel-cli [--separator C] table P\n"
           "       netrel-cli [--separator C] [--no-exact] pairs P\n"
           "       netrel-cli [--separator C] exact P\n"
           "       netrel-cli --help | --version\n"
           "\n"
           "Reads an adjacency matrix from standard input, one row a line, cells separated by\n"
           "tabs, and prints for every pair of vertices what the command asks for.\n"
           "\n"
           "Commands:\n"
           "  params   the shortest distances D, an empty line, then the shortest-path counts C\n"
           "  table    C * P^D for the edge probability P\n"
           "  pairs    one line a pair i < j: i, j, D, C, the second-order coefficient W, the\n"
           "           estimate C * P^D, the corrected C * P^D + W * P^(D+1) and the exact\n"
           "           connectivity probability R(P), under a header line\n"
           "  exact    the table of R(P), for graphs small enough\n"
           "\n"
           "Options:\n"
           "  --separator C  decimal separator of P and of the table (default: the locale's)\n"
           "  --no-exact     pairs: leave the exact column empty, skipping its computation\n"
           "  --help         show this text\n"
           "  --version      show the version\n"
           "  --             end of the options: the next argument is the command word\n";
}

}  // namespace netrel::cli
