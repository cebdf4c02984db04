/*
 * Holds the collection as one list of entries that pair a card row with a count, and answers
 * lookups, counts and filtered searches from it. The two Init overloads with arguments refill the
 * list, and the add methods all go through Upsert. Entries are added here only with a card row,
 * which the lookups rely on when they read info unchecked. The cards already seen are separate:
 * they live in local storage under a key made from the user id, with a copy in oldCards that
 * LoadOldCards must fill before use.
 */
#include "player/qv_game_card_mgr.h"

#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/codec/pattern.h"
#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "player/internal/logged_in_account.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using ZR::GameLocalDataManager;

constexpr int32_t kNeverOwned = -1;
constexpr int32_t kAnyValue = -1;
constexpr int32_t kSpellType = 1;
constexpr int32_t kDearestCost = 9;
constexpr int32_t kCheapestCost = 1;

Ref<Table::Card> Cards() {
    return ZRTable::Instance()->card();
}

/// The player types the keyword, so it may be no expression at all, or one that the matcher gives up on: then it is
/// looked for as it stands.
class KeywordMatcher {
public:
    // A throwing emplace leaves the optional empty, and that is what sends Matches to the plain
    // text search.
    explicit KeywordMatcher(const std::string& keyWord) : keyWord(keyWord) {
        try {
            pattern.emplace(keyWord);
        } catch (const engine::CodecError&) {
            // Rejected as an expression: the keyword is looked for as it stands.
        }
    }

    /// Once the matcher has given up on one text, the keyword is plain text for the rest of the list, so that one
    /// search costs no more than one such attempt.
    bool Matches(const std::string& text) {
        if (pattern) {
            try {
                return pattern->IsMatch(text);
            } catch (const engine::CodecError&) {
                // Dropping the pattern lets this same text fall through to the plain search below.
                // Texts tested earlier keep the answer that the expression gave.
                pattern.reset();
            }
        }
        return engine::Strings::Contains(text, keyWord);
    }

private:
    std::string keyWord;
    std::optional<engine::Pattern> pattern;
};

std::string RaceName(int32_t raceId) {
    const Ref<Table::RaceDefine> race = Cards()->GetRaceByID(raceId);
    return race ? race->Name() : "";
}

// The ends of the scale are open and the middle is exact: 9 accepts a cost of 12, 1 accepts a cost
// of 0, and 4 accepts only 4. The test for -1 must come first, or it would count as a value below
// 1 and keep just the cheap cards.
bool PassesCost(int32_t costValue, int32_t cost) {
    if (costValue == kAnyValue || costValue == cost) return true;
    if (costValue >= kDearestCost) return cost >= kDearestCost;
    if (costValue <= kCheapestCost) return cost <= kCheapestCost;
    return false;
}

bool PassesType(int32_t cardTypeValue, const Table::CardsDefine& row) {
    if (cardTypeValue == kAnyValue) return true;
    return cardTypeValue == kSpellType ? row.IsMagic() : !row.IsMagic();
}

}  // namespace

QVGameCardMgr::CardInfo::CardInfo() = default;

QVGameCardMgr::CardInfo::CardInfo(Ref<Table::CardsDefine> info, int32_t count) : info(std::move(info)), count(count) {}

std::string QVGameCardMgr::CardInfo::Desc() {
    if (!info) {
        QVLog::Error("A card entry without its card has no description");
        return "";
    }
    if (formatedDesc.empty()) formatedDesc = FormatDesc(info->Desc());
    return formatedDesc;
}

std::string QVGameCardMgr::CardInfo::FormatDesc(std::string_view rawDesc) {
    std::string text = engine::Strings::Replace(rawDesc, "\\n", "\n");
    // After an erase the search resumes at the same index, where the text behind the span now
    // stands, so neighbours such as "{a}{b}x" reduce to "x". Spans do not nest: "{a{b}c}" ends at
    // the first "}" and leaves "c}". Each round shortens the text, so the loop ends.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        text.erase(open, close - open + 1);
    }
    return text;
}

void QVGameCardMgr::Init() {
    throw engine::Error("QVGameCardMgr.Init is not implemented");
}

void QVGameCardMgr::UnInit() {
    throw engine::Error("QVGameCardMgr.UnInit is not implemented");
}

