// The pooled presentation object of a battle: a unit's model, a slot tile, a face-down card, an effect carrier, a
// selection marker, a hand card in a UI interaction or an environment sound. It binds a unique id to a builder and a
// scene object, remembers who spawned it, where it stands and what it targets, and plays its builder's sequences.
// Only `EntityManager` makes, registers and returns entities; everyone else holds the id and looks it up.
//
//   if (Ref<Entity> unit = EntityManager::Ins()->GetEntity(id))
//       unit->StartBattleSequnce(ActionSeqBuilder::E_SEQTAG::IDLE, 1, true, ActionSeqBuilder::E_SEQTAG::MAX);

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/runtime/qv_co_rountine.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {
class AnimationClip;
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider;
class ClipMixer;
class Material;
class PropertyBlock;
}  // namespace engine

namespace QVClient {
struct SoundVolumeChange;
}

namespace QVClient::Battle {

class ActionSequence;
class BattleActionHit;
class BattleHUDUITip;
class BattleSubPlayCoutinedEfx;
class BattleUnitDataModel;
class ClientAction;
class QVCharRenderControl;
class QVKouPaiRenderControl;
struct EventEntityAddContinuedEfx;
struct EventEntityRemoveContinuedEfx;

class Entity : public QVCoRountine {
public:
    /// How a sound event plays.
    enum class E_ENV_AUDIO_TYPE : int32_t {
        Loop = 0,
        Once = 1,
    };
    /// Whether a one-shot may overlap the one still waiting.
    enum class E_OVERLAY_TYPE : int32_t {
        Multiple = 0,
        Single = 1,
    };

    static constexpr int32_t MAX_GRAPH_INPUT = 2;

    Entity();

    /// The battle clock: the waits and time-outs of the entity's routines run on battle time.
    float GetTime() const override;

    // Identity, board position and builder.

    /// `INVALID_ID` while in the pool.
    uint32_t EntityId() const;
    void SetEntityId(uint32_t id);
    /// The own id when nothing spawned it.
    uint32_t HostEntityId() const;
    void SetHostEntityId(uint32_t id);
    uint32_t RootHostEntityId() const;
    void SetRootHostEntityId(uint32_t id);
    /// 1 own, 2 enemy; `BATTLE_PTR_INVALID` (-1) for none.
    int32_t BattleSide() const;
    void SetBattleSide(int32_t side);
    /// Survives the return to the pool; only `SetBattlePos` and `ChangePointer` change it.
    int32_t BattleIndex() const;
    void SetBattleIndex(int32_t index);
    void SetBattlePos(int32_t side, int32_t index);
    void ChangePointer(BattlePosPointer pointer);
    Ref<ActionSeqBuilder> BuilderCfg() const;
    void SetBuilderCfg(Ref<ActionSeqBuilder> builder);
    /// The unit data model registered for this entity's id, or none.
    Ref<BattleUnitDataModel> GetUnitZRCard();

    // Scene object and placement.

    Ref<SceneObject> EntityGo() const;
    /// Also resolves the animator and the bounding box.
    void SetEntityGo(Ref<SceneObject> go);
    bool ifGoPlacehold() const;
    /// None without a scene object.
    Ref<Transform> Trans() const;
    /// The scene object's own active flag; false without one.
    bool Visible() const;
    void SetVisible(bool visible);
    /// Zero without a scene object.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);
    /// Identity without a scene object.
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    void SetScale(Vec3 scale);
    /// The world axes without a transform.
    Vec3 ForwardDir() const;
    Vec3 UpDir() const;
    Vec3 RightDir() const;
    Vec3 TargetWorldPosition() const;
    void SetTargetWorldPosition(Vec3 position);
    /// Places it; the builder's start placement, when it gives one, wins over the given position, and its rotation
    /// applies on top of the given one.
    void InitPosition(std::optional<Vec3> position, std::optional<Quat> rotation);
    /// Gives the scene object up, destroying or caching it when `destroy` is set.
    void ClearSceneNode(bool destroy);
    /// Replaces the unit model from a new builder and plays `IDLE`; `newModel` is not used.
    void ChangeEntityGo(Ref<ActionSeqBuilder> newBuilder, Ref<SceneObject> newModel);

