// The game's data packs: where they lie, opening and reading them, and merging downloaded patches into them.
//
// `TryMergePak` runs on the unzip worker, before the packs are opened. All else belongs to the main thread.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class PackageManager {
public:
    PackageManager() = delete;

    /// The packs' names. Their order gives their download groups, from 11 on.
    static std::vector<std::string> pakList;
    /// Their folder within the download folder.
    static std::string pakDir;

    /// "Pak/Table.pak" for "Table".
    static std::string GetPakPath(std::string_view dir);
    /// 0 unless the path is exactly a pack's relative path.
    static int32_t GetPakDLCGroup(std::string_view pakPath);
    /// Empty for a group that is no pack's.
    static std::string GetPakNameByDLCGroup(int32_t dlcGroup);
    /// The download folder, with a closing "/".
    static std::string GetPakLoadPath();

    static void SetGameLocale(int32_t category, std::string_view locale);

    /// Stops at the first pack that fails, and leaves those before it open. In a development layout it opens none.
    static bool InitAllPak();
    /// By its full path. A checksum other than the patch list's is only a warning.
    static bool OpenPak(std::string_view pakPath);
    static void ClosePak(std::string_view pakName);
    static void CloseAllPak();

    /// A file by a name that starts with its pack's, such as "Table/Story.json". None if it is absent or empty.
    static std::optional<Bytes> Load(std::string_view path);
    static std::optional<Bytes> Load(std::string_view pakName, std::string_view filename);

    /// Merges the group's pack patch in `destDir` into its pack; a kill at any moment leaves the old pack or the new.
    /// Answers false only if there was a merge to make and it failed.
    static bool TryMergePak(int32_t dlcGroup, std::string_view destDir);
    /// Whether the group's pack patch in `destDir`, when one lies there, opens with this program's pack key. One that
    /// does not, though its download was verified, was made with another key: no retry of the update mends it.
    NO_SCRIPT static bool PakPatchOpens(int32_t dlcGroup, std::string_view destDir);

    NO_SCRIPT static void TestCode();
};

}  // namespace ZR::Framework
