/*
 * Turns the words of a command line into an Invocation, or throws UsageError. MarkOperands first
 * sorts the raw words, holding back unknown options, unknown commands and surplus operands, and
 * the rest goes to a CLI11 parser whose callbacks write into the Invocation. ParseArguments looks
 * at the held-back problems after the parser has run, so that a request for help or the version
 * comes first. The two lists of option names must be kept in step with the options that
 * CommandLine registers.
 */
#include "Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <vector>

namespace netrel::cli {
namespace {

struct Command {
    const char* name;
    Action action;
    bool takesProbability;
    const char* description;
};

constexpr std::array kCommands{
    Command{"params", Action::Parameters, false,
            "the shortest distances D, an empty line, then the shortest-path counts C"},
    Command{"table", Action::Table, true, "C * P^D for the edge probability P"},
    Command{"pairs", Action::Pairs, true,
            "one line a pair i < j: i, j, D, C, the second-order coefficient W,\n"
            "the estimate C * P^D, the corrected C * P^D + W * P^(D+1) and the exact\n"
            "connectivity probability R(P), under a header line"},
    Command{"exact", Action::Exact, true, "the table of R(P), for graphs small enough"},
};

// Has no line end of its own, because help() swaps it for the text of the usage line and leaves
// that line's end in place.
constexpr std::string_view kSynopsis =
    "Usage: netrel-cli [OPTIONS] params [FILE]\n"
    "       netrel-cli [OPTIONS] table P [FILE]\n"
    "       netrel-cli [OPTIONS] pairs P [FILE]\n"
    "       netrel-cli [OPTIONS] exact P [FILE]\n"
    "       netrel-cli --help | --version\n"
    "\n"
    "Reads an adjacency matrix from standard input, one row a line, cells separated by\n"
    "tabs, and prints for every pair of vertices what the command asks for.";

// These take a value, either after '=' or as the next argument. An option that CommandLine
// registers but that is absent here and in kFlags would be withheld from the parser and refused as
// unknown.
constexpr std::array kOptionsWithValue{"--separator", "--format"};
constexpr std::array kFlags{"--edges", "--zero-is-no-link", "--no-exact", "--help", "--version"};

template <std::size_t size>
bool IsOneOf(std::string_view name, const std::array<const char*, size>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const Command* CommandNamed(std::string_view name) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const Command& c) { return name == c.name; });
    return found == kCommands.end() ? nullptr : &*found;
}

// A CLI11 validator: an empty result accepts the value, and other text is the reason for refusing
// it. The match is exact, so 'CSV' is refused.
std::string FormatProblem(const std::string& text) {
    if (text != "tsv" && text != "csv")
        return "the format is tsv or csv, not '" + text + "'";
    return {};
}

// A separator must leave the output's tabs and lines intact and the number grammar unambiguous:
// a digit, a sign, an exponent letter or a space would be read as part of the number.
bool IsAllowedSeparator(char c) {
    const bool printable = c > ' ' && c < '\x7F';
    const bool numeric = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    return printable && !numeric;
}

std::string SeparatorProblem(const std::string& text) {
    // Checked first so that text[0] exists; a character that UTF-8 encodes in several bytes is
    // refused here too.
    if (text.size() != 1)
        return "the separator must be exactly one character, not '" + text + "'";
    if (!IsAllowedSeparator(text[0]))
        return "the separator must be one printable character that is not a digit, a sign, an "
               "exponent letter, a space or a tab, not '" +
               text + "'";
    return {};
}

// Problems are recorded as text, empty when there is none, rather than thrown, so that
// ParseArguments can let --help and --version go first.
struct MarkedArguments {
    std::vector<std::string> arguments;
    bool commandGiven = false;
    std::string unknownCommand;      // a command word that names no command, with what follows it
    std::string extraOperand;        // the first operand beyond the command's
    std::string unknownOption;       // the first option that names no option
    std::string withoutProbability;  // a command that needs the probability, given none
};