    // Geometry and anchors.

    float GetWorldDistanceOfCollider();
    float GetWorldUpDistanceOfCollider();
    /// From the position to the front face.
    Vec3 GetBoundingOffset();
    /// Where an attacker meets this entity.
    Vec3 GetVictimiCollidePosWithOffset();
    Vec3 GetEntityTipHeight();
    Vec3 GetEntityHUDHeight();
    /// None without a scene object; the position when the hang point is missing and `defaultRetPos` is set.
    std::optional<Vec3> GetHangPointPositionByName(const std::string& hangName, bool defaultRetPos);
    std::optional<Vec3> GetHangPointScaleByName(const std::string& hangName, bool defaultRetScale);
    /// None without a scene object; falls back to `Rotation`.
    std::optional<Quat> GetHangPointRotationByName(const std::string& hangName);

    // Builder queries.

    /// `MAX` without a builder.
    E_HITEFXSIZE GetEntityHitEfxSize();
    /// `Max` unless the builder is a model unit builder.
    E_VICTIM_TYPE GetVictimType();
    bool WaitEfxEntityFinished();
    bool WaitEfxFinishedIfSummon();
    void DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE type);

    // Targets.

    /// `INVALID_ID` for none.
    uint32_t TargetId() const;
    void SetTargetId(uint32_t id);
    /// Absent until the first area target is added.
    const std::optional<std::vector<uint32_t>>& AOETargetIdList() const;
    void SetAOETargetIdList(std::optional<std::vector<uint32_t>> list);
    uint32_t AttackCnter() const;
    void SetAttackCnter(uint32_t count);
    void AddAOETargetID(uint32_t targetId);
    void ClearAOETargetId();
    bool IfEntityHasTarget();
    /// The sum, not the mean, of its own, its target's and every area target's position.
    Vec3 GetAllTargetPosition();

    // HUD tips and events.

    void RegisterHUDTip(Ref<BattleHUDUITip> ctl);
    /// Hears events 14 and 15 in its own scope.
    void InitMainEntityEvent();
    /// Hears event 119 in its own scope.
    void InitSoundEvent();
    void onAddContinuedEfx(EventEntityAddContinuedEfx& evt);
    void onRemoveContinuedEfx(EventEntityRemoveContinuedEfx& evt);
    void RemoveAllContinuedEfx();

    // Lifecycle, for `EntityManager` only.

    /// Ids are `INVALID_ID` for none; without a model the entity makes its own scene object from the builder.
    void InitWithCfg(Ref<ActionSeqBuilder> cfg, uint32_t hostId, uint32_t rootHostId, Ref<SceneObject> modelIns);

    // Animation graph.

    void AnimInit();
    void AnimReturn();
    /// Plays the clip on the other mixer input with weight 0 and returns that input.
    int32_t PlayClip(Ref<engine::AnimationClip> clip);
    void SetClipTimeAndWeight(int32_t index, float clipTime, float weight);
    bool StopAnimationGraph(int32_t index);
    void EvaluateGraph();
    void PauseGraph();
    void ResumeGraph();

    // Sequences.

    /// Plays the builder's sequence of a tag as the working sequence; `INVALID_ID` when the builder lacks the tag or
    /// the current tag differs from `fromType` (`MAX` accepts any).
    uint32_t StartBattleSequnce(ActionSeqBuilder::E_SEQTAG targetType, float playSpeed, bool holdStop,
                                ActionSeqBuilder::E_SEQTAG fromType);
    /// Plays a sequence beside the working one.
    uint32_t StartBattleSequenceParellel(Ref<ActionSequence> seq, float playSpeed);
    void RevertIdleIfNotPlayingDead(ActionSeqBuilder::E_SEQTAG fromState);
    bool IsBeHitState();
    bool IsDeadState();
    bool IsCastingState();
    bool HasSeqBuilder(ActionSeqBuilder::E_SEQTAG targetSeq);
    /// `DEFAULT_PLAY_TIMEOUT` for `INVALID`, without a builder or when not positive.
    float GetSingleSequenceMaxTime(ActionSeqBuilder::E_SEQTAG seqTag);
    /// Never below `DEFAULT_PLAY_TIMEOUT`.
    float GetSequenceMaxTime(std::vector<ActionSeqBuilder::E_SEQTAG>& seqList);
    float GetSequenceTotalTime(std::vector<ActionSeqBuilder::E_SEQTAG>& seqList);
    uint32_t CurWorkingSeq() const;
    void SetCurWorkingSeq(uint32_t insId);
    ActionSeqBuilder::E_SEQTAG CurPlayingSeqTag() const;
    void SetCurPlayingSeqTag(ActionSeqBuilder::E_SEQTAG tag);

