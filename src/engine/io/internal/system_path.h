#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "engine/io/file.h"

namespace engine::detail {

/// The path for a system call, which would silently cut it at a NUL.
inline std::string SystemPath(std::string_view path) {
    if (size_t nul = path.find('\0'); nul != path.npos) throw IoError("use", path.substr(0, nul), EINVAL);
    return std::string(path);
}

}  // namespace engine::detail
