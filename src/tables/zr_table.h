// The owner of the game's tables, and the answers that take more than one lookup.
//
//   Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(id);   // card.h and rows/heroes.h
//   float seconds = ZRTable::Instance()->GetGlobalFloatValue("EmbattleTime");
//
// Start-up runs `StringLocal::Init`, `LuaConfData::LoadLuaConfTables` and then `Init`. Scripts come here through the
// facades.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/singleton.h"
#include "tables/row_index.h"

namespace Table {
class Card;
class CardString;
class FilterWords;
class RewardPoolDefine;
class StoryGenerationDefine;
}  // namespace Table

class NO_SCRIPT ZRTable final : public ZR::Framework::Singleton<ZRTable> {
public:
    /// Rewards count as the same when their items are.
    struct RewardPoolDefineComparer {
        static bool Equals(const engine::Ref<Table::RewardPoolDefine>& x,
                           const engine::Ref<Table::RewardPoolDefine>& y);
        static int32_t GetHashCode(const engine::Ref<Table::RewardPoolDefine>& row);
    };

    ZRTable();

    /// Builds both containers anew; a repeated key throws. What has been cached here stays as it is.
    void Init();

    // These run `Init` if there is no container yet.
    engine::Ref<Table::Card> card();
    engine::Ref<Table::CardString> cardstring();
    void SetCard(engine::Ref<Table::Card> value);
    void SetCardString(engine::Ref<Table::CardString> value);

    /// A row of `GlobalDefines`. One that is missing is logged and counts as the empty text.
    std::string GetGlobalStringValue(std::string_view key);
    /// 0 unless the setting is a whole number.
    int32_t GetGlobalIntValue(std::string_view key);
    float GetGlobalFloatValue(std::string_view key, float defaultValue = 0);

    /// 0 for a major version without a row.
    int32_t GetMinorVersionByMajorVersion(int32_t majorVer);
    /// Such as "1.12". It is formed once for the whole run.
    std::string GetGameVersion();

    /// The steps of a story, always in the same list: the next call refills it.
    Table::RowList<Table::StoryGenerationDefine> GetStoryGeneration(int32_t storyID);
    /// The rows of a pool, in a list that is shared and must not be changed.
    Table::RowList<Table::RewardPoolDefine> GetRewardPoolDefines(int32_t id);
    /// A new list with the first row of each item in these pools.
    Table::RowList<Table::RewardPoolDefine> GetRewardPoolDefinesFromIDs(const std::vector<int32_t>& ids);

    /// Gathers the pairs for `CheckCouple`, which does so by itself the first time.
    void InitCouple();
    /// The id of the first `PVPVSTalk` row for these two different heroes in this order, or 0.
    int32_t CheckCouple(int32_t myID, int32_t enemyID);

    /// Loads the sensitive words if there are none yet. None while their file is missing or of another format; every
    /// text passes then.
    engine::Ref<Table::FilterWords> filterWords();
    void SetFilterWords(engine::Ref<Table::FilterWords> value);
    /// A damaged file throws, and the words before the damage serve from then on.
    void LoadFilterWords();
    /// Whether the text is free of every word. Here a "*" is a character like any other.
    bool CheckWords(std::string_view str);
    /// Masks the words one after the other. One with a "*" is also found with white space between its letters.
    std::string FilterWords(std::string_view str);
    /// The pattern for a word with a "*".
    static std::string InsertBlank(std::string_view text);

private:
    engine::Ref<Table::Card> _card;
    engine::Ref<Table::CardString> _cardstring;
    engine::Ref<Table::FilterWords> _filterWords;
    Table::RowList<Table::StoryGenerationDefine> storyGenList;
    engine::HashMap<int32_t, Table::RowList<Table::RewardPoolDefine>> cachedRewardPools;
    engine::HashMap<int32_t, engine::HashMap<int32_t, int32_t>> coupleDic;
};
