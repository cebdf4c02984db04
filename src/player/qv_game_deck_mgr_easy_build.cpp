// Completing a deck to 40 cards. Per cost interval, high rarities of the deck's class come first, then neutral ones;
// then minions while spells make up at least 35 percent of the deck, and spells otherwise; and a random owned card when
// the interval has nothing suitable left. Every card group keeps to the copy limit of its rarity.

#include <algorithm>
#include <array>

#include "core/log/qv_log.h"
#include "engine/math/random.h"
#include "net/login/zr_net_client.h"
#include "player/qv_game_card_mgr.h"
#include "player/qv_game_deck_mgr.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using CardInfo = QVGameCardMgr::CardInfo;

// Both the building loop and CardListAddData stop at this number, and it is also the key under
// which the plan row is looked up.
constexpr int32_t kDeckCardNum = 40;
// Strictly above: a card of rarity 3 is still sorted as an ordinary minion or spell, and one of
// rarity 4 goes to the high buckets whatever its kind.
constexpr int32_t kHighRarityAbove = 3;
constexpr float kSpellShare = 0.35f;

// Positions in a Buckets array. BucketCount gives the array its size, so it has to stay last.
enum Bucket : size_t { HighJob, HighNeutral, MinionJob, MinionNeutral, SpellJob, SpellNeutral, BucketCount };
using Buckets = std::array<std::vector<Ref<CardInfo>>, BucketCount>;

/// The deck manager's own rules for intervals and for adding a card.
struct Rules {
    int32_t (*intervalKey)(const Ref<List<int32_t>>& costInterval, int32_t cost);
    bool (*addCard)(List<int32_t>& cards, int32_t cardId);
};

/// One run of the builder, on copies of the player's cards.
class EasyBuild {
public:
    // The result starts as a copy of the deck's list, so a run leaves the deck itself unchanged.
    EasyBuild(QVGameDeckMgr& decks, Rules rules, const QVGameDeckMgr::DeckInfo& deck,
              const Table::AutoBuildDeckDefine& plan)
        : decks(decks),
          rules(rules),
          job(deck.job),
          costInterval(plan.CostInterval()),
          starts(*costInterval),
          wanted(*plan.CardNum()),
          result(MakeList<int32_t>(*deck.cards)) {}

    Ref<List<int32_t>> Run(engine::OrderedMap<int32_t, int32_t> startGroups,
                           const std::vector<Ref<CardInfo>>& candidates) {
        groups = std::move(startGroups);
        // Each start gets its buckets before any card is sorted, because BucketFor looks them up
        // with `at` and does not make them.
        for (int32_t start : starts) buckets.try_emplace(start);
        for (const Ref<CardInfo>& candidate : candidates) Sort(candidate);
        for (int32_t id : *result) spells += IsSpell(id) ? 1 : 0;

        // A deck that already has 40 cards or more skips the loop and comes back as it was.
        while (Size() < kDeckCardNum) {
            const size_t before = result->size();
            for (size_t i = 0; i < starts.size(); ++i) {
                if (Size() >= kDeckCardNum) return result;
                // Counted afresh on each walk, because random draws raise `n` without regard to
                // what the drawn card costs. A later walk can therefore find an interval still
                // short that the walk before had counted as filled.
                int32_t n = CountInInterval(starts[i]);
                // A step may add nothing and only drop a spent card from its bucket; the loop
                // still ends, as each such step leaves fewer cards to try.
                while (n < wanted[i]) {
                    if (Size() >= kDeckCardNum) return result;
                    // With nothing left to draw, the list is as full as the player's cards allow.
                    if (!Step(starts[i], n)) return result;
                }
            }
            // A whole walk that adds nothing would add nothing the next time either.
            if (result->size() == before) return result;
        }
        return result;
    }

private:
    int32_t Size() const { return static_cast<int32_t>(result->size()); }

    bool IsSpell(int32_t id) const {
        const Ref<Table::CardsDefine> row = ZRTable::Instance()->card()->GetCardsByID(id);
        return row && row->IsMagic();
    }

    int32_t IntervalOf(int32_t cost) const { return rules.intervalKey(costInterval, cost); }

    // Cards without a row belong to no interval, though they do count towards the size of the
    // deck.
    int32_t CountInInterval(int32_t start) const {
        int32_t n = 0;
        for (int32_t id : *result) {
            const Ref<Table::CardsDefine> row = ZRTable::Instance()->card()->GetCardsByID(id);
            n += row && IntervalOf(row->Cost()) == start ? 1 : 0;
        }
        return n;
    }

