#include "battle/scene/entity.h"

#include <algorithm>
#include <type_traits>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/action_sequence.h"
#include "battle/scene/continued_efx_events.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_mixer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace QVClient::Battle {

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

void Entity::AddAOETargetID(uint32_t id) {
    if (!aoeTargetIdList) aoeTargetIdList.emplace();
    if (std::find(aoeTargetIdList->begin(), aoeTargetIdList->end(), id) == aoeTargetIdList->end())
        aoeTargetIdList->push_back(id);
}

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
void Entity::PauseGraph() {
    graphPause = 1;
}
void Entity::ResumeGraph() {
    graphPause = 0;
}

float Entity::GetTime() const {
    BATTLE_UNBUILT();
    return 0;
}

Ref<BattleUnitDataModel> Entity::GetUnitZRCard() {
    BATTLE_UNBUILT();
    return {};
}

void Entity::SetEntityGo(Ref<SceneObject>) {
    BATTLE_UNBUILT();
}

Ref<Transform> Entity::Trans() const {
    BATTLE_UNBUILT();
    return {};
}

bool Entity::Visible() const {
    BATTLE_UNBUILT();
    return false;
}

void Entity::SetVisible(bool) {
    BATTLE_UNBUILT();
}

Vec3 Entity::Position() const {
    BATTLE_UNBUILT();
    return {};
}

void Entity::SetPosition(Vec3) {
    BATTLE_UNBUILT();
}

Vec3 Entity::LocalScale() const {
    BATTLE_UNBUILT();
    return {};
}

void Entity::SetLocalScale(Vec3) {
    BATTLE_UNBUILT();
}

Quat Entity::Rotation() const {
    BATTLE_UNBUILT();
    return {};
}

void Entity::SetRotation(Quat) {
    BATTLE_UNBUILT();
}

Vec3 Entity::ForwardDir() const {
    BATTLE_UNBUILT();
    return {};
}

Vec3 Entity::UpDir() const {
    BATTLE_UNBUILT();
    return {};
}

Vec3 Entity::RightDir() const {
    BATTLE_UNBUILT();
    return {};
}

void Entity::InitPosition(std::optional<Vec3>, std::optional<Quat>) {
    BATTLE_UNBUILT();
}

void Entity::ClearSceneNode(bool) {
    BATTLE_UNBUILT();
}

void Entity::ChangeEntityGo(Ref<ActionSeqBuilder>, Ref<SceneObject>) {
    BATTLE_UNBUILT();
}

float Entity::GetWorldDistanceOfCollider() {
    BATTLE_UNBUILT();
    return 0;
}

float Entity::GetWorldUpDistanceOfCollider() {
    BATTLE_UNBUILT();
    return 0;
}

Vec3 Entity::GetBoundingOffset() {
    BATTLE_UNBUILT();
    return {};
}

Vec3 Entity::GetVictimiCollidePosWithOffset() {
    BATTLE_UNBUILT();
    return {};
}

Vec3 Entity::GetEntityTipHeight() {
    BATTLE_UNBUILT();
    return {};
}

