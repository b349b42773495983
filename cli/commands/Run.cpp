/*
 * Runs one command line and folds the result into a status, an output and a report. Both entry
 * points hand their own execute function to the same template, so the string run and the pieces
 * run share one mapping from exception type to exit status. Remarks gather apart from the output
 * and are handed over with it on success.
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

template <typename Output>
Outcome<Output> Failure(int status, std::string report) {
    report += '\n';
    return Outcome<Output>{status, {}, std::move(report)};
}

std::string Prefixed(const char* reason) {
    return "netrel-cli: " + std::string(reason);
}

template <typename Output, typename Execution>
Outcome<Output> Run(std::span<const std::string_view> arguments, std::istream& in,
                    Execution execute) {
    try {
        // Local to the attempt: remarks written before a throw are dropped, and err then holds the
        // failure's report alone.
        std::ostringstream notes;
        Output out = execute(ParseArguments(arguments), in, notes);
        return Outcome<Output>{kExitSuccess, std::move(out), std::move(notes).str()};
    } catch (const Error& error) {
        return Failure<Output>(kExitRefused, messages::ShownMessage(error.message()));
    } catch (const UsageError& error) {
        return Failure<Output>(
            kExitUsage, Prefixed(error.what()) + "\nTry 'netrel-cli --help' for more information.");
    } catch (const MalformedInput& error) {
        return Failure<Output>(kExitUsage, Prefixed(error.what()));
    } catch (const InputFailure& error) {
        return Failure<Output>(kExitUsage, Prefixed(error.what()));
    } catch (const std::exception& error) {
        // Kept last because handlers are tried in order: placed earlier, it would also take any
        // type derived from std::exception.
        return Failure<Output>(kExitRefused, Prefixed(error.what()));
    }
}

}  // namespace

RunOutcome RunCommandLine(std::span<const std::string_view> arguments, std::istream& in) {
    return Run<std::string>(arguments, in, Execute);
}

Outcome<OutputText> RunCommandLineInPieces(std::span<const std::string_view> arguments,
                                           std::istream& in) {
    return Run<OutputText>(arguments, in, ExecuteInPieces);
}

}  // namespace netrel::cli