// The command line as the parser takes it: the options, the command word, then "--" before the
// operands, so that an operand that begins with "-" is never taken for an option. An unknown
// command word is left out with what follows it, and so is an unknown option, so that --help
// and --version still win and the refusal names them.
MarkedArguments MarkOperands(std::span<const std::string_view> arguments) {
    // For example, --format=csv table -0,5 net.txt becomes --format=csv, table, --, -0,5, net.txt.
    MarkedArguments result;
    std::vector<std::string>& marked = result.arguments;
    std::size_t at = 0;
    for (; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // A '--' before the command ends the options and is dropped, so the next word is read as
        // the command even if it begins with '-'.
        if (argument == "--") {
            ++at;
            break;
        }
        if (!argument.starts_with("-") || argument == "-")
            break;
        // An option with a value is matched up to its '=', so --format=csv passes, but a flag is
        // matched whole, so --edges=1 counts as unknown.
        const std::string_view name = argument.substr(0, argument.find('='));
        if (!IsOneOf(name, kOptionsWithValue) && !IsOneOf(argument, kFlags)) {
            if (result.unknownOption.empty())
                result.unknownOption = argument;
            continue;
        }
        marked.emplace_back(argument);
        // The next argument is consumed as the value whatever it looks like. In the '=' form the
        // argument equals no name in the list, so nothing more is taken. An option at the very end
        // goes on without a value, for the parser to refuse.
        if (IsOneOf(argument, kOptionsWithValue) && at + 1 < arguments.size())
            marked.emplace_back(arguments[++at]);
    }
    if (at < arguments.size()) {
        if (!CommandNamed(arguments[at])) {
            result.unknownCommand = arguments[at];
            return result;
        }
        const Command& command = *CommandNamed(arguments[at]);
        const std::size_t operands = command.takesProbability ? 2 : 1;  // [P] and [FILE]
        // With table 0,9 net.txt more, three words follow the command where two are allowed, so
        // the word at + 3, 'more', is recorded.
        if (arguments.size() - at - 1 > operands)
            result.extraOperand = arguments[at + 1 + operands];
        if (command.takesProbability && at + 1 == arguments.size())
            result.withoutProbability = command.name;
        marked.emplace_back(arguments[at++]);
        marked.emplace_back("--");
        // Surplus operands are cut off, since the parser would otherwise refuse them itself before
        // ParseArguments could name the first one.
        const std::size_t end = std::min(arguments.size(), at + operands);
        marked.insert(marked.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at),
                      arguments.begin() + static_cast<std::ptrdiff_t>(end));
        result.commandGiven = true;
    }
    return result;
}

// Starts from a fresh Invocation, so options read before --help or --version leave no trace in the
// result.
Invocation Alone(Action action) {
    Invocation invocation;
    invocation.action = action;
    return invocation;
}

