/*
 * Keeps the player's decks in deckList, filled either from protocol records or from script tables.
 * Init and the table readers replace the whole list, while SyncFromNet, Add and RemoveDeck change
 * one deck. Decks read from script tables are cut down to the cards owned according to
 * QVGameCardMgr, so the collection has to be filled before them. GetList asks the scripts again on
 * each call, so decks changed only here last until the next successful read.
 */
#include "player/qv_game_deck_mgr.h"

#include <array>
#include <optional>

#include "binding/lua_value.h"
#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "lua/qv_lua_manager.h"
#include "player/qv_game_card_mgr.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using binding::LuaTable, binding::LuaType, binding::LuaValue;

/// Copies still unmatched, by card id.
using OwnedCopies = engine::HashMap<int32_t, int32_t>;

Ref<Table::Card> Cards() {
    return ZRTable::Instance()->card();
}

// Copies of the same card in several records are added up; absent records and counts of 0 or less
// contribute nothing.
OwnedCopies CopiesOf(const Protocol::CardLibrarySimple& library) {
    OwnedCopies owned;
    for (const Ref<Protocol::CardLibrarySimple::CardSimple>& card : *library.cards) {
        if (card && card->count > 0) owned[card->cid] += card->count;
    }
    return owned;
}

// With an empty collection this map is empty too, and every deck trimmed by it loses all its
// cards.
OwnedCopies CopiesOfCollection() {
    OwnedCopies owned;
    const Ref<List<Ref<QVGameCardMgr::CardInfo>>> collection = QVGameCardMgr::Ins()->GetCardInfoList();
    for (const Ref<QVGameCardMgr::CardInfo>& entry : *collection) {
        if (entry->count > 0) owned[entry->info->ID()] += entry->count;
    }
    return owned;
}

/// The deck's cards in order, each only while an owned copy is left for it.
Ref<List<int32_t>> OwnedOnly(const std::vector<int32_t>& deckCards, OwnedCopies owned) {
    // The map arrives by value, so each deck starts from the full collection and one copy can
    // serve in several decks. With two copies of card 5 and none of card 7, the deck 5, 5, 5, 7
    // becomes 5, 5.
    const auto kept = MakeList<int32_t>();
    for (int32_t id : deckCards) {
        const auto copies = owned.find(id);
        if (copies == owned.end() || copies->second <= 0) continue;
        --copies->second;
        kept->push_back(id);
    }
    return kept;
}

/// The names of one key set, in the order of the fields that they fill.
struct DeckKeys {
    // Both key sets below are filled by position, so a change of order here must be made in each
    // of them, or values land in the wrong deck field.
    std::string_view deckId, deckName, heroId, job, skillId, weaponId, armorId, other1Id, other2Id;
};
constexpr DeckKeys kServerKeys{"did",        "name",       "hero",       "job",       "skill",
                               "equipSlot1", "equipSlot2", "equipSlot3", "equipSlot4"};
constexpr DeckKeys kHostKeys{"deckId",   "deckName", "heroId",   "job",     "skillId",
                             "weaponId", "armorId",  "other1Id", "other2Id"};

/// Reads one deck table whole, or names what is wrong with it.
class DeckTableReader {
public:
    explicit DeckTableReader(const LuaTable& table) : table(table) {}

    // Returns nothing on success and the text of the first fault otherwise. By then the deck and
    // the cards may be partly filled, so the caller has to discard them.
    std::optional<std::string> Read(const DeckKeys& keys, QVGameDeckMgr::DeckInfo& deck, std::vector<int32_t>& cards) {
        const std::array<std::pair<std::string_view, int32_t*>, 8> numbers{{{keys.deckId, &deck.deckId},
                                                                            {keys.heroId, &deck.heroId},
                                                                            {keys.job, &deck.job},
                                                                            {keys.skillId, &deck.skillId},
                                                                            {keys.weaponId, &deck.weaponId},
                                                                            {keys.armorId, &deck.armorId},
                                                                            {keys.other1Id, &deck.other1Id},
                                                                            {keys.other2Id, &deck.other2Id}}};
        for (const auto& [key, field] : numbers) {
            const LuaValue value = table.Get(key);
            // The type must be exactly integer; a number held as text fails the whole deck.
            if (value.Type() != LuaType::Integer) return Format("\"{0}\" is no integer", key);
            *field = value.As<int32_t>();
        }
        const LuaValue name = table.Get(keys.deckName);
        if (name.Type() != LuaType::String) return Format("\"{0}\" is no text", keys.deckName);
        deck.deckName = name.As<std::string>();

        const LuaValue list = table.Get("cards");
        if (list.Type() != LuaType::Table) return std::string("\"cards\" is no table");
        const auto cardTable = list.As<LuaTable>();
        // Lua sequences start at 1, so the slot in a fault message is the script's own index.
        for (int64_t slot = 1; slot <= cardTable.Length(); ++slot) {
            const LuaValue card = cardTable.Get(slot);
            if (card.Type() != LuaType::Integer) return Format("card {0} is no integer", slot);
            cards.push_back(card.As<int32_t>());
        }
        return std::nullopt;
    }

private:
    const LuaTable& table;
};

}  // namespace

