// netrel-cli: the computation of the window for scripts, reading the adjacency matrix from
// standard input and writing D and C, or the probability table, to standard output.

#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "Error.h"
#include "MatrixInput.h"
#include "Messages.h"

namespace {

constexpr int kSystemError = 1;
constexpr int kUsageError = 2;

// Thrown when the output cannot be written in full.
class WriteFailure : public std::runtime_error {
  public:
    WriteFailure() : std::runtime_error("cannot write the output") {}
};

void WriteOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw WriteFailure();
}

int Fail(std::string_view line, int status) {
    std::cerr << line << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace netrel::cli;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        WriteOutput(Execute(ParseArguments(arguments), std::cin, std::cerr));
        return 0;
    } catch (const netrel::Error& error) {
        return Fail(netrel::messages::ShownMessage(error.what()), kSystemError);
    } catch (const UsageError& error) {
        return Fail("netrel-cli: " + std::string(error.what()) +
                        "\nTry 'netrel-cli --help' for more information.",
                    kUsageError);
    } catch (const MalformedInput& error) {
        return Fail("netrel-cli: " + std::string(error.what()), kUsageError);
    } catch (const std::exception& error) {
        return Fail("netrel-cli: " + std::string(error.what()), kSystemError);
    }
}
