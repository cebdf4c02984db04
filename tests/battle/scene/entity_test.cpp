/*
 * Exercises the entity registry and the entities it hands out, from creation and placement through
 * anchors, targets, clips, sequences and routines to HUD tips, buff effects and audio. The tests
 * create entities through Registry(), drive them by direct calls or fired events, and read the
 * outcome back from the entity or the registry. Errors that a step is expected to log are picked
 * up with TakeError right after it. Steps within a test build on one another, because an entity
 * keeps its builder, targets and playing tag between expectations. Two derived fixtures add tables
 * for continued effects and a sound bundle with a loopback device for audio.
 */
#include "battle/scene/entity.h"

#include <cmath>
#include <memory>
#include <vector>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/render_controls.h"
#include "battle/scene/scene_caches.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sound_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/shader_values.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "scene_entity_fixture.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

/// Places at a fixed point and turns by a fixed rotation.
class FixedHang : public IHangType {
public:
    FixedHang(std::optional<Vec3> position, std::optional<Quat> rotation) : position(position), rotation(rotation) {}
    std::optional<Vec3> GetPosition(uint32_t) override { return position; }
    std::optional<Quat> GetRotation(uint32_t) override { return rotation; }
    // The remaining answers are empty, false or INVALID_ID, so a start position and rotation are
    // all that this type contributes.
    std::optional<Vec3> GetScale(uint32_t) override { return std::nullopt; }
    bool IfManualUpdate() override { return false; }
    std::optional<Vec3> UpdatePosition(uint32_t) override { return std::nullopt; }
    std::optional<Quat> UpdateRotation(uint32_t) override { return std::nullopt; }
    std::optional<Vec3> UpdateLocalScale(uint32_t) override { return std::nullopt; }
    uint32_t GetFollowingEntityId(uint32_t) override { return GlobalDataDefine::INVALID_ID; }

private:
    // An empty optional leaves the decision to the caller: InitPosition then keeps the position it
    // was given.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

// Only the length is set and no events are added, which is enough for tests that look at tags and
// durations.
Ref<ActionSequence> Sequence(float length) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->MaxLength = length;
    return sequence;
}

Ref<engine::AnimationClip> Clip(float length) {
    auto content = std::make_shared<engine::ClipContent>();
    content->length = length;
    return Make<engine::AnimationClip>("clip", content);
}

// The wait has no end, so a routine made from this finishes only when something stops it from
// outside.
Routine Forever() {
    co_yield Wait::Seconds(INFINITY);
}

// The flag is written before the first yield, so it records that the body was entered at all,
// although the wait after it does not end.
Routine NoteStart(bool* started) {
    *started = true;
    co_yield Wait::Seconds(INFINITY);
}

// The flag turns true only once the watched routine is over, whether it ran out or was stopped. It
// is written through a pointer, so the bool must outlive this routine.
Routine NoteWhenDone(RoutineHandle watched, bool* done) {
    co_yield TimingMgr::WaitUntilDone(watched);
    *done = true;
}

class EntityTest : public SceneEntityFixture {};

TEST_F(EntityTest, HostsAndSidesComeFromTheSpawner) {
    Ref<SceneObject> tile = SceneObject::Create("Tile");
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), tile);
    ASSERT_TRUE(unit);
    // Created from a scene object alone, without a host id, the entity is its own host and root
    // host, and its side stays -1 until SetBattlePos gives it one.
    EXPECT_EQ(unit->HostEntityId(), unit->EntityId());
    EXPECT_EQ(unit->RootHostEntityId(), unit->EntityId());
    EXPECT_EQ(unit->BattleSide(), -1);
    EXPECT_EQ(unit->EntityGo(), tile);
    EXPECT_FALSE(unit->ifGoPlacehold());
    const std::string scope = "globe.battle.Entity." + std::to_string(unit->EntityId());
    EXPECT_TRUE(Scope::QVScope::Find(scope));

    // Side 2, index 3. The effect spawned from this unit below reports side 2 without a
    // SetBattlePos of its own.
    unit->SetBattlePos(2, 3);
    Ref<Entity> effect = Registry()->CreateEntity(Make<FanBuilder>(), unit->EntityId(), kNoId, nullptr);
    EXPECT_EQ(effect->BattleSide(), 2);
    EXPECT_EQ(effect->HostEntityId(), unit->EntityId());
    // The root host does not follow the host: the effect names the unit as its host but itself as
    // its root host.
    EXPECT_EQ(effect->RootHostEntityId(), effect->EntityId());
    EXPECT_EQ(Registry()->GetHostIdOfEntity(effect->EntityId()), unit->EntityId());
    // Id 123 belongs to no entity. Creation still succeeds, the side falls back to -1 and the host
    // lookup answers kNoId.
    Ref<Entity> orphan = Registry()->CreateEntity(Make<FanBuilder>(), 123, kNoId, nullptr);
    EXPECT_EQ(orphan->BattleSide(), -1);
    EXPECT_EQ(Registry()->GetHostIdOfEntity(orphan->EntityId()), kNoId);

    // The id is copied first because removal resets the entity's own id to kNoId, after which it
    // could not be used for the lookups below.
    const uint32_t id = unit->EntityId();
    EXPECT_TRUE(Registry()->RemoveEntity(id, false));
    EXPECT_FALSE(Registry()->RemoveEntity(id, false));
    EXPECT_FALSE(Registry()->GetEntity(id));
    EXPECT_EQ(unit->EntityId(), kNoId);
    // The Ref keeps the removed object readable: its id is gone, but the battle index 3 is still
    // there. The scene object it was given stays alive and active as well.
    EXPECT_EQ(unit->BattleIndex(), 3);
    EXPECT_TRUE(tile && tile->IsActive());
    Ref<Entity> again = Registry()->CreateEntity(Make<FanBuilder>(), tile);
    EXPECT_NE(again->EntityId(), id);
}