    Bucket BucketOf(const Table::CardsDefine& row) const {
        const bool ofJob = row.Element() == job;
        if (row.Rarity() > kHighRarityAbove) return ofJob ? HighJob : HighNeutral;
        if (row.IsMagic()) return ofJob ? SpellJob : SpellNeutral;
        return ofJob ? MinionJob : MinionNeutral;
    }

    std::vector<Ref<CardInfo>>& BucketFor(const CardInfo& card) {
        return buckets.at(IntervalOf(card.info->Cost()))[BucketOf(*card.info)];
    }

    void Sort(const Ref<CardInfo>& candidate) {
        // What is left to add is what the player owns less what the deck already holds: 3 owned
        // and 2 in the deck leave 1. A card with nothing left enters neither the pool nor a
        // bucket.
        const auto inResult = static_cast<int32_t>(std::count(result->begin(), result->end(), candidate->info->ID()));
        candidate->count -= inResult;
        if (candidate->count < 1) return;
        // The pool and the buckets hold the same cards, the pool across all intervals. Whatever
        // takes a card out of one has to take it out of the other, or a spent card could be drawn
        // again.
        pool[candidate->info->ID()] = candidate;
        BucketFor(*candidate).push_back(candidate);
    }

    // The limit applies to the group, so different cards of one group use it up together. A group
    // that the result does not hold yet passes without a look at the limit.
    bool BelowLimit(const CardInfo& card) {
        const auto group = groups.find(card.info->GroupId());
        return group == groups.end() || group->second < decks.GetCardLimitByRarity(card.info->Rarity());
    }

    void Take(CardInfo& card, int32_t& n) {
        groups.try_emplace(card.info->GroupId(), 0);
        // The answer is ignored: steps are taken only while the list is below 40, so the card is
        // not refused.
        rules.addCard(*result, card.info->ID());
        --card.count;
        groups[card.info->GroupId()] += 1;
        ++n;
    }

    /// Answers false when there was nothing left to take.
    bool Step(int32_t start, int32_t& n) {
        auto& here = buckets.at(start);
        if (!here[HighJob].empty()) return BucketStep(here[HighJob], n, true);
        if (!here[HighNeutral].empty()) return BucketStep(here[HighNeutral], n, true);
        // With 6 spells in 20 cards the share is 0.30 and a spell is wanted next; with 8 in 20 it
        // is 0.40 and a minion is. An empty list counts as short of spells, which also avoids a
        // division by 0.
        const bool enoughSpells =
            !result->empty() && static_cast<float>(spells) / static_cast<float>(Size()) >= kSpellShare;
        const auto [ofJob, neutral] =
            enoughSpells ? std::pair(MinionJob, MinionNeutral) : std::pair(SpellJob, SpellNeutral);
        if (!here[ofJob].empty()) return BucketStep(here[ofJob], n, !enoughSpells);
        if (!here[neutral].empty()) return BucketStep(here[neutral], n, !enoughSpells);
        return RandomStep(n);
    }

    bool BucketStep(std::vector<Ref<CardInfo>>& bucket, int32_t& n, bool countingSpells) {
        // A copy of the reference, not an alias into the vector: the card is still needed after
        // the bucket has dropped its first entry.
        const Ref<CardInfo> card = bucket.front();
        // Another card of the same group may have used up the limit since this one was sorted in.
        // Then nothing is taken and the card is only dropped.
        if (BelowLimit(*card)) {
            Take(*card, n);
            if (countingSpells && card->info->IsMagic()) ++spells;
        }
        // The card stays in front while it can give another copy, so its copies are used up before
        // the next card has its turn.
        if (card->count >= 1 && BelowLimit(*card)) return true;
        pool.erase(card->info->ID());
        bucket.erase(bucket.begin());
        return true;
    }

    bool RandomStep(int32_t& n) {
        // Drawing repeats until a card fits, so it would never end if none did. An empty pool also
        // stops here.
        const bool anyBelowLimit =
            std::any_of(pool.begin(), pool.end(), [this](const auto& entry) { return BelowLimit(*entry.second); });
        if (!anyBelowLimit) return false;
        Ref<CardInfo> card;
        do {
            const int32_t drawn = engine::Random::Shared().Int(0, static_cast<int32_t>(pool.size()));
            card = (pool.begin() + drawn)->second;
        } while (!BelowLimit(*card));
        Take(*card, n);
        if (card->count >= 1 && BelowLimit(*card)) return true;
        pool.erase(card->info->ID());
        // The drawn card may belong to another interval than the one being filled, so its own
        // bucket is looked up from its cost.
        engine::RemoveFirst(BucketFor(*card), card);
        return true;
    }

