/*
 * Static lookups and scene helpers behind BattleUtils: table rows and config values are turned
 * into builder paths, names and flags, and scene nodes are loaded, created, cached and destroyed.
 * A lookup that misses gives a neutral answer such as an empty string, zero, nullopt or a default
 * path, so most callers need no null check of their own. Questions about a player are answered
 * from live battle data during the battle phase and fall back to a default outside it. Nodes
 * created from a path and nodes handed back share one caching decision, PreferCache, keyed by the
 * asset name.
 */
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/sequences/action_sequence.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_user_info.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

namespace {

// Used when the side has no player data or the player's card back has no table row.
const std::string kDefaultKoupaiBuilder = "Card/KouPai_001/KouPai_001";

Ref<Table::Card> Tables() {
    return ZRTable::Instance()->card();
}

// Gives null outside the battle phase, so the callers below must supply their own fallback and
// cannot tell "no battle" from "no such player".
Ref<BattlePlayerData> PlayerOfSide(int32_t battleSide) {
    auto data = BattleDataManager::Ins();
    if (!data->IfInBattlePhaseNow()) return nullptr;
    return data->GetBattlePlayerDataByCamp(battleSide);
}

/// The parent object of a transform, or none.
Ref<SceneObject> ObjectOf(const Ref<engine::Transform>& transform) {
    return transform ? transform->GetSceneObject() : nullptr;
}

// Walks the hierarchy depth first and sets the layer on every descendant. The node passed in at
// the top is not touched itself; only its children and what hangs below them are.
void recur(int32_t layer, const Ref<SceneObject>& go) {
    // Over a copy: nothing here changes the children, but a layer hook might.
    const std::vector<Ref<SceneObject>> children = go->Children();
    for (const Ref<SceneObject>& child : children) {
        if (!child) continue;
        child->SetLayer(layer);
        recur(layer, child);
    }
}

}  // namespace

// A missing row and an empty effect path are both reported as nullopt, so a returned value is
// never an empty string.
std::optional<std::string> BattleUtils::GetSkillBuilderBySkillId(int32_t skillId) {
    const Ref<Table::SkillsDefine> row = Tables()->GetSkillsByID(skillId);
    if (!row || row->SkillCastEffect().empty()) return std::nullopt;
    return row->SkillCastEffect();
}

// Unlike the active-skill lookup above, an existing row with an empty effect path yields an
// engaged optional holding an empty string. Callers must test the text as well as the optional.
std::optional<std::string> BattleUtils::GetPassiveSkillBuilderBySkillId(int32_t skillId) {
    const Ref<Table::PassiveSkillsDefine> row = Tables()->GetPassiveSkillsByID(skillId);
    if (!row) return std::nullopt;
    return row->SkillCastEffect();
}

// buffType decides which table buffId points into: the same number is a passive skill ID for
// Passive and an active skill ID for Active. Other buff types have no continued builder and give
// an empty string.
std::string BattleUtils::GetSkillContinuedBuilder(SkillBuff skillBuff) {
    switch (skillBuff.buffType) {
        case ClientBuffType::Passive: {
            const Ref<Table::PassiveSkillsDefine> row = Tables()->GetPassiveSkillsByID(skillBuff.buffId);
            return row ? row->SkillPassiveEffect() : std::string();
        }
        case ClientBuffType::Active: {
            const Ref<Table::SkillsDefine> row = Tables()->GetSkillsByID(skillBuff.buffId);
            return row ? row->SkillPassiveEffect() : std::string();
        }
        default: return {};
    }
}

std::string BattleUtils::GetControlContinuedBuilder() {
    return GetGlobalConfigString("BattleReControlBuilder");
}

// Two lookups in a row: the skill row names a builder-effect ID, and that row holds the path. A
// miss at either step gives an empty string.
std::string BattleUtils::GetSkillGroupBuilderBySkillId(int32_t skillId) {
    const Ref<Table::SkillsDefine> skill = Tables()->GetSkillsByID(skillId);
    if (!skill) return {};
    const Ref<Table::SkillBuilderEffectDefine> group = Tables()->GetSkillBuilderEffectByID(skill->SkillBuilderEffect());
    return group ? group->BuilderPath() : std::string();
}

Ref<Table::BuffersDefine> BattleUtils::GetBuffersDefine(int32_t bufferId) {
    return Tables()->GetBuffersByID(bufferId);
}

Ref<Table::PassiveSkillsDefine> BattleUtils::GetPassiveSkillsDefine(int32_t passiveId) {
    return Tables()->GetPassiveSkillsByID(passiveId);
}

// An unknown ID gives TypeNone, the same value a row may carry, so the result alone does not prove
// that the passive exists.
Table::PassiveEffectType BattleUtils::GetPassiveEffectTypeById(int32_t passiveId) {
    const Ref<Table::PassiveSkillsDefine> row = GetPassiveSkillsDefine(passiveId);
    return row ? row->PassiveEffectType() : Table::PassiveEffectType::TypeNone;
}

