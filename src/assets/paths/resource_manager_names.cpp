/*
 * Translates between asset names and project paths by searching the development folder on disk.
 * `GetAssetPathFromName` looks in the shared `assetFullPathDict` first, and then lets `fetchname`
 * list one folder, which records the files it passes, so that one search can answer later ones.
 * Keys are in lower case and have neither the resource root nor the extension, and a language
 * variant has its tag as the first folder.
 */
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/hash.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

namespace ZR::Framework {

namespace Folder = engine::Folder;
namespace Path = engine::Path;
namespace Strings = engine::Strings;

namespace {

/// What project paths have in place of the application's folder.
constexpr std::string_view kProjectRoot = "Assets";
constexpr std::string_view kResourceRoot = "Assets/GameResource/";

/// Project paths by their names in lower case.
engine::Resettable<engine::HashMap<std::string, std::string>> assetFullPathDict{engine::ResetStage::Game};

/// The folder as the disk spells it, for names are looked up in lower case.
std::optional<std::string> FindFolder(std::string_view path) {
    if (Folder::Exists(path)) return std::string(path);
    const std::string_view parentPath = Path::Parent(path);
    // Climbs until a folder exists as spelled, then matches one level at a time on the way back.
    // For "ui/icons" below an existing root, "UI" is found first and "Icons" inside it.
    const std::optional<std::string> parent = parentPath.empty() ? std::nullopt : FindFolder(parentPath);
    if (!parent) return std::nullopt;
    for (std::string& folder : Folder::Folders(*parent)) {
        if (Strings::EqualsIgnoreCase(Path::Name(folder), Path::Name(path))) return std::move(folder);
    }
    return std::nullopt;
}

// Empty if the folder cannot be found, so that `fetchname` simply has nothing to go through.
std::vector<std::string> FilesBeside(std::string_view path) {
    std::vector<std::string> files;
    engine::Guarded([&] {
        if (const auto folder = FindFolder(Path::Parent(path))) files = Folder::Files(*folder, "*.*");
    });
    return files;
}

std::string ProjectPathOf(std::string_view file) {
    const std::string dataFolder = engine::DataFolders::Application();
    const std::string path = Strings::Replace(file, "\\", "/");
    // With the application's folder at "D:/Game/Assets", the file
    // "D:\Game\Assets\GameResource\UI\Icon.png" becomes "Assets/GameResource/UI/Icon.png". The
    // slashes are turned first, or the prefix would not match. A file outside that folder keeps
    // its full path.
    return path.starts_with(dataFolder) ? std::string(kProjectRoot) + path.substr(dataFolder.size()) : path;
}

std::string KeyOf(std::string_view projectPath) {
    const std::string name = Strings::Replace(projectPath, kResourceRoot, "");
    // "Assets/GameResource/UI/Icon.png" gives "ui/icon". Without a point, `rfind` answers `npos`
    // and the whole name stays.
    return Strings::ToLower(name.substr(0, name.rfind('.')));
}

}  // namespace

std::string ResourceManager::GetNameFromAssetPath(std::string_view assetpath) {
    const size_t point = assetpath.rfind('.');
    // A path without an extension has no name here, and neither has one whose only point comes
    // first.
    if (point == std::string_view::npos || point == 0) return "";
    return Strings::Replace(assetpath.substr(0, point), kResourceRoot, "");
}

std::optional<std::string> ResourceManager::GetAssetPathFromName(std::string_view name, bool i18n) {
    const Ref<QVClient::QVAssetMgr> assets = QVClient::QVAssetMgr::Ins();
    const std::string tag = i18n && assets->IfI18nTag() ? assets->I18N_TAG : "";
    const std::string lowerName = Strings::ToLower(name);
    const std::string key = tag.empty() ? lowerName : tag + "/" + lowerName;
    if (const auto known = assetFullPathDict->find(key); known != assetFullPathDict->end()) return known->second;

    const std::string folder = engine::DataFolders::Application() + "/GameResource/";
    std::string path = fetchname(folder + key, lowerName, tag);
    // The second search, without the tag, finds the base asset when the language has no variant. A
    // name that is not found is not remembered, so asking again searches the disk again.
    if (path.empty()) path = fetchname(folder + lowerName, lowerName, "");
    return path.empty() ? std::nullopt : std::optional(path);
}

std::string ResourceManager::fetchname(std::string_view sysPath, std::string_view name, std::string_view i18nTag) {
    // A name that is itself a project path replaces `sysPath`: "assets/other/x" is searched in the
    // folder "other" of the application's.
    const std::string searched = name.starts_with("assets/")
                                     ? engine::DataFolders::Application().append(name.substr(kProjectRoot.size()))
                                     : std::string(sysPath);
    const std::string target = i18nTag.empty() ? std::string(name) : Format("{0}/{1}", Strings::ToLower(i18nTag), name);
    for (const std::string& file : FilesBeside(searched)) {
        // "Icon.png.meta" would otherwise be recorded under the key "ui/icon.png".
        if (file.ends_with(".meta")) continue;
        const std::string projectPath = ProjectPathOf(file);
        // Files that differ only in their extension share a key, and the one recorded last stays.
        // The search stops at the first match, so files listed after it are not recorded.
        const std::string key = KeyOf(projectPath);
        (*assetFullPathDict)[key] = projectPath;
        if (key == target) return projectPath;
    }
    return "";
}

}  // namespace ZR::Framework