TEST_F(EntityTest, TheBuilderKindDecidesTheSceneObject) {
    // This builder kind yields an entity without a scene object. The getters then answer with
    // defaults instead of failing: zero position, identity rotation, forward along +Z, not
    // visible.
    Ref<Entity> facedown = Registry()->CreateEntity(Make<KouPaiBuilder>(), nullptr);
    EXPECT_FALSE(facedown->EntityGo());
    EXPECT_EQ(facedown->Position(), Vec3());
    EXPECT_EQ(facedown->Rotation(), Quat::Identity());
    EXPECT_FALSE(facedown->Visible());
    EXPECT_EQ(facedown->ForwardDir(), Vec3(0, 0, 1));
    EXPECT_EQ(Registry()->GetEntityGoName(facedown->EntityId()), "Entity Go Is Null");
    // An id without an entity gets a different text from an entity without a scene object, so the
    // two cases can be told apart in a log.
    EXPECT_EQ(Registry()->GetEntityGoName(1), "Entity Is Null");

    // Without a scene object handed in, this builder gets a placeholder node, placed at the local
    // origin under the battle's scale node.
    Ref<Entity> marker = Registry()->CreateEntity(Make<SpellSelectionBuilder>(), nullptr);
    ASSERT_TRUE(marker->EntityGo());
    EXPECT_TRUE(marker->ifGoPlacehold());
    EXPECT_EQ(marker->EntityGo()->Name(), "BATTLE_PLACEHOLDER_GO");
    EXPECT_EQ(marker->EntityGo()->Parent(), BattleDataManager::scaleNode());
    EXPECT_EQ(marker->Trans()->LocalPosition(), Vec3());
    EXPECT_TRUE(marker->Visible());
    // The placeholder carries no model, so it gets no character render control and ignores material changes.
    marker->AddRenderController();
    EXPECT_FALSE(marker->EntityGo()->GetComponent<QVCharRenderControl>());
    marker->ChangeMaterialProperty(Make<engine::PropertyBlock>());
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    unit->AddRenderController();
    EXPECT_TRUE(unit->EntityGo()->GetComponent<QVCharRenderControl>());

    // Without a builder no entity comes back. The logged text carries the name of the scene
    // object, or a fixed phrase when that is null too.
    EXPECT_FALSE(Registry()->CreateEntity(nullptr, SceneObject::Create("Model")));
    EXPECT_TRUE(TakeError("CreateEntity Failed! ModelIns Name : Model"));
    EXPECT_FALSE(Registry()->CreateEntity(nullptr, nullptr));
    EXPECT_TRUE(TakeError("CreateEntity Failed! ModelIns Name : No Model Ins SceneNode"));
}

TEST_F(EntityTest, AnEnvironmentSoundDestroysItsOwnCopyButNotWhatItWasHanded) {
    Ref<EnvAudioBuilder> sound = Make<EnvAudioBuilder>();
    sound->audioBlueprint = SceneObject::Create("Rain");
    sound->audioBlueprint->AddComponent<engine::AudioSource>();
    Ref<Entity> rain = Registry()->CreateEntity(sound, nullptr);
    Ref<SceneObject> copy = rain->EntityGo();
    ASSERT_TRUE(copy);
    // The entity works on a copy of the blueprint, so several entities can share one builder
    // without sharing an audio source.
    EXPECT_NE(copy, sound->audioBlueprint);
    EXPECT_FALSE(rain->ifGoPlacehold());

    Ref<SceneObject> tile = SceneObject::Create("Tile");
    Ref<Entity> handedIn = Registry()->CreateEntity(Make<FanBuilder>(), tile);
    // Both removals pass true, yet only the copy that the entity made itself is destroyed; the
    // blueprint and the handed-in tile survive. Step() lets a frame pass before the check, and a
    // Ref to a destroyed scene object then tests false.
    Registry()->RemoveEntity(rain->EntityId(), true);
    Registry()->RemoveEntity(handedIn->EntityId(), true);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(sound->audioBlueprint);
    EXPECT_TRUE(tile);

    Ref<EnvAudioBuilder> silent = Make<EnvAudioBuilder>();
    // The name is set because the error logged for a missing blueprint is recognised by it. The
    // entity itself is still created, only without a scene object.
    silent->SetName("Silent");
    EXPECT_FALSE(Registry()->CreateEntity(silent, nullptr)->EntityGo());
    EXPECT_TRUE(TakeError("Silent"));
}

