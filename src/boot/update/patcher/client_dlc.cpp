/*
 * Holds the record of installed versions in memory and mirrors it to a JSON file. Loading parses
 * the file, fills gaps from the packaged record and saves if that changed anything; setters change
 * the memory first and write the whole file on request. ResetClientDLCPackVersion stands apart: it
 * reads its file afresh and leaves the record in memory untouched. Nothing here locks, so callers
 * must keep readers and the writer apart.
 */
#include "boot/update/patcher/client_dlc.h"

#include <mutex>

#include "assets/asset_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/game_logger.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/object/utf.h"

namespace ZR::Framework {

namespace {

namespace File = engine::File;
using engine::Json;

// The dictionary stays null until the first load or set, which is how "nothing loaded" differs
// from "nothing installed".
struct Record {
    std::string _clientDLCSavePath;
    Ref<ClientDLC::ClientDLCDict> _clientDLCDict;
};

engine::Resettable<Record> record{engine::ResetStage::Game};

Json VersionJson(const std::optional<std::string>& version) {
    return version ? Json(*version) : Json(nullptr);
}

// A missing member and a JSON null both read as no version, the counterpart of VersionJson, which
// writes no version as null.
std::optional<std::string> VersionOf(const Json* member) {
    if (!member || member->IsNull()) return std::nullopt;
    return member->AsText();
}

bool IsBlank(const std::optional<std::string>& version) {
    return !version || version->empty();
}

/// The record in the file, or none for a file that is missing, empty or unreadable (the first two logged here too).
Ref<ClientDLC::ClientDLCDict> ReadRecord(std::string_view path) {
    try {
        if (!File::Exists(path)) {
            GameLogger::Error(Format("File not exists.{0}", path));
            return nullptr;
        }
        const std::string text = File::ReadText(path);
        // A blank file counts as no record and is not logged; text that does not parse is.
        if (engine::Strings::Trim(text).empty()) return nullptr;
        return ClientDLC::FromJsonText(text);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Load file, error: {0}{1}", path, error.what()));
        return nullptr;
    }
}

Ref<ClientDLC::ClientDLCDict> PackagedRecord() {
    try {
        std::optional<std::string> text = engine::DataFolders::PackagedText("ClientDLC");
        if (!text || engine::Strings::Trim(*text).empty()) return nullptr;
        return ClientDLC::FromJsonText(*text);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("LoadJsonConfig error: {0}", error.what()));
        return nullptr;
    }
}

void Write(std::string_view path) {
    // With no record in memory the file stays as it is. A write that fails is only logged, so
    // memory can then be ahead of the file.
    if (!record->_clientDLCDict) return;
    try {
        // A mark first, as every text file of the updater has.
        File::Write(path, "\xEF\xBB\xBF" + ClientDLC::ToJsonText(*record->_clientDLCDict));
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Save file, error: {0}{1}", path, error.what()));
    }
}

}  // namespace

std::string ClientDLC::clientDLCSavePath() {
    // Worked out once and kept, so a file root that changes later does not move the record.
    if (record->_clientDLCSavePath.empty())
        record->_clientDLCSavePath = AssetManager::fileRootPath() + "/ClientDLC.json";
    return record->_clientDLCSavePath;
}

std::string ClientDLC::ToJsonText(const ClientDLCDict& dict) {
    Json root = Json::Object();
    for (const auto& [group, info] : dict) {
        Json entry = Json::Object();
        // A null entry is written as a group with two null versions, and comes back as an entry
        // without versions.
        entry.Set("patchVersion", info ? VersionJson(info->patchVersion) : Json(nullptr));
        entry.Set("packVersion", info ? VersionJson(info->packVersion) : Json(nullptr));
        root.Set(std::to_string(group), std::move(entry));
    }
    return root.ToIndentedString();
}

Ref<ClientDLC::ClientDLCDict> ClientDLC::FromJsonText(std::string_view text) {
    const Json root = Json::Parse(text);
    // One bad group rejects the whole text, so a caller gets a complete record or an exception,
    // never a part.
    if (!root.IsObject()) throw engine::FormatError("the record is no JSON object");
    auto dict = Make<ClientDLCDict>();
    for (const auto& member : root.Members()) {
        const std::optional<int32_t> group = engine::Strings::ParseInt32(member.key);
        if (!group) throw engine::FormatError(Format("the group {0} is no number", member.key));
        // Made even when the member is null, so a parsed record holds no null entries.
        auto info = Make<ClientDLCInfo>();
        if (!member.value.IsNull()) {
            if (!member.value.IsObject()) throw engine::FormatError(Format("the group {0} is no object", member.key));
            info->patchVersion = VersionOf(member.value.Find("patchVersion"));
            info->packVersion = VersionOf(member.value.Find("packVersion"));
        }
        (*dict)[*group] = info;
    }
    return dict;
}

