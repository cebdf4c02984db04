// Where tests find the project's files.

#pragma once

#include <string>
#include <string_view>

namespace testing_support {

/// A path below the checkout's root.
std::string SourcePath(std::string_view relative);

/// A path below build/<preset>.
std::string BuildPath(std::string_view relative);

/// The text as one word of a shell command line.
std::string ShellQuoted(std::string_view text);
/// The start of a command line that runs the build's Python, with its cache under build/<preset>.
std::string PythonCommand();

}  // namespace testing_support