TEST_F(EntityTest, AModelIsReplacedOnlyFromAUnitModelBuilder) {
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    // A FanBuilder is no unit model builder, so the change is refused with an error, and the
    // entity is left without the scene object it had.
    unit->ChangeEntityGo(Make<FanBuilder>(), nullptr);
    EXPECT_TRUE(TakeError("ModelUnitCardBuilder is null"));
    EXPECT_FALSE(unit->EntityGo());

    Ref<CreatureBuilder> creature = Make<CreatureBuilder>();
    // Both the plain path and the high quality path lead nowhere, so the load fails whichever of
    // the two is chosen.
    creature->ModelAssetPath = "Model/Nowhere";
    creature->QualityModelAssetPath[E_MODEL_QUALITY_TYPE::HIGH] = "Model/Nowhere";
    unit->ChangeEntityGo(creature, nullptr);
    EXPECT_TRUE(TakeError("Instantiate SceneNode is null"));
    // The new builder is taken over even though its model could not be instantiated.
    EXPECT_EQ(unit->BuilderCfg(), creature);
    EXPECT_FALSE(Registry()->CreateEntity(creature, nullptr)->EntityGo());
    EXPECT_TRUE(TakeError("The battle model Model/Nowhere is missing"));
}

TEST_F(EntityTest, AnchorsFallBackWithoutABoundingBox) {
    Ref<CardBuilder> card = Make<CardBuilder>();
    Ref<Entity> unit = Registry()->CreateEntity(card, SceneObject::Create("Unit"));
    // The quarter turn about Y points the unit's forward axis along +X, so distances ahead show up
    // in x. The default reach of 7.8 gives an offset of (7.8, 0, 0), and from x = 1 the collide
    // position is 8.8.
    unit->SetPosition(Vec3(1, 0, 0));
    unit->SetRotation(Quat::FromEuler(0, 90, 0));
    EXPECT_TRUE(Vec3::Near(unit->GetBoundingOffset(), Vec3(7.8f, 0, 0)));
    EXPECT_TRUE(Vec3::Near(unit->GetVictimiCollidePosWithOffset(), Vec3(8.8f, 0, 0)));
    EXPECT_TRUE(Vec3::Near(unit->GetEntityTipHeight(), Vec3(1, 7.41f, 0)));
    // HUDTipHeight replaces the default tip height of 7.41, while HUDHeight is added: 3 leads to y
    // = 10, which leaves 7 for the height used without a box.
    card->HUDTipHeight = 2.5f;
    card->HUDHeight = 3;
    EXPECT_TRUE(Vec3::Near(unit->GetEntityTipHeight(), Vec3(1, 2.5f, 0)));
    EXPECT_TRUE(Vec3::Near(unit->GetEntityHUDHeight(), Vec3(1, 10, 0)));
    EXPECT_TRUE(Vec3::Near(Registry()->GetEntityHUDPos(unit->EntityId()), Vec3(1, 10, 0)));
    EXPECT_EQ(Registry()->GetEntityHUDTipPos(77), Vec3());

    // The flag decides what a missing hang point gives: nothing with false, the entity's own
    // position with true. The rotation has no such flag and falls back to the entity's own.
    EXPECT_FALSE(unit->GetHangPointPositionByName("Nowhere", false));
    EXPECT_EQ(unit->GetHangPointPositionByName("Nowhere", true), unit->Position());
    EXPECT_FALSE(unit->GetHangPointScaleByName("Nowhere", false));
    EXPECT_EQ(unit->GetHangPointRotationByName("Nowhere"), unit->Rotation());
    EXPECT_EQ(unit->GetEntityHitEfxSize(), card->hitEfxSize);
    EXPECT_EQ(unit->GetVictimType(), E_VICTIM_TYPE::Max);
    EXPECT_FALSE(unit->WaitEfxEntityFinished());

    Ref<SpellEffectBuilder> spell = Make<SpellEffectBuilder>();
    // This builder flag is reported by WaitEfxFinishedIfSummon alone; WaitEfxEntityFinished stays
    // false.
    spell->waitIfSummonEfx = true;
    Ref<Entity> effect = Registry()->CreateEntity(spell, nullptr);
    EXPECT_TRUE(effect->WaitEfxFinishedIfSummon());
    EXPECT_FALSE(effect->WaitEfxEntityFinished());
}

TEST_F(EntityTest, AnchorsReachAsFarAsTheModelsBoundingBox) {
    // A box whose far corner lies 1 right, 3 up and 3 ahead of the model's origin, in the model's own axes.
    Ref<SceneObject> model = SceneObject::Create("Unit");
    Ref<engine::BoxCollider> box = model->AddComponent<engine::BoxCollider>();
    box->center = Vec3(0, 1, 0);
    box->size = Vec3(2, 4, 6);
    model->AddComponent<BattleModelCache>()->entityBoundCollider = box;
    Ref<CardBuilder> card = Make<CardBuilder>();
    Ref<Entity> unit = Registry()->CreateEntity(card, model);
    unit->SetPosition(Vec3(1, 0, 0));
    unit->SetRotation(Quat::FromEuler(0, 90, 0));

    EXPECT_NEAR(unit->GetWorldDistanceOfCollider(), 3 + 1, 1e-4f);
    EXPECT_NEAR(unit->GetWorldUpDistanceOfCollider(), 3, 1e-4f);
    // The offset is the forward axis times the distance of 4 checked above, and the collide
    // position adds it to the entity's position: 1 + 4 = 5 along +X.
    EXPECT_TRUE(Vec3::Near(unit->GetBoundingOffset(), unit->ForwardDir() * 4));
    EXPECT_TRUE(Vec3::Near(unit->GetVictimiCollidePosWithOffset(), Vec3(1, 0, 0) + unit->ForwardDir() * 4));
    EXPECT_TRUE(Vec3::Near(unit->GetEntityHUDHeight(), Vec3(1, 3, 0)));
    // HUDHeight goes on top of the box's upper edge: 3 + 2 = 5.
    card->HUDHeight = 2;
    EXPECT_TRUE(Vec3::Near(unit->GetEntityHUDHeight(), Vec3(1, 5, 0)));
}

