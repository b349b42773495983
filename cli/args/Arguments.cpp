/*
 * Reads the command line into an Invocation with CLI11 and refuses combinations that the commands
 * do not take. ParseArguments puts the arguments in order with SelectionsFirst and MarkOperands,
 * then lets CommandLine parse them; its callbacks write straight into the Invocation, while real
 * numbers are kept as text until the decimal separator is known. After the parse come the refusals
 * noted by MarkOperands, the checks of options against the command, and CheckSelections. Help and
 * version return before all of these. UsageText builds the same parser only for its help text.
 */
#include "Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "ArgumentOrder.h"
#include "CommandWords.h"
#include "IntegerText.h"
#include "OptionChecks.h"

namespace netrel::cli {
namespace {

// There is no line end after the last line, because help() replaces the parser's usage line up to
// but not including its "\n".
constexpr std::string_view kSynopsis =
    "Usage: netrel-cli [OPTIONS] params [FILE]\n"
    "       netrel-cli [OPTIONS] table P [FILE]\n"
    "       netrel-cli [OPTIONS] pairs P [FILE]\n"
    "       netrel-cli [OPTIONS] exact P [FILE]\n"
    "       netrel-cli [OPTIONS] approx P [FILE]\n"
    "       netrel-cli [OPTIONS] summary P [FILE]\n"
    "       netrel-cli [OPTIONS] importance I J P [FILE]\n"
    "       netrel-cli --help | --version\n"
    "\n"
    "Reads an adjacency matrix from standard input, one row a line, cells separated by\n"
    "tabs, and prints for every pair of vertices what the command asks for.";

// The selections that go together, with the commands that take them.
void CheckSelections(const Invocation& invocation) {
    // --top is not part of listing, so that the two can be tested against each other; importance,
    // for one, takes --top but no listing.
    const bool listing = !invocation.sources.empty() || !invocation.pairs.empty() ||
                         invocation.pairsFile.has_value();
    if (invocation.top && listing)
        throw UsageError("--top takes no --source, --pair or --pairs-file");
    if (invocation.top && invocation.action != Action::Table &&
        invocation.action != Action::Pairs && invocation.action != Action::Importance)
        throw UsageError("--top applies to table, pairs and importance only");
    if (invocation.action == Action::Importance && listing)
        throw UsageError("importance takes no --source, --pair or --pairs-file");
    if (invocation.action == Action::Summary && invocation.selectsPairs())
        throw UsageError("summary takes no --source, --pair, --pairs-file or --top");
    // --pair stays open to exact and approx, and --top has already been refused for both above.
    if (invocation.action == Action::Exact && (!invocation.sources.empty() || invocation.pairsFile))
        throw UsageError("exact takes no --source or --pairs-file");
    if (invocation.action == Action::Approx &&
        (!invocation.sources.empty() || invocation.pairsFile))
        throw UsageError("approx takes no --source or --pairs-file");
}

// A fresh invocation, so that options read before --help or --version leave nothing behind in the
// result.
Invocation Alone(Action action) {
    Invocation invocation;
    invocation.action = action;
    return invocation;
}

// The parser's description of netrel-cli, writing what it reads into the invocation.
class CommandLine {
  public:
    // The callbacks keep references to the invocation and to this object's members, so the
    // invocation has to outlive the parse and the object has to stay where it was built.
    explicit CommandLine(Invocation& invocation) : app_("", "netrel-cli") {
        app_.get_formatter()->column_width(20);
        app_.get_formatter()->label("SUBCOMMAND", "COMMAND");
        app_.set_help_flag("--help", "show this text");
        app_.set_version_flag("--version", "netrel-cli", "show the version");
        // CLI11 runs the check before the callback, so text[0] is read only from a text that
        // SeparatorProblem let through.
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
        addSelections(invocation);
        app_.add_flag_callback(
            "--zero-is-no-link", [&] { invocation.zeroIsNoLink = true; },
            "read 0 off the diagonal as no link and an empty diagonal cell\n"
            "as 0, as spreadsheets keep adjacency matrices");
        app_.add_flag_callback(
            "--no-exact", [&] { invocation.exactColumn = false; },
            "pairs: leave the exact column empty, skipping its computation");
        addApproxOptions(invocation);
        addExactLimits(invocation);
        // No command at all is allowed here, so that ParseArguments can name the unknown option or
        // command, or report the missing one, in its own words.
        app_.require_subcommand(0, 1);
        for (const Command& command : kCommands) {
            CLI::App* sub = app_.add_subcommand(command.name, command.description);
            // Called with no name, this removes the help flag that a CLI11 subcommand would
            // otherwise have.
            sub->set_help_flag();
            sub->group("Commands");
            if (command.vertexOperands == 2) {
                // Names without a dash are positionals, and CLI11 fills them in the order they are
                // added: I, J, P, FILE. MarkOperands counts on the same order when it looks for a
                // missing P or an extra operand.
                sub->add_option("I", invocation.firstVertex, "the pair's first vertex");
                sub->add_option("J", invocation.secondVertex, "the pair's second vertex");
            }
            if (command.takesProbability)
                sub->add_option("P", invocation.probability, "the edge probability");
            sub->add_option_function<std::string>(
                "FILE", [&invocation](const std::string& file) { invocation.file = file; },
                "the input file instead of standard input");
            // command refers to the element of kCommands, not to a copy in the loop, so it is
            // still valid when the callback runs during the parse.
            sub->final_callback([&invocation, &command] { invocation.action = command.action; });
        }
        app_.footer(
            "FILE, in place of standard input, is a matrix (cells separated by tabs,\n"
            "semicolons or commas, optionally with a header row and column of vertex\n"
            "numbers) or, named *.edges or read with --edges, an edge list, whose\n"
            "vertices may be names; *.graphml, *.gml, *.net (Pajek), *.dimacs, *.dot\n"
            "and *.gv are graph files. An edge list or a graph file may have up to\n"
            "10000000 vertices for summary, --source, --pair, --pairs-file and --top,\n"
            "which a plain adjacency matrix answers too;\n"
            "their lines list 'i j D C' (params), with the estimate (table), or the\n"
            "columns of pairs, D empty where no path joins the pair.\n"
            "Options go before the command; '--' ends them. Exit status: 0 on success,\n"
            "1 when the computation refuses the input, 2 for wrong usage or malformed input.");
    }

