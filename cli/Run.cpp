/*
 * Runs one command line and turns what happens into a RunOutcome. Execute gets the parsed
 * arguments, and its result and notes become out and err; an exception instead goes through
 * Failure, which leaves out empty, and the notes gathered so far are dropped.
 */
#include "Run.h"

#include <exception>
#include <sstream>

#include "Arguments.h"
#include "Commands.h"
#include "Error.h"
#include "MatrixInput.h"
#include "Messages.h"

namespace netrel::cli {
namespace {

RunOutcome Failure(int status, std::string report) {
    report += '\n';
    return RunOutcome{status, {}, std::move(report)};
}

std::string Prefixed(const char* reason) {
    return "netrel-cli: " + std::string(reason);
}

}  // namespace

RunOutcome RunCommandLine(std::span<const std::string_view> arguments, std::istream& in) {
    try {
        std::ostringstream notes;
        std::string out = Execute(ParseArguments(arguments), in, notes);
        return RunOutcome{kExitSuccess, std::move(out), std::move(notes).str()};
    } catch (const Error& error) {
        return Failure(kExitRefused, messages::ShownMessage(error.message()));
    } catch (const UsageError& error) {
        return Failure(kExitUsage,
                       Prefixed(error.what()) + "\nTry 'netrel-cli --help' for more information.");
    } catch (const MalformedInput& error) {
        return Failure(kExitUsage, Prefixed(error.what()));
    } catch (const InputFailure& error) {
        return Failure(kExitUsage, Prefixed(error.what()));
    } catch (const std::exception& error) {
        // Handlers are tried in order, so std::exception stays last; ahead of MalformedInput it
        // would turn status 2 into 1.
        return Failure(kExitRefused, Prefixed(error.what()));
    }
}

}  // namespace netrel::cli
