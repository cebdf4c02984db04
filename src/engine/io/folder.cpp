/*
 * Lists, creates, deletes and measures folders through `std::filesystem`, and turns its error
 * codes into `IoError`. Both listings go through `SortedPaths`, which lets `Gather` walk the tree
 * and then sorts the result, as a directory iterator promises no order. Paths pass through
 * `SystemPath`, which throws at a NUL, or through `Exists`, which answers false for one.
 */
#include "engine/io/folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/internal/system_path.h"
#include "engine/io/path.h"

namespace engine::Folder {
namespace {

namespace fs = std::filesystem;
using detail::SystemPath;

// Appends to `paths` and calls itself for each subfolder. The wildcard chooses what is listed, not
// what is entered: with "*.log", a folder "old" is still searched.
void Gather(std::string_view folder, std::string_view wildcard, Depth depth, fs::file_type wanted,
            std::vector<std::string>& paths) {
    std::error_code error;
    // An error, from opening or from a later step, ends the loop and is thrown after it.
    for (fs::directory_iterator it(SystemPath(folder), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename();
        const std::string path = Path::Join(folder, name);
        // An entry may be deleted between the listing and this query. Its type then equals neither
        // wanted type, so it is skipped without failing the whole listing.
        std::error_code vanished;
        const fs::file_type type = it->status(vanished).type();
        if (type == wanted && Path::Matches(name, wildcard)) paths.push_back(path);
        // `status` looks through links, so a link to a folder has the type of a folder and may be
        // listed. It is not entered, since a link to a parent would lead round in circles.
        if (depth == Depth::All && type == fs::file_type::directory && !it->is_symlink(vanished)) {
            Gather(path, wildcard, depth, wanted, paths);
        }
    }
    if (error) throw IoError("list", folder, error.value());
}

std::vector<std::string> SortedPaths(std::string_view folder, std::string_view wildcard, Depth depth,
                                     fs::file_type wanted) {
    std::vector<std::string> paths;
    Gather(folder, wildcard, depth, wanted, paths);
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

bool Exists(std::string_view path) {
    std::error_code ignored;
    return path.find('\0') == path.npos && fs::is_directory(path, ignored);
}

void Create(std::string_view path) {
    std::error_code error;
    fs::create_directories(SystemPath(path), error);
    if (error) throw IoError("create the folder", path, error.value());
}

bool Delete(std::string_view path) {
    if (!Exists(path)) return false;
    std::error_code error;
    // `Exists` has already refused a NUL, so the path can be used directly.
    fs::remove_all(path, error);
    if (error) throw IoError("delete the folder", path, error.value());
    return true;
}

std::vector<std::string> Files(std::string_view folder, std::string_view wildcard, Depth depth) {
    return SortedPaths(folder, wildcard, depth, fs::file_type::regular);
}

std::vector<std::string> Folders(std::string_view folder, std::string_view wildcard, Depth depth) {
    return SortedPaths(folder, wildcard, depth, fs::file_type::directory);
}

int64_t FreeSpace(std::string_view path) {
    std::error_code error;
    const fs::space_info space = fs::space(SystemPath(path), error);
    if (error) throw IoError("measure the free space of", path, error.value());
    // `available` rather than `free`, which may include space that ordinary processes cannot use.
    return static_cast<int64_t>(space.available);
}

}  // namespace engine::Folder
