/*
 * Builds small boards, models and UI screens out of named anchors and checks that the shared
 * GoCacheMgr finds them again by side, slot index, instance id or name. Caches register when their
 * object enters the scene or are handed over directly, and lookups are then made through the
 * manager and compared by anchor name. Sides count from 1 while the camps and anchor groups behind
 * them count from 0, so sides 0 and 3 serve as the misses. The tests also destroy objects or end
 * the battle, to pin down which entries go at which moment. The last two cover copying shader
 * properties between materials and a battlefield placement that has no caster.
 */
#include <string>
#include <vector>

#include "battle/flow/formation_node.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/effects/battle_field_hang_type.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/scene_caches.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "support/game/board_scene.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using E_SLOTTYPE = BattleSlotNodeCache::E_SLOTTYPE;

class SceneReferenceCacheTest : public testing_support::GameFixture {
protected:
    static Ref<Transform> Node(const std::string& name) { return testing_support::BoardAnchor(name); }

    // Turns a missing node into the text "none", so that hits and misses can share one expectation
    // table and a failure prints a readable name.
    static std::string NameOf(const Ref<Transform>& node) { return node ? node->GetSceneObject()->Name() : "none"; }

    // The caches built below are never passed to a manager constructed here. They are looked up
    // through this shared instance, so a test sees the entries that the scene components made in
    // it.
    Ref<GoCacheMgr> caches = GoCacheMgr::Ins();
};

