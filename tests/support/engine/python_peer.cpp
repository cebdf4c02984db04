/*
 * Starts a Python script with one end of a socket pair as both its standard input and output, and
 * keeps the other end to exchange lines with it. The destructor kills the script, so it needs no
 * way to stop by itself.
 */
#include "support/engine/python_peer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/object/error.h"
#include "support/engine/project_paths.h"

namespace testing_support {

PythonPeer::PythonPeer(std::string_view script, std::vector<std::string> arguments, const std::string& errorLog) {
    arguments.insert(arguments.begin(), {"/usr/bin/python3", "-B", SourcePath(script)});
    // Holds pointers into the strings of arguments, which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw engine::Error("Cannot make a socket pair");
    channel = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (!errorLog.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
    }
    // Otherwise it would keep this program's sockets open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const int failure = posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. If this one stayed open, ReadLine would wait forever after the
    // script ended.
    close(ends[1]);
    if (failure) {
        close(channel);
        throw engine::Error("Cannot start Python");
    }
}

PythonPeer::~PythonPeer() {
    kill(process, SIGKILL);
    // Collects the killed process, which would otherwise stay behind as a zombie.
    waitpid(process, nullptr, 0);
    close(channel);
}

void PythonPeer::WriteLine(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // Without MSG_NOSIGNAL, writing to a script that has ended would raise SIGPIPE and end the
    // whole test program.
    if (send(channel, text.data(), text.size(), MSG_NOSIGNAL) != std::ssize(text)) {
        throw engine::Error("The Python program does not listen");
    }
}

std::string PythonPeer::ReadLine() {
    std::string line;
    // Reads single bytes so that nothing after the line break is taken from the next line. An
    // unfinished last line is dropped and the call throws.
    for (char character; read(channel, &character, 1) == 1; line += character) {
        if (character == '\n') return line;
    }
    throw engine::Error("The Python program has ended");
}

}  // namespace testing_support