Vec3 Entity::GetEntityHUDHeight() {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> Entity::GetHangPointPositionByName(const std::string&, bool) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> Entity::GetHangPointScaleByName(const std::string&, bool) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> Entity::GetHangPointRotationByName(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

E_HITEFXSIZE Entity::GetEntityHitEfxSize() {
    BATTLE_UNBUILT();
    return {};
}

E_VICTIM_TYPE Entity::GetVictimType() {
    BATTLE_UNBUILT();
    return {};
}

bool Entity::WaitEfxEntityFinished() {
    BATTLE_UNBUILT();
    return false;
}

bool Entity::WaitEfxFinishedIfSummon() {
    BATTLE_UNBUILT();
    return false;
}

void Entity::DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE) {
    BATTLE_UNBUILT();
}

Vec3 Entity::GetAllTargetPosition() {
    BATTLE_UNBUILT();
    return {};
}

void Entity::RegisterHUDTip(Ref<BattleHUDUITip>) {
    BATTLE_UNBUILT();
}

void Entity::InitMainEntityEvent() {
    BATTLE_UNBUILT();
}

void Entity::InitSoundEvent() {
    BATTLE_UNBUILT();
}

void Entity::onAddContinuedEfx(EventEntityAddContinuedEfx&) {
    BATTLE_UNBUILT();
}

void Entity::onRemoveContinuedEfx(EventEntityRemoveContinuedEfx&) {
    BATTLE_UNBUILT();
}

void Entity::RemoveAllContinuedEfx() {
    BATTLE_UNBUILT();
}

void Entity::InitWithCfg(Ref<ActionSeqBuilder>, uint32_t, uint32_t, Ref<SceneObject>) {
    BATTLE_UNBUILT();
}

void Entity::AnimInit() {
    BATTLE_UNBUILT();
}

void Entity::AnimReturn() {
    BATTLE_UNBUILT();
}

int32_t Entity::PlayClip(Ref<engine::AnimationClip>) {
    BATTLE_UNBUILT();
    return 0;
}

void Entity::SetClipTimeAndWeight(int32_t, float, float) {
    BATTLE_UNBUILT();
}

bool Entity::StopAnimationGraph(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

void Entity::EvaluateGraph() {
    BATTLE_UNBUILT();
}

uint32_t Entity::StartBattleSequnce(ActionSeqBuilder::E_SEQTAG, float, bool, ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
    return 0;
}

uint32_t Entity::StartBattleSequenceParellel(Ref<ActionSequence>, float) {
    BATTLE_UNBUILT();
    return 0;
}

void Entity::RevertIdleIfNotPlayingDead(ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
}

bool Entity::IsCastingState() {
    BATTLE_UNBUILT();
    return false;
}

bool Entity::HasSeqBuilder(ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
    return false;
}

float Entity::GetSingleSequenceMaxTime(ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
    return 0;
}

float Entity::GetSequenceMaxTime(std::vector<ActionSeqBuilder::E_SEQTAG>&) {
    BATTLE_UNBUILT();
    return 0;
}

float Entity::GetSequenceTotalTime(std::vector<ActionSeqBuilder::E_SEQTAG>&) {
    BATTLE_UNBUILT();
    return 0;
}

RoutineHandle Entity::RunBattleCorountineSingleton(Routine, TagRule) {
    BATTLE_UNBUILT();
    return {};
}

void Entity::TryStopCurrentHandler() {
    BATTLE_UNBUILT();
}

RoutineHandle Entity::GlideMove(Vec3, Vec3, float) {
    BATTLE_UNBUILT();
    return {};
}

void Entity::PlayAudio(E_ENV_AUDIO_TYPE, E_OVERLAY_TYPE, Ref<engine::AudioClip>, float, float, float,
                       Delegate<void()>) {
    BATTLE_UNBUILT();
}

void Entity::PlayLoop(Ref<engine::AudioClip>, float) {
    BATTLE_UNBUILT();
}

void Entity::PlayOnce(Ref<engine::AudioClip>, float, float, float, Delegate<void()>) {
    BATTLE_UNBUILT();
}

void Entity::StopAudio() {
    BATTLE_UNBUILT();
}

void Entity::OnVolumeChange(SoundVolumeChange&) {
    BATTLE_UNBUILT();
}

void Entity::AddRenderController() {
    BATTLE_UNBUILT();
}

void Entity::ChangeMaterialOfAllRenderer(Ref<engine::Material>, bool, Ref<List<Ref<engine::Material>>>,
                                         const std::string&) {
    BATTLE_UNBUILT();
}

void Entity::ChangeMaterialProperty(Ref<engine::PropertyBlock>) {
    BATTLE_UNBUILT();
}

void Entity::RevertMaterialsOfAllRenderer(const std::string&) {
    BATTLE_UNBUILT();
}

void Entity::AddKoupaiRenderController() {
    BATTLE_UNBUILT();
}

void Entity::ChangeKoupaiRenderPos(BattlePosPointer) {
    BATTLE_UNBUILT();
}

void Entity::RenderControlReturn() {
    BATTLE_UNBUILT();
}

RoutineHandle Entity::StartReady(bool) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartRushAttackProcedure(Vec3, Vec3, uint32_t, Ref<ClientAction>) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartWaitPlayCastFinished(uint32_t, bool) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartAttackFaceAttackerProcedure(Vec3, Vec3, uint32_t, Ref<ClientAction>) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartBackToIdle(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartBorn() {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartEfxPlayEffective() {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartEfxPlayHit(RoutineHandle) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartEfxEntityPlay() {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartVictimPullCardBeHit(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartVictimProcedure(uint32_t, float, bool) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartAttackFaceVictimProcedure(uint32_t, uint32_t, float, Ref<BattleActionHit>,
                                                     BattlePosPointer) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartSkillVictimProcedure(uint32_t, float) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle Entity::StartHugeExitProcedure() {
    BATTLE_UNBUILT();
    return {};
}

Routine Entity::CoFanbanAppear() {
    BATTLE_UNBUILT();
    co_return;
}

Routine Entity::CoBackHand() {
    BATTLE_UNBUILT();
    co_return;
}

Routine Entity::DoBeHit() {
    BATTLE_UNBUILT();
    co_return;
}

bool Entity::CanAttack() {
    BATTLE_UNBUILT();
    return false;
}

bool Entity::IsSweep() {
    BATTLE_UNBUILT();
    return false;
}

bool Entity::IsPenetrate() {
    BATTLE_UNBUILT();
    return false;
}

ActionSeqBuilder::E_SEQTAG Entity::DecideAttackType() {
    BATTLE_UNBUILT();
    return {};
}

bool Entity::IfMagicCardForBuilder() {
    BATTLE_UNBUILT();
    return false;
}

bool Entity::IfHeroSkillCardForBuilder() {
    BATTLE_UNBUILT();
    return false;
}

SpellBuilder::E_SPELLEFFECTTYPE Entity::GetSpellCardEffectiveCastType() {
    BATTLE_UNBUILT();
    return {};
}

void Entity::PlayVictimSequence(uint32_t, ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
}

void Entity::tryPlayGlobalParrellelOnVictim() {
    BATTLE_UNBUILT();
}

Wait Entity::waitCurPlayingSeqFinished(uint32_t, ActionSeqBuilder::E_SEQTAG) {
    BATTLE_UNBUILT();
    return {};
}

Wait Entity::waitMyMoveEventEnd() {
    BATTLE_UNBUILT();
    return {};
}

Wait Entity::waitAttackerMoveEnd(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Wait Entity::waitAttackerFireEvent(uint32_t, float) {
    BATTLE_UNBUILT();
    return {};
}

void Entity::OnReturnToPool() {
    BATTLE_UNBUILT();
    QVCoRountine::OnReturnToPool();
}

}  // namespace QVClient::Battle
