/*
 * Builds paths from directories fixed at compile time, and quotes text for the shell.
 */
#include "support/engine/project_paths.h"

namespace testing_support {

std::string SourcePath(std::string_view relative) {
    return std::string(BRINDLEMOOR_SOURCE_DIR "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
    return std::string(BRINDLEMOOR_BUILD_DIR "/").append(relative);
}

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // one and reopens it.
    for (const char c : text) quoted += c == '\'' ? std::string(R"('\'')") : std::string(1, c);
    return quoted + "'";
}

std::string PythonCommand() {
    return "/usr/bin/python3 -X pycache_prefix=" + ShellQuoted(BuildPath("pycache"));
}

}  // namespace testing_support