std::string BattleUtils::GetPassiveEffectTipDesc(int32_t passiveId) {
    const Ref<Table::PassiveSkillsDefine> row = GetPassiveSkillsDefine(passiveId);
    return row ? row->Desc() : std::string();
}

std::string BattleUtils::GetCardName(int32_t cardId) {
    const Ref<Table::CardsDefine> row = Tables()->GetCardsByID(cardId);
    return row ? row->Name() : std::string();
}

// The path comes from the card back the player of that side uses. Outside the battle phase, or for
// a card back without a row, the default builder is returned; a row is trusted as it is, even if
// its path is empty.
std::string BattleUtils::GetKoupaiBuilderPath(int32_t battleSide) {
    const Ref<BattlePlayerData> player = PlayerOfSide(battleSide);
    if (!player) return kDefaultKoupaiBuilder;
    const Ref<Table::BackCardDefine> row = Tables()->GetBackCardByID(player->CardBackID());
    return row ? row->Resources() : kDefaultKoupaiBuilder;
}

// Without a player the caller gets a new empty list instead of null and may iterate over it
// directly.
Ref<List<int32_t>> BattleUtils::GetGildingIdList(int32_t battleSide) {
    const Ref<BattlePlayerData> player = PlayerOfSide(battleSide);
    return player ? player->GetGilingIdList() : MakeList<int32_t>();
}

// Zero stands for "no gilding known" when the player cannot be found.
int32_t BattleUtils::GetGildingId(int32_t battleSide, int32_t cardGroupId) {
    const Ref<BattlePlayerData> player = PlayerOfSide(battleSide);
    return player ? player->GetGildingId(cardGroupId) : 0;
}

float BattleUtils::GetGlobalConfigFloat(std::string key) {
    return ZRTable::Instance()->GetGlobalFloatValue(key, 0);
}

int32_t BattleUtils::GetGlobalConfigInt(std::string key) {
    return ZRTable::Instance()->GetGlobalIntValue(key);
}

std::string BattleUtils::GetGlobalConfigString(std::string key) {
    return ZRTable::Instance()->GetGlobalStringValue(key);
}

std::string BattleUtils::GetPreLoadCardPath(bool cardBack) {
    return cardBack ? "UI2/Card/CommonCardBack" : QVUIManager::CommonCardPath();
}

// Tells whether the card behind entityId lists a passive of the given type. The entity must
// resolve to a ZRCard with table info; heroes or other models that are no ZRCard, and cards
// without a passive list, answer false. Because unknown passive IDs resolve to TypeNone, asking
// for TypeNone also matches a card that lists an ID without a row.
bool BattleUtils::queryPassiveSkillType(uint32_t entityId, Table::PassiveEffectType type) {
    const Ref<ZRCard> card = Cast<ZRCard>(BattleDataManager::Ins()->QueryCardDataModel(entityId));
    if (!card || !card->info()) return false;
    const Ref<List<int32_t>> passives = card->info()->PassiveSkilllist();
    if (!passives) return false;
    for (int32_t passiveId : *passives) {
        if (GetPassiveEffectTypeById(passiveId) == type) return true;
    }
    return false;
}

bool BattleUtils::IsSweepCard(uint32_t entityId) {
    return queryPassiveSkillType(entityId, Table::PassiveEffectType::Sweep);
}

bool BattleUtils::IsPenetrateCard(uint32_t entityId) {
    return queryPassiveSkillType(entityId, Table::PassiveEffectType::Penetrate);
}

// A null builder or a tag the builder does not define is an ordinary miss and returns null
// silently. A tag that is defined but has no sequence behind it is a configuration error, so that
// case is logged before null is returned.
Ref<ActionSequence> BattleUtils::TryGetActionSequenceByTag(Ref<ActionSeqBuilder> builder,
                                                           ActionSeqBuilder::E_SEQTAG tag) {
    if (!builder) return nullptr;
    auto found = builder->SeqDefine.find(tag);
    if (found == builder->SeqDefine.end()) return nullptr;
    if (!found->second) {
        QVLog::Error("TryGetSeqMaxTimeOfBuilder : GetSeqCfg Failed! BuilderName : {0}",
                     QVAssetMgr::GetNameFromAssetPath(builder->ResPath));
        return nullptr;
    }
    return found->second;
}

// A factor of 1 leaves the scale as it is, which suits a sequence without a scale mode.
float BattleUtils::TryGetScaleFactor(Ref<ActionSequence> seqCfg, uint32_t casterEntityId) {
    if (!seqCfg || !seqCfg->ScaleMode) return 1;
    return seqCfg->ScaleMode->GetScaleFactor(casterEntityId);
}

