// The desktop's keyring. Each call may wait for the user to unlock it.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail::Keyring {

/// None if there is no such secret, or no keyring.
std::optional<std::string> Get(std::string_view name);

/// These answer false if no keyring runs, or if it refuses.
bool Set(std::string_view name, std::string_view secret);
bool Remove(std::string_view name);

}  // namespace engine::detail::Keyring