    QVGameDeckMgr& decks;
    Rules rules;
    int32_t job;
    // Has to stay declared before `starts`: members are initialised in the order of declaration,
    // and `starts` is copied from this list.
    Ref<List<int32_t>> costInterval;
    std::vector<int32_t> starts;
    std::vector<int32_t> wanted;
    Ref<List<int32_t>> result;
    engine::OrderedMap<int32_t, int32_t> groups;
    engine::OrderedMap<int32_t, Ref<CardInfo>> pool;
    engine::HashMap<int32_t, Buckets> buckets;
    int32_t spells = 0;
};

/// A plan that the builder can walk: as many counts as starts, and distinct starts in ascending order.
bool IsUsable(const Table::AutoBuildDeckDefine& plan) {
    const Ref<List<int32_t>> starts = plan.CostInterval();
    if (starts->size() != plan.CardNum()->size()) {
        QVLog::Error("CostInterval is not equal to DeckCardNum: {0}", plan.DeckCardNum());
        return false;
    }
    // With `less_equal` two equal neighbours count as unsorted: 0, 2, 2 is turned down, while 0,
    // 2, 4 passes.
    if (starts->empty() || !std::is_sorted(starts->begin(), starts->end(), std::less_equal<>())) {
        QVLog::Error("The cost intervals of the deck plan for {0} cards are empty or not ascending",
                     plan.DeckCardNum());
        return false;
    }
    return true;
}

}  // namespace

// The largest start that is not above the cost; a cost below them all goes to the first. With
// starts 1, 3, 5 a cost of 4 gives 3, a cost of 9 gives 5 and a cost of 0 gives 1. The list must
// not be empty, and must ascend for the last match to be the nearest.
int32_t QVGameDeckMgr::GetIntervalKey(const Ref<List<int32_t>>& costInterval, int32_t cost) {
    int32_t found = costInterval->front();
    for (int32_t start : *costInterval) {
        if (start == cost) return start;
        if (start < cost) found = start;
    }
    return found;
}

bool QVGameDeckMgr::CardListAddData(List<int32_t>& cards, int32_t cardId) {
    if (static_cast<int32_t>(cards.size()) >= kDeckCardNum) return false;
    cards.push_back(cardId);
    return true;
}

Ref<List<int32_t>> QVGameDeckMgr::GetEasyBuildCardList(int32_t deckID) {
    const Ref<DeckInfo> deck = GetInfo(deckID);
    if (!deck) {
        QVLog::Error("No deck {0} to build", deckID);
        return nullptr;
    }
    const engine::OrderedMap<int32_t, int32_t> startGroups = GetCardNumDictForDeck(deck);
    std::vector<Ref<CardInfo>> candidates;
    engine::HashMap<int32_t, bool> seen;
    const Ref<List<Ref<CardInfo>>> collection = QVGameCardMgr::Ins()->GetCardInfoList();
    for (const Ref<CardInfo>& entry : *collection) {
        // Only the first entry of an id counts; the count of a later one is not added.
        if (!seen.try_emplace(entry->info->ID(), true).second) continue;
        // The builder lowers the count with every card it takes, which must not reach the player's
        // collection.
        const auto copy = Make<CardInfo>(entry->info, entry->count);
        const int32_t element = copy->info->Element();
        const auto group = startGroups.find(copy->info->GroupId());
        const bool belowLimit =
            group == startGroups.end() || group->second < GetCardLimitByRarity(copy->info->Rarity());
        if ((element == 0 || element == deck->job) && belowLimit) candidates.push_back(copy);
    }

    const Ref<Table::AutoBuildDeckDefine> plan =
        ZRTable::Instance()->card()->GetAutoBuildDeckByDeckCardNum(kDeckCardNum);
    if (!plan) {
        QVLog::Error("maxCount: {0}", kDeckCardNum);
        return nullptr;
    }
    if (!IsUsable(*plan)) return nullptr;
    // Both functions are private to the manager. A member can take their addresses and pass them
    // on, while EasyBuild could not name them itself.
    const Rules rules{&QVGameDeckMgr::GetIntervalKey, &QVGameDeckMgr::CardListAddData};
    return EasyBuild(*this, rules, *deck, *plan).Run(startGroups, candidates);
}

void QVGameDeckMgr::AutoEasyBuildDeck(int32_t deckID) {
    const Ref<DeckInfo> deck = GetInfo(deckID);
    const Ref<List<int32_t>> cards = GetEasyBuildCardList(deckID);
    // GetEasyBuildCardList has already logged why there is no list.
    if (!deck || !cards) return;
    deck->cards = MakeList<int32_t>(*cards);
    ZR::ZRNetClient::Instance()->EditDeck(deck);
}

}  // namespace QVClient