TEST_F(EntityTest, TheBuildersStartPlacementWinsAndTurnsOnTopOfTheGivenRotation) {
    Ref<FanBuilder> builder = Make<FanBuilder>();
    const Quat turn = Quat::FromEuler(0, 90, 0);
    builder->initPosType = Make<FixedHang>(Vec3(5, 0, 0), turn);
    Ref<Entity> entity = Registry()->CreateEntity(builder, SceneObject::Create("Fx"));
    const Quat given = Quat::FromEuler(30, 0, 0);
    // The builder's position replaces the given one, but its rotation is multiplied onto the given
    // one, and the order matters. With given * turn the forward axis ends at (1, 0, 0); the
    // reverse order would end near (0.87, -0.5, 0).
    entity->InitPosition(Vec3(1, 2, 3), given);
    EXPECT_EQ(entity->Position(), Vec3(5, 0, 0));
    // Comparing two turned axes pins down the whole rotation and still accepts a quaternion of
    // opposite sign, which describes the same turn.
    EXPECT_TRUE(Vec3::Near((given * turn) * Vec3(0, 0, 1), entity->Rotation() * Vec3(0, 0, 1)));
    EXPECT_TRUE(Vec3::Near((given * turn) * Vec3(0, 1, 0), entity->Rotation() * Vec3(0, 1, 0)));

    builder->initPosType = Make<FixedHang>(std::nullopt, std::nullopt);
    entity->InitPosition(Vec3(1, 2, 3), std::nullopt);
    EXPECT_EQ(entity->Position(), Vec3(1, 2, 3));

    // A missing builder is logged under the scene object's name but does not prevent the
    // placement.
    entity->SetBuilderCfg(nullptr);
    entity->InitPosition(Vec3(4, 4, 4), std::nullopt);
    EXPECT_EQ(entity->Position(), Vec3(4, 4, 4));
    EXPECT_TRUE(TakeError("Builder Cfg Is Null SceneNodeName : Fx"));
}

TEST_F(EntityTest, TargetsAreSummedAndTheHostileOneIsPreferred) {
    auto at = [&](Vec3 position, int32_t side) {
        Ref<Entity> entity = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("E"));
        entity->SetPosition(position);
        entity->SetBattlePos(side, 0);
        return entity;
    };
    Ref<Entity> caster = at(Vec3(2, 0, 0), 1);
    // Without targets the sum consists of the caster's own position.
    EXPECT_EQ(caster->GetAllTargetPosition(), Vec3(2, 0, 0));
    EXPECT_FALSE(caster->IfEntityHasTarget());
    Ref<Entity> ally = at(Vec3(1, 0, 0), 1);
    Ref<Entity> enemy = at(Vec3(0, 5, 0), 2);
    caster->SetTargetId(ally->EntityId());
    // The caster's position is part of the sum: (2, 0, 0) + (1, 0, 0) = (3, 0, 0). The distance to
    // the ally is 2 - 1 = 1.
    EXPECT_EQ(caster->GetAllTargetPosition(), Vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(Registry()->GetDistanceBetweenSelfAndTarget(caster->EntityId()), 1);
    // The enemy is added twice but kept once, and the unknown id 999 is kept too, hence a size of
    // 2. The sum skips 999 because no entity answers to it: caster, ally and enemy give (3, 5, 0).
    caster->AddAOETargetID(enemy->EntityId());
    caster->AddAOETargetID(enemy->EntityId());
    caster->AddAOETargetID(999);
    EXPECT_EQ(caster->AOETargetIdList()->size(), 2u);
    EXPECT_EQ(Registry()->GetAllTargetPositionOfEntity(caster->EntityId()), Vec3(3, 5, 0));
    EXPECT_FALSE(Registry()->GetAllTargetPositionOfEntity(999));

    struct Case {
        std::vector<Ref<Entity>> area;
        Ref<Entity> single;
        Ref<Entity> expected;
    };
    // Each row holds the area targets, the single target and the expected pick. A hostile wins
    // from either place, even over an ally in the other; with allies only, the ally is taken. An
    // empty area list with an ally as single target gives null.
    const Case cases[] = {
        {{ally, enemy}, nullptr, enemy},
        {{ally}, enemy, enemy},
        {{ally}, ally, ally},
        {{}, ally, nullptr},
    };
    for (const Case& c : cases) {
        // The area list grows with each call, so it is emptied before the next row fills it. The
        // single target is overwritten anyway, with kNoId standing for none.
        caster->ClearAOETargetId();
        for (const Ref<Entity>& each : c.area) caster->AddAOETargetID(each->EntityId());
        caster->SetTargetId(c.single ? c.single->EntityId() : kNoId);
        EXPECT_EQ(Registry()->GetTargetEntityPreferHostile(caster->EntityId()), c.expected);
    }

    // The last row left the ally as single target, which is what TARGET resolves to here. HOST
    // gives the caster itself, as it was created without a host, and HERO needs a battlefield that
    // this test does not set up.
    const uint32_t id = caster->EntityId();
    EXPECT_EQ(Registry()->GetEntityIdByPosType(id, E_HANGPOSTYPE::CASTER), id);
    EXPECT_EQ(Registry()->GetEntityIdByPosType(id, E_HANGPOSTYPE::TARGET), ally->EntityId());
    EXPECT_EQ(Registry()->GetEntityIdByPosType(id, E_HANGPOSTYPE::HOST), id);
    EXPECT_EQ(Registry()->GetEntityIdByPosType(id, E_HANGPOSTYPE::HERO), kNoId);
    EXPECT_TRUE(TakeError("Get Hero Entity Failed! BattleField is null"));

    EXPECT_EQ(Registry()->GetEntityLogStr(5), "Entity Id : 5 Not Exists");
    EXPECT_EQ(Registry()->GetEntityLogStr(id),
              "Entity Id : " + std::to_string(id) + " GoName : E BuilderName: " + caster->BuilderCfg()->Name());

    // Removal clears the single target and the area list, which matters because the pool can hand
    // the same object out again.
    Registry()->RemoveEntity(id, false);
    EXPECT_EQ(caster->TargetId(), kNoId);
    EXPECT_TRUE(caster->AOETargetIdList()->empty());
}

