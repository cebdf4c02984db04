/*
 * Runs one battle entity: its ids and side, its scene object, and the sequences, clips, sounds,
 * tips and continued effects that play on it. InitWithCfg gives a pooled entity a fresh id, makes
 * or takes its scene object and builds the clip mixer; OnReturnToPool undoes the battle state.
 * StartBattleSequnce picks a sequence from the builder by tag and makes it the single main one,
 * while PlayClip and SetClipTimeAndWeight feed the mixer that EvaluateGraph poses. Delayed
 * routines remember the entity id they started with, because the object may serve another entity
 * when they wake.
 */
#include "battle/scene/entity.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/acts/battle_co_sub_base.h"
#include "battle/acts/sub/battle_sub_play_coutined_efx.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/render_controls.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sound_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/id_generator.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_mixer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;
/// How far ahead of a unit without a bounding box an attacker stops: six units, scaled like the board.
constexpr float kDefaultForwardReach = 6 * 1.3f;
// Used when the builder is not a card or its HUDTipHeight is not above 0.
constexpr float kDefaultTipHeight = 7.41f;
// Used only for an entity without a bounding box; with one, the height is measured from the box.
constexpr float kDefaultHUDHeight = 10;
/// Added to the forward reach of a bounding box, so that an attacker stops short of touching it.
constexpr float kColliderReachMargin = 1;
/// Tips over one entity start at least this much battle time apart.
constexpr float kHUDTipInterval = 0.5f;
const std::string kPlaceholder = GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME;

// Null when there is no scale node, so callers then pass a null parent on.
Ref<Transform> ScaleNodeTransform() {
    Ref<SceneObject> node = BattleDataManager::scaleNode();
    return node ? node->GetTransform() : nullptr;
}

}  // namespace

Entity::Entity()
    : entityId(GlobalDataDefine::INVALID_ID),
      hostEntityId(GlobalDataDefine::INVALID_ID),
      rootHostEntityId(GlobalDataDefine::INVALID_ID),
      battleSide(GlobalDataDefine::BATTLE_PTR_INVALID),
      curWorkingSeq(GlobalDataDefine::INVALID_ID),
      targetId(GlobalDataDefine::INVALID_ID) {}

uint32_t Entity::EntityId() const {
    return entityId;
}
void Entity::SetEntityId(uint32_t id) {
    entityId = id;
}
uint32_t Entity::HostEntityId() const {
    return hostEntityId;
}
void Entity::SetHostEntityId(uint32_t id) {
    hostEntityId = id;
}
uint32_t Entity::RootHostEntityId() const {
    return rootHostEntityId;
}
void Entity::SetRootHostEntityId(uint32_t id) {
    rootHostEntityId = id;
}
int32_t Entity::BattleSide() const {
    return battleSide;
}
void Entity::SetBattleSide(int32_t side) {
    battleSide = side;
}
int32_t Entity::BattleIndex() const {
    return battleIndex;
}
void Entity::SetBattleIndex(int32_t index) {
    battleIndex = index;
}

void Entity::SetBattlePos(int32_t side, int32_t index) {
    battleSide = side;
    battleIndex = index;
}

// Takes the pointer's client side, so battleSide holds the side in client terms.
void Entity::ChangePointer(BattlePosPointer pointer) {
    SetBattlePos(pointer.ClientSide(), pointer.Index());
}

Ref<ActionSeqBuilder> Entity::BuilderCfg() const {
    return builderCfg;
}
void Entity::SetBuilderCfg(Ref<ActionSeqBuilder> builder) {
    builderCfg = std::move(builder);
}
Ref<SceneObject> Entity::EntityGo() const {
    return mEntityGo;
}
// Decided by the stored resource path, not by looking at the object. The path must therefore be
// set and cleared together with mEntityGo.
bool Entity::ifGoPlacehold() const {
    return mEntityGoResPath == GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME;
}
Vec3 Entity::TargetWorldPosition() const {
    return targetWorldPosition;
}
void Entity::SetTargetWorldPosition(Vec3 position) {
    targetWorldPosition = position;
}
void Entity::SetScale(Vec3 scale) {
    SetLocalScale(scale);
}

uint32_t Entity::TargetId() const {
    return targetId;
}
void Entity::SetTargetId(uint32_t id) {
    targetId = id;
}
const std::optional<std::vector<uint32_t>>& Entity::AOETargetIdList() const {
    return aoeTargetIdList;
}
void Entity::SetAOETargetIdList(std::optional<std::vector<uint32_t>> list) {
    aoeTargetIdList = std::move(list);
}
uint32_t Entity::AttackCnter() const {
    return attackCnter;
}
void Entity::SetAttackCnter(uint32_t count) {
    attackCnter = count;
}

// Makes the list on first use and ignores an id it already holds, so an area target counts once:
// adding 5, 8 and 5 again leaves 5 and 8.
void Entity::AddAOETargetID(uint32_t id) {
    if (!aoeTargetIdList) aoeTargetIdList.emplace();
    if (std::find(aoeTargetIdList->begin(), aoeTargetIdList->end(), id) == aoeTargetIdList->end())
        aoeTargetIdList->push_back(id);
}

// Empties the list without removing it, so the optional may hold an empty list afterwards. Code
// that asks for area targets has to test for both, as IfEntityHasTarget does.
void Entity::ClearAOETargetId() {
    if (aoeTargetIdList) aoeTargetIdList->clear();
}