QVGameDeckMgr::DeckInfo::DeckInfo() = default;

// Ids without a card row appear neither here nor in GetSpells, so the two lists together can be
// shorter than the deck.
Ref<List<int32_t>> QVGameDeckMgr::DeckInfo::GetMobs() {
    const auto mobs = MakeList<int32_t>();
    for (int32_t id : *cards) {
        if (const Ref<Table::CardsDefine> row = Cards()->GetCardsByID(id); row && !row->IsMagic()) mobs->push_back(id);
    }
    return mobs;
}

Ref<List<int32_t>> QVGameDeckMgr::DeckInfo::GetSpells() {
    const auto spells = MakeList<int32_t>();
    for (int32_t id : *cards) {
        if (const Ref<Table::CardsDefine> row = Cards()->GetCardsByID(id); row && row->IsMagic()) spells->push_back(id);
    }
    return spells;
}

void QVGameDeckMgr::Init() {
    throw engine::Error("QVGameDeckMgr.Init is not implemented");
}

void QVGameDeckMgr::UnInit() {
    throw engine::Error("QVGameDeckMgr.UnInit is not implemented");
}

void QVGameDeckMgr::Init(Ref<Protocol::DeckLibrarySimple> deckLibrary,
                         Ref<Protocol::CardLibrarySimple> cardLibrarySimple) {
    if (!deckLibrary) return QVLog::Error("No deck library to keep; the decks stay as they were");
    // An absent card library means that decks are kept untrimmed. One that is present but holds no
    // copies trims every deck to nothing.
    std::optional<OwnedCopies> owned;
    if (cardLibrarySimple) owned = CopiesOf(*cardLibrarySimple);
    deckList->clear();
    for (const Ref<Protocol::DeckLibrarySimple::DeckSimple>& record : *deckLibrary->decks) {
        if (!record) continue;
        const auto deck = Make<DeckInfo>();
        deck->deckId = record->did;
        deck->deckName = record->name;
        deck->heroId = record->hero;
        deck->job = record->job;
        deck->skillId = record->skill;
        deck->cards = owned ? OwnedOnly(*record->cards, *owned) : MakeList<int32_t>(*record->cards);
        deck->weaponId = record->equipSlot1;
        deck->armorId = record->equipSlot2;
        deck->other1Id = record->equipSlot3;
        deck->other2Id = record->equipSlot4;
        deckList->push_back(deck);
    }
}

void QVGameDeckMgr::SyncFromLuaTable(binding::LuaTable decks) {
    ReplaceFromLuaTable(decks, true);
}

void QVGameDeckMgr::FromLuaTable(binding::LuaTable decks) {
    ReplaceFromLuaTable(decks, false);
}

void QVGameDeckMgr::ReplaceFromLuaTable(const binding::LuaTable& decks, bool serverKeys) {
    // Counted once for all decks, since OwnedOnly works on its own copy of the map.
    const OwnedCopies owned = CopiesOfCollection();
    deckList->clear();
    for (int64_t entry = 1; entry <= decks.Length(); ++entry) {
        const LuaValue value = decks.Get(entry);
        const auto deck = Make<DeckInfo>();
        std::vector<int32_t> cards;
        // Stands as the fault unless the entry is a table; then the reader's answer replaces it,
        // and an empty answer means success.
        std::optional<std::string> fault = "it is no table";
        if (value.Type() == LuaType::Table) {
            // The reader only refers to the table, so it is made and used within one statement,
            // while the table from As still exists.
            fault = DeckTableReader(value.As<LuaTable>()).Read(serverKeys ? kServerKeys : kHostKeys, *deck, cards);
        }
        if (fault) {
            QVLog::Error("The scripts' deck {0} is left out: {1}", entry, *fault);
            // Only this entry is lost; the decks around it are still read. The number in the log
            // is the position in the script table, not in deckList.
            continue;
        }
        // The decks are new objects, so a DeckInfo obtained before the refill stays usable but no
        // longer belongs to the list.
        deck->cards = OwnedOnly(cards, owned);
        deckList->push_back(deck);
    }
}

// Returns the shared list, not a snapshot. Each successful call empties and refills it, so a
// caller must not call this again while walking an earlier result.
Ref<List<Ref<QVGameDeckMgr::DeckInfo>>> QVGameDeckMgr::GetList() {
    const LuaTable decks = QVLuaManager::Ins()->GetDeckList();
    if (!decks) {
        QVLog::Error("The scripts gave no deck list; the decks stay as they were");
        return deckList;
    }
    FromLuaTable(decks);
    // Released only after the decks have been copied out of it. The tables passed to
    // SyncFromLuaTable and FromLuaTable are not released here.
    decks.Release();
    return deckList;
}

