#pragma once

#include <string_view>

namespace engine::detail {

/// Logs a stored file that cannot be used and renames it to "<path>.damaged", with a number if that is taken, so that
/// nothing is written over it. Answers false if it is still in the way.
bool SetAside(std::string_view path, std::string_view reason);

}  // namespace engine::detail
