// Secrets, such as a password, by name. Main thread only.
//
// They go to the desktop's keyring. Where none runs, and in a self-contained data folder, they go to an encrypted file
// whose key lies in another folder, both readable by the user alone: that keeps them from other users and from a copy
// of the one file, though not from programs that the user runs. Failures are logged, never with the secret.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::ProtectedStorage {

std::optional<std::string> Get(std::string_view name);

/// Stores it at once, and answers whether that worked.
bool Set(std::string_view name, std::string_view secret);
bool Remove(std::string_view name);

}  // namespace engine::ProtectedStorage
