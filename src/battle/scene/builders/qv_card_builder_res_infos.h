// The index from a card or hero builder path to the names of its 2D pictures and effects in the screens (icons, big
// picture, portrait, deck texture, illustration), read once at start-up from "Table/CardBuilderRes.json".
//
//   if (auto info = QVCardBuilderResInfos::Ins()->GetResInfo(card->BuilderPath())) icon->SetSprite(info->Icon);

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/singleton.h"

namespace Table {
class CardsDefine;
}

namespace QVClient {

class QVCardBuilderResInfos : public QVSingleton<QVCardBuilderResInfos> {
public:
    /// One entry; a missing member of the file leaves its field empty.
    struct ResInfo {
        std::string builderPath;
        std::string Icon;
        std::string Icon2;
        std::string BigPic;
        std::string Portrait;
        std::string DeckTex;
        std::string Illustration;
        std::string mySkillReadyEffect;
        std::string enemySkillReadyEffect;
        std::string SkillNameTex;
        std::string marionetteModel;
        std::string littleHeroBlueprint;
    };

    struct AllResInfos {
        /// In file order, duplicates included.
        std::vector<ResInfo> resInfos;
    };

    /// "CardBuilderRes.json", in the folder "Table/".
    static inline const std::string allresjson = "CardBuilderRes.json";

    /// Loads the file and ignores the result.
    void Init() override;
    /// Not supported: the index lives until the process ends.
    void UnInit() override;

    /// True when the file was read, parsed and indexed.
    bool LoadJson();
    /// None for a path without an entry; an empty path also logs.
    std::optional<ResInfo> GetResInfo(const std::string& builderPath);
    AllResInfos GetAllResInfos();
    /// 1 for a magic card, else 2 for a huge card, else 0.
    static int32_t GetFrameType(const Table::CardsDefine& card);
    /// The name of the card's small picture, "{portrait}-{frame}-{rarity}-{showCost}_liteCard"; empty when its builder
    /// has no entry.
    std::string GetLiteCardPath(const Table::CardsDefine& card, int32_t showCost);
    /// The entry of the development single-entry file, or none when it does not exist.
    static std::optional<ResInfo> LoadSingleCard(const std::string& path);

private:
    AllResInfos allResInfos;
    std::map<std::string, ResInfo> index;
};

}  // namespace QVClient