TEST_F(EntityTest, ClipsAlternateBetweenTwoInputsAndTheOldOneLeavesAtFullWeight) {
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    // PlayClip returns the input it used, and successive clips switch between 0 and 1.
    EXPECT_EQ(unit->PlayClip(Clip(1)), 0);
    EXPECT_EQ(unit->PlayClip(Clip(1)), 1);
    // An index of -1 is accepted and changes nothing that the following steps rely on.
    unit->SetClipTimeAndWeight(-1, 0.1f, 1);
    // At weight 0.25 the newer clip has not taken over yet, so input 0 still holds its clip and
    // stopping it reports true.
    unit->SetClipTimeAndWeight(1, 0.1f, 0.25f);
    EXPECT_TRUE(unit->StopAnimationGraph(0));
    EXPECT_EQ(unit->PlayClip(Clip(1)), 0);

    // While the graph is paused, even full weight on the current input does not release the
    // previous one.
    unit->PauseGraph();
    unit->SetClipTimeAndWeight(0, 0.3f, 1);
    EXPECT_TRUE(unit->StopAnimationGraph(1)) << "paused, the previous clip stays";
    EXPECT_EQ(unit->PlayClip(Clip(1)), 1);
    unit->ResumeGraph();
    // After the resume, full weight on input 1 releases input 0, so there is nothing left to stop
    // there. Input 1 still holds its clip, and 7 is not an input at all.
    unit->SetClipTimeAndWeight(1, 0.3f, 1);
    EXPECT_FALSE(unit->StopAnimationGraph(0));
    EXPECT_TRUE(unit->StopAnimationGraph(1));
    EXPECT_FALSE(unit->StopAnimationGraph(7));
}

TEST_F(EntityTest, ASequenceStartsOnlyFromTheNamedTagAndWhenTheBuilderHasIt) {
    Ref<FanBuilder> builder = Make<FanBuilder>();
    builder->SeqDefine[Tag::IDLE] = Sequence(1);
    builder->SeqDefine[Tag::ATTACK] = Sequence(1.2f);
    builder->SeqDefine[Tag::BEHIT] = Sequence(0.3f);
    // DEAD has an entry without a sequence, as opposed to BACK, which has no entry; neither can be
    // started.
    builder->SeqDefine[Tag::DEAD] = nullptr;
    Ref<Entity> unit = Registry()->CreateEntity(builder, SceneObject::Create("Unit"));
    // A new entity reports IDLE although no sequence is running, as the working sequence id shows.
    EXPECT_EQ(unit->CurPlayingSeqTag(), Tag::IDLE);
    EXPECT_EQ(unit->CurWorkingSeq(), kNoId);

    // Three refusals, each answered with kNoId and leaving the tag at IDLE: the unit is in IDLE
    // and not in the BEHIT asked for as last argument, BACK has no entry, and DEAD has a null one.
    EXPECT_EQ(unit->StartBattleSequnce(Tag::ATTACK, 1, true, Tag::BEHIT), kNoId);
    EXPECT_EQ(unit->StartBattleSequnce(Tag::BACK, 1, true, Tag::MAX), kNoId);
    EXPECT_EQ(unit->StartBattleSequnce(Tag::DEAD, 1, true, Tag::MAX), kNoId);
    EXPECT_EQ(unit->CurPlayingSeqTag(), Tag::IDLE);
    EXPECT_TRUE(unit->HasSeqBuilder(Tag::ATTACK));
    EXPECT_FALSE(unit->HasSeqBuilder(Tag::BACK));

    // This time the tag asked for is the current one, so the start goes through and the tag
    // becomes BEHIT.
    unit->StartBattleSequnce(Tag::BEHIT, 1, true, Tag::IDLE);
    EXPECT_TRUE(unit->IsBeHitState());
    // RESULT_DEAD counts as a dead state too, so the request to go back to idle is ignored.
    unit->SetCurPlayingSeqTag(Tag::RESULT_DEAD);
    unit->RevertIdleIfNotPlayingDead(Tag::MAX);
    EXPECT_TRUE(unit->IsDeadState());

    std::vector<Tag> attack{Tag::ATTACK};
    std::vector<Tag> none;
    std::vector<Tag> short_{Tag::BEHIT};
    // The total adds half a second to the sum, 1.2 + 0.5 = 1.7, so an empty list still gives 0.5.
    // The maximum uses 0.5 as a floor instead: 0.3 is raised to 0.5 and 1.2 stays as it is. Tags
    // without a sequence give the floor.
    EXPECT_FLOAT_EQ(unit->GetSequenceTotalTime(attack), 1.7f);
    EXPECT_FLOAT_EQ(unit->GetSequenceTotalTime(none), 0.5f);
    EXPECT_FLOAT_EQ(unit->GetSequenceMaxTime(short_), 0.5f);
    EXPECT_FLOAT_EQ(unit->GetSequenceMaxTime(attack), 1.2f);
    EXPECT_FLOAT_EQ(unit->GetSingleSequenceMaxTime(Tag::INVALID), 0.5f);
    EXPECT_FLOAT_EQ(unit->GetSingleSequenceMaxTime(Tag::BACK), 0.5f);
    EXPECT_FLOAT_EQ(unit->GetSingleSequenceMaxTime(Tag::ATTACK), 1.2f);
}