    // Battle routine and movement.

    /// Runs a routine as the entity's single battle routine.
    RoutineHandle RunBattleCorountineSingleton(Routine co, TagRule behaviour);
    void TryStopCurrentHandler();
    RoutineHandle GlideMove(Vec3 start, Vec3 end, float duration);

    // Audio.

    bool IsAudioPlay() const;
    void PlayAudio(E_ENV_AUDIO_TYPE type, E_OVERLAY_TYPE intervalType, Ref<engine::AudioClip> clip, float volume,
                   float intervalTime, float stereo, Delegate<void()> callBack);
    void PlayLoop(Ref<engine::AudioClip> clip, float volume);
    void PlayOnce(Ref<engine::AudioClip> clip, float volume, float intervalTime, float stereo,
                  Delegate<void()> callBack);
    void StopAudio();
    NO_SCRIPT void OnVolumeChange(SoundVolumeChange& evt);

    // Render controls and materials.

    /// Not for the placeholder object.
    void AddRenderController();
    void ChangeMaterialOfAllRenderer(Ref<engine::Material> matIns, bool excludeEfxRenderer,
                                     Ref<List<Ref<engine::Material>>> matInsList, const std::string& tag);
    void ChangeMaterialProperty(Ref<engine::PropertyBlock> renderChangeBlock);
    void RevertMaterialsOfAllRenderer(const std::string& tag);
    void AddKoupaiRenderController();
    void ChangeKoupaiRenderPos(BattlePosPointer pointer);
    /// When it returns to its pool: releases the character control's shader resources and forgets both controls.
    void RenderControlReturn();

    // Choreography: each runs as the entity's single battle routine and returns its handle.

    /// Nothing, and an empty handle, when not `ignoreCnter` and the entity is in a combo.
    RoutineHandle StartReady(bool ignoreCnter);
    RoutineHandle StartRushAttackProcedure(Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                                           Ref<ClientAction> myDeadAction);
    RoutineHandle StartWaitPlayCastFinished(uint32_t casterSeqInsId, bool revertIdle);
    RoutineHandle StartAttackFaceAttackerProcedure(Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                                                   Ref<ClientAction> myDeadAction);
    RoutineHandle StartBackToIdle(uint32_t seqInsId);
    RoutineHandle StartBorn();
    RoutineHandle StartEfxPlayEffective();
    RoutineHandle StartEfxPlayHit(RoutineHandle effectCo);
    RoutineHandle StartEfxEntityPlay();
    RoutineHandle StartVictimPullCardBeHit(int32_t hurtValue);
    RoutineHandle StartVictimProcedure(uint32_t attackEntityId, float timeout, bool asAOETarget);
    RoutineHandle StartAttackFaceVictimProcedure(uint32_t attackerSeqInsId, uint32_t attackEntityId, float timeOut,
                                                 Ref<BattleActionHit> hitInfo, BattlePosPointer attackterPos);
    /// `attackEntityId` is the effect entity, or -1 for none.
    RoutineHandle StartSkillVictimProcedure(uint32_t attackEntityId, float timeOut);
    RoutineHandle StartHugeExitProcedure();

    /// A slot tile's appearance: `FAN_LIGHT`, then `FAN_IDLE`. Returned unstarted.
    Routine CoFanbanAppear();
    /// The unit's back-to-hand presentation. Returned unstarted.
    Routine CoBackHand();
    Routine DoBeHit();

