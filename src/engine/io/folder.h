// Folders and what is in them. Any thread may use these; a failure throws `IoError`.
//
//   for (const std::string& path : Folder::Files(logs, "*.log", Folder::Depth::All)) File::Delete(path);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file.h"

namespace engine::Folder {

enum class Depth { Top, All };

bool Exists(std::string_view path);
/// With any missing parents. It may exist already.
void Create(std::string_view path);
/// With all that is in it. Answers whether there was such a folder.
bool Delete(std::string_view path);

/// The paths, starting with `folder` and sorted, of the files whose names fit the wildcard (see `Path::Matches`). Links
/// to folders are not followed.
std::vector<std::string> Files(std::string_view folder, std::string_view wildcard = "*", Depth depth = Depth::Top);
/// The same for folders.
std::vector<std::string> Folders(std::string_view folder, std::string_view wildcard = "*", Depth depth = Depth::Top);

/// The bytes that may still be written to the storage on which the path lies.
int64_t FreeSpace(std::string_view path);

}  // namespace engine::Folder