// Picks the model path for the current quality. Outside the battle phase the choice is HIGH
// whatever the user setting says. With paths for HIGH and LOW only, setting 1 asks for MID,
// misses, and takes LOW; with paths for HIGH and MID only, setting 0 asks for LOW, misses, and
// ends at ModelAssetPath.
std::string BattleUtils::GetModelAseetPath(Ref<ModelUnitCardBuilder> modelBuilder) {
    if (!modelBuilder) return {};
    using Quality = E_MODEL_QUALITY_TYPE;
    Quality key = Quality::HIGH;
    if (BattleDataManager::Ins()->IfInBattlePhaseNow()) {
        switch (ZR::ZRUserInfo::LoadQuality()) {
            case 0: key = Quality::LOW; break;
            case 1: key = Quality::MID; break;
            default: key = Quality::HIGH; break;
        }
    }
    const auto& paths = modelBuilder->QualityModelAssetPath;
    // An empty table is logged every time, whereas a single missing quality is logged only under
    // the debug switch further down.
    if (paths.empty()) {
        QVLog::Error("GetModelAseetPath Error!!! Quality Config Is Null!!! Path: {0}", modelBuilder->ModelAssetPath);
        return modelBuilder->ModelAssetPath;
    }
    if (auto found = paths.find(key); found != paths.end()) return found->second;
    // Only MID steps down to LOW. A missing HIGH or LOW goes straight to the builder's default
    // path.
    if (key == Quality::MID) {
        if (auto low = paths.find(Quality::LOW); low != paths.end()) return low->second;
    }
    // The root behaviour may be absent, so it is checked before its debug flag is read.
    const Ref<ZR::ZRRoot::ZRRootBehaviour> behaviour = ZR::ZRRoot::Instance()->zrRootBehaviour;
    if (behaviour && behaviour->DBGShowLoadModelError) {
        QVLog::Error("GetModelAseetPath Error!!! Path: {0}, Quality: {1}; Use Default Model: {2}",
                     modelBuilder->ModelAssetPath, key, modelBuilder->ModelAssetPath);
    }
    return modelBuilder->ModelAssetPath;
}

// An empty path returns null without a warning; a path that yields no operation returns null with
// one. Callers must therefore check the result before waiting on it.
Ref<engine::AsyncOperation> BattleUtils::LoadAsync(std::string path) {
    if (path.empty()) return nullptr;
    Ref<engine::AsyncOperation> operation = QVAssetMgr::LoadAsync(path);
    if (!operation) QVLog::Warning("Loading Builder AsynFaild! Builder is null :  {0}", path);
    return operation;
}

void BattleUtils::ReleasResourcePath(std::string path) {
    // A builder loaded without a path to record (the face-down cards') holds nothing to give back.
    if (path.empty()) return;
    ZR::Framework::ResourceManager::Release(path);
}

// Position and rotation are passed as nullopt, leaving the placement to the asset layer. The path
// must be the same name later given to DestroyBattleSceneNode, since both ask PreferCache about
// it.
Ref<SceneObject> BattleUtils::InstantiateGo(std::string goPath, Ref<engine::Transform> parent) {
    const bool preferCache = BattleDataManager::Ins()->PreferCache(goPath);
    return QVAssetMgr::CreateSceneNode(goPath, std::move(parent), std::nullopt, std::nullopt, preferCache);
}

Ref<SceneObject> BattleUtils::InstantiateGo(std::string prefaPath, Vec3 pos, Quat rot, Ref<engine::Transform> parent) {
    const bool preferCache = BattleDataManager::Ins()->PreferCache(prefaPath);
    return QVAssetMgr::CreateSceneNode(prefaPath, std::move(parent), pos, rot, preferCache);
}

// Copies an existing object through the engine, with no path and no caching question involved. A
// null parent is allowed and is passed on as no parent object.
Ref<SceneObject> BattleUtils::InstantiateGo(Ref<SceneObject> templateObject, Vec3 pos, Quat rot,
                                            Ref<engine::Transform> parent) {
    if (!templateObject) return nullptr;
    return engine::Instantiate(templateObject, pos, rot, ObjectOf(parent));
}

Ref<SceneObject> BattleUtils::InstantiateGo(Ref<SceneObject> templateObject) {
    if (!templateObject) return nullptr;
    return engine::Instantiate(templateObject);
}

// Hands a node back, either into the cache under goAssetName or to the asset layer for
// destruction.
void BattleUtils::DestroyBattleSceneNode(Ref<SceneObject> insObj, std::string goAssetName) {
    // Identity() is tested here instead of the reference itself, because a reference whose object
    // is already destroyed must still get past this line to be unregistered.
    if (!insObj.Identity()) return;
    // One destroyed by other means, with its parent for example, stays in the asset layer's registry until it is
    // destroyed there; it cannot be cached any more.
    if (insObj && BattleDataManager::Ins()->PreferCache(goAssetName)) {
        // The scale is reset before caching so that the next user of the node does not inherit the
        // scaling of this use.
        insObj->GetTransform()->SetLocalScale(Vec3(1, 1, 1));
        QVAssetMgr::CacheSceneNode(goAssetName, insObj);
    } else {
        QVAssetMgr::DestroySceneNode(insObj->InstanceId());
    }
}

// The result reports only whether there was a node to work on. The layer reaches the descendants
// of go, while go keeps its own.
bool BattleUtils::SetLayer(int32_t layer, Ref<SceneObject> go) {
    if (!go) return false;
    recur(layer, go);
    return true;
}

}  // namespace QVClient::Battle
