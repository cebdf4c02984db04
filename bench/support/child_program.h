// A program that a benchmark starts and times: its standard input and output are pipes, its error stream joins its
// output, and it gets this process's environment with some variables changed.
//
//   bench::ChildProgram bare({"build/release/bin/bench_startup_window"}, {"DISPLAY=:7"});
//   std::optional<std::string> line = bare.ReadLine(bench::Deadline(10));

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using SteadyClock = std::chrono::steady_clock;

/// The moment so many seconds from now.
SteadyClock::time_point Deadline(double seconds);

class ChildProgram {
public:
    /// `environment` holds "NAME=value" texts, which take the place of this process's values of those names; "NAME="
    /// with nothing after it leaves the name out. Throws `std::runtime_error` if the program cannot start.
    ChildProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment);
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    /// Kills it, unless it has ended.
    ~ChildProgram();

    /// Writes the line to its input; false once it takes no more.
    bool Send(std::string_view line);
    /// The next line of its output; none once it has closed its output or the deadline has passed.
    std::optional<std::string> ReadLine(SteadyClock::time_point deadline);

    /// Asks it to end, as closing its window does, and waits for it: its exit code, or -1 if it had to be killed after
    /// the wait.
    int Stop(double waitSeconds = 30);
    int Id() const { return process; }

private:
    int process = 0;
    int input = -1;
    int output = -1;
    std::string pending;
    bool ended = false;
};

/// A display to open windows on: DISPLAY if it is set, otherwise an Xvfb of this process's own, which ends with it.
class Display {
public:
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// Such as ":7".
    const std::string& Name() const { return name; }
    /// Whether this object started the server.
    bool Started() const { return server != 0; }

private:
    std::string name;
    int server = 0;
};

}  // namespace bench