TEST_F(EntityTest, TheReturnEndsItsRoutinesSoThatTheirWaitersGoOn) {
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    const RoutineHandle running = unit->RunBattleCorountineSingleton(Forever(), TagRule::Overwrite);
    bool queuedStarted = false;
    // With the Wait rule this routine queues behind one that does not end by itself. Its handle
    // already counts as running although the body has not been entered.
    const RoutineHandle queued = unit->RunBattleCorountineSingleton(NoteStart(&queuedStarted), TagRule::Wait);
    bool resumed = false;
    // The watcher is started through TimingMgr and not through the unit, so the unit's removal
    // does not end it and it can report that the wait was released.
    TimingMgr::RunProcedureFiber(NoteWhenDone(running, &resumed));
    BattleFrames(2);
    ASSERT_TRUE(running.IsRunning());
    ASSERT_TRUE(queued.IsRunning());

    Registry()->RemoveEntity(unit->EntityId(), false);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FALSE(queued.IsRunning());
    // The handles are finished right after the removal, but the watcher needs frames to go on. The
    // same frames would also start the queued routine if it were still waiting its turn.
    BattleFrames(2);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(queuedStarted) << "what waited its turn never drives the returned entity";

    // Outside a battle there is no scheduler to ask.
    TimingMgr::Ins()->UnInitOnBattleEnd();
    Ref<Entity> viewer = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Viewer"));
    EXPECT_TRUE(Registry()->RemoveEntity(viewer->EntityId(), true));
    // Brings the scheduler back that was shut down above, so the test ends with it running as it
    // began.
    TimingMgr::Ins()->InitOnBattleStart();
}

TEST_F(EntityTest, TipsOverOneEntityStartInTurnHalfASecondOfBattleTimeApart) {
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    std::vector<Ref<BattleHUDUITip>> tips;
    for (int i = 0; i < 3; ++i) {
        const Ref<SceneObject> node = SceneObject::Create(Format("Tip {0}", i));
        // An inactive node and an elapsed time of -1 make a start visible in two ways: the node
        // becomes active and the time is reset to 0.
        node->SetActive(false);
        tips.push_back(node->AddComponent<BattleHUDUITip>());
        tips.back()->mElpasedTime = -1;
    }
    // Counts the tips that are active at the moment. The list is captured by reference, so a tip
    // added later is counted as well.
    const auto started = [&] {
        int count = 0;
        for (const Ref<BattleHUDUITip>& tip : tips) count += tip->GetSceneObject()->IsActive() ? 1 : 0;
        return count;
    };
    // An id without an entity is refused, and the tip stays untouched.
    EXPECT_FALSE(Registry()->RegisterHUDTipCtl(unit->EntityId() + 100, tips[0]));
    EXPECT_EQ(started(), 0);
    EXPECT_TRUE(Registry()->RegisterHUDTipCtl(unit->EntityId(), tips[0]));
    EXPECT_EQ(started(), 1);
    EXPECT_EQ(tips[0]->mElpasedTime, 0);
    // The running routine takes the later tips up; none starts a second one.
    EXPECT_TRUE(Registry()->RegisterHUDTipCtl(unit->EntityId(), tips[1]));
    EXPECT_TRUE(Registry()->RegisterHUDTipCtl(unit->EntityId(), tips[2]));
    EXPECT_EQ(started(), 1);
    // After 0.4 seconds the half second is not over, so the second tip waits. At about 0.6 it has
    // started, and at about 1.1 the third has followed. The casts round down to whole frames,
    // which the extra frame further down makes up for.
    BattleFrames(static_cast<int>(0.4 / kFrameTime));
    EXPECT_EQ(started(), 1);
    BattleFrames(static_cast<int>(0.2 / kFrameTime));
    EXPECT_EQ(started(), 2);
    EXPECT_TRUE(tips[1]->GetSceneObject()->IsActive());
    BattleFrames(static_cast<int>(0.5 / kFrameTime) + 1);
    EXPECT_EQ(started(), 3);
    // Lets the interval after the third tip pass as well, so that nothing delays the next one.
    BattleFrames(static_cast<int>(0.6 / kFrameTime));

    // Once the queue has run dry a new tip starts at once again.
    const Ref<SceneObject> node = SceneObject::Create("Late tip");
    node->SetActive(false);
    tips.push_back(node->AddComponent<BattleHUDUITip>());
    EXPECT_TRUE(Registry()->RegisterHUDTipCtl(unit->EntityId(), tips.back()));
    EXPECT_EQ(started(), 4);
}

