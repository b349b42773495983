#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace netrel::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // the computation refused the input, or a system fault
inline constexpr int kExitUsage = 2;    // wrong usage, malformed or unreadable input

// What one run of netrel-cli writes and returns. `out` is empty unless the whole result is
// ready; `err` holds the remarks of a success (one line each) or the one report of a failure,
// every line ending in "\n".
struct RunOutcome {
    int status = kExitSuccess;
    std::string out;
    std::string err;
};

// The whole of netrel-cli but the process around it: reads the arguments after the program
// name and, when the action needs it, the matrix from `in`. Every failure ends here as a status
// and a report; the computation's messages are kept whole, NUL bytes included.
RunOutcome RunCommandLine(std::span<const std::string_view> arguments, std::istream& in);

}  // namespace netrel::cli
