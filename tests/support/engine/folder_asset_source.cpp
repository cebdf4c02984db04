/*
 * Lists and opens the files below a folder as they are on disk at the time of each call.
 */
#include "support/engine/folder_asset_source.h"

#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"

namespace testing_support {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Path = engine::Path;

std::vector<std::string> FolderAssetSource::Paths() const {
    // The source may be added before its first file is written, so a missing folder counts as
    // empty.
    if (!Folder::Exists(folder)) return {};
    std::vector<std::string> paths = Folder::Files(folder, "*", Folder::Depth::All);
    // Folder "/t/content" turns "/t/content/a/b.png" into "a/b.png".
    for (std::string& path : paths) path.erase(0, path.find_first_not_of('/', folder.size()));
    return paths;
}

engine::AssetSource::Reader FolderAssetSource::Open(std::string_view path) const {
    std::string file = Path::Join(folder, path);
    if (!Path::StaysInside(path) || !File::Exists(file)) return nullptr;
    return [file = std::move(file)] { return File::Read(file); };
}

}  // namespace testing_support