bool Entity::IfEntityHasTarget() {
    return targetId != GlobalDataDefine::INVALID_ID || (aoeTargetIdList && !aoeTargetIdList->empty());
}

uint32_t Entity::CurWorkingSeq() const {
    return curWorkingSeq;
}
void Entity::SetCurWorkingSeq(uint32_t insId) {
    curWorkingSeq = insId;
}
ActionSeqBuilder::E_SEQTAG Entity::CurPlayingSeqTag() const {
    return curPlayingSeqTag;
}
void Entity::SetCurPlayingSeqTag(ActionSeqBuilder::E_SEQTAG tag) {
    curPlayingSeqTag = tag;
}

bool Entity::IsBeHitState() {
    return curPlayingSeqTag == ActionSeqBuilder::E_SEQTAG::BEHIT;
}

bool Entity::IsDeadState() {
    return curPlayingSeqTag == ActionSeqBuilder::E_SEQTAG::DEAD ||
           curPlayingSeqTag == ActionSeqBuilder::E_SEQTAG::RESULT_DEAD;
}

bool Entity::IsAudioPlay() const {
    return isAudioPlay;
}
bool Entity::IfStartHit() {
    return attackCnter == 0;
}
// While paused, SetClipTimeAndWeight and EvaluateGraph do nothing, so the model keeps its last
// pose. Starting a main sequence lifts the pause too, through _startSeq.
void Entity::PauseGraph() {
    graphPause = 1;
}
void Entity::ResumeGraph() {
    graphPause = 0;
}

// Battle time, the same clock that the tip and audio waits of this class run on.
float Entity::GetTime() const {
    return TimingMgr::Ins()->BattleTime();
}

Ref<BattleUnitDataModel> Entity::GetUnitZRCard() {
    return BattleDataManager::Ins()->GetZRCard(entityId);
}

// Scene object and placement.

void Entity::SetEntityGo(Ref<SceneObject> go) {
    // The one place that sets mEntityGo, so the cached animator and bounding box always belong to
    // the current object. Passing null clears all three.
    if (go) {
        const int32_t id = go->InstanceId();
        // Asks the cache first, then the object itself, and adds an animator as the last resort,
        // because AnimInit binds the mixer to it.
        Ref<engine::Animator> animator = GoCacheMgr::Ins()->GetAnimator(id);
        if (!animator) animator = go->GetComponent<engine::Animator>();
        if (!animator) animator = go->AddComponent<engine::Animator>();
        mAnimator = animator;
        // May be null for a model without a box; the geometry methods below then use their default
        // distances.
        mBoundingDesc = GoCacheMgr::Ins()->GetBoundingDesc(id);
    } else {
        mAnimator = nullptr;
        mBoundingDesc = nullptr;
    }
    mEntityGo = std::move(go);
}

Ref<Transform> Entity::Trans() const {
    return mEntityGo ? mEntityGo->GetTransform() : nullptr;
}

bool Entity::Visible() const {
    return mEntityGo && mEntityGo->IsActive();
}

void Entity::SetVisible(bool visible) {
    if (mEntityGo) mEntityGo->SetActive(visible);
}

// Without a scene object this is the origin, which callers can't tell from a real position there.
// The other getters fall back in the same way: zero scale, identity rotation and the world axes.
// The setters do nothing.
Vec3 Entity::Position() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->Position() : Vec3();
}

void Entity::SetPosition(Vec3 position) {
    if (Ref<Transform> trans = Trans()) trans->SetPosition(position);
}

Vec3 Entity::LocalScale() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->LocalScale() : Vec3();
}

void Entity::SetLocalScale(Vec3 scale) {
    if (Ref<Transform> trans = Trans()) trans->SetLocalScale(scale);
}

Quat Entity::Rotation() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->Rotation() : Quat::Identity();
}

void Entity::SetRotation(Quat rotation) {
    if (Ref<Transform> trans = Trans()) trans->SetRotation(rotation);
}

Vec3 Entity::ForwardDir() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->Forward() : Vec3(0, 0, 1);
}

Vec3 Entity::UpDir() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->Up() : Vec3(0, 1, 0);
}

Vec3 Entity::RightDir() const {
    Ref<Transform> trans = Trans();
    return trans ? trans->Right() : Vec3(1, 0, 0);
}

// Applies the caller's values first and the builder's placement after them. A position from the
// placement replaces the caller's, while its rotation is multiplied onto the current one: a passed
// turn of 90 degrees about the up axis and a placement turn of 30 about the same axis end at 120.
// The entity id must be set before, since the placement is asked with it.
void Entity::InitPosition(std::optional<Vec3> position, std::optional<Quat> rotation) {
    if (position) SetPosition(*position);
    if (rotation) SetRotation(*rotation);
    if (!builderCfg) {
        QVLog::Error("Builder Cfg Is Null SceneNodeName : {0}", mEntityGo ? mEntityGo->Name() : std::string("Null Go"));
        return;
    }
    Ref<IHangType> hang = builderCfg->initPosType;
    if (!hang) return;
    if (std::optional<Vec3> hangPosition = hang->GetPosition(entityId)) SetPosition(*hangPosition);
    if (std::optional<Quat> hangRotation = hang->GetRotation(entityId)) SetRotation(Rotation() * *hangRotation);
}