// The parser's description of netrel-cli, writing what it reads into the invocation.
class CommandLine {
  public:
    // The callbacks hold a reference to the invocation, which therefore has to outlive this
    // object.
    explicit CommandLine(Invocation& invocation) : app_("", "netrel-cli") {
        app_.get_formatter()->column_width(20);
        app_.get_formatter()->label("SUBCOMMAND", "COMMAND");
        app_.set_help_flag("--help", "show this text");
        app_.set_version_flag("--version", "netrel-cli", "show the version");
        // The validator runs before the callback, so text[0] is the single allowed character; of
        // repeated options the last counts.
        app_.add_option_function<std::string>(
                "--separator", [&](const std::string& text) { invocation.separator = text[0]; },
                "decimal separator of P and of the output (default: the locale's)")
            ->type_name("C")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->check(CLI::Validator(SeparatorProblem, ""));
        app_.add_option_function<std::string>(
                "--format",
                [&](const std::string& format) {
                    invocation.format =
                        format == "csv" ? OutputFormat::CommaSeparated : OutputFormat::TabSeparated;
                },
                "output cells separated by tabs (tsv, the default) or by commas\n"
                "(csv; by semicolons where the decimal separator is a comma)")
            ->type_name("F")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->check(CLI::Validator(FormatProblem, ""));
        app_.add_flag_callback(
            "--edges", [&] { invocation.edgeList = true; },
            "the input is an edge list: one link a line, 'u v' or 'u v w',\n"
            "vertices from 1, '#' starts a comment, an optional first line N=<n>");
        app_.add_flag_callback(
            "--zero-is-no-link", [&] { invocation.zeroIsNoLink = true; },
            "read 0 off the diagonal as no link and an empty diagonal cell\n"
            "as 0, as spreadsheets keep adjacency matrices");
        app_.add_flag_callback(
            "--no-exact", [&] { invocation.exactColumn = false; },
            "pairs: leave the exact column empty, skipping its computation");
        // No command at all is accepted here so that ParseArguments can report it in its own
        // words.
        app_.require_subcommand(0, 1);
        for (const Command& command : kCommands) {
            CLI::App* sub = app_.add_subcommand(command.name, command.description);
            // Called without a name, this removes the help flag that a subcommand inherits from
            // its parent.
            sub->set_help_flag();
            sub->group("Commands");
            // P is registered before FILE, because positionals are filled in the order they are
            // added.
            if (command.takesProbability)
                sub->add_option("P", invocation.probability, "the edge probability");
            sub->add_option_function<std::string>(
                "FILE", [&invocation](const std::string& file) { invocation.file = file; },
                "the input file instead of standard input");
            sub->final_callback([&invocation, &command] { invocation.action = command.action; });
        }
        app_.footer(
            "FILE, in place of standard input, is a matrix (cells separated by tabs,\n"
            "semicolons or commas, optionally with a header row and column of vertex\n"
            "numbers) or, named *.edges or read with --edges, an edge list.\n"
            "Options go before the command; '--' ends them. Exit status: 0 on success,\n"
            "1 when the computation refuses the input, 2 for wrong usage or malformed input.");
    }

    void parse(std::vector<std::string> arguments) {
        // CLI11 takes a vector of arguments last one first.
        std::reverse(arguments.begin(), arguments.end());
        app_.parse(arguments);
    }

    // The help text with the synopsis of every command and what netrel-cli does in place of
    // the parser's usage line, ending in exactly one line end.
    std::string help() const {
        std::string text = app_.help();
        // Just the usage line is replaced, up to but not including its line end; if the parser
        // wrote none, the text stays as it is.
        const std::size_t usage = text.find("Usage:");
        if (usage != std::string::npos)
            text.replace(usage, text.find('\n', usage) - usage, kSynopsis);
        while (text.ends_with('\n'))
            text.pop_back();
        return text + '\n';
    }

  private:
    CLI::App app_;
};

}  // namespace

// With --foo --help the unknown option is held back, the parser sees --help alone and the result
// is Help; with --foo params the parser succeeds and the unknown option is refused afterwards.
Invocation ParseArguments(std::span<const std::string_view> arguments) {
    Invocation invocation;
    CommandLine line(invocation);
    const MarkedArguments marked = MarkOperands(arguments);
    try {
        // CallForHelp and CallForVersion are themselves ParseErrors, so their handlers have to
        // stand before the general one.
        line.parse(marked.arguments);
    } catch (const CLI::CallForHelp&) {
        return Alone(Action::Help);
    } catch (const CLI::CallForVersion&) {
        return Alone(Action::Version);
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    // The option is reported before the command because of cases like --foo bar: the word after
    // the unknown option is taken for a command, and the message should name --foo.
    if (!marked.unknownOption.empty())
        throw UsageError("unknown option '" + marked.unknownOption + "'");
    if (!marked.unknownCommand.empty())
        throw UsageError("unknown command '" + marked.unknownCommand + "'");
    if (!marked.extraOperand.empty())
        throw UsageError("unexpected argument '" + marked.extraOperand + "'");
    if (!marked.withoutProbability.empty())
        throw UsageError(marked.withoutProbability + " needs the edge probability");
    if (!marked.commandGiven)
        throw UsageError("missing command: params, table, pairs or exact");
    // The parser takes --no-exact with any command, so the pairing is checked here, once the
    // action is known.
    if (!invocation.exactColumn && invocation.action != Action::Pairs)
        throw UsageError("--no-exact applies to pairs only");
    return invocation;
}

std::string UsageText() {
    Invocation unused;
    return CommandLine(unused).help();
}

}  // namespace netrel::cli
