// The player's card collection, as the scripts feed it from the server, and the cards that the player has seen.
//
//   QVGameCardMgr::Ins()->Init(enterReply->cardLibrary);
//   int32_t copies = QVGameCardMgr::Ins()->GetCardCountByCardID(1001);
//   bool isNew = !QVGameCardMgr::Ins()->GetOldCardFlag(1001);
//
// An entry is never removed: a card that the player no longer has keeps its entry with a count of 0.

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/runtime/singleton.h"
#include "protocol/records/collection.h"

namespace Table {
class CardsDefine;
}

namespace QVClient {

class QVGameCardMgr : public QVSingleton<QVGameCardMgr> {
public:
    /// One owned card.
    class CardInfo : public Object {
    public:
        CardInfo();
        CardInfo(Ref<Table::CardsDefine> info, int32_t count);

        /// The card's description as it is shown, formatted once and kept unless it formats to nothing.
        std::string Desc();

        /// Turns each backslash-n into a line break and drops every span from a "{" to the next "}". A "{" with no
        /// "}" after it ends the removal: the rest of the text stays.
        static std::string FormatDesc(std::string_view rawDesc);

        Ref<Table::CardsDefine> info;
        /// 0 once the player has none left; -1 in the entries of a filtered list for cards never owned.
        int32_t count = 0;

    private:
        std::string formatedDesc;
    };

    static constexpr std::string_view OLD_CARDS_STRING = "OLD_CARDS_STRING";

    // The collection needs no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    /// Replaces the collection with the library's entries; ids without a card row are skipped.
    void Init(Ref<Protocol::CardLibrarySimple> cardLibrary);
    /// Replaces the collection; each element stands for one copy, whatever its count says.
    void Init(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples);

    /// The collection itself.
    Ref<List<Ref<CardInfo>>> GetCardInfoList();
    /// The first entry of the id, also one with a count of 0.
    Ref<CardInfo> GetCard(int32_t cardId);
    /// The same as `GetCard`, whatever the flag says.
    Ref<CardInfo> GetCardIncludeZeroCount(int32_t cardId, bool includeZeroCount);
    /// 0 without an entry.
    int32_t GetCardCountByCardID(int32_t cardId);

    // The upserts set the count of every entry of the id; a new id is appended.
    /// A new id appends this very entry.
    void AddCard(Ref<CardInfo> cardInfo);
    void AddCard(Ref<Protocol::CardLibrarySimple::CardSimple> cardSimple);
    void AddCardByLuaData(int32_t cardCid, int32_t cardCount);
    void AddCards(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples);
    /// Sets the count that remains, 0 at least, of the first entry of the id.
    void RemoveCard(int32_t cardId, int32_t count);
    void RemoveCards(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples);

    /// Entries of formal cards, those with a count of 0 included.
    int32_t GetHaveFormalCardCount();
    /// Formal rows of the card table.
    int32_t GetAllFormalCardCount();

    /// The formal cards that pass every filter, in table order; -1 lets any value pass. `cardTypeValue` 1 keeps
    /// spells and any other value the rest; `costValue` 9 also keeps dearer cards, and 1 or less keeps the costs up to
    /// 1. The keyword is a regular expression tried on the name, the two races and the description; one that is not
    /// a valid expression, or that takes the matcher too long, is looked for as plain text. Without `isAllCards` only
    /// owned entries are listed; with it, cards never owned get a new entry of count -1.
    Ref<List<Ref<CardInfo>>> GetFilteredCardInfoList(int32_t cardTypeValue, int32_t rarityValue, int32_t costValue,
                                                     int32_t classValue, std::string keyWord, int32_t isAllCards);

    /// Marks the card as seen when `isFlag` is set; nothing unmarks it.
    void SetNewCardFlag(int32_t cardId, bool isFlag);
    /// Whether the player has seen the card.
    bool GetOldCardFlag(int32_t cardId);

private:
    /// The cards of the class and the neutral ones.
    Ref<List<Ref<CardInfo>>> GetCardInfoListByJob(int32_t job);
    /// Loads the seen set for the account and server now logged in, unless it is loaded for them already.
    void LoadOldCards();
    std::string OldCardsKey() const;
    void Upsert(int32_t cardId, int32_t count, const Ref<CardInfo>& given);

    const Ref<List<Ref<CardInfo>>> cardList = MakeList<Ref<CardInfo>>();
    std::optional<std::set<int32_t>> oldCards;
    /// The user id and the server tag for which `oldCards` was loaded.
    std::string oldCardsUser;
    std::string oldCardsServer;
};

}  // namespace QVClient