void QVGameCardMgr::Init(Ref<Protocol::CardLibrarySimple> cardLibrary) {
    if (!cardLibrary) return QVLog::Error("No card library to keep; the cards stay as they were");
    cardList->clear();
    // Records are not merged: two with the same cid give two entries, of which GetCard finds the
    // first.
    for (const Ref<Protocol::CardLibrarySimple::CardSimple>& card : *cardLibrary->cards) {
        if (!card) continue;
        if (Ref<Table::CardsDefine> row = Cards()->GetCardsByID(card->cid)) {
            cardList->push_back(Make<CardInfo>(std::move(row), card->count));
        }
    }
}

void QVGameCardMgr::Init(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples) {
    if (!cardSimples) return QVLog::Error("No card list to keep; the cards stay as they were");
    cardList->clear();
    for (const Ref<Protocol::CardLibrarySimple::CardSimple>& card : *cardSimples) {
        if (!card) continue;
        // Repeated ids are gathered into one entry, so the ids 5, 5, 7 give card 5 a count of 2
        // and card 7 a count of 1.
        if (const Ref<CardInfo> entry = GetCard(card->cid)) {
            ++entry->count;
        } else if (Ref<Table::CardsDefine> row = Cards()->GetCardsByID(card->cid)) {
            cardList->push_back(Make<CardInfo>(std::move(row), 1));
        }
    }
}

Ref<List<Ref<QVGameCardMgr::CardInfo>>> QVGameCardMgr::GetCardInfoList() {
    return cardList;
}

Ref<QVGameCardMgr::CardInfo> QVGameCardMgr::GetCard(int32_t cardId) {
    for (const Ref<CardInfo>& entry : *cardList) {
        if (entry->info->ID() == cardId) return entry;
    }
    return nullptr;
}

Ref<QVGameCardMgr::CardInfo> QVGameCardMgr::GetCardIncludeZeroCount(int32_t cardId, bool /*includeZeroCount*/) {
    return GetCard(cardId);
}

int32_t QVGameCardMgr::GetCardCountByCardID(int32_t cardId) {
    const Ref<CardInfo> entry = GetCard(cardId);
    return entry ? entry->count : 0;
}

// Sets the count instead of adding to it: an entry with 2 copies that is given 3 ends at 3. The
// loop does not stop at the first match, so duplicate entries stay in step. For a new id the given
// entry itself joins the list and is then shared with the caller; without one, an entry is built
// from the table, and an id with no row is dropped silently.
void QVGameCardMgr::Upsert(int32_t cardId, int32_t count, const Ref<CardInfo>& given) {
    bool found = false;
    for (const Ref<CardInfo>& entry : *cardList) {
        if (entry->info->ID() != cardId) continue;
        entry->count = count;
        found = true;
    }
    if (found) return;
    if (given) {
        cardList->push_back(given);
    } else if (Ref<Table::CardsDefine> row = Cards()->GetCardsByID(cardId)) {
        cardList->push_back(Make<CardInfo>(std::move(row), count));
    }
}

void QVGameCardMgr::AddCard(Ref<CardInfo> cardInfo) {
    if (!cardInfo || !cardInfo->info) return QVLog::Error("No card entry, or one without its card, to add");
    Upsert(cardInfo->info->ID(), cardInfo->count, cardInfo);
}

void QVGameCardMgr::AddCard(Ref<Protocol::CardLibrarySimple::CardSimple> cardSimple) {
    if (!cardSimple) return QVLog::Error("No card record to add");
    Upsert(cardSimple->cid, cardSimple->count, nullptr);
}

void QVGameCardMgr::AddCardByLuaData(int32_t cardCid, int32_t cardCount) {
    Upsert(cardCid, cardCount, nullptr);
}

void QVGameCardMgr::AddCards(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples) {
    if (!cardSimples) return QVLog::Error("No card records to add");
    for (size_t i = 0; i < cardSimples->size(); ++i) AddCard(cardSimples->at(i));
}

// The count is what is left, not how many to take away: with 3 copies held, a count of 1 leaves 1.
// A negative count becomes 0, and an unknown id changes nothing.
void QVGameCardMgr::RemoveCard(int32_t cardId, int32_t count) {
    if (const Ref<CardInfo> entry = GetCard(cardId)) entry->count = std::max(count, 0);
}

void QVGameCardMgr::RemoveCards(Ref<List<Ref<Protocol::CardLibrarySimple::CardSimple>>> cardSimples) {
    if (!cardSimples) return QVLog::Error("No card records to remove");
    for (size_t i = 0; i < cardSimples->size(); ++i) {
        const Ref<Protocol::CardLibrarySimple::CardSimple> card = cardSimples->at(i);
        if (!card) {
            QVLog::Error("No card record {0} to remove", i + 1);
            continue;
        }
        RemoveCard(card->cid, card->count);
    }
}