    /// The entity is not in a combo (`AttackCnter` is 0).
    bool IfStartHit();
    bool CanAttack();
    bool IsSweep();
    bool IsPenetrate();
    ActionSeqBuilder::E_SEQTAG DecideAttackType();
    bool IfMagicCardForBuilder();
    bool IfHeroSkillCardForBuilder();
    /// `MAX` unless the builder is a spell builder.
    SpellBuilder::E_SPELLEFFECTTYPE GetSpellCardEffectiveCastType();
    /// Plays a global sequence on another entity, aimed at this one.
    void PlayVictimSequence(uint32_t id, ActionSeqBuilder::E_SEQTAG globalTag);
    void tryPlayGlobalParrellelOnVictim();

    /// Waits for the end of a sequence instance; -1 waits for the working sequence at the call.
    Wait waitCurPlayingSeqFinished(uint32_t targetId, ActionSeqBuilder::E_SEQTAG tag);
    Wait waitMyMoveEventEnd();
    Wait waitAttackerMoveEnd(uint32_t attackEntityId);
    Wait waitAttackerFireEvent(uint32_t attackEntityId, float timeOut);

    /// Position and count of a drawn card among those shown together.
    int32_t curPullCardIndex = 0;
    int32_t curPullCardMaxCount = 0;

protected:
    /// Also ends its lasting effects and whatever choreography routines it still has, so that whoever waits for one
    /// resumes and none of them wakes up later to drive the entity that reuses this object.
    void OnReturnToPool() override;

private:
    /// A lasting effect's run, with the pool number it had when it started: a stop reaches only that run.
    struct ContinuedRun {
        Ref<BattleSubPlayCoutinedEfx> run;
        uint32_t poolSeqId = 0;
        std::string builderPath;
    };

    /// The object made for a builder that came without one.
    Ref<SceneObject> _insObj(Ref<ActionSeqBuilder> cfg);
    void _initSideInfo(uint32_t hostId);
    uint32_t _startSeq(Ref<ActionSequence> actionSeq, float playSpeed, Delegate<void()> callback, bool holdStop);
    /// The builder's scaled length of a tag; 0 without that sequence.
    float ScaledSequenceLength(ActionSeqBuilder::E_SEQTAG tag);
    void StopContinuedRun(const ContinuedRun& record);
    void StartNextHUDTip();
    /// Both end early once the object has gone back to its pool or serves another entity.
    Routine detectPlayHUDTip(uint32_t ownerId);
    Routine WaitPlayOver(uint32_t ownerId, float intervalTime);
    void EndChoreography();

    Ref<SceneObject> mEntityGo;
    Ref<engine::BoxCollider> mBoundingDesc;
    RoutineHandle battleProcHandler;
    std::string mEntityGoResPath;
    uint32_t entityId;
    uint32_t hostEntityId;
    uint32_t rootHostEntityId;
    int32_t battleSide;
    int32_t battleIndex = 0;
    Vec3 targetWorldPosition;
    Ref<ActionSeqBuilder> builderCfg;
    uint32_t curWorkingSeq;
    ActionSeqBuilder::E_SEQTAG curPlayingSeqTag = ActionSeqBuilder::E_SEQTAG::INVALID;
    Ref<engine::Animator> mAnimator;
    /// The engine's mixer is the graph and its output: it poses through the animator when evaluated.
    Ref<engine::ClipMixer> clipsMixer;
    int16_t graphPause = 0;
    int32_t curInputIndex = -1;
    std::optional<std::queue<Ref<BattleHUDUITip>>> hudPlayQueue;
    Ref<engine::AudioSource> audioSource;
    Delegate<void()> onCallBack;
    bool isAudioPlay = false;
    RoutineHandle waitHandle;
    float initVolume = 0;
    std::set<int32_t> buffIdQuery;
    std::set<std::string> builderPathQuery;
    std::map<int32_t, ContinuedRun> mDicCoObj;
    uint32_t targetId;
    std::optional<std::vector<uint32_t>> aoeTargetIdList;
    uint32_t attackCnter = 0;
    Ref<QVCharRenderControl> renderControl;
    Ref<QVKouPaiRenderControl> koupaiRender;
    /// The scene object is a plain copy of an environment sound's template, which the asset layer does not know, so
    /// the entity destroys it itself.
    bool ownsPlainCopy = false;
    /// Its single battle routines, running or waiting their turn, and what they wait for.
    std::vector<RoutineHandle> choreography;
};

}  // namespace QVClient::Battle
