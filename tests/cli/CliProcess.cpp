#include "CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace netrel::cli {
namespace {

[[noreturn]] void Fail(const char* what, int error = errno) {
    throw std::system_error(error, std::generic_category(), what);
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            Fail("pipe2");
        read = fds[0];
        write = fds[1];
    }
};

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> env, int in, Pipe& out,
            Pipe& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, PointersTo(argv).data(),
                                  PointersTo(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Fail("posix_spawn", error);
    return pid;
}

// Feeds the input and collects both outputs at once, so that no pipe fills up and stalls
// the child. Closes the three descriptors.
void Exchange(int in, std::string_view input, int out, int err, Outcome& outcome) {
    std::array<pollfd, 3> fds{{{out, POLLIN, 0}, {err, POLLIN, 0}, {in, POLLOUT, 0}}};
    std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
    if (input.empty()) {
        if (in >= 0)
            close(in);
        fds[2].fd = -1;
    }
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            Fail("poll");
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0)
                continue;
            std::array<char, 65536> buffer;
            const ssize_t n = read(fds[k].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[k]->append(buffer.data(), static_cast<std::size_t>(n));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t n = write(fds[2].fd, input.data(), input.size());
            if (n > 0)
                input.remove_prefix(static_cast<std::size_t>(n));
            const bool stopped = n < 0 && errno != EAGAIN && errno != EINTR;
            if (stopped || input.empty()) {  // the child stopped reading, or all is written
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0)
        close(fds[2].fd);
}

// Starts netrel-cli reading `in`, feeds it the input through `feed` (-1: nothing to feed), and
// collects its outputs and exit status. Closes `in` and `feed`.
Outcome Run(const std::vector<std::string>& arguments, int in, int feed, std::string_view input,
            const std::vector<std::string>& environment) {
    // A child that exits without reading its input must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> argv{NETREL_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Pipe out, err;
    const pid_t pid = Spawn(argv, environment, in, out, err);
    close(in);
    close(out.write);
    close(err.write);
    // Writes must not block, or a child waiting for its output to be read would stall both.
    fcntl(feed, F_SETFL, O_NONBLOCK);
    Outcome outcome;
    Exchange(feed, input, out.read, err.read, outcome);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            Fail("waitpid");
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& arguments, std::string_view input,
               const std::vector<std::string>& environment) {
    Pipe in;
    return Run(arguments, in.read, in.write, input, environment);
}

Outcome RunCliReadingFile(const std::vector<std::string>& arguments, const std::string& path) {
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        Fail("open");
    return Run(arguments, in, -1, "", {"LC_ALL=C"});
}

}  // namespace netrel::cli
