/*
 * Scans the whole argument list for two exact words and hands back finished text for main to print
 * before any QApplication exists.
 */
#include "StartOptions.h"

#include <algorithm>

#ifndef NETREL_VERSION
#error "NETREL_VERSION must name the project version"
#endif

namespace netrel::app {
namespace {

// Ends with its own newline because main prints it with fputs, which adds none.
constexpr std::string_view kHelp =
    "Usage: netrel [Qt options] [FILE]\n"
    "       netrel --help | --version\n"
    "\n"
    "Opens the window that computes, for every pair of vertices of a network whose links are\n"
    "all unreliable, the shortest distance D, the number C of shortest paths and C * p^D.\n"
    "A FILE named is opened in it: an adjacency matrix (cells separated by tabs, semicolons or\n"
    "commas) or an edge list (*.edges).\n"
    "\n"
    "Options:\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// Matches whole arguments only, so "--help=x" does not count; an empty list gives false.
bool Holds(std::span<const std::string_view> arguments, std::string_view option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

}  // namespace

std::optional<std::string> StartAnswer(std::span<const std::string_view> arguments) {
    // Tested before --version, so "--version --help" still yields the help text.
    if (Holds(arguments, "--help"))
        return std::string(kHelp);
    // The macro must expand to a string literal, since adjacent literals are joined at compile
    // time.
    if (Holds(arguments, "--version"))
        return "netrel " NETREL_VERSION "\n";
    return std::nullopt;
}

}  // namespace netrel::app
