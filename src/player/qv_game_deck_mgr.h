// The player's decks, as the scripts feed them, each holding only cards that the player owns; and the builder that
// completes a deck to 40 cards.
//
//   QVGameDeckMgr::Ins()->Init(enterReply->deckLibrary, enterReply->cardLibrary);
//   Ref<QVGameDeckMgr::DeckInfo> deck = QVGameDeckMgr::Ins()->GetInfo(3);
//   QVGameDeckMgr::Ins()->AutoEasyBuildDeck(3);
//
// The feeders and `GetList` replace every record: a record taken before is no longer in the list.

#pragma once

#include <string>

#include "binding/lua_handle.h"
#include "core/runtime/framework/game_event.h"
#include "core/runtime/singleton.h"
#include "engine/object/map.h"
#include "protocol/records/collection.h"

namespace QVClient {

class QVGameDeckMgr : public QVSingleton<QVGameDeckMgr> {
public:
    /// One deck; a card held in several copies is listed once for each.
    class DeckInfo : public Object {
    public:
        DeckInfo();

        /// New lists of the minions and of the spells, in deck order; ids without a card row are left out.
        Ref<List<int32_t>> GetMobs();
        Ref<List<int32_t>> GetSpells();

        int32_t deckId = 0;
        std::string deckName;
        int32_t heroId = 0;
        int32_t skillId = 0;
        Ref<List<int32_t>> cards = MakeList<int32_t>();
        /// Compared with a card's class, where 0 is neutral.
        int32_t job = 0;
        // Kept for the scripts.
        int32_t mana = 0;
        int32_t atk = 0;
        int32_t hp = 0;
        // The four equipment slots.
        int32_t weaponId = 0;
        int32_t armorId = 0;
        int32_t other1Id = 0;
        int32_t other2Id = 0;
    };

    // The decks need no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    /// Replaces the decks with the library's; with a card library, each keeps only the copies that it lists.
    void Init(Ref<Protocol::DeckLibrarySimple> deckLibrary, Ref<Protocol::CardLibrarySimple> cardLibrarySimple = {});
    /// Replace the decks with the scripts' tables, by the server's keys ("did", "name", "hero", "job", "skill",
    /// "cards", "equipSlot1" to "equipSlot4") or by the host's ("deckId", "deckName", "heroId", "job", "skillId",
    /// "cards", "weaponId", "armorId", "other1Id", "other2Id"). Each keeps only owned copies. A table that lacks one
    /// of the keys, or holds a value of another kind, is logged and left out.
    void SyncFromLuaTable(binding::LuaTable decks);
    void FromLuaTable(binding::LuaTable decks);
    /// The decks, rebuilt first from the scripts' current list. Without an answer the decks stay as they are.
    Ref<List<Ref<DeckInfo>>> GetList();
    /// Overwrites the deck of that id in place, cards unchecked, or appends a new one.
    void SyncFromNet(Ref<Protocol::DeckLibrarySimple::DeckSimple> deck);
    void ClearDeck();
    /// The first deck of that id.
    Ref<DeckInfo> GetInfo(int32_t deckId);
    /// Appends the record itself, whatever its id.
    void Add(Ref<DeckInfo> deckInfo);
    void RemoveDeck(int32_t deckId);

    /// The global setting "PVEDeckMaxNum", read once unless it is 0.
    int32_t GetDeckNumLimit();
    /// The cards of each card group in the deck.
    engine::OrderedMap<int32_t, int32_t> GetCardNumDictForDeck(Ref<DeckInfo> deckInfo);
    /// How many cards of one group a deck may hold; 0 for a rarity without a row.
    int32_t GetCardLimitByRarity(int32_t rarity);
    int32_t GetMaxCardCountByRarity(int32_t rarity);
    static Ref<DeckInfo> Copy(Ref<DeckInfo> deckInfo);

    // The builder (qv_game_deck_mgr_easy_build.cpp).

    /// The deck's cards completed towards 40 from the owned cards, along the cost plan of the AutoBuildDeck row for
    /// 40. Where the collection has too few suitable cards, the list as far as it got. None, logged, without a usable
    /// row or without the deck.
    Ref<List<int32_t>> GetEasyBuildCardList(int32_t deckID);
    /// Puts the completed list in the deck and sends it; without a list it changes and sends nothing.
    void AutoEasyBuildDeck(int32_t deckID);

private:
    void ReplaceFromLuaTable(const binding::LuaTable& decks, bool serverKeys);
    /// The interval start that a cost falls into.
    static int32_t GetIntervalKey(const Ref<List<int32_t>>& costInterval, int32_t cost);
    static bool CardListAddData(List<int32_t>& cards, int32_t cardId);

    const Ref<List<Ref<DeckInfo>>> deckList = MakeList<Ref<DeckInfo>>();
    int32_t maxDeckNum = 0;
};

/// A deck has a new name. The scripts make and send it; the host only defines it.
class ZRGE_SetDeckNameSuccess : public ZR::Framework::GameEvent {
public:
    std::string deckName;
};

}  // namespace QVClient
