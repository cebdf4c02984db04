/*
 * Ties the names in pakList to pack files and DLC groups, and reads files out of the packs through
 * GameAPI. A pack's path is made of pakDir, its name and the suffix, while its group follows from
 * its place in the list, so reordering the list renumbers the groups. InitAllPak opens the packs
 * under their bare names, and Load relies on those names later. TryMergePak works on the files on
 * disk instead, folding a patch into its pack.
 */
#include "boot/data/package_manager.h"

#include <algorithm>

#include "boot/data/data_hooks.h"
#include "boot/data/game_api.h"
#include "boot/data/game_consts.h"
#include "boot/data/pack.h"
#include "core/log/game_logger.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Log = engine::Log;

// The group of the list's first name: by default "Config" is 11 and "Mendo" 16.
constexpr int32_t kFirstPakGroup = 11;
constexpr std::string_view kCodePatchPak = "Mendo";
constexpr std::string_view kDefaultPakDir = "Pak/";

std::vector<std::string> DefaultPakList() {
    return {"Config", "LuaScripts", "Message", "Table", "Rec", std::string(kCodePatchPak)};
}

// Both values can be changed while the program runs, so a reset has to put them back.
const engine::ResetHook restoreDefaults{engine::ResetStage::Engine, [] {
                                            PackageManager::pakList = DefaultPakList();
                                            PackageManager::pakDir = kDefaultPakDir;
                                        }};

}  // namespace

std::vector<std::string> PackageManager::pakList = DefaultPakList();
std::string PackageManager::pakDir{kDefaultPakDir};

std::string PackageManager::GetPakPath(std::string_view dir) {
    return Format("{0}{1}{2}", pakDir, dir, GameConsts::pakFileExt);
}

int32_t PackageManager::GetPakDLCGroup(std::string_view pakPath) {
    for (size_t index = 0; index < pakList.size(); ++index) {
        // The path must look just as GetPakPath makes it, such as "Pak/Config.pak"; with a folder
        // in front it matches nothing and gives 0, which is no group.
        if (GetPakPath(pakList[index]) == pakPath) return kFirstPakGroup + static_cast<int32_t>(index);
    }
    return 0;
}

std::string PackageManager::GetPakNameByDLCGroup(int32_t dlcGroup) {
    // Widened first, so that a group near the lowest int32_t cannot overflow. Group 13 gives index
    // 2, "Message"; group 10 gives -1 and thus an empty name.
    const int64_t index = int64_t{dlcGroup} - kFirstPakGroup;
    return index >= 0 && index < std::ssize(pakList) ? pakList[index] : "";
}

std::string PackageManager::GetPakLoadPath() {
    return engine::DataFolders::Persistent() + "/dat/";
}

void PackageManager::SetGameLocale(int32_t category, std::string_view locale) {
    const std::string before = GameAPI::PakGetLocaleWrap(category).value_or("(null)");
    const std::string result = GameAPI::PakSetLocaleWrap(category, locale).value_or("(null)");
    // Read back rather than assumed, so the log shows which locale holds even when setting it
    // failed.
    const std::string after = GameAPI::PakGetLocaleWrap(category).value_or("(null)");
    GameLogger::Log(
        Format("SetGameLocale {0} oldLocale: {1} newLocale: {2} locRes: {3}", category, before, after, result));
}

bool PackageManager::InitAllPak() {
    // With loading from packs switched off there is nothing to open, which counts as success.
    if (!DataHooks::loadFromPak()) return true;
    try {
        const std::vector<std::string> names = pakList;
        // Stops at the first pack that fails; those opened before it stay open.
        return std::ranges::all_of(
            names, [](const std::string& name) { return OpenPak(GetPakLoadPath() + GetPakPath(name)); });
    } catch (const std::exception& error) {
        GameLogger::Error(Format("InitAllPak error: {0}", error.what()));
        return false;
    }
}

