#pragma once

#include <string>
#include <string_view>
#include <vector>

// Runs the built netrel-cli as a child process, without a shell.
namespace netrel::cli {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when the process did not exit normally
};

// Runs netrel-cli with the arguments, feeding `input` on standard input, in an environment
// holding only the given "NAME=value" entries.
Outcome RunCli(const std::vector<std::string>& arguments, std::string_view input,
               const std::vector<std::string>& environment = {"LC_ALL=C"});

// Runs netrel-cli with the arguments and the file at `path` opened as its standard input.
Outcome RunCliReadingFile(const std::vector<std::string>& arguments, const std::string& path);

}  // namespace netrel::cli
