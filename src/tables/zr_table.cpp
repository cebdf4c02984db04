// The sensitive words are in zr_table_words.cpp.

#include "tables/zr_table.h"

#include <unordered_set>

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"
#include "tables/card.h"
#include "tables/card_string.h"
#include "tables/rows/battles.h"
#include "tables/rows/items.h"
#include "tables/rows/pve.h"
#include "tables/rows/system.h"

using namespace Table;

namespace {

// Empty means not formed yet; `GetGameVersion` fills it.
constinit engine::Resettable<std::string> _gameVersion{engine::ResetStage::Game};

// A `FormatError` is logged and becomes 0, so the version then starts with "0."; an exception of
// another type passes on to the caller.
int32_t MajorVersionOf(std::string_view setting) {
    try {
        return engine::Strings::ToInt32(setting);
    } catch (const engine::FormatError& error) {
        QVClient::QVLog::Error("convert major version failed. {0}", error.what());
        return 0;
    }
}

/// Lets the comparer serve a hash set, as both its hash and its equality.
struct ByItem {
    using Comparer = ZRTable::RewardPoolDefineComparer;
    using Reward = Ref<RewardPoolDefine>;

    size_t operator()(const Reward& row) const { return Comparer::GetHashCode(row); }
    bool operator()(const Reward& x, const Reward& y) const { return Comparer::Equals(x, y); }
};

/// A copy, since a script that has replaced a column's getter could change the list during the walk.
template <class Define>
std::vector<Ref<Define>> CopyOf(const RowList<Define>& rows) {
    return *rows;
}

}  // namespace

bool ZRTable::RewardPoolDefineComparer::Equals(const Ref<RewardPoolDefine>& x, const Ref<RewardPoolDefine>& y) {
    // The pointers are compared only when at least one is null, so two nulls are equal and a null
    // never equals a row.
    return x && y ? x->ItemID() == y->ItemID() : x == y;
}

int32_t ZRTable::RewardPoolDefineComparer::GetHashCode(const Ref<RewardPoolDefine>& row) {
    // Must stay in step with `Equals`: rows with the same item need the same hash, or a set would
    // keep both. A null shares hash 0 with a row of item 0, and `Equals` still tells them apart.
    return row ? row->ItemID() : 0;
}

// `GetStoryGeneration` clears this list without a null check, so it has to exist from the start.
ZRTable::ZRTable() : storyGenList(MakeList<Ref<StoryGenerationDefine>>()) {}

void ZRTable::Init() {
    // Stored before it loads, so a call of `card()` during the load gets this container and does
    // not start `Init` again.
    _card = Make<Card>();
    _card->LoadFromLuaConf();
    _cardstring = Make<CardString>();
    _cardstring->LoadFromLuaConf();
}

Ref<Card> ZRTable::card() {
    if (!_card) Init();
    return _card;
}

Ref<CardString> ZRTable::cardstring() {
    // `Init` builds both containers, so a first request for the strings also replaces one that was
    // given to `SetCard`.
    if (!_cardstring) Init();
    return _cardstring;
}

void ZRTable::SetCard(Ref<Card> value) {
    _card = std::move(value);
}

void ZRTable::SetCardString(Ref<CardString> value) {
    _cardstring = std::move(value);
}

std::string ZRTable::GetGlobalStringValue(std::string_view key) {
    // Stands when the lookup finds no row; an exception puts its own text here instead. Both cases
    // end in the same log line and the empty result.
    std::string failure = "There is no such setting";
    try {
        if (const auto row = card()->GetGlobalDefinesByKey(key)) return row->Value();
    } catch (const std::exception& exception) {
        failure = exception.what();
    }
    engine::Log::Error("ZRTable::GetGlobalStringValue :{0} {1}", key, failure);
    return "";
}

int32_t ZRTable::GetGlobalIntValue(std::string_view key) {
    return engine::Strings::ParseInt32(GetGlobalStringValue(key)).value_or(0);
}

