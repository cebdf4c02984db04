/*
 * Reads a JSON list of picture and effect names into a vector and into a map keyed by builder
 * path, then answers lookups from the map. `Init` must run before the lookups find anything, as
 * `LoadJson` is what fills both containers. `LoadSingleCard` shares the entry parser but reads a
 * file of its own and touches neither container.
 */
#include "battle/scene/builders/qv_card_builder_res_infos.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/cards.h"

namespace QVClient {

namespace {

using ResInfo = QVCardBuilderResInfos::ResInfo;

/// The file's member names, each with the field it fills.
const std::array<std::pair<const char*, std::string ResInfo::*>, 12>& ResInfoMembers() {
    // Parsing walks this table alone, so a field added to `ResInfo` stays empty until it has a row
    // here and the array size is raised to match.
    static const std::array<std::pair<const char*, std::string ResInfo::*>, 12> members{{
        {"builderPath", &ResInfo::builderPath},
        {"Icon", &ResInfo::Icon},
        {"Icon2", &ResInfo::Icon2},
        {"BigPic", &ResInfo::BigPic},
        {"Portrait", &ResInfo::Portrait},
        {"DeckTex", &ResInfo::DeckTex},
        {"Illustration", &ResInfo::Illustration},
        {"mySkillReadyEffect", &ResInfo::mySkillReadyEffect},
        {"enemySkillReadyEffect", &ResInfo::enemySkillReadyEffect},
        {"SkillNameTex", &ResInfo::SkillNameTex},
        {"marionetteModel", &ResInfo::marionetteModel},
        {"littleHeroBlueprint", &ResInfo::littleHeroBlueprint},
    }};
    return members;
}

/// Throws for anything but an object whose named members are texts (or null).
ResInfo ParseResInfo(const engine::Json& json) {
    if (!json.IsObject()) throw std::runtime_error("a resource entry is not an object");
    ResInfo info;
    for (const auto& [name, field] : ResInfoMembers()) {
        const engine::Json* member = json.Find(name);
        if (!member || member->IsNull()) continue;
        // One member of the wrong type fails the whole file in `LoadJson`, because all entries are
        // parsed inside one try block.
        if (!member->IsText()) throw std::runtime_error(Format("the member \"{0}\" is not a text", name));
        info.*field = member->AsText();
    }
    return info;
}

}  // namespace

void QVCardBuilderResInfos::Init() {
    LoadJson();
}

void QVCardBuilderResInfos::UnInit() {
    QVLog::Error("QVCardBuilderResInfos.UnInit is not implemented: the index lives until the process ends");
}

bool QVCardBuilderResInfos::LoadJson() {
    // Entries gather in a local list, so a file that fails halfway leaves the former list and
    // index as they were.
    AllResInfos loaded;
    try {
        const std::optional<Bytes> bytes = ZR::Framework::TableLoader::FromFile("Table/" + allresjson);
        if (!bytes) return false;
        std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // These three bytes are the UTF-8 byte order mark, which is not part of the JSON text and
        // is cut off before parsing.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        const engine::Json json = engine::Json::Parse(text);
        if (!json.IsObject()) return false;
        const engine::Json* list = json.Find("resInfos");
        if (!list || !list->IsArray()) return false;
        for (const engine::Json& item : list->Items()) loaded.resInfos.push_back(ParseResInfo(item));
    } catch (const std::exception&) {
        return false;
    }
    allResInfos = std::move(loaded);
    // The index is rebuilt from nothing, so paths that the new file lacks do not linger from an
    // earlier load.
    index.clear();
    // When two entries share a builder path, the later one replaces the earlier in the index,
    // while `allResInfos` keeps both.
    for (const ResInfo& info : allResInfos.resInfos) index[info.builderPath] = info;
    return true;
}

std::optional<QVCardBuilderResInfos::ResInfo> QVCardBuilderResInfos::GetResInfo(const std::string& builderPath) {
    if (builderPath.empty()) {
        QVLog::Error("builderPath 路径为空!是不是没配置？");
        return std::nullopt;
    }
    auto found = index.find(builderPath);
    if (found == index.end()) return std::nullopt;
    return found->second;
}

QVCardBuilderResInfos::AllResInfos QVCardBuilderResInfos::GetAllResInfos() {
    return allResInfos;
}

int32_t QVCardBuilderResInfos::GetFrameType(const Table::CardsDefine& card) {
    if (card.IsMagic()) return 1;
    if (card.IsHuge()) return 2;
    return 0;
}

std::string QVCardBuilderResInfos::GetLiteCardPath(const Table::CardsDefine& card, int32_t showCost) {
    const std::string builderPath =
        Table::CardsDefineExt::GetBuilderPath(Ref<Table::CardsDefine>(const_cast<Table::CardsDefine*>(&card)));
    if (builderPath.empty()) return "";
    auto found = index.find(builderPath);
    if (found == index.end()) return "";
    // A portrait "p", frame type 2, a rarity printed as 3 and a `showCost` of 5 give
    // "p-2-3-5_liteCard". An entry with an empty portrait still gives a name, one that starts with
    // "-".
    return Format("{0}-{1}-{2}-{3}_liteCard", found->second.Portrait, GetFrameType(card), card.Rarity(), showCost);
}

std::optional<QVCardBuilderResInfos::ResInfo> QVCardBuilderResInfos::LoadSingleCard(const std::string& path) {
    const std::filesystem::path resource(path);
    std::string folder = resource.parent_path().generic_string();
    // The last part of the path becomes the file name and the rest the folder: "a/b/c" is looked
    // for at "GameResource/a/b/CardInfo_c.cardinfo" under the application folder.
    const std::string fileName = engine::DataFolders::Application() + "/GameResource/" + folder + "/CardInfo_" +
                                 resource.filename().generic_string() + ".cardinfo";
    std::ifstream file(fileName, std::ios::binary);
    // A file that cannot be opened gives none without a log; one that opens but does not parse is
    // logged below.
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    try {
        std::string content = text.str();
        std::string_view body(content);
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        return ParseResInfo(engine::Json::Parse(body));
    } catch (const std::exception& error) {
        QVLog::Error("LoadSingleCard Failed! Path: {0}, {1}", fileName, std::string_view(error.what()));
        return std::nullopt;
    }
}

}  // namespace QVClient