void ClientDLC::LoadClientDLCDict(std::string_view path) {
    if (File::Exists(path)) {
        try {
            const std::string text = File::ReadText(path);
            if (!text.empty()) {
                // Replaces the dictionary instead of editing it: a reference taken earlier from
                // GetClientDLCDict keeps showing the old one. If reading or parsing throws, the
                // record already in memory stays.
                if (Ref<ClientDLCDict> loaded = FromJsonText(text)) record->_clientDLCDict = loaded;
            }
        } catch (const std::exception& error) {
            GameLogger::Error(Format("Load file, error: {0}{1}", path, error.what()));
        }
    } else {
        GameLogger::Error(Format("File not exists.{0}", path));
    }
    if (!record->_clientDLCDict) record->_clientDLCDict = Make<ClientDLCDict>();

    const Ref<ClientDLCDict> packaged = PackagedRecord();
    if (!packaged) return;
    bool taken = false;
    for (const auto& [group, info] : *packaged) {
        auto found = record->_clientDLCDict->find(group);
        // One version is enough to keep the group's own entry: with pack "1.0.0" and no patch
        // version, the packaged entry is ignored as a whole, not merged in.
        const bool lacking = found == record->_clientDLCDict->end() || !found->second ||
                             (IsBlank(found->second->packVersion) && IsBlank(found->second->patchVersion));
        if (!lacking) continue;
        (*record->_clientDLCDict)[group] = info;
        taken = true;
    }
    // Saved to the standard path, whichever path was loaded, and only when a group was filled in.
    if (taken) Write(clientDLCSavePath());
}

void ClientDLC::SaveClientDLCDict(std::string_view path) {
    Write(path);
}

std::optional<std::set<int32_t>> ClientDLC::ResetClientDLCPackVersion(std::string_view path,
                                                                      std::string_view packresetver) {
    const Ref<ClientDLCDict> dict = ReadRecord(path);
    // Without a readable record nothing is installed that could be reset, so the answer is an
    // empty set before the list is even checked for its form.
    if (!dict) return std::set<int32_t>{};
    const std::vector<std::string> parts = engine::Strings::Split(packresetver, "|");
    if (parts.size() % 2 != 0) {
        GameLogger::Error(Format("packresetver format incorrect. {0}", packresetver));
        return std::nullopt;
    }
    std::set<int32_t> groups;
    // The list alternates group and version: "14|1.2.0|15|1.3.0" asks for group 14 below 1.2.0 and
    // group 15 below 1.3.0.
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::optional<int32_t> group = engine::Strings::ParseInt32(parts[i]);
        if (!group) {
            GameLogger::Error(
                Format("packresetver format incorrect. {0} error: \"{1}\" is no whole number", packresetver, parts[i]));
            return std::nullopt;
        }
        auto found = dict->find(*group);
        // A group that the record does not know is left out, since it has no pack to replace.
        if (found == dict->end() || !found->second) continue;
        const std::optional<std::string>& installed = found->second->packVersion;
        // A known group without a pack version is chosen whatever version the server names.
        if (IsBlank(installed)) {
            groups.insert(*group);
            continue;
        }
        const int64_t have = GamePatcher::GetPatchVersionInt64(*installed);
        const int64_t want = GamePatcher::GetPatchVersionInt64(parts[i + 1]);
        // Zero means that a version could not be read, and such a pair is passed over. With 1.1.9
        // installed and 1.2.0 wanted the group is chosen; with 1.2.0 installed it is not.
        if (have != 0 && want != 0 && have < want) groups.insert(*group);
    }
    return groups;
}

std::string ClientDLC::GetDLCVersion(int32_t dlcGroup, bool isFullPack) {
    if (!record->_clientDLCDict) return "";
    auto found = record->_clientDLCDict->find(dlcGroup);
    if (found == record->_clientDLCDict->end() || !found->second) return "";
    return (isFullPack ? found->second->packVersion : found->second->patchVersion).value_or("");
}

Ref<ClientDLC::ClientDLCDict> ClientDLC::GetClientDLCDict() {
    return record->_clientDLCDict;
}

void ClientDLC::ClearClientDLCDict() {
    // Emptied in place, so holders of the reference from GetClientDLCDict see it empty too.
    if (record->_clientDLCDict) record->_clientDLCDict->clear();
}

void ClientDLC::SetClientDLCInfo(int32_t dlcGroup, std::string_view version, bool isFullPack, bool saveToFile) {
    if (!record->_clientDLCDict) record->_clientDLCDict = Make<ClientDLCDict>();
    // A reference into the map, so that filling a null entry below stores it there; the version
    // that is not being set keeps its value.
    Ref<ClientDLCInfo>& info = (*record->_clientDLCDict)[dlcGroup];
    if (!info) info = Make<ClientDLCInfo>();
    (isFullPack ? info->packVersion : info->patchVersion) = std::string(version);
    if (saveToFile) Write(clientDLCSavePath());
}

void ClientDLC::RemoveClientDLCInfo(int32_t dlcGroup, bool saveToFile) {
    // Removing an unknown group changes nothing and so writes nothing.
    if (!record->_clientDLCDict || record->_clientDLCDict->erase(dlcGroup) == 0) return;
    if (saveToFile) Write(clientDLCSavePath());
}

}  // namespace ZR::Framework