float ZRTable::GetGlobalFloatValue(std::string_view key, float defaultValue) {
    // The default serves for a missing key and also for a value that does not parse; only the
    // first is sure to leave a log line.
    return engine::Strings::ParseFloat(GetGlobalStringValue(key)).value_or(defaultValue);
}

int32_t ZRTable::GetMinorVersionByMajorVersion(int32_t majorVer) {
    const auto row = card()->GetGameVersionBymajorVer(majorVer);
    return row ? row->minorVer() : 0;
}

std::string ZRTable::GetGameVersion() {
    // Major 1 with minor 12 gives "1.12". Whatever is formed first is kept, even "0.0" after a
    // failed conversion without a row for 0, so the settings must be loaded before the first call.
    if (_gameVersion->empty()) {
        const int32_t major = MajorVersionOf(GetGlobalStringValue("Version"));
        *_gameVersion = Format("{0}.{1}", major, GetMinorVersionByMajorVersion(major));
    }
    return *_gameVersion;
}

RowList<StoryGenerationDefine> ZRTable::GetStoryGeneration(int32_t storyID) {
    storyGenList->clear();
    const RowList<StoryGenerationDefine> steps = card()->StoryGeneration;
    // The size is read again in each round and the step is held by its own reference, so the walk
    // stays within the list even if it changes meanwhile.
    for (size_t i = 0; i < steps->size(); ++i) {
        if (const auto step = (*steps)[i]; step->StoryID() == storyID) storyGenList->push_back(step);
    }
    return storyGenList;
}

RowList<RewardPoolDefine> ZRTable::GetRewardPoolDefines(int32_t id) {
    // A pool without rows is cached as an empty list too, so the table is walked once for each id
    // and rows added later do not show.
    if (const auto cached = cachedRewardPools.find(id); cached != cachedRewardPools.end()) return cached->second;

    auto pool = MakeList<Ref<RewardPoolDefine>>();
    for (const auto& row : CopyOf(card()->RewardPool)) {
        if (row->ID() == id) pool->push_back(row);
    }
    return cachedRewardPools[id] = pool;
}

RowList<RewardPoolDefine> ZRTable::GetRewardPoolDefinesFromIDs(const std::vector<int32_t>& ids) {
    auto merged = MakeList<Ref<RewardPoolDefine>>();
    // Remembers the items already merged. Pools 1 and 2 with items 5, 7 and 7, 9 give 5, 7, 9 for
    // the ids 1, 2, and the row for 7 is the one of pool 1. The order of the ids therefore decides
    // which row stays.
    std::unordered_set<Ref<RewardPoolDefine>, ByItem, ByItem> taken;
    for (int32_t id : ids) {
        for (const auto& row : CopyOf(GetRewardPoolDefines(id))) {
            if (taken.insert(row).second) merged->push_back(row);
        }
    }
    return merged;
}

void ZRTable::InitCouple() {
    coupleDic.clear();
    for (const auto& row : CopyOf(card()->PVPVSTalk)) {
        const int32_t id = row->ID();
        const int32_t mine = row->MyID();
        const int32_t enemy = row->EnemyID();
        // A hero of a row against itself still has its entry, so that the pairs are not gathered again.
        auto& enemies = coupleDic[mine];
        // `try_emplace` leaves an existing entry alone: of rows 10 and 11, both for hero 3 against
        // 4, row 10 is kept.
        if (mine != enemy) enemies.try_emplace(enemy, id);
    }
}

int32_t ZRTable::CheckCouple(int32_t myID, int32_t enemyID) {
    // Without any pair, each call looks again: the tables may have been loaded since.
    if (coupleDic.empty()) InitCouple();
    // `find` rather than `[]`, which would add an empty entry for an unknown hero and so make the
    // map look gathered.
    const auto talks = coupleDic.find(myID);
    if (talks == coupleDic.end()) return 0;
    const auto talk = talks->second.find(enemyID);
    return talk == talks->second.end() ? 0 : talk->second;
}