    void parse(std::vector<std::string> arguments) {
        // CLI11's parse of a vector takes the arguments from the back, so they are handed over
        // reversed.
        std::reverse(arguments.begin(), arguments.end());
        app_.parse(arguments);
    }

    // The help text with the synopsis of every command and what netrel-cli does in place of
    // the parser's usage line, ending in exactly one line end.
    std::string help() const {
        std::string text = app_.help();
        const std::size_t usage = text.find("Usage:");
        // Only the usage line goes; the rest of the parser's text follows the synopsis. If no line
        // end follows, the count reaches past the text and replace() stops at its end.
        if (usage != std::string::npos)
            text.replace(usage, text.find('\n', usage) - usage, kSynopsis);
        while (text.ends_with('\n'))
            text.pop_back();
        return text + '\n';
    }

  private:
    // The options of the estimates with a known error. The real numbers are read once the
    // decimal separator is known.
    void addApproxOptions(Invocation& invocation) {
        app_.add_flag_callback(
            "--approx", [&] { invocation.approxEverywhere = true; },
            "pairs: fill approx and approx_rel_err for every pair, not only\n"
            "where the exact value is refused");
        addLastText("--rel-err", relativeErrorText_, "E",
                    "pairs, approx, importance: stop an estimate at this relative 95 %\n"
                    "half-width (default 0.01)");
        addLastText("--approx-time", secondsText_, "S",
                    "pairs, approx, importance: the most seconds an estimate takes\n"
                    "(default 10)");
        app_.add_option_function<std::string>(
                "--seed",
                [&](const std::string& text) {
                    // from_chars leaves approxSeed as it was if the text is no number, so
                    // SeedProblem has to accept only texts that fit it. The flag is set because a
                    // given seed of 1 cannot be told from the default by its value.
                    std::from_chars(text.data(), text.data() + text.size(), invocation.approxSeed);
                    seedGiven_ = true;
                },
                "pairs, approx, importance: the seed of the estimates' samples\n"
                "(default 1)")
            ->type_name("N")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->check(CLI::Validator(SeedProblem, ""));
    }