TEST_F(EntityTest, ABuffWithoutARunningEffectShowsTheBuffsAgainAtOnce) {
    Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    unit->InitMainEntityEvent();
    std::vector<uint32_t> shown;
    Scope::QVScope::Create("globe.test")->Listen<BattleEventBattleHUDBuffShow>([&](BattleEventBattleHUDBuffShow& evt) {
        shown.push_back(evt.entityID);
    });
    // Buff 7 was not added before, so no effect has to end first and the HUD event follows
    // immediately.
    EventEntityRemoveContinuedEfx removed;
    removed.EntityId = unit->EntityId();
    removed.SkillBuffData.buffId = 7;
    removed.dataModel = MemObjPool<ZRCard>::GetObj();
    Scope::GameEventService::Fire(removed);
    // The same event with another entity's id must be ignored by this unit, so the list keeps its
    // single entry.
    removed.EntityId = unit->EntityId() + 1;
    Scope::GameEventService::Fire(removed);
    EXPECT_EQ(shown, std::vector<uint32_t>{unit->EntityId()});
    // The listener writes to a local vector, so its scope is cleared before that vector is gone.
    Scope::QVScope::Clear("globe.test");
}

// Fires the add and remove events for buffs and records which entities announce their buffs again.
// A removal that stays silent is the sign that an effect was running for that buff.
class ContinuedEffectTest : public EntityTest {
protected:
    void SetUp() override {
        // Two builder paths result from this: skill 31 has its own effect path, while control
        // effects take theirs from the global define and therefore share one.
        testing_support::InstallTables(
            {{"Skills", R"({ ID = 31, SkillPassiveEffect = "Efx/Glow" })"},
             {"GlobalDefines", R"({ Key = "BattleReControlBuilder", Value = "Efx/Control" })"}});
        testing_support::LoadTables();
        Scope::QVScope::Create("globe.test")
            ->Listen<BattleEventBattleHUDBuffShow>(
                [this](BattleEventBattleHUDBuffShow& evt) { shown.push_back(evt.entityID); });
    }
    // The listener captures this fixture, so it has to go before the fixture does.
    void TearDown() override { Scope::QVScope::Clear("globe.test"); }

    static void Add(const Ref<Entity>& unit, int32_t buffId, E_ContinuedEfxType type) {
        EventEntityAddContinuedEfx added;
        added.EntityId = unit->EntityId();
        added.SkillBuffData.buffType = ClientBuffType::Active;
        added.SkillBuffData.buffId = buffId;
        added.type = type;
        Scope::GameEventService::Fire(added);
    }
    /// Whether the buff had no running effect, so that the buffs showed again at once.
    bool RemoveShowsAtOnce(const Ref<Entity>& unit, int32_t buffId) {
        // Emptied first, so that the answer depends on this removal alone.
        shown.clear();
        EventEntityRemoveContinuedEfx removed;
        removed.EntityId = unit->EntityId();
        removed.SkillBuffData.buffId = buffId;
        removed.dataModel = MemObjPool<ZRCard>::GetObj();
        Scope::GameEventService::Fire(removed);
        return !shown.empty();
    }
    Ref<Entity> Unit() {
        Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        unit->InitMainEntityEvent();
        return unit;
    }

    std::vector<uint32_t> shown;
};

TEST_F(ContinuedEffectTest, OneEffectRunsPerBuilderPathAndTheReturnForgetsThem) {
    Ref<Entity> unit = Unit();
    // Buffs 1 and 2 ask for the same control path, so only buff 1 gets an effect. Buff 31 runs on
    // its own path, and the type value 7 starts nothing for buff 5.
    Add(unit, 1, E_ContinuedEfxType::CONTROL);
    Add(unit, 2, E_ContinuedEfxType::CONTROL);
    Add(unit, 31, E_ContinuedEfxType::NORMAL);
    Add(unit, 5, static_cast<E_ContinuedEfxType>(7));
    EXPECT_FALSE(RemoveShowsAtOnce(unit, 1));
    EXPECT_TRUE(RemoveShowsAtOnce(unit, 2)) << "its path ran already under buff 1";
    EXPECT_TRUE(RemoveShowsAtOnce(unit, 5));
    // Removing buff 1 freed the control path, so adding buff 2 again now starts an effect, and its
    // removal is silent.
    Add(unit, 2, E_ContinuedEfxType::CONTROL);
    EXPECT_FALSE(RemoveShowsAtOnce(unit, 2)) << "the path is free again";

    // The next life of the object starts with no effects.
    Add(unit, 1, E_ContinuedEfxType::CONTROL);
    Registry()->RemoveEntity(unit->EntityId(), false);
    Ref<Entity> next = Unit();
    ASSERT_EQ(next, unit) << "the pool hands the object out again";
    // Had the path stayed marked as taken from the first life, buff 4 would get no effect and its
    // removal would show the buffs at once.
    Add(next, 4, E_ContinuedEfxType::CONTROL);
    EXPECT_FALSE(RemoveShowsAtOnce(next, 4));
    EXPECT_TRUE(RemoveShowsAtOnce(next, 31)) << "buff 31's effect ended with the first life";
}

