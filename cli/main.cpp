// netrel-cli: the computation of the window for scripts, reading the adjacency matrix from
// standard input and writing D and C, or the probability table, to standard output.

#include <unistd.h>

#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "Run.h"
#include "StandardInput.h"

namespace {

bool WriteAll(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace netrel::cli;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    DescriptorInput standardInput(STDIN_FILENO);
    std::istream in(&standardInput);
    const Outcome<OutputText> outcome = RunCommandLineInPieces(arguments, in);
    if (!outcome.out.writeTo(STDOUT_FILENO)) {
        WriteAll(stderr, "netrel-cli: cannot write the output\n");
        return kExitRefused;
    }
    WriteAll(stderr, outcome.err);
    return outcome.status;
}