    // What the exact method may spend; the time is read later, as the approx options are.
    void addExactLimits(Invocation& invocation) {
        app_.add_option_function<std::string>(
                "--exact-memory",
                [&](const std::string& v) {
                    // The result is dereferenced without a test: ExactMemoryProblem has to refuse
                    // every text that ParseVertexNumber cannot read within kMostExactMemory. --top
                    // relies on TopProblem in the same way.
                    invocation.exactMemory = *ParseVertexNumber(v, kMostExactMemory);
                },
                "pairs, exact, importance: the memory the exact method's states\n"
                "may take, in bytes (default 2147483648, 2 GiB)")
            ->type_name("BYTES")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->check(CLI::Validator(ExactMemoryProblem, ""));
        addLastText("--time-budget", timeBudgetText_, "S",
                    "pairs, exact, importance: the seconds the exact values of the\n"
                    "whole run may take (default 60); a run predicted to take longer\n"
                    "is refused before computing; the estimates of a pairs or approx\n"
                    "listing stop there too, the pairs left with empty approx cells");
    }

    // An option whose last text is kept as it is, to be read later.
    void addLastText(const char* name, std::string& text, const char* type,
                     const char* description) {
        // The string is bound by reference and stays empty while the option is not given, which is
        // how the methods below tell.
        app_.add_option(name, text, description)
            ->type_name(type)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }

  public:
    // Reads the real numbers of the approx options, with the invocation's separator.
    void readApproxOptions(Invocation& invocation) const {
        // This has to wait for the whole parse, as --separator may come after --rel-err on the
        // command line. An empty text leaves the Invocation's default in place.
        if (!relativeErrorText_.empty())
            invocation.approxRelativeError =
                PositiveOption(relativeErrorText_, invocation.separator, "--rel-err", 1);
        if (!secondsText_.empty())
            invocation.approxSeconds =
                PositiveOption(secondsText_, invocation.separator, "--approx-time", 1e6);
    }
    void readExactLimits(Invocation& invocation) const {
        if (!timeBudgetText_.empty())
            invocation.timeBudget = PositiveOption(timeBudgetText_, invocation.separator,
                                                   "--time-budget", kMostTimeBudget);
    }
    // exactMemory itself shows whether it was given, unlike the seed, which needs seedGiven_.
    bool hasExactLimits(const Invocation& invocation) const {
        return invocation.exactMemory || !timeBudgetText_.empty();
    }
    // Tells whether one of these options was given, whatever its value, so that even a default
    // value spelled out is refused with another command.
    bool hasApproxOptions() const {
        return !relativeErrorText_.empty() || !secondsText_.empty() || seedGiven_;
    }

