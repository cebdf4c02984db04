// Paths as texts, with "/" between their parts. Nothing here looks at the disk.

#pragma once

#include <string>
#include <string_view>

namespace engine::Path {

/// Joins with exactly one "/". An empty side gives the other.
std::string Join(std::string_view folder, std::string_view name);

/// "a/b" of "a/b/c.txt"; empty if there is no "/".
std::string_view Parent(std::string_view path);
/// "c.txt" of "a/b/c.txt".
std::string_view Name(std::string_view path);
/// "c" of "a/b/c.txt".
std::string_view Stem(std::string_view path);
/// ".txt" of "a/b/c.txt"; empty if the name has no dot.
std::string_view Extension(std::string_view path);

/// Whether a name from outside stays below any folder that it is joined to: it is not empty or absolute, and has no
/// ".." part and no NUL. Backslashes count as separators here.
bool StaysInside(std::string_view relative);

/// Whether the name fits a pattern in which "*" stands for any run of bytes and "?" for one. "*.*" fits every name.
bool Matches(std::string_view name, std::string_view wildcard);

}  // namespace engine::Path