class EntityAudioTest : public EntityTest {
protected:
    EntityAudioTest() {
        // The sound bundle and the loopback device are in place before the audio manager is
        // initialised.
        testing_support::UseBundles({testing_support::SoundBundle()});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
    }

    Ref<Entity> SoundEntity(float volume) {
        Ref<EnvAudioBuilder> builder = Make<EnvAudioBuilder>();
        builder->audioBlueprint = SceneObject::Create("Sound");
        // The volume is set on the blueprint before the entity is created, so the copy starts out
        // with it as its initial volume.
        builder->audioBlueprint->AddComponent<engine::AudioSource>()->SetVolume(volume);
        return Registry()->CreateEntity(builder, nullptr);
    }

    static Ref<engine::AudioClip> TwoSeconds() {
        // 16000 samples in one channel at 8000 per second last two seconds; they are all zero, so
        // the clip is silent.
        return Make<engine::AudioClip>("two", std::vector<int16_t>(16000), 1, 8000);
    }

    /// Battle seconds until the one-shot's callback, or -1 when it never comes within five.
    float SecondsUntilCallBack(Ref<Entity> entity, Entity::E_OVERLAY_TYPE overlay, bool stop) {
        const float start = TimingMgr::Ins()->BattleTime();
        // Battle time is not negative, so -1 can stand for a callback that has not come.
        float calledAt = -1;
        entity->PlayAudio(Entity::E_ENV_AUDIO_TYPE::Once, overlay, TwoSeconds(), 1, 0.5f, 0,
                          [&] { calledAt = TimingMgr::Ins()->BattleTime(); });
        // The stop comes before any frame has passed, so the callback is still pending at that
        // point and has to be dropped.
        if (stop) entity->StopAudio();
        // 5 * 64 frames cover the five seconds at 64 frames per second; the loop ends earlier once
        // the callback has come.
        for (int frame = 0; frame < 5 * 64 && calledAt < 0; ++frame) BattleFrames(1);
        return calledAt < 0 ? -1 : calledAt - start;
    }
};

TEST_F(EntityAudioTest, AOneShotCallsBackAfterItsIntervalAndTheClipWhenSingle) {
    Ref<Entity> sound = SoundEntity(0.8f);
    // Single waits for the clip and the interval, 2 + 0.5 = 2.5 seconds, while Multiple waits for
    // the interval alone. The tolerance of 0.02 leaves room for a little more than one frame.
    EXPECT_NEAR(SecondsUntilCallBack(sound, Entity::E_OVERLAY_TYPE::Single, false), 2.5f, 0.02f);
    // The entity still counts as playing after the callback; StopAudio is what resets this, as the
    // last case shows.
    EXPECT_TRUE(sound->IsAudioPlay());
    EXPECT_NEAR(SecondsUntilCallBack(sound, Entity::E_OVERLAY_TYPE::Multiple, false), 0.5f, 0.02f);
    EXPECT_EQ(SecondsUntilCallBack(sound, Entity::E_OVERLAY_TYPE::Single, true), -1);
    EXPECT_FALSE(sound->IsAudioPlay());
}

TEST_F(EntityAudioTest, ALoopPlaysAtItsInitialVolumeAndFollowsTheVolumeEvent) {
    Ref<Entity> sound = SoundEntity(0.8f);
    sound->InitSoundEvent();
    // The 0.1 passed as volume has no effect on a loop, which uses the source's initial 0.8 scaled
    // by the effects volume.
    sound->PlayAudio(Entity::E_ENV_AUDIO_TYPE::Loop, Entity::E_OVERLAY_TYPE::Multiple, TwoSeconds(), 0.1f, 0, 0,
                     nullptr);
    Ref<engine::AudioSource> source = sound->EntityGo()->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f * QVAudioMgr::GetSFXVolume());
    EXPECT_TRUE(source->Loop());
    SoundVolumeChange change;
    change.volume = 0.5f;
    Scope::GameEventService::Fire(change);
    // The event's volume scales the initial one and not the current one: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    // Given back, it hears nothing more.
    Registry()->RemoveEntity(sound->EntityId(), false);
    // A handler still listening would raise the volume to 0.8 here.
    change.volume = 1;
    Scope::GameEventService::Fire(change);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);

    // This scene object has no audio source, so the call logs an error and the entity does not
    // count as playing.
    Ref<Entity> mute = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Mute"));
    mute->PlayAudio(Entity::E_ENV_AUDIO_TYPE::Loop, Entity::E_OVERLAY_TYPE::Multiple, TwoSeconds(), 1, 0, 0, nullptr);
    EXPECT_TRUE(TakeError("未初始化 AudioSource"));
    EXPECT_FALSE(mute->IsAudioPlay());
}

}  // namespace
}  // namespace QVClient::Battle