  private:
    // The options that ask for some pairs of a graph of any size rather than every pair.
    void addSelections(Invocation& invocation) {
        // Every value of a repeated option reaches its callback at once, in the order given.
        app_.add_option_function<std::vector<std::string>>(
                "--source",
                [&](const std::vector<std::string>& v) {
                    // Vertices stay text here, since with --names they are names rather than
                    // numbers.
                    invocation.sources.insert(invocation.sources.end(), v.begin(), v.end());
                },
                "the pairs of the vertex I with every other vertex (repeatable)")
            ->type_name("I")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        app_.add_option_function<std::vector<std::string>>(
                "--pair",
                [&](const std::vector<std::string>& v) {
                    invocation.pairs.insert(invocation.pairs.end(), v.begin(), v.end());
                },
                "the pair of the vertices I and J (repeatable)")
            ->type_name("I,J")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        app_.add_option_function<std::string>(
                "--pairs-file", [&](const std::string& v) { invocation.pairsFile = v; },
                "the pairs of the file, one 'I J' a line")
            ->type_name("FILE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app_.add_option_function<std::string>(
                "--top",
                [&](const std::string& v) {
                    invocation.top = *ParseVertexNumber(v, kMostTopPairs);
                },
                "table, pairs: the K connected pairs of smallest estimate\n"
                "C * P^D over all pairs, smallest first; importance: the K\n"
                "most important links")
            ->type_name("K")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->check(CLI::Validator(TopProblem, ""));
        // A flag without a value, which is why SelectionsFirst names it apart from kSelections.
        app_.add_flag_callback(
            "--names", [&] { invocation.names = true; },
            "vertices by their names, in the output and in --source, --pair and\n"
            "--pairs-file");
    }

    CLI::App app_;
    std::string relativeErrorText_, secondsText_, timeBudgetText_;
    bool seedGiven_ = false;
};

}  // namespace

Invocation ParseArguments(std::span<const std::string_view> arguments) {
    Invocation invocation;
    CommandLine line(invocation);
    // reordered holds views into the caller's arguments, while marked owns its strings.
    // MarkOperands needs the selections in front already, as it takes what follows the command
    // word for operands.
    const std::vector<std::string_view> reordered = SelectionsFirst(arguments);
    const MarkedArguments marked = MarkOperands(reordered);
    try {
        line.parse(marked.arguments);
    } catch (const CLI::CallForHelp&) {
        return Alone(Action::Help);
    } catch (const CLI::CallForVersion&) {
        return Alone(Action::Version);
    } catch (const CLI::ParseError& error) {
        // CallForHelp and CallForVersion derive from ParseError, so this handler has to come after
        // theirs.
        throw UsageError(error.what());
    }
    // The unknown option is named first because its value may have been taken for the command
    // word: in "--foo 3 table 0.5" MarkOperands notes --foo as the option and 3 as the command,
    // and --foo is the one to report.
    if (!marked.unknownOption.empty())
        throw UsageError("unknown option '" + marked.unknownOption + "'");
    if (!marked.unknownCommand.empty())
        throw UsageError("unknown command '" + marked.unknownCommand + "'");
    if (!marked.extraOperand.empty())
        throw UsageError("unexpected argument '" + marked.extraOperand + "'");
    if (!marked.withoutProbability.empty())
        throw UsageError(marked.withoutProbability);
    // An unknown command also leaves commandGiven false, so this test comes after that one.
    if (!marked.commandGiven)
        throw UsageError(
            "missing command: params, table, pairs, exact, approx, summary or importance");
    // Only --no-exact turns exactColumn off, so its value shows that the option was given.
    if (!invocation.exactColumn && invocation.action != Action::Pairs)
        throw UsageError("--no-exact applies to pairs only");
    if (invocation.approxEverywhere && invocation.action != Action::Pairs)
        throw UsageError("--approx applies to pairs only");
    if (line.hasApproxOptions() && invocation.action != Action::Pairs &&
        invocation.action != Action::Approx && invocation.action != Action::Importance)
        throw UsageError(
            "--rel-err, --approx-time and --seed apply to pairs, approx and importance only");
    // The number is read once the command is known to take it, so that table with a bad --rel-err
    // is refused for the option and not for its number.
    line.readApproxOptions(invocation);
    if (line.hasExactLimits(invocation) && invocation.action != Action::Pairs &&
        invocation.action != Action::Exact && invocation.action != Action::Importance)
        throw UsageError(
            "--exact-memory and --time-budget apply to pairs, exact and importance only");
    line.readExactLimits(invocation);
    CheckSelections(invocation);
    return invocation;
}

std::string UsageText() {
    // Nothing is parsed here; the invocation only gives the callbacks something to refer to.
    Invocation unused;
    return CommandLine(unused).help();
}

}  // namespace netrel::cli
