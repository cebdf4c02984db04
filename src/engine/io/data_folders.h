// Where the client's files are. No path ends in "/". Any thread may ask.
//
// A folder that is set stays so through a reset, like any option of the program; the empty path unsets it.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::DataFolders {

/// Where the client writes: "brindlemoor" in $XDG_DATA_HOME, unless set. It is created if it can be.
std::string Persistent();
/// Where the preferences are: "brindlemoor" in $XDG_CONFIG_HOME, or "settings" in a persistent folder that was set.
std::string Settings();

/// A folder that is set is self-contained: nothing is stored in the user's home or keyring.
void SetPersistent(std::string_view path);
bool IsSelfContained();

/// The installed package, which is only read: "package" beside the program, unless set.
std::string Application();
void SetApplication(std::string_view path);

/// The package's raw files, such as packs and bundles: its folder "raw".
std::string PackagedRaw();

/// One of the package's texts, by its name without extension: "texts/<name>.json" or "texts/<name>.txt". None if there
/// is no such text; throws `IoError` if it cannot be read.
std::optional<std::string> PackagedText(std::string_view name);

}  // namespace engine::DataFolders
