#include "boot/data/table_loader.h"

#include "boot/data/data_hooks.h"
#include "boot/data/package_manager.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/utf.h"

namespace ZR::Framework {
namespace {

namespace Path = engine::Path;

std::optional<Bytes> FromDevelopmentFolders(std::string_view name) {
    // Names are also made from what servers send, such as a replay's tag.
    if (!Path::StaysInside(name)) return {};
    const std::string application = engine::DataFolders::Application();
    try {
        for (const auto& folder :
             {Path::Join(application, "GameResource"), Path::Join(Path::Parent(application), "Data")}) {
            const std::string path = Path::Join(folder, name);
            if (engine::File::Exists(path)) return engine::File::Read(path);
        }
    } catch (const engine::IoError&) {  // NOLINT(bugprone-empty-catch): handled by what follows
        // An unreadable file counts as a missing one, and still hides the second folder's.
    }
    return {};
}

}  // namespace

std::optional<Bytes> TableLoader::FromFile(std::string_view name) {
    return DataHooks::loadFromPak() ? PackageManager::Load(name) : FromDevelopmentFolders(name);
}

std::string TableLoader::FromFileTxt(std::string_view name) {
    const std::optional<Bytes> bytes = FromFile(name);
    if (!bytes) return {};
    const std::string_view whole = engine::AsText(*bytes);
    const std::string_view unmarked = engine::Utf::WithoutByteOrderMark(whole);
    // A mark with nothing after it is kept.
    return engine::Utf::Repaired(unmarked.empty() ? whole : unmarked);
}

std::optional<Bytes> TableLoader::FromLuaModule(std::string_view module) {
    return FromFile(LuaModuleFileName(module));
}

std::string TableLoader::LuaModuleFileName(std::string_view module) {
    return Format("LuaScripts/{0}.lua", module);
}

}  // namespace ZR::Framework