// With destroy false the entity just lets go of the object, which lives on. The path is cleared
// after the destruction, which still needs it, and SetEntityGo then drops the cached animator and
// box.
void Entity::ClearSceneNode(bool destroy) {
    // A model destroyed with its parent still has to leave the asset layer's registry.
    if (destroy && mEntityGo.Identity()) {
        // Tiles and hand cards handed in from outside go through the asset layer, which leaves alone what it did not
        // make; only the copy of a sound's template is the entity's own to destroy.
        if (ownsPlainCopy)
            mEntityGo->Destroy();
        else
            BattleUtils::DestroyBattleSceneNode(mEntityGo, mEntityGoResPath);
    }
    ownsPlainCopy = false;
    mEntityGoResPath.clear();
    SetEntityGo(nullptr);
}

// Swaps the model while the entity keeps its id, side and targets. The old sequence is stopped and
// the mixer released before the old object is destroyed, so neither drives a model that is gone.
// When the new builder is no model builder, or the model can't be made, the entity is left with
// the new builder but no scene object and no mixer.
void Entity::ChangeEntityGo(Ref<ActionSeqBuilder> newBuilder, Ref<SceneObject>) {
    builderCfg = newBuilder;
    ActionSequenceService::Ins()->Stop(curWorkingSeq);
    AnimReturn();
    ClearSceneNode(true);
    Ref<ModelUnitCardBuilder> modelBuilder = Cast<ModelUnitCardBuilder>(newBuilder);
    if (!modelBuilder) {
        QVLog::Error("ModelUnitCardBuilder is null");
        return;
    }
    const std::string path = BattleUtils::GetModelAseetPath(modelBuilder);
    Ref<SceneObject> model = BattleUtils::InstantiateGo(path, ScaleNodeTransform());
    if (!model) {
        QVLog::Error("Instantiate SceneNode is null");
        return;
    }
    SetEntityGo(model);
    mEntityGoResPath = path;
    // Has to follow SetEntityGo, which finds the animator that the new mixer is bound to.
    AnimInit();
    // Tag::MAX as the origin lets idle start whatever tag the old model was playing.
    StartBattleSequnce(Tag::IDLE, 1, true, Tag::MAX);
}

// Geometry and anchors.

namespace {

/// From the box's transform to its far corner, in world space.
Vec3 ColliderCornerOffset(const Ref<engine::BoxCollider>& box) {
    Ref<Transform> boxTrans = box->GetTransform();
    const Vec3 corner = boxTrans->LocalToWorldPoint(box->center + box->size * 0.5f);
    return corner - boxTrans->Position();
}

}  // namespace

// Projects the box's corner offset on the forward axis. The offset is taken in world space, so
// scale and rotation are already in it. For an unrotated, unscaled box with center (0, 1, 0) and
// size (2, 2, 2) the corner is (1, 2, 1): 1 along forward, plus the margin of 1, gives 2. The
// absolute value keeps the distance positive when the corner lies behind.
float Entity::GetWorldDistanceOfCollider() {
    if (!mBoundingDesc) return kColliderReachMargin;
    return std::abs(Vec3::Dot(ColliderCornerOffset(mBoundingDesc), ForwardDir())) + kColliderReachMargin;
}

// No margin here, unlike the forward distance: the same box gives 2.
float Entity::GetWorldUpDistanceOfCollider() {
    if (!mBoundingDesc) return 0;
    return std::abs(Vec3::Dot(ColliderCornerOffset(mBoundingDesc), UpDir()));
}

Vec3 Entity::GetBoundingOffset() {
    // The default reach is tested for here, because GetWorldDistanceOfCollider alone would give
    // only the margin of 1 without a box. The default of 7.8 gets no margin on top.
    if (!mBoundingDesc) return ForwardDir() * kDefaultForwardReach;
    return ForwardDir() * GetWorldDistanceOfCollider();
}

// The point in front of this entity where an attacker comes to a stop.
Vec3 Entity::GetVictimiCollidePosWithOffset() {
    return Position() + GetBoundingOffset();
}

// A card's own height replaces the default; it isn't added to it.
Vec3 Entity::GetEntityTipHeight() {
    float height = kDefaultTipHeight;
    if (Ref<CardBuilder> card = Cast<CardBuilder>(builderCfg); card && card->HUDTipHeight > 0)
        height = card->HUDTipHeight;
    return Position() + UpDir() * height;
}

// With a box, the card's HUDHeight is added to the measured height: a box reaching 2 up and a
// HUDHeight of 3 give 5. Without a box the height is 10, and the card's value isn't read.
Vec3 Entity::GetEntityHUDHeight() {
    float height = kDefaultHUDHeight;
    if (mBoundingDesc) {
        height = GetWorldUpDistanceOfCollider();
        if (Ref<CardBuilder> card = Cast<CardBuilder>(builderCfg); card && card->HUDHeight > 0)
            height += card->HUDHeight;
    }
    return Position() + UpDir() * height;
}

// No value without a scene object, even when defaultRetPos is set. With one, a missing hang point
// gives the entity's own position or no value, as the flag says.
std::optional<Vec3> Entity::GetHangPointPositionByName(const std::string& hangName, bool defaultRetPos) {
    if (!mEntityGo) return std::nullopt;
    if (std::optional<Vec3> found = GoCacheMgr::Ins()->GetHangPointPosByName(mEntityGo->InstanceId(), hangName))
        return found;
    return defaultRetPos ? std::optional(Position()) : std::nullopt;
}

