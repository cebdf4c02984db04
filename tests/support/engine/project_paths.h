// Where tests find the project's files.

#pragma once

#include <string>
#include <string_view>

namespace testing_support {

/// A path below the checkout's root.
std::string SourcePath(std::string_view relative);

/// A path below build/<preset>.
std::string BuildPath(std::string_view relative);

}  // namespace testing_support
