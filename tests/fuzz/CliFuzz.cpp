// netrel-cli's whole run, in process, on arbitrary arguments and input: the exit status is one
// of the three, a success writes output of the promised shape and at most remarks of the
// program's own, and a failure writes only one report of a known kind.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "DecimalSeparator.h"
#include "DelimitedText.h"
#include "FuzzCheck.h"
#include "Messages.h"
#include "ReliabilityCommands.h"
#include "Run.h"

using namespace netrel;
using namespace netrel::cli;

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fuzz::Check(text.empty(), "output does not end with a newline");
    return lines;
}

// The field delimiter of the output: a tab, or that of comma-separated values for the
// separator, which never occurs inside a number.
char delimiter = '\t';

std::size_t FieldsOf(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter)) + 1;
}

// Square blocks of n lines, n fields each: one for the table, D and C around an empty line.
void CheckResultShape(std::string_view out, std::size_t blocks) {
    const std::vector<std::string_view> lines = Lines(out);
    const std::size_t n = blocks == 1 ? lines.size() : (lines.size() - 1) / 2;
    fuzz::Check(lines.size() == blocks * n + (blocks - 1), "wrong number of lines", out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (blocks == 2 && i == n)
            fuzz::Check(lines[i].empty(), "no empty line between D and C", out);
        else
            fuzz::Check(FieldsOf(lines[i]) == n, "a line with the wrong field count", out);
    }
}

bool IsComputationMessage(std::string_view shown) {
    for (const std::string_view fixed :
         {messages::kDivisionByZero, messages::kInvalidOperation, messages::kFloatOverflow,
          messages::kIntegerOverflow, messages::kExactProbabilityRange,
          messages::kNegativeProbability}) {
        if (shown == messages::ShownMessage(fixed))
            return true;
    }
    if (shown.starts_with("The exact connectivity probability is refused: ") ||
        shown.starts_with(messages::ExactNeedsPlainGraph("")) ||
        shown.starts_with("The link probability '"))
        return true;
    return shown.starts_with('\'') &&
           (shown.ends_with("' is not a valid integer value.") ||
            shown.ends_with("' is not a valid floating point value.") ||
            shown.ends_with("' exceeds the maximum vertex count of 1000."));
}

// A header line, then one line of the header's fields for every pair i < j.
void CheckPairsShape(std::string_view out) {
    const std::vector<std::string_view> lines = Lines(out);
    std::string header = netrel::cli::kPairsHeader;
    header.pop_back();  // its line end
    const auto fields =
        static_cast<std::size_t>(std::count(header.begin(), header.end(), '\t')) + 1;
    std::replace(header.begin(), header.end(), '\t', delimiter);
    fuzz::Check(!lines.empty() && lines[0] == header, "pairs without their header", out);
    std::size_t n = 1;
    while (n * (n - 1) / 2 < lines.size() - 1)
        ++n;
    fuzz::Check(n * (n - 1) / 2 == lines.size() - 1, "pairs lines are no count of pairs", out);
    for (const std::string_view line : lines)
        fuzz::Check(FieldsOf(line) == fields, "a pairs line with the wrong field count", out);
}

// Remarks on a complete output, one line each, from the program.
void CheckRemarks(std::string_view err) {
    for (const std::string_view line : Lines(err))
        fuzz::Check(line.starts_with("netrel-cli: "), "a remark of the wrong form", err);
}

void CheckSuccess(const Invocation& invocation, const RunOutcome& outcome) {
    CheckRemarks(outcome.err);
    delimiter = invocation.format == OutputFormat::CommaSeparated
                    ? CsvDelimiter(invocation.separator.value_or(UserDecimalSeparator()))
                    : '\t';
    switch (invocation.action) {
        case Action::Parameters:
            return CheckResultShape(outcome.out, 2);
        case Action::Table:
        case Action::Exact:
            return CheckResultShape(outcome.out, 1);
        case Action::Pairs:
            return CheckPairsShape(outcome.out);
        case Action::Help:
        case Action::Version:
            fuzz::Check(!outcome.out.empty(), "help or version printed nothing");
            return;
        case Action::Approx:
        case Action::Summary:
        case Action::Importance:
            return;  // outputs of other shapes, checked by their own tests
    }
}

void CheckOutcome(const Invocation* invocation, const RunOutcome& outcome) {
    switch (outcome.status) {
        case kExitSuccess:
            fuzz::Check(invocation != nullptr, "a success without a valid command line");
            return CheckSuccess(*invocation, outcome);
        case kExitRefused:
            fuzz::Check(outcome.out.empty(), "a failure wrote output", outcome.out);
            fuzz::Check(outcome.err.ends_with('\n'), "a report without its newline", outcome.err);
            fuzz::Check(IsComputationMessage(
                            std::string_view(outcome.err).substr(0, outcome.err.size() - 1)),
                        "not a computation message", outcome.err);
            return;
        case kExitUsage:
            fuzz::Check(outcome.out.empty(), "a failure wrote output", outcome.out);
            fuzz::Check(outcome.err.starts_with("netrel-cli: ") && outcome.err.ends_with('\n'),
                        "a usage report of the wrong form", outcome.err);
            return;
        default:
            fuzz::Violated("an unknown exit status");
    }
}

}  // namespace

// The input: one byte for the number of arguments (0..4), the arguments each ended by a NUL,
// then the standard input. An argument may name a file to read: whatever it names, the run
// ends in one of the three statuses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    std::vector<std::string_view> arguments(bytes.byte() % 5);
    for (std::string_view& argument : arguments)
        argument = bytes.text();
    std::istringstream in{std::string(bytes.rest())};

    std::optional<Invocation> invocation;
    try {
        invocation = ParseArguments(arguments);
    } catch (const UsageError&) {
    }
    const RunOutcome outcome = RunCommandLine(arguments, in);
    CheckOutcome(invocation ? &*invocation : nullptr, outcome);
    if (!invocation)
        fuzz::Check(outcome.status == kExitUsage, "wrong usage not refused as such", outcome.err);
    return 0;
}