std::optional<Vec3> Entity::GetHangPointScaleByName(const std::string& hangName, bool defaultRetScale) {
    if (!mEntityGo) return std::nullopt;
    if (std::optional<Vec3> found = GoCacheMgr::Ins()->GetHangPointScaleByName(mEntityGo->InstanceId(), hangName))
        return found;
    return defaultRetScale ? std::optional(LocalScale()) : std::nullopt;
}

// Has no flag for the fallback: with a scene object, a missing hang point gives the entity's own
// rotation.
std::optional<Quat> Entity::GetHangPointRotationByName(const std::string& hangName) {
    if (!mEntityGo) return std::nullopt;
    if (std::optional<Quat> found = GoCacheMgr::Ins()->GetHangPointRotationByName(mEntityGo->InstanceId(), hangName))
        return found;
    return Rotation();
}

// Builder queries.

E_HITEFXSIZE Entity::GetEntityHitEfxSize() {
    return builderCfg ? builderCfg->hitEfxSize : E_HITEFXSIZE::MAX;
}

E_VICTIM_TYPE Entity::GetVictimType() {
    Ref<ModelUnitCardBuilder> model = Cast<ModelUnitCardBuilder>(builderCfg);
    return model ? model->VictimType : E_VICTIM_TYPE::Max;
}

bool Entity::WaitEfxEntityFinished() {
    Ref<SpellEffectBuilder> effect = Cast<SpellEffectBuilder>(builderCfg);
    return effect && effect->waitForHitEvent;
}

bool Entity::WaitEfxFinishedIfSummon() {
    Ref<SpellEffectBuilder> effect = Cast<SpellEffectBuilder>(builderCfg);
    return effect && effect->waitIfSummonEfx;
}

// Uses the spell's effect type as an index into the card's castActionList. A negative type or one
// past the end is ignored, so a card may list fewer actions than there are types. With three
// entries, types 0 to 2 act and type 3 does nothing.
void Entity::DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE type) {
    Ref<CardBuilder> card = Cast<CardBuilder>(builderCfg);
    const auto index = static_cast<size_t>(type);
    if (!card || static_cast<int32_t>(type) < 0 || index >= card->castActionList.size()) return;
    const Tag tag = card->castActionList.at(index);
    // The action that is already playing isn't started again, so a repeated trigger doesn't set it
    // back to its beginning.
    if (tag == curPlayingSeqTag) return;
    BattleAPI::StartHeroCastAction(Ref(this), tag, battleSide);
}

// Targets.

Vec3 Entity::GetAllTargetPosition() {
    Ref<EntityManager> registry = EntityManager::Ins();
    Vec3 sum = Position() + registry->GetEntityPos(targetId);
    if (aoeTargetIdList)
        for (uint32_t id : *aoeTargetIdList) sum += registry->GetEntityPos(id);
    return sum;
}

// HUD tips and events.

void Entity::RegisterHUDTip(Ref<BattleHUDUITip> ctl) {
    if (!hudPlayQueue) hudPlayQueue.emplace();
    hudPlayQueue->push(std::move(ctl));
    TimingMgr::RunBattleFiberSingleton(detectPlayHUDTip(entityId), entityId, TagRule::Abort);
}

// Takes the tip off the queue before playing it, so it can't be played twice. A null entry is
// dropped without playing but still uses up its turn.
void Entity::StartNextHUDTip() {
    if (!hudPlayQueue || hudPlayQueue->empty()) return;
    Ref<BattleHUDUITip> tip = hudPlayQueue->front();
    hudPlayQueue->pop();
    if (tip) tip->StartPlayHUDAnim();
}

// Plays one tip at once and then one per interval. Three tips queued together start at 0, 0.5 and
// 1 second; at 1.5 the queue is found empty and the routine ends. It stays alive for one interval
// after the last tip, so a tip that arrives in that time still keeps its distance.
Routine Entity::detectPlayHUDTip(uint32_t ownerId) {
    StartNextHUDTip();
    while (true) {
        co_yield TimingMgr::BattleWaitTime(kHUDTipInterval, false);
        // The entity may have gone back to its pool, and the object may serve another one by now.
        if (entityId != ownerId || !hudPlayQueue || hudPlayQueue->empty()) co_return;
        StartNextHUDTip();
    }
}

// Does nothing without a scope, so it belongs after InitWithCfg, which calls InitScope as its last
// step.
void Entity::InitMainEntityEvent() {
    Ref<Scope::QVScope> scope = mCoScope();
    if (!scope) return;
    scope->Listen<EventEntityAddContinuedEfx>(Bind(this, &Entity::onAddContinuedEfx));
    scope->Listen<EventEntityRemoveContinuedEfx>(Bind(this, &Entity::onRemoveContinuedEfx));
}

void Entity::InitSoundEvent() {
    if (Ref<Scope::QVScope> scope = mCoScope()) scope->Listen<SoundVolumeChange>(Bind(this, &Entity::OnVolumeChange));
}