TEST_F(SceneReferenceCacheTest, CampNodesAreFoundBySlotIndexAndType) {
    BattleCampNodeCache camp = testing_support::BoardCamp("own", 2);
    struct Case {
        int32_t index;
        E_SLOTTYPE type;
        std::string anchor;
    };
    // Indices 0 to 5 are ordinary units, 98 is the giant, and both 99 and 100 lead to the hero.
    // The hero has one node for all types asked here: KOUPAI at 100 and FANBAN at 99 both give
    // "own.hero", while unit 5 with KOUPAI gives its own "own.unit5.koupai". An index just outside
    // the units, 6 or -1, gives a null node.
    for (const auto& [index, type, anchor] :
         {Case{0, E_SLOTTYPE::FANBAN, "own.unit0.tile"}, Case{5, E_SLOTTYPE::KOUPAI, "own.unit5.koupai"},
          Case{98, E_SLOTTYPE::CHAR, "own.giant.char"}, Case{100, E_SLOTTYPE::KOUPAI, "own.hero"},
          Case{99, E_SLOTTYPE::FANBAN, "own.hero"}, Case{6, E_SLOTTYPE::CHAR, "none"},
          Case{-1, E_SLOTTYPE::CHAR, "none"}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(NameOf(camp.GetTransformByType(index, type)), anchor);
    }
    EXPECT_EQ(camp.GetColliderByType(99), camp.nodeHero.collider);
    EXPECT_EQ(camp.GetColliderByType(98), camp.bossNode.collider);
    EXPECT_EQ(camp.GetColliderByType(3), camp.nodeList[3].collider);
    EXPECT_FALSE(camp.GetColliderByType(6));

    // Lines count from 0 and the board has two in each direction, so 1 is the last valid index and
    // 2 is already past the end.
    EXPECT_EQ(NameOf(camp.GetXLine(1)), "own.row1");
    EXPECT_FALSE(camp.GetXLine(2));
    EXPECT_FALSE(camp.GetXLine(-1));
    EXPECT_EQ(NameOf(camp.GetYLine(1)), "own.column1");
    EXPECT_FALSE(camp.GetYLine(2));

    // Formation nodes take a narrower set of indices than transforms do: 100 reaches the hero but
    // 99 does not, although GetTransformByType accepts both.
    EXPECT_EQ(camp.GetFormationNode(100), camp.nodeHero.nodeMB);
    EXPECT_EQ(camp.GetFormationNode(98), camp.bossNode.nodeMB);
    for (const int32_t index : {6, 99}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(camp.GetFormationNode(index));
        // A failed formation lookup also logs an error ending in the index. Taking it here checks
        // the text for each index separately.
        EXPECT_TRUE(TakeError("GetFormationNodex Failed : " + std::to_string(index)));
    }
}

TEST_F(SceneReferenceCacheTest, ARegisteredBattlefieldTellsItsInputNodesWhereTheyAreAndAnswersBySide) {
    const Ref<BattleFieldsCache> field = testing_support::BoardScene();
    const BattleCampNodeCache& enemy = field->campCache[1];
    // Registration writes side and index into the input nodes. The camp at position 1 becomes side
    // 2, and the giant and hero receive their special indices 98 and 100 instead of a position in
    // the list.
    EXPECT_EQ(enemy.nodeList[4].nodeMB->BattleSide, 2);
    EXPECT_EQ(enemy.nodeList[4].nodeMB->Index, 4);
    EXPECT_EQ(enemy.bossNode.nodeMB->Index, 98);
    EXPECT_EQ(enemy.nodeHero.nodeMB->Index, 100);
    EXPECT_EQ(field->campCache[0].nodeHero.nodeMB->BattleSide, 1);

    EXPECT_EQ(NameOf(caches->GetSlotFanBanInitTrans(2, 3)), "enemy.unit3.tile");
    EXPECT_EQ(NameOf(caches->GetSlotCharInitTrans(1, 100)), "own.hero");
    EXPECT_EQ(NameOf(caches->GetSlotKouPaiInitTrans(1, 98)), "own.giant.koupai");
    EXPECT_EQ(NameOf(caches->GetXLineNode(2, 2)), "enemy.row2");
    EXPECT_EQ(NameOf(caches->GetYLineNode(1, 0)), "own.column0");
    EXPECT_EQ(NameOf(caches->GetHalfBattleFieldNode(2)), "enemy.half");
    EXPECT_EQ(NameOf(caches->GetFullBattleFieldNode(1)), "own.all");
    EXPECT_EQ(caches->GetOperationCollider(2, 0), Ref<engine::Collider>(enemy.nodeList[0].collider));
    EXPECT_EQ(caches->GetFormatioinNode(2, 5), enemy.nodeList[5].nodeMB);
    // With one-based sides, 0 and 3 fall just before and just after the two camps. Each kind of
    // lookup has to answer null there and not index into the camp list.
    for (const int32_t side : {0, -1, 3}) {
        SCOPED_TRACE(side);
        EXPECT_FALSE(caches->GetSlotCharInitTrans(side, 0));
        EXPECT_FALSE(caches->GetFullBattleFieldNode(side));
        EXPECT_FALSE(caches->GetOperationCollider(side, 0));
        EXPECT_FALSE(caches->GetFormatioinNode(side, 0));
    }

    // The field is moved after it was registered, so the position has to be read from the live
    // transform and not from a copy taken at registration.
    field->GetSceneObject()->GetTransform()->SetPosition({1, 2, 3});
    EXPECT_EQ(caches->BattleFieldsCachePosition(), Vec3(1, 2, 3));
    field->GetSceneObject()->DestroyNow();
    // Without a battlefield the position falls back to the zero vector, because it is returned by
    // value and cannot be null like the node lookups.
    EXPECT_EQ(caches->BattleFieldsCachePosition(), Vec3());
    EXPECT_FALSE(caches->GetSlotCharInitTrans(1, 0));
}

TEST_F(SceneReferenceCacheTest, ModelCachesAnswerByTheirObjectsInstanceIdUntilTheyGo) {
    const Ref<BattleModelCache> model = Spawn<BattleModelCache>();
    const Ref<Transform> effect = Node("Effect point");
    effect->SetPosition({0, 2, 0});
    effect->SetLocalScale({2, 2, 2});
    model->interestedGoTrans["Effect"] = effect;
    // The key is the instance id of the object that carries the cache, not an entity id from the
    // battle.
    const int32_t id = model->GetSceneObject()->InstanceId();

    EXPECT_EQ(caches->GetHangPointPosByName(id, "Effect"), Vec3(0, 2, 0));
    EXPECT_EQ(caches->GetHangPointScaleByName(id, "Effect"), Vec3(2, 2, 2));
    EXPECT_TRUE(caches->GetHangPointRotationByName(id, "Effect").has_value());
    EXPECT_EQ(caches->GetEffectTrans(id), effect);
    // An unknown point on a known model and a known point on an unknown model both give an empty
    // result, so a caller cannot tell the two apart.
    EXPECT_FALSE(caches->GetHangPointPosByName(id, "Head"));
    EXPECT_FALSE(caches->GetHangPointPosByName(id + 1000, "Effect"));
    EXPECT_TRUE(caches->ForEachRenderInfo(id).empty());
    EXPECT_EQ(caches->ForEachCacheBattleModelCache(), std::vector<Ref<BattleModelCache>>{model});

    // A second cache under one id replaces the first, with an error.
    const Ref<BattleModelCache> other = Spawn<BattleModelCache>();
    // The replacement holds no points, so the effect lookup under this id turns null. That shows
    // the newer cache wins even though an error is logged.
    caches->CacheNode(id, other);
    EXPECT_TRUE(TakeError("Add Battle Model Cache Dupilcated! id : " + std::to_string(id)));
    EXPECT_FALSE(caches->GetEffectTrans(id));
    caches->CacheNode(id, model);
    // Putting the first model back is a duplicate again and logs the same error. It is taken here
    // so that it does not linger, and its result does not matter.
    TakeError("Dupilcated");

    model->GetSceneObject()->DestroyNow();
    EXPECT_FALSE(caches->GetHangPointPosByName(id, "Effect"));
    // The entry went together with the destroyed object, so there is nothing left to remove and
    // the answer is false.
    EXPECT_FALSE(caches->RemoveCache(id));

    EXPECT_FALSE(other->GetEffectTrans());
    // The second model is still alive and was cached under its own id when it spawned. Ending the
    // battle has to drop it although its object remains.
    caches->UnInitOnBattleEnd();
    EXPECT_TRUE(caches->ForEachCacheBattleModelCache().empty());
}

TEST_F(SceneReferenceCacheTest, UIAnchorsAreFoundBySideWhileTheirCacheLives) {
    // The screen stays detached while its anchors are filled in, so the component is complete by
    // the time it enters the scene.
    const Ref<SceneObject> screen = SceneObject::CreateDetached("Battle screen");
    const Ref<BattleUIAnchorCache> anchors = engine::MakeComponent<BattleUIAnchorCache>();
    for (const char* side : {"own", "enemy"}) {
        BattleUIAnchorGroup group;
        group.DeckPointer = Node(std::string(side) + ".deck");
        group.returnPointer2 = Node(std::string(side) + ".return2");
        group.HandCardArea = Node(std::string(side) + ".hand");
        group.DrawPointer2 = Node(std::string(side) + ".draw2");
        group.returnPointer1 = Node(std::string(side) + ".return1");
        group.ShowCardPointer = Node(std::string(side) + ".show");
        // The order of insertion decides the side: "own" lands at position 0 and answers to side
        // 1, "enemy" at position 1 answers to side 2.
        anchors->mAnchorGroup.push_back(group);
    }
    anchors->MiddleAnchor = Node("middle");
    anchors->LeftMargin = Node("left margin");
    anchors->RightMargin = Node("right margin");
    anchors->LeftScreen = Node("left screen");
    screen->Attach(anchors);
    screen->MoveToScene();

    EXPECT_EQ(NameOf(caches->GetDeckPointer(2)), "enemy.deck");
    EXPECT_EQ(NameOf(caches->GetReturnPointer2(1)), "own.return2");
    EXPECT_FALSE(caches->GetDeckPointer(0));
    EXPECT_FALSE(caches->GetDeckPointer(3));
    // The grave pointer was left out of the groups above, so a valid side still gives null when
    // its anchor is unset.
    EXPECT_FALSE(caches->GetGravePointer(1));
    EXPECT_EQ(NameOf(caches->GetMiddleAnchor()), "middle");
    EXPECT_FALSE(anchors->GetSkillCardPointer(1));
    struct Case {
        Ref<Transform> (GoCacheMgr::*lookup)(int32_t);
        const char* name;
    };
    // Each name doubles as the suffix of the anchor built above. GetDrawPointer2 with side 2, for
    // example, must find "enemy.draw2", which would expose a lookup wired to the wrong field.
    for (const auto& [lookup, name] :
         {Case{&GoCacheMgr::GetHandCardArea, "hand"}, Case{&GoCacheMgr::GetDrawPointer2, "draw2"},
          Case{&GoCacheMgr::GetReturnPointer1, "return1"}, Case{&GoCacheMgr::GetShowCardPointer, "show"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NameOf(((*caches).*lookup)(1)), std::string("own.") + name);
        EXPECT_EQ(NameOf(((*caches).*lookup)(2)), std::string("enemy.") + name);
        EXPECT_FALSE(((*caches).*lookup)(3));
    }
    EXPECT_EQ(NameOf(caches->GetLeftMargin()), "left margin");
    EXPECT_EQ(NameOf(caches->GetRightMargin()), "right margin");
    EXPECT_EQ(NameOf(caches->GetLeftScreen()), "left screen");

    // The anchors outlive a battle's end; only their component's end drops them.
    caches->UnInitOnBattleEnd();
    EXPECT_EQ(NameOf(caches->GetDeckPointer(1)), "own.deck");
    screen->DestroyNow();
    EXPECT_FALSE(caches->GetDeckPointer(1));
    EXPECT_FALSE(caches->GetMiddleAnchor());
}

TEST_F(SceneReferenceCacheTest, HandFansAreFoundBySideUntilTheBattleEnds) {
    // Only their identity matters here, so the fans stay out of any scene.
    const Ref<UIHandCardList> own = engine::MakeComponent<UIHandCardList>();
    const Ref<UIHandCardList> enemy = engine::MakeComponent<UIHandCardList>();
    EXPECT_FALSE(caches->GetHandCardList(1));
    // Position in the list sets the side, so the own fan has to come first.
    caches->CacheHandCardList({own, enemy});
    EXPECT_EQ(caches->GetHandCardList(1), own);
    EXPECT_EQ(caches->GetHandCardList(2), enemy);
    EXPECT_FALSE(caches->GetHandCardList(0));
    EXPECT_FALSE(caches->GetHandCardList(3));
    caches->UnInitOnBattleEnd();
    EXPECT_FALSE(caches->GetHandCardList(1));
    EXPECT_FALSE(caches->GetHandCardList(2));
}

TEST_F(SceneReferenceCacheTest, LuaNamesAUINodeOnceAndLosesItAtTheBattleEnd) {
    EXPECT_FALSE(caches->GetLuaUINode("Deck"));
    EXPECT_FALSE(caches->GetHeroSkillHandCardRootTrans(1));
    // The first node to claim a name keeps it: 8 is refused while 7 holds "Deck". After the battle
    // ends the name is free, and the same call succeeds.
    EXPECT_TRUE(caches->CacheLuaUINode(7, "Deck"));
    EXPECT_FALSE(caches->CacheLuaUINode(8, "Deck"));
    caches->UnInitOnBattleEnd();
    EXPECT_TRUE(caches->CacheLuaUINode(8, "Deck"));
}

TEST_F(SceneReferenceCacheTest, TheCharacterShadersPropertiesAreCopiedOnlyWhereBothMaterialsHaveThem) {
    // Starting twice proves that the property lists are not appended to again. Otherwise their
    // sizes would be 2, 6 and 10 instead of 1, 3 and 5.
    for (int battle = 0; battle < 2; ++battle) caches->InitOnBattleStart();
    EXPECT_EQ(GoCacheMgr::BattleShaderTexturePropIDList().size(), 1u);
    EXPECT_EQ(GoCacheMgr::BattleShaderColorPropIDList().size(), 3u);
    EXPECT_EQ(GoCacheMgr::BattleShaderFloatPropIDList().size(), 5u);
    EXPECT_EQ(GoCacheMgr::BattleShaderColorPropIDList()[1], engine::Shader::PropertyId("_Shade_Color"));

    // These materials have no shader, so they own just the properties set on them below. That
    // makes it easy to control which side lacks one.
    const Ref<engine::Material> dest = Make<engine::Material>(Ref<engine::Shader>());
    const Ref<engine::Material> src = Make<engine::Material>(Ref<engine::Shader>());
    dest->SetColor("_Fresnel_Color", engine::Color(0, 0, 0, 1));
    dest->SetColor("_Shade_Color", engine::Color(0, 0, 1, 1));
    dest->SetFloat("_LineWidth", 1);
    src->SetColor("_Fresnel_Color", engine::Color(1, 0, 0, 1));
    src->SetFloat("_LineWidth", 3);
    src->SetFloat("_Other", 9);
    // The fresnel colour and line width exist on both sides and are overwritten, the width going
    // from 1 to 3. The shade colour is missing from the source and stays blue, and "_Other" is not
    // added to the destination.
    EXPECT_TRUE(caches->CopyBattleShaderPropert(dest, src));
    EXPECT_EQ(dest->GetColor("_Fresnel_Color"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(dest->GetColor("_Shade_Color"), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(dest->GetFloat("_LineWidth"), 3);
    EXPECT_FALSE(dest->HasProperty("_Other"));
    EXPECT_FALSE(caches->CopyBattleShaderPropert(dest, nullptr));
    EXPECT_FALSE(caches->CopyBattleShaderPropert(nullptr, src));
}

TEST_F(SceneReferenceCacheTest, ABattlefieldPlacementWithoutItsCasterHasNoAnchor) {
    // The board is registered first, so the missing anchors below come from the absent caster and
    // not from an absent battlefield.
    testing_support::BoardScene();
    for (const E_BATTLEFIELDPOS position :
         {E_BATTLEFIELDPOS::ALLY_XLINE, E_BATTLEFIELDPOS::HOSTILE_HALF, E_BATTLEFIELDPOS::ALL}) {
        SCOPED_TRACE(static_cast<int>(position));
        const Ref<BattleField> placement = Make<BattleField>();
        placement->BattlefieldPosition = position;
        placement->RemainRot = true;
        EXPECT_FALSE(placement->GetPosition(5));
        EXPECT_FALSE(placement->GetRotation(5));
        EXPECT_FALSE(placement->GetScale(5));
        // RemainRot was set to true, yet the answer is false because there is no caster behind
        // entity 5. The following id, by contrast, is passed through unchanged.
        EXPECT_FALSE(placement->IfRemainRot(5));
        EXPECT_FALSE(placement->IfManualUpdate());
        EXPECT_EQ(placement->GetFollowingEntityId(5), 5u);
    }
}

}  // namespace
}  // namespace QVClient::Battle
