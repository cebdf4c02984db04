// Which full pack and which patch level each download group has installed, kept in "ClientDLC.json".
//
//   ClientDLC::LoadClientDLCDict(ClientDLC::clientDLCSavePath());
//   bool hasPack = !ClientDLC::GetDLCVersion(14, true).empty();
//
// The main thread reads the record before a download; during it the unzip worker is its only writer.

#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace ZR::Framework {

class ClientDLC {
public:
    ClientDLC() = delete;

    class ClientDLCInfo : public Object {
    public:
        AUTHORED std::optional<std::string> patchVersion;
        AUTHORED std::optional<std::string> packVersion;
    };

    using ClientDLCDict = engine::Map<int32_t, Ref<ClientDLCInfo>>;

    /// The persistent data folder + "/ClientDLC.json".
    static std::string clientDLCSavePath();

    /// Takes the file's record when it has one, then fills in the packaged record's groups that lack both versions.
    static void LoadClientDLCDict(std::string_view path);
    static void SaveClientDLCDict(std::string_view path);
    /// The groups whose full pack the server wants downloaded again, from the file at `path`; none for a malformed
    /// list of group|version pairs.
    static std::optional<std::set<int32_t>> ResetClientDLCPackVersion(std::string_view path,
                                                                      std::string_view packresetver);
    /// Empty when the record or the group is missing.
    static std::string GetDLCVersion(int32_t dlcGroup, bool isFullPack);
    /// The record itself; none before the first load or write.
    static Ref<ClientDLCDict> GetClientDLCDict();
    /// Leaves the file alone.
    static void ClearClientDLCDict();
    static void SetClientDLCInfo(int32_t dlcGroup, std::string_view version, bool isFullPack, bool saveToFile);
    static void RemoveClientDLCInfo(int32_t dlcGroup, bool saveToFile);

    /// The record as "ClientDLC.json" has it.
    NO_SCRIPT static std::string ToJsonText(const ClientDLCDict& dict);
    /// Throws for a text that is not such a record.
    NO_SCRIPT static Ref<ClientDLCDict> FromJsonText(std::string_view text);
};

}  // namespace ZR::Framework