// The event reaches every listening entity, so each one first picks out its own by id. A buff that
// already has a run is ignored, as is one without a builder path.
void Entity::onAddContinuedEfx(EventEntityAddContinuedEfx& evt) {
    if (evt.EntityId != entityId) return;
    const int32_t buffId = evt.SkillBuffData.buffId;
    if (buffIdQuery.contains(buffId)) return;
    std::string path;
    switch (evt.type) {
        case E_ContinuedEfxType::CONTROL: path = BattleUtils::GetControlContinuedBuilder(); break;
        case E_ContinuedEfxType::NORMAL: path = BattleUtils::GetSkillContinuedBuilder(evt.SkillBuffData); break;
    }
    // One running effect per builder path, even for different buffs.
    if (path.empty() || builderPathQuery.contains(path)) return;
    const Ref<BattleSubPlayCoutinedEfx> run =
        Cast<BattleSubPlayCoutinedEfx>(BattleAPI::StartPlayContinuedFx(path, entityId, evt.SkillBuffData));
    // Three records change together here: the buff id, the path and the run. A buff turned away
    // above, for example buff 8 sharing the path of buff 7, enters none of them, and its removal
    // later finds nothing to stop.
    buffIdQuery.insert(buffId);
    builderPathQuery.insert(path);
    // The run's pool sequence id is kept with it, so that StopContinuedRun can tell whether the
    // object is still the same run. A failed start is recorded with a null run, which is skipped
    // when it is stopped.
    mDicCoObj[buffId] = ContinuedRun{run, run ? run->PoolSeqID() : 0, path};
}

void Entity::onRemoveContinuedEfx(EventEntityRemoveContinuedEfx& evt) {
    if (evt.EntityId != entityId) return;
    const int32_t buffId = evt.SkillBuffData.buffId;
    if (!buffIdQuery.contains(buffId)) {
        // Nothing runs for it: the unit's buffs show again at once.
        BattleAPI::FireEventBattleHUDBuffShow(evt.dataModel, entityId);
        return;
    }
    auto found = mDicCoObj.find(buffId);
    if (found == mDicCoObj.end()) return;
    // A copy, because erasing the entry destroys the original, while the path and the run are
    // needed after it.
    const ContinuedRun record = found->second;
    mDicCoObj.erase(found);
    buffIdQuery.erase(buffId);
    builderPathQuery.erase(record.builderPath);
    StopContinuedRun(record);
}

// Only raises the run's DestroyFlag; it doesn't tear the run down here.
void Entity::StopContinuedRun(const ContinuedRun& record) {
    // A run that has gone back to its pool may already play another unit's effect.
    if (record.run && record.run->PoolSeqID() == record.poolSeqId) record.run->DestroyFlag = true;
}

void Entity::RemoveAllContinuedEfx() {
    for (int32_t buffId : buffIdQuery)
        if (auto found = mDicCoObj.find(buffId); found != mDicCoObj.end()) StopContinuedRun(found->second);
    mDicCoObj.clear();
    buffIdQuery.clear();
    builderPathQuery.clear();
}

// Lifecycle.

Ref<SceneObject> Entity::_insObj(Ref<ActionSeqBuilder> cfg) {
    if (Ref<ModelUnitCardBuilder> model = Cast<ModelUnitCardBuilder>(cfg)) {
        mEntityGoResPath = BattleUtils::GetModelAseetPath(model);
        Ref<SceneObject> made = BattleUtils::InstantiateGo(mEntityGoResPath, ScaleNodeTransform());
        if (!made) QVLog::Error("The battle model {0} is missing", mEntityGoResPath);
        return made;
    }
    const ActionSeqBuilder& builder = *cfg;
    // Compares exact types: a class derived from one of these two builders doesn't match and goes
    // on to the placeholder.
    const std::type_info& kind = typeid(builder);
    if (kind == typeid(KouPaiBuilder)) return nullptr;
    if (kind == typeid(EnvAudioBuilder)) {
        Ref<SceneObject> blueprint = Cast<EnvAudioBuilder>(cfg)->audioBlueprint;
        if (!blueprint) {
            QVLog::Error("EnvAudioBuilder {0} has no audioBlueprint", cfg->Name());
            return nullptr;
        }
        Ref<SceneObject> copy = BattleUtils::InstantiateGo(blueprint);
        // Set only when the copy exists. The path stays empty for a sound, so this flag is what
        // marks the object as the entity's own.
        ownsPlainCopy = static_cast<bool>(copy);
        return copy;
    }
    Ref<SceneObject> placeholder = QVAssetMgr::GetBattlePlaceholdGo(ScaleNodeTransform());
    if (placeholder) {
        Ref<Transform> trans = placeholder->GetTransform();
        // Puts the placeholder back to a neutral pose and makes it active, whatever state it
        // arrives in.
        trans->SetLocalPosition(Vec3());
        trans->SetLocalRotation(Quat::Identity());
        placeholder->SetActive(true);
    }
    mEntityGoResPath = kPlaceholder;
    return placeholder;
}

// An entity takes the side of its host. One that hosts itself has nobody to ask and stays without
// a side until SetBattleSide or SetBattlePos gives it one.
void Entity::_initSideInfo(uint32_t hostId) {
    battleSide = GlobalDataDefine::BATTLE_PTR_INVALID;
    if (hostId != kNoId && hostId != entityId) battleSide = EntityManager::Ins()->GetBattleSide(hostId);
}

