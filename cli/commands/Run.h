#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "OutputText.h"

namespace netrel::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // the computation refused the input, or a system fault
inline constexpr int kExitUsage = 2;    // wrong usage, malformed or unreadable input

// What one run of netrel-cli writes and returns. `out` is empty unless the whole result is
// ready; `err` holds the remarks of a success (one line each) or the one report of a failure,
// every line ending in "\n".
template <typename Output>
struct Outcome {
    int status = kExitSuccess;
    Output out;
    std::string err;
};
using RunOutcome = Outcome<std::string>;

// The whole of netrel-cli but the process around it: reads the arguments after the program
// name and, when the action needs it, the matrix from `in`. Every failure ends here as a status
// and a report; the computation's messages are kept whole, NUL bytes included.
RunOutcome RunCommandLine(std::span<const std::string_view> arguments, std::istream& in);

// The same run with the output left in the pieces it was made in, for writing out as it is.
Outcome<OutputText> RunCommandLineInPieces(std::span<const std::string_view> arguments,
                                           std::istream& in);

}  // namespace netrel::cli