bool PackageManager::OpenPak(std::string_view pakPath) {
    // The stem becomes the name for all later calls: ".../Pak/Config.pak" is opened as "Config".
    const std::string_view pakName = engine::Path::Stem(pakPath);
    if (const int32_t result = GameAPI::PakInit(pakName, pakPath, GameConsts::pakKey); result < 0) {
        Log::Error("PakInit failed. err: {0} ({1})", result, pakPath);
        return false;
    }
    // A mismatch is logged but does not fail the call, and the pack stays open. The expected value
    // is looked up by the short path, not by the full one.
    if (GameAPI::PakCalcChecksum(pakName) != DataHooks::expectedChecksum(GetPakPath(pakName))) {
        Log::Warning("Pak checksum mismatch. {0}", pakPath);
    }
    return true;
}

void PackageManager::ClosePak(std::string_view pakName) {
    GameAPI::PakUninit(pakName);
}

void PackageManager::CloseAllPak() {
    for (const std::string& name : std::vector(pakList)) ClosePak(name);
}

std::optional<Bytes> PackageManager::Load(std::string_view path) {
    for (const std::string& name : pakList) {
        // The size test keeps the index in range, and the slash keeps one name from matching the
        // start of a longer one: "Table/Story.json" is "Story.json" in "Table", while
        // "Tables/Story.json" is not.
        if (path.size() > name.size() && path[name.size()] == '/' && path.starts_with(name)) {
            return Load(path.substr(0, name.size()), path.substr(name.size() + 1));
        }
    }
    return {};
}

std::optional<Bytes> PackageManager::Load(std::string_view pakName, std::string_view filename) {
    const int32_t size = GameAPI::PakGetFileSizeWrap(pakName, filename);
    // Negative answers are errors, and 0 is an empty file; the caller gets none for both.
    if (size <= 0) return {};
    Bytes contents(size);
    if (const int32_t result = GameAPI::PakLoadFileWrap(pakName, filename, contents, size); result < 0) {
        Log::Error("LoadFileFromPak failed. err: {0}", result);
        return {};
    }
    return contents;
}

bool PackageManager::TryMergePak(int32_t dlcGroup, std::string_view destDir) {
    try {
        const std::string name = GetPakNameByDLCGroup(dlcGroup);
        // This pack is never merged, and PakPatchOpens passes over it too.
        if (name == kCodePatchPak) return true;
        auto pathWith = [&](std::string_view postfix) {
            return Format("{0}/{1}", destDir, GetPakPath(name + std::string(postfix)));
        };
        // For group 11 and the folder "D" these are "D/Pak/Config.pak", "D/Pak/Config_patch.pak"
        // and "D/Pak/Config_merge.pak".
        const std::string pack = pathWith("");
        const std::string patch = pathWith(GameConsts::pakPatchPostfix);
        const std::string merged = pathWith(GameConsts::pakMergePostfix);
        // Nothing to merge is a success, so the call can be repeated after the patch is gone.
        if (!File::Exists(patch) || !File::Exists(pack)) return true;

        // The result goes to a third file, so the pack itself stays as it was until the merge has
        // succeeded.
        if (const int32_t result = GameAPI::PakMerge(patch, pack, merged, GameConsts::pakKey, GameConsts::pakKey);
            result < 0) {
            Log::Error("PakMerge error: {0}", result);
            return false;
        }
        // A kill between these two leaves the patch to be merged again, which changes nothing.
        File::Move(merged, pack);
        File::Delete(patch);
        Log::Info("PakMerge: {0} -> {1}", patch, pack);
        return true;
    } catch (const std::exception& error) {
        Log::Error("TryMergePak error: {0}", error.what());
        return false;
    }
}

bool PackageManager::PakPatchOpens(int32_t dlcGroup, std::string_view destDir) {
    try {
        const std::string name = GetPakNameByDLCGroup(dlcGroup);
        const std::string patch =
            Format("{0}/{1}", destDir, GetPakPath(name + std::string(GameConsts::pakPatchPostfix)));
        if (name == kCodePatchPak || !File::Exists(patch)) return true;
        // Opened only for its checks: a bad patch throws, and the handler below turns that into
        // false. A patch that does not exist has already answered true.
        Pack::Open(patch, GameConsts::pakKey);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void PackageManager::TestCode() {}

}  // namespace ZR::Framework