// Sets up an entity taken from the pool. The order matters: the id comes first because the host
// ids fall back to it, and the scene object comes before Position and AnimInit, which read it. A
// model handed in by the caller is used as it is, with an empty path and no ownership; otherwise
// one is made from the builder.
void Entity::InitWithCfg(Ref<ActionSeqBuilder> cfg, uint32_t hostId, uint32_t rootHostId, Ref<SceneObject> modelIns) {
    builderCfg = cfg;
    entityId = IDGenerator::GenerateID();
    // Without a host the entity is its own: an entity with id 12 and no host gets 12 as its host
    // and root host.
    hostEntityId = hostId == kNoId ? entityId : hostId;
    rootHostEntityId = rootHostId == kNoId ? entityId : rootHostId;
    // Cleared before _insObj, which fills in these two for an object it makes.
    mEntityGoResPath.clear();
    ownsPlainCopy = false;
    if (!modelIns && cfg) modelIns = _insObj(cfg);
    SetEntityGo(modelIns);
    battleSide = GlobalDataDefine::BATTLE_PTR_INVALID;
    _initSideInfo(hostEntityId);
    targetId = kNoId;
    targetWorldPosition = Position();
    curPlayingSeqTag = Tag::IDLE;
    curWorkingSeq = kNoId;
    AnimInit();
    if (mEntityGo) {
        audioSource = mEntityGo->GetComponent<engine::AudioSource>();
        // Remembers the volume set on the source. Later changes are worked out from this value and
        // not from the current volume, so that they don't pile up.
        if (audioSource) initVolume = audioSource->Volume();
    }
    // The id in the name gives each entity a scope of its own.
    InitScope("globe.battle.Entity." + std::to_string(entityId));
}

void Entity::EndChoreography() {
    // Killing one may start the next that waited its turn, or end this list's owner: walk a copy.
    const std::vector<RoutineHandle> started = std::exchange(choreography, {});
    for (const RoutineHandle& handle : started) handle.Kill();
}

// Ends what runs on the entity before clearing the fields it uses. mEntityGo isn't released here;
// that is the work of ClearSceneNode.
void Entity::OnReturnToPool() {
    QVCoRountine::OnReturnToPool();
    EndChoreography();
    RemoveAllContinuedEfx();
    RenderControlReturn();
    rootHostEntityId = kNoId;
    hostEntityId = kNoId;
    // From here on, a tip or audio routine that wakes up finds a different id from the one it
    // started with and ends without touching the entity.
    entityId = kNoId;
    battleSide = GlobalDataDefine::BATTLE_PTR_INVALID;
    attackCnter = 0;
    ClearAOETargetId();
    targetId = kNoId;
    if (curWorkingSeq != kNoId) {
        ActionSequenceService::Ins()->Stop(curWorkingSeq);
        curWorkingSeq = kNoId;
    }
    curPlayingSeqTag = Tag::IDLE;
    targetWorldPosition = Position();
    AnimReturn();
    initVolume = 0;
    isAudioPlay = false;
    audioSource = nullptr;
    onCallBack = nullptr;
    // Replaces the contents with an empty queue, so tips still waiting don't show over the next
    // entity that uses this object.
    if (hudPlayQueue) *hudPlayQueue = {};
    if (builderCfg) {
        // Needs the builder for its path, so the release comes before the reference is dropped.
        BattleUtils::ReleasResourcePath(builderCfg->ResPath);
        builderCfg = nullptr;
    }
}

// Animation graph.

void Entity::AnimInit() {
    curInputIndex = -1;
    graphPause = 0;
    if (clipsMixer) clipsMixer->Release();
    // Posed only when evaluated: it has no clock of its own.
    clipsMixer = Make<engine::ClipMixer>(mAnimator, MAX_GRAPH_INPUT, engine::MixerWeights::Normalized);
}

// Drops the animator as well, so a new SetEntityGo and AnimInit are needed before clips can play
// again.
void Entity::AnimReturn() {
    curInputIndex = -1;
    if (clipsMixer) clipsMixer->Release();
    clipsMixer = nullptr;
    graphPause = 0;
    mAnimator = nullptr;
}

// Takes the inputs in turn, so the clip before stays connected and can fade out: with two inputs
// the order is 0, 1, 0. The returned index is what SetClipTimeAndWeight expects, or -1 without a
// mixer.
int32_t Entity::PlayClip(Ref<engine::AnimationClip> clip) {
    if (!clipsMixer) return -1;
    curInputIndex = (curInputIndex + 1) % MAX_GRAPH_INPUT;
    clipsMixer->Disconnect(curInputIndex);
    clipsMixer->Connect(curInputIndex, std::move(clip));
    // At weight 0 the new clip doesn't show until SetClipTimeAndWeight gives it a share.
    clipsMixer->SetWeight(curInputIndex, 0);
    return curInputIndex;
}

void Entity::SetClipTimeAndWeight(int32_t index, float clipTime, float weight) {
    // An index may be out of date, since its input can be disconnected or reused meanwhile. One
    // without a clip is ignored.
    if (graphPause == 1 || !clipsMixer || index < 0 || index >= MAX_GRAPH_INPUT || !clipsMixer->Clip(index)) return;
    clipsMixer->SetTime(index, clipTime);
    clipsMixer->SetWeight(index, weight);
    // The next input is also the previous one only while there are two of them; this pairing
    // relies on MAX_GRAPH_INPUT being 2.
    const int32_t other = (index + 1) % MAX_GRAPH_INPUT;
    Ref<engine::AnimationClip> previous = clipsMixer->Clip(other);
    if (!previous) return;
    // The previous clip stays on its last frame while the new one fades in over it.
    clipsMixer->SetTime(other, previous->Length());
    // The two weights add up to 1: at 0.25 for the new clip the old one keeps 0.75. At 1 the old
    // one reaches 0 and is disconnected below, which ends the fade.
    clipsMixer->SetWeight(other, 1 - weight);
    if (1 - weight <= 0) StopAnimationGraph(other);
}