// Counts entries, not copies: a formal card held three times in one entry adds 1.
int32_t QVGameCardMgr::GetHaveFormalCardCount() {
    int32_t count = 0;
    for (const Ref<CardInfo>& entry : *cardList) count += entry->info->IsFormal() != 0 ? 1 : 0;
    return count;
}

int32_t QVGameCardMgr::GetAllFormalCardCount() {
    int32_t count = 0;
    for (const Ref<Table::CardsDefine>& row : *Cards()->Cards) count += row->IsFormal() != 0 ? 1 : 0;
    return count;
}

Ref<List<Ref<QVGameCardMgr::CardInfo>>> QVGameCardMgr::GetFilteredCardInfoList(int32_t cardTypeValue,
                                                                               int32_t rarityValue, int32_t costValue,
                                                                               int32_t classValue, std::string keyWord,
                                                                               int32_t isAllCards) {
    // One matcher serves the whole search, because its fall back to plain text has to last from
    // card to card. An empty keyword makes no matcher, so no card is turned away by its texts.
    std::optional<KeywordMatcher> matcher;
    if (!keyWord.empty()) matcher.emplace(keyWord);
    const auto found = MakeList<Ref<CardInfo>>();
    for (const Ref<Table::CardsDefine>& row : *Cards()->Cards) {
        if (row->IsFormal() == 0 || !PassesType(cardTypeValue, *row)) continue;
        if (rarityValue != kAnyValue && rarityValue != row->Rarity()) continue;
        if (!PassesCost(costValue, row->Cost())) continue;
        if (classValue != kAnyValue && classValue != row->Element()) continue;
        // The texts come after the cheaper number checks, and the first one that matches ends the
        // test for this card.
        if (matcher && !matcher->Matches(row->Name()) && !matcher->Matches(RaceName(row->Race1())) &&
            !matcher->Matches(RaceName(row->Race2())) && !matcher->Matches(row->Desc())) {
            continue;
        }
        // This is the collection's own entry, so later count changes show in the result too. An
        // entry with a count of 0 is listed even when isAllCards is 0.
        if (Ref<CardInfo> owned = GetCardIncludeZeroCount(row->ID(), true)) {
            found->push_back(std::move(owned));
        } else if (isAllCards != 0) {
            // This entry goes into the result alone and not into cardList, so GetCard still finds
            // nothing for the card.
            found->push_back(Make<CardInfo>(row, kNeverOwned));
        }
    }
    return found;
}

std::string QVGameCardMgr::OldCardsKey() const {
    return std::string(OLD_CARDS_STRING) + PlayerData::LoggedInUserId();
}

void QVGameCardMgr::LoadOldCards() {
    // Another account, or another server, has seen other cards.
    const std::string user = PlayerData::LoggedInUserId();
    const std::string& server = ZR::Framework::GamePatcher::serverTag;
    // An empty optional means that nothing was loaded yet, unlike a loaded set without cards,
    // which need not be read again. A change of user or server replaces the whole set.
    if (oldCards && oldCardsUser == user && oldCardsServer == server) return;
    const std::vector<int32_t> stored = GameLocalDataManager::GetIntArray(OldCardsKey());
    oldCards.emplace(stored.begin(), stored.end());
    oldCardsUser = user;
    oldCardsServer = server;
}

void QVGameCardMgr::SetNewCardFlag(int32_t cardId, bool isFlag) {
    // Must come first, since the insert at the end needs oldCards to hold a set for the current
    // user.
    LoadOldCards();
    std::vector<int32_t> stored = GameLocalDataManager::GetIntArray(OldCardsKey());
    if (!isFlag || engine::Contains(stored, cardId)) return;
    stored.push_back(cardId);
    GameLocalDataManager::SetIntArray(OldCardsKey(), stored);
    // Storage and the set in memory are updated together, so GetOldCardFlag sees the card without
    // a reload.
    oldCards->insert(cardId);
}

bool QVGameCardMgr::GetOldCardFlag(int32_t cardId) {
    LoadOldCards();
    return oldCards->contains(cardId);
}

// An Element of 0 fits every job, so a job of 0 returns those cards alone. Entries are shared with
// the collection, those with a count of 0 included.
Ref<List<Ref<QVGameCardMgr::CardInfo>>> QVGameCardMgr::GetCardInfoListByJob(int32_t job) {
    const auto found = MakeList<Ref<CardInfo>>();
    for (const Ref<CardInfo>& entry : *cardList) {
        if (entry->info->Element() == 0 || entry->info->Element() == job) found->push_back(entry);
    }
    return found;
}

}  // namespace QVClient