void QVGameDeckMgr::SyncFromNet(Ref<Protocol::DeckLibrarySimple::DeckSimple> record) {
    if (!record) return QVLog::Error("No deck record to keep");
    // A known deck is updated in place, so holders of it see the change and it keeps its position;
    // a new one goes to the end. Unlike the table readers, this takes the cards without checking
    // ownership, and mana, atk and hp are not touched.
    Ref<DeckInfo> deck = GetInfo(record->did);
    if (!deck) {
        deck = Make<DeckInfo>();
        deck->deckId = record->did;
        deckList->push_back(deck);
    }
    deck->deckName = record->name;
    deck->heroId = record->hero;
    deck->job = record->job;
    deck->skillId = record->skill;
    deck->cards = MakeList<int32_t>(*record->cards);
    deck->weaponId = record->equipSlot1;
    deck->armorId = record->equipSlot2;
    deck->other1Id = record->equipSlot3;
    deck->other2Id = record->equipSlot4;
}

void QVGameDeckMgr::ClearDeck() {
    deckList->clear();
}

Ref<QVGameDeckMgr::DeckInfo> QVGameDeckMgr::GetInfo(int32_t deckId) {
    for (const Ref<DeckInfo>& deck : *deckList) {
        if (deck->deckId == deckId) return deck;
    }
    return nullptr;
}

// Ids are not compared, so a second deck with the same id can enter the list; GetInfo then finds
// the earlier one.
void QVGameDeckMgr::Add(Ref<DeckInfo> deckInfo) {
    if (!deckInfo) return QVLog::Error("No deck to add");
    deckList->push_back(std::move(deckInfo));
}

void QVGameDeckMgr::RemoveDeck(int32_t deckId) {
    // Removes one deck at most, the first with the id; an unknown id changes nothing.
    if (const Ref<DeckInfo> deck = GetInfo(deckId)) engine::RemoveFirst(*deckList, deck);
}

int32_t QVGameDeckMgr::GetDeckNumLimit() {
    // 0 stands for not read yet, so the table is asked again until it gives another value, which
    // is then kept.
    if (maxDeckNum == 0) maxDeckNum = ZRTable::Instance()->GetGlobalIntValue("PVEDeckMaxNum");
    return maxDeckNum;
}

// The keys are group ids, not card ids: if cards 11 and 12 both belong to group 3, a deck with one
// of each gives 3 a count of 2. Cards without a row are not counted.
engine::OrderedMap<int32_t, int32_t> QVGameDeckMgr::GetCardNumDictForDeck(Ref<DeckInfo> deckInfo) {
    engine::OrderedMap<int32_t, int32_t> groups;
    if (!deckInfo) {
        QVLog::Error("No deck to count the card groups of");
        return groups;
    }
    for (int32_t id : *deckInfo->cards) {
        if (const Ref<Table::CardsDefine> row = Cards()->GetCardsByID(id)) groups[row->GroupId()] += 1;
    }
    return groups;
}

// A rarity without a row gives 0, which a caller cannot tell from a limit of 0 in the table.
int32_t QVGameDeckMgr::GetCardLimitByRarity(int32_t rarity) {
    const Ref<Table::RareStatDefine> row = Cards()->GetRareStatByID(rarity);
    return row ? row->GroupMaxNum() : 0;
}

int32_t QVGameDeckMgr::GetMaxCardCountByRarity(int32_t rarity) {
    const Ref<Table::RareStatDefine> row = Cards()->GetRareStatByID(rarity);
    return row ? row->AllResolveNum() : 0;
}

// The card list is duplicated, so editing the copy leaves the original deck alone. The copy keeps
// the same deckId and is not put into deckList. Fields are copied one by one, so a field added to
// DeckInfo must be added here as well.
Ref<QVGameDeckMgr::DeckInfo> QVGameDeckMgr::Copy(Ref<DeckInfo> deckInfo) {
    if (!deckInfo) {
        QVLog::Error("No deck to copy");
        return nullptr;
    }
    const auto copy = Make<DeckInfo>();
    copy->deckId = deckInfo->deckId;
    copy->deckName = deckInfo->deckName;
    copy->heroId = deckInfo->heroId;
    copy->skillId = deckInfo->skillId;
    copy->cards = MakeList<int32_t>(*deckInfo->cards);
    copy->job = deckInfo->job;
    copy->mana = deckInfo->mana;
    copy->atk = deckInfo->atk;
    copy->hp = deckInfo->hp;
    copy->weaponId = deckInfo->weaponId;
    copy->armorId = deckInfo->armorId;
    copy->other1Id = deckInfo->other1Id;
    copy->other2Id = deckInfo->other2Id;
    return copy;
}

}  // namespace QVClient