bool Entity::StopAnimationGraph(int32_t index) {
    if (!clipsMixer || index < 0 || index >= MAX_GRAPH_INPUT || !clipsMixer->Clip(index)) return false;
    return clipsMixer->Disconnect(index);
}

// Poses the model from the times and weights set so far. The mixer has no clock, so without this
// call they don't show.
void Entity::EvaluateGraph() {
    if (graphPause == 1 || !clipsMixer) return;
    clipsMixer->Evaluate();
}

// Sequences.

uint32_t Entity::StartBattleSequnce(Tag targetType, float playSpeed, bool holdStop, Tag fromType) {
    if (fromType != Tag::MAX && fromType != curPlayingSeqTag) return kNoId;
    if (!builderCfg) return kNoId;
    auto found = builderCfg->SeqDefine.find(targetType);
    if (found == builderCfg->SeqDefine.end() || !found->second) return kNoId;
    // Set before the sequence starts, so that state queries made from then on already see the new
    // tag.
    curPlayingSeqTag = targetType;
    // The global scale for the tag and the caller's speed multiply: 1.5 and 2 play at 3.
    const float speed = BattleDataManager::Ins()->GetGlobalSeqTagSpeedScale(targetType) * playSpeed;
    return _startSeq(found->second, speed, nullptr, holdStop);
}

// Stops the old main sequence before playing the new one, so curWorkingSeq names the only main
// sequence of this entity. It lifts a pause as well, or the new sequence would play on a frozen
// model.
uint32_t Entity::_startSeq(Ref<ActionSequence> actionSeq, float playSpeed, Delegate<void()> callback, bool holdStop) {
    graphPause = 0;
    ActionSequenceService::Ins()->Stop(curWorkingSeq);
    curWorkingSeq =
        ActionSequenceService::Ins()->Play(entityId, playSpeed, std::move(actionSeq), std::move(callback), holdStop);
    return curWorkingSeq;
}

// Runs beside the main sequence. Neither curWorkingSeq nor the tag changes, so a later main
// sequence doesn't stop it; the caller has to keep the returned id to do that.
uint32_t Entity::StartBattleSequenceParellel(Ref<ActionSequence> seq, float playSpeed) {
    return ActionSequenceService::Ins()->Play(entityId, playSpeed, std::move(seq), nullptr, true);
}

// Goes back to idle only if the entity is still in fromState and isn't dead, so the end of an old
// action doesn't raise a dead unit or cut off a newer action.
void Entity::RevertIdleIfNotPlayingDead(Tag fromState) {
    if (!IsDeadState()) StartBattleSequnce(Tag::IDLE, 1, true, fromState);
}

bool Entity::IsCastingState() {
    return curPlayingSeqTag == Tag::CAST;
}

bool Entity::HasSeqBuilder(Tag targetSeq) {
    return builderCfg && builderCfg->SeqDefine.contains(targetSeq);
}

// The playing time at the current scale factor: a sequence of 2 with a factor of 0.5 gives 1. A
// tag without a sequence gives 0, which the callers below treat as no length.
float Entity::ScaledSequenceLength(Tag tag) {
    Ref<ActionSequence> sequence = BattleUtils::TryGetActionSequenceByTag(builderCfg, tag);
    if (!sequence) return 0;
    return sequence->MaxLength * BattleUtils::TryGetScaleFactor(sequence, entityId);
}

float Entity::GetSingleSequenceMaxTime(Tag seqTag) {
    constexpr float fallback = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    if (seqTag == Tag::INVALID || !builderCfg) return fallback;
    const float length = ScaledSequenceLength(seqTag);
    return length > 0 ? length : fallback;
}

// The default timeout is the lower limit here: shorter sequences don't bring the result below it,
// and an empty list gives just that.
float Entity::GetSequenceMaxTime(std::vector<Tag>& seqList) {
    float longest = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    if (!builderCfg) return longest;
    for (Tag tag : seqList) longest = std::max(longest, ScaledSequenceLength(tag));
    return longest;
}

// For sequences played one after another. The sum starts from the default timeout, so lengths of 1
// and 2 give the timeout plus 3.
float Entity::GetSequenceTotalTime(std::vector<Tag>& seqList) {
    constexpr float headStart = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    if (!builderCfg) return headStart;
    float total = headStart;
    for (Tag tag : seqList) total += ScaledSequenceLength(tag);
    return total > 0 ? total : headStart;
}

// Battle routine and movement.

RoutineHandle Entity::RunBattleCorountineSingleton(Routine co, TagRule behaviour) {
    // A face-down card has no scene object to key the routine by; its id stands in.
    RoutineHandle handle =
        mEntityGo ? TimingMgr::RunBattleFiberSingleton(std::move(co), mEntityGo, behaviour)
                  : TimingMgr::RunBattleFiberSingleton(std::move(co), "Entity" + std::to_string(entityId), behaviour);
    // Drops finished handles on each call, so the list doesn't grow over a long battle.
    std::erase_if(choreography, [](const RoutineHandle& each) { return !each.IsRunning(); });
    if (handle.IsRunning()) choreography.push_back(handle);
    return handle;
}

