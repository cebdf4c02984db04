/*
 * Starts programs with posix_spawn, talks to them over pipes and makes sure that they are reaped.
 * A ChildProgram keeps the parent's ends of two pipes: Send writes orders to one, and ReadLine
 * cuts the other's bytes into lines, keeping the remainder for the next call. Stop asks with
 * SIGTERM, drains the output while it waits and falls back on SIGKILL. Display uses the same
 * helpers to run an Xvfb and puts its name in this process's DISPLAY, so it must be made before
 * the programs that are to draw on it.
 */
#include "bench/support/child_program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// A text without "=" is its own name, since substr then takes all of it.
std::string NameOf(std::string_view variable) {
    return std::string(variable.substr(0, variable.find('=')));
}

/// This process's environment with the given variables in place of its own.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> names;
    names.reserve(changes.size());
    for (const std::string& change : changes) names.push_back(NameOf(change));
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string name = NameOf(*variable);
        if (std::find(names.begin(), names.end(), name) == names.end()) variables.emplace_back(*variable);
    }
    for (const std::string& change : changes) {
        // A change such as "DISPLAY=" has already kept the inherited value out in the loop above;
        // skipping it here leaves the variable unset rather than empty.
        if (change.back() != '=') variables.push_back(change);
    }
    return variables;
}

// The pointers lead into the given strings, which must stay alive and unchanged while they are
// used. The null at the end is how argv and envp mark their length.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Starts the program; the file actions give it its streams.
int Spawn(std::vector<std::string> command, std::vector<std::string> environment,
          const posix_spawn_file_actions_t& actions) {
    int process = 0;
    // The temporary pointer arrays live until the call returns, which is long enough. The path is
    // taken as it stands, with no search through PATH.
    if (posix_spawn(&process, command.at(0).c_str(), &actions, nullptr, Pointers(command).data(),
                    Pointers(environment).data()) != 0)
        throw std::runtime_error("Cannot start " + command.at(0));
    return process;
}

/// Waits for the process to end by the deadline; its exit code, or none.
std::optional<int> Reap(int process, SteadyClock::time_point deadline) {
    for (;;) {
        int status = 0;
        const int reaped = waitpid(process, &status, WNOHANG);
        // A death by signal is told as shells do: SIGTERM, 15, gives 143.
        if (reaped == process) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (reaped < 0 && errno != EINTR) return -1;
        // Checked after waitpid, so that even a deadline of this very moment gets one look at the
        // process; Stop relies on that.
        if (SteadyClock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int KillAndReap(int process) {
    kill(process, SIGKILL);
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the killed process unreaped.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

}  // namespace

SteadyClock::time_point Deadline(double seconds) {
    return SteadyClock::now() +
           std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

ChildProgram::ChildProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    // An order to a program that has just ended fails instead of ending this one.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    // Close-on-exec keeps the raw pipe ends out of the child, which gets just the copies made by
    // dup2 below. With a write end of its own input left open, it would never see that input end.
    if (pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw std::runtime_error("Cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDERR_FILENO);
    try {
        process = Spawn(command, Environment(environment), actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(end);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies by now. If this process kept the write end of the output,
    // ReadLine would not see the end of the output when the child closes it.
    close(toChild[0]);
    close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
}

ChildProgram::~ChildProgram() {
    if (!ended) KillAndReap(process);
    close(input);
    close(output);
}

bool ChildProgram::Send(std::string_view line) {
    std::string text = std::string(line) + '\n';
    return write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<std::string> ChildProgram::ReadLine(SteadyClock::time_point deadline) {
    for (;;) {
        // Lines already received are handed out before the deadline is looked at, so one read that
        // brought three lines serves three calls.
        if (const size_t end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() < 0) return std::nullopt;
        pollfd readable{.fd = output, .events = POLLIN, .revents = 0};
        // The cast above cuts off fractions: with 0.4 ms left it gives 0, and poll would return at
        // once, over and over. One more millisecond makes it wait.
        const int ready = poll(&readable, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR) continue;
        // A timeout goes round again, and the check of the time left ends the call.
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        pending.append(buffer, static_cast<size_t>(got));
    }
}

int ChildProgram::Stop(double waitSeconds) {
    // The process has been reaped, and its number may belong to another by now, so it must not be
    // signalled again. A repeated call answers 0, not the earlier exit code.
    if (ended) return 0;
    kill(process, SIGTERM);
    // Its output is read meanwhile, so that a full pipe cannot hold it up.
    const SteadyClock::time_point deadline = Deadline(waitSeconds);
    for (;;) {
        if (const std::optional<int> code = Reap(process, SteadyClock::now())) {
            ended = true;
            return *code;
        }
        if (SteadyClock::now() > deadline) break;
        // Waits up to 10 ms for a line and throws it away, which also paces the loop while the
        // program is quiet.
        ReadLine(Deadline(0.01));
    }
    ended = true;
    return KillAndReap(process);
}

Display::Display() {
    // An empty DISPLAY counts as unset.
    if (const char* set = std::getenv("DISPLAY"); set && *set) {
        name = set;
        return;
    }
    // Xvfb writes its display's number to the pipe once it takes connections.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 is the number given to -displayfd below.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    try {
        server = Spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                       Environment({}), actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(ready[0]);
        close(ready[1]);
        throw std::runtime_error("DISPLAY is unset, and Xvfb (Debian's package xvfb) cannot be started");
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, an Xvfb that dies early ends the read at once instead of using up the
    // poll's wait.
    close(ready[1]);
    std::string number;
    char c = 0;
    // The ten seconds below are for each character, not for the whole number.
    pollfd readable{.fd = ready[0], .events = POLLIN, .revents = 0};
    while (poll(&readable, 1, 10'000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        // The destructor does not run for an object whose constructor throws, so the server must
        // be ended here.
        KillAndReap(std::exchange(server, 0));
        throw std::runtime_error("Xvfb did not start");
    }
    name = ":" + number;
    // Programs started later inherit this through Environment.
    setenv("DISPLAY", name.c_str(), 1);
}

Display::~Display() {
    // Zero means that DISPLAY was given from outside: there is no server to end, and the variable
    // stays.
    if (!server) return;
    kill(server, SIGTERM);
    if (!Reap(server, Deadline(5))) KillAndReap(server);
    unsetenv("DISPLAY");
}

}  // namespace bench