void Entity::TryStopCurrentHandler() {
    if (battleProcHandler.IsRunning()) TimingMgr::StopBattleFiber(battleProcHandler);
}

// Moves at constant speed. A new glide takes the place of one still running on the same object, so
// two of them don't pull at it.
RoutineHandle Entity::GlideMove(Vec3 start, Vec3 end, float duration) {
    return BattleAPI::StartDoMoveSubCo(mEntityGo, start, end, duration, nullptr, engine::Ease::Linear,
                                       TagRule::Overwrite);
}

// Audio.

void Entity::PlayAudio(E_ENV_AUDIO_TYPE type, E_OVERLAY_TYPE intervalType, Ref<engine::AudioClip> clip, float volume,
                       float intervalTime, float stereo, Delegate<void()> callBack) {
    if (!mEntityGo) return;
    if (!audioSource) {
        QVLog::Error("未初始化 AudioSource");
        return;
    }
    if (type == E_ENV_AUDIO_TYPE::Once) {
        // A single one waits for the clip's end as well; multiple ones may overlap.
        if (intervalType != E_OVERLAY_TYPE::Multiple && clip) intervalTime += clip->Length();
        // The time passed on is the wait until the callback. For a single sound with an interval
        // of 1 and a clip of 2.5 that is 3.5. The length has to be read above, before the clip is
        // moved away.
        PlayOnce(std::move(clip), volume, intervalTime, stereo, std::move(callBack));
    } else if (type == E_ENV_AUDIO_TYPE::Loop) {
        PlayLoop(std::move(clip), volume);
    }
    isAudioPlay = true;
}

void Entity::PlayLoop(Ref<engine::AudioClip> clip, float) {
    if (!audioSource) return;
    audioSource->SetClip(std::move(clip));
    // The source's initial volume times the effects volume: 0.8 and 0.5 give 0.4.
    audioSource->SetVolume(initVolume * QVAudioMgr::GetSFXVolume());
    audioSource->SetLoop(true);
    audioSource->Play();
}

void Entity::PlayOnce(Ref<engine::AudioClip> clip, float volume, float intervalTime, float stereo,
                      Delegate<void()> callBack) {
    if (!audioSource) return;
    audioSource->SetVolume(initVolume * QVAudioMgr::GetSFXVolume());
    audioSource->pan = stereo;
    audioSource->SetLoop(false);
    onCallBack = std::move(callBack);
    if (clip) audioSource->PlayOneShot(std::move(clip), volume);
    // Started even without a clip, so the callback still comes after the interval. StopAudio uses
    // the handle to call it off.
    waitHandle = TimingMgr::RunBattleFiber(WaitPlayOver(entityId, intervalTime), Segment::Manual);
}

Routine Entity::WaitPlayOver(uint32_t ownerId, float intervalTime) {
    co_yield TimingMgr::BattleWaitTime(intervalTime, false);
    // The object may have been reused during the wait, so the callback runs only for the entity
    // that started the sound.
    if (entityId == ownerId && onCallBack) onCallBack();
}

void Entity::StopAudio() {
    isAudioPlay = false;
    if (audioSource) audioSource->Stop();
    // Ends the wait as well, so a stopped sound doesn't call back.
    TimingMgr::StopBattleFiber(waitHandle);
}

// Works from initVolume, so a volume of 0 followed by 1 brings back the initial loudness.
void Entity::OnVolumeChange(SoundVolumeChange& evt) {
    if (audioSource) audioSource->SetVolume(initVolume * evt.volume);
}

// Render controls and materials.

void Entity::AddRenderController() {
    if (ifGoPlacehold()) return;
    renderControl = GoCacheMgr::GetOrCreateComponent<QVCharRenderControl>(mEntityGo);
}

// The tag names the change, and RevertMaterialsOfAllRenderer takes the same tag to undo it.
void Entity::ChangeMaterialOfAllRenderer(Ref<engine::Material> matIns, bool excludeEfxRenderer,
                                         Ref<List<Ref<engine::Material>>> matInsList, const std::string& tag) {
    if (renderControl) renderControl->ChangeMaterialOfAllRenderer(matIns, matInsList, excludeEfxRenderer, tag);
}

void Entity::ChangeMaterialProperty(Ref<engine::PropertyBlock> renderChangeBlock) {
    if (renderControl) renderControl->ChangeProperty(renderChangeBlock);
}

void Entity::RevertMaterialsOfAllRenderer(const std::string& tag) {
    if (renderControl) renderControl->RevertMaterialsOfAllRenderer(tag);
}

void Entity::AddKoupaiRenderController() {
    koupaiRender = GoCacheMgr::GetOrCreateComponent<QVKouPaiRenderControl>(mEntityGo);
}

void Entity::ChangeKoupaiRenderPos(BattlePosPointer pointer) {
    if (koupaiRender) koupaiRender->ChangePointer(pointer);
}

// The shader reference is released through the control, so this comes before the pointer is
// dropped.
void Entity::RenderControlReturn() {
    if (renderControl) renderControl->ReleaseShaderRef();
    renderControl = nullptr;
    koupaiRender = nullptr;
}

}  // namespace QVClient::Battle
