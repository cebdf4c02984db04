/*
 * Checks how a unit model's render control treats the materials of its renderers: asking for a
 * shader variant when it is enabled, tinting for buffs, and swapping materials and putting them
 * back. The fixture builds a small knight whose model cache lists a skinned body and a weapon, and
 * the control works on what that cache lists. In most tests no variant can be loaded, so the
 * logged errors serve as the record of what was asked for. The control asks as soon as it is on
 * the model, which is why tests clear the log first.
 */
#include <string>
#include <vector>

#include "assets/loading/object_reference1.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/render_controls.h"
#include "battle/scene/render_events.h"
#include "battle/scene/scene_caches.h"
#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

// Only the first piece goes through Format, because the braces of the shader bodies further on are
// not placeholders. The keyword declared here is the one the buff test looks for.
Ref<engine::Shader> CharacterShader(const std::string& name) {
    return engine::Shader::FromText(Format("#pragma shader \"{0}\"\n#pragma keywords _BUFFMODE_TYPE2\n", name) +
                                    "#pragma vertex\nvec4 Vertex(VertexIn v) { return vec4(0); }\n"
                                    "#pragma fragment\nvec4 Fragment() { return vec4(1); }");
}

/// A unit model with a three-slot skinned body and a one-slot weapon, both in its model cache.
class CharRenderTest : public testing_support::GameFixture {
protected:
    CharRenderTest() {
        // The cache manager is started before the model is built and shut down after the model is
        // destroyed, so the model never outlives it.
        GoCacheMgr::Ins()->InitOnBattleStart();
        character = CharacterShader("QVBattle/Character");
        model = SceneObject::Create("Knight");
        body = SceneObject::Create("Body", model)->AddComponent<engine::SkinnedRenderer>();
        // Separate materials on one shader, so a swap or a revert can be checked slot by slot.
        for (int i = 0; i < 3; ++i) body->materials.push_back(Make<engine::Material>(character));
        weapon = SceneObject::Create("Sword", model)->AddComponent<engine::MeshRenderer>();
        weapon->materials = {Make<engine::Material>(character)};
        // The tag lets the swap and revert tests reach the weapon without the body.
        weapon->GetSceneObject()->SetTag("Weapon");
        const Ref<BattleModelCache> cache = model->AddComponent<BattleModelCache>();
        cache->allRoleMeshRenderer = {{body}, {weapon}};
        // Added last, so the cache is already filled when the control starts to work with it.
        control = model->AddComponent<QVCharRenderControl>();
    }
    ~CharRenderTest() override {
        model->DestroyNow();
        GoCacheMgr::Ins()->UnInitOnBattleEnd();
    }

    Ref<engine::Shader> character;
    Ref<SceneObject> model;
    Ref<engine::SkinnedRenderer> body;
    Ref<engine::MeshRenderer> weapon;
    Ref<QVCharRenderControl> control;
};

TEST_F(CharRenderTest, ItsScopeGoesWithItsModel) {
    // The sample's variants are not here, and each ask is logged.
    TakeErrors();
    // The control's scope hangs under the shared render control scope and is named by the model's
    // instance id.
    const std::string id = Format("{0}", model->InstanceId());
    const Ref<Scope::QVScope> controls = Scope::QVScope::Find("globe.Setting.RenderControl");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->GetChild(id));
    model->DestroyNow();
    EXPECT_FALSE(controls->GetChild(id));
    EXPECT_EQ(Scope::QVScope::GetReport().find(id), std::string::npos);
}

TEST_F(CharRenderTest, EveryMaterialOfASkinnedBodyAsksForItsVariantOncePerSlot) {
    // The sample's variants are not here, so each ask is logged and the materials keep their shader.
    std::vector<std::string> errors = TakeErrors();
    // Switching the model off and on makes the control ask again, this time with a log that holds
    // nothing else.
    control->GetSceneObject()->SetActive(false);
    control->GetSceneObject()->SetActive(true);
    errors = TakeErrors();
    int asked = 0;
    for (const std::string& error : errors) {
        if (error.find("Load Battle Char Shader Shader/Character/QVBattleCharacter") != std::string::npos)
            ++asked;
        else
            ADD_FAILURE() << error;
    }
    // Three slots times three materials. The weapon adds nothing, although its material uses the
    // same shader, because it is not skinned.
    EXPECT_EQ(asked, 9);
    for (const Ref<engine::Material>& material : body->materials) EXPECT_EQ(material->GetShader(), character);
}

TEST_F(CharRenderTest, ABuffTintsOnlyItsOwnModelAndItsModeKeyword) {
    TakeErrors();
    EventSetBuffEffect buff;
    // An id that is not this model's; the event reaches the control all the same and has to be
    // ignored.
    buff.SceneNodeInsID = model->InstanceId() + 1;
    buff.Active = true;
    buff.effectType = ContinuedEffectBuilder::E_BUFFEFFECTMODE::MODE2;
    buff.buffPower = 0.5f;
    buff.buffIntensity = 2;
    buff.buffColor = engine::Color(1, 0, 0);
    Scope::GameEventService::Fire(buff);
    EXPECT_FALSE(body->materials[0]->IsKeywordEnabled("_BUFFMODE_TYPE2"));

    // The same event with the right id now takes effect. Its values arrive in the renderer's
    // property block under names that end in the mode's number, while the mode keyword goes on the
    // materials.
    buff.SceneNodeInsID = model->InstanceId();
    Scope::GameEventService::Fire(buff);
    const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
    body->GetPropertyBlock(block);
    EXPECT_EQ(block->GetFloat("_BuffPower2"), 0.5f);
    EXPECT_EQ(block->GetFloat("_BuffIntensity2"), 2);
    EXPECT_EQ(block->GetColor("_BuffColor2").r, 1);
    for (const Ref<engine::Material>& material : body->materials)
        EXPECT_TRUE(material->IsKeywordEnabled("_BUFFMODE_TYPE2"));

    // Ending the buff blacks out its colour and leaves the power at 0.5, so the colour is what
    // tells that the tint is gone.
    buff.Active = false;
    Scope::GameEventService::Fire(buff);
    body->GetPropertyBlock(block);
    EXPECT_EQ(block->GetColor("_BuffColor2").r, 0);
    EXPECT_EQ(block->GetFloat("_BuffPower2"), 0.5f);
    EXPECT_FALSE(weapon->materials[0]->IsKeywordEnabled("_BUFFMODE_TYPE2"));
}

TEST_F(CharRenderTest, ASwapCopiesTheMaterialForEachSlotOfASeveralSlotRendererAndRevertsByTag) {
    TakeErrors();
    // Holds the original materials themselves, so the revert can be checked by identity and not
    // just by look.
    const std::vector<Ref<engine::Material>> before = body->materials;
    const Ref<engine::Material> weaponBefore = weapon->materials[0];
    const Ref<engine::Material> ghost = Make<engine::Material>(CharacterShader("QVBattle/CharacterGhost"));
    const Ref<List<Ref<engine::Material>>> made = MakeList<Ref<engine::Material>>();
    control->ChangeMaterialOfAllRenderer(ghost, made, true, "");
    // The three copies belong to the body. The weapon has a single slot and takes the ghost
    // material itself, so it adds nothing to the list.
    EXPECT_EQ(made->size(), 3u);
    EXPECT_EQ(weapon->materials[0], ghost);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(body->materials[i], ghost);
        EXPECT_NE(body->materials[i], before[i]);
    }

    // Reverting by tag restores the weapon and leaves the body swapped; the body's originals have
    // to stay remembered until the second revert.
    control->RevertMaterialsOfAllRenderer("Weapon");
    EXPECT_EQ(weapon->materials[0], weaponBefore);
    EXPECT_NE(body->materials[0], before[0]);
    control->RevertMaterialsOfAllRenderer("");
    EXPECT_EQ(body->materials, before);
}

TEST_F(CharRenderTest, ARefusedSwapKeepsTheSlotAndNamesTheModel) {
    TakeErrors();
    const Ref<engine::Material> weaponBefore = weapon->materials[0];
    const Ref<List<Ref<engine::Material>>> made = MakeList<Ref<engine::Material>>();
    // Limited to the weapon's one slot, so a missing material gives a single error, which names
    // the model and not the renderer.
    control->ChangeMaterialOfAllRenderer(nullptr, made, true, "Weapon");
    EXPECT_EQ(weapon->materials[0], weaponBefore);
    EXPECT_TRUE(made->empty());
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"CopyBattleShaderPropert Failed!! SceneNode : Knight"});
}

TEST_F(CharRenderTest, TheVariantFollowsTheQualitySwitchesAndTheBlendOfTheMaterial) {
    TakeErrors();
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    ASSERT_TRUE(root);
    // The root is shared by the whole process, so its setting is kept here and put back at the end
    // for later tests.
    const Ref<ZR::ZRSetting> kept = root->setting;
    struct Case {
        bool hasSettings;
        bool shadow;
        bool outline;
        const char* shader;
        /// None: the material is no battle character material and asks for nothing.
        const char* variant;
    };
    // Shadow selects High whether or not outline is on, outline alone selects Normal, and neither
    // selects Low. Without settings the result is Normal. High and Normal gain the blend suffix
    // when the material's shader has it; Low does not.
    const Case cases[] = {
        {false, false, false, "QVBattle/Character_AlphaBlend", "Normal_AlphaBlend"},
        {true, false, false, "QVBattle/Character_AlphaBlend", "Low"},
        {true, false, false, "QVBattle/Character", "Low"},
        {true, true, false, "QVBattle/Character_AlphaBlend", "High_AlphaBlend"},
        {true, true, false, "QVBattle/Character", "High"},
        {true, true, true, "QVBattle/Character", "High"},
        {true, false, true, "QVBattle/Character_AlphaBlend", "Normal_AlphaBlend"},
        {true, false, true, "QVBattle/Character", "Normal"},
        {true, true, true, "Sprite/Default", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + (c.hasSettings ? " with settings" : " without settings"));
        root->setting = nullptr;
        if (c.hasSettings) {
            root->setting = Make<ZR::ZRSetting>();
            root->setting->enableBattleCharShadow = c.shadow;
            root->setting->enableBattleOutline = c.outline;
        }
        // A single material gives a single ask, so the whole error list can be compared with one
        // line.
        body->materials = {Make<engine::Material>(CharacterShader(c.shader))};
        model->SetActive(false);
        model->SetActive(true);
        const std::vector<std::string> errors = TakeErrors();
        // A sprite material is not a battle character's, so silence is the expected outcome and
        // there is no name to compare.
        if (!c.variant) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        EXPECT_EQ(errors, std::vector<std::string>{Format(
                              "Load Battle Char Shader Shader/Character/QVBattleCharacter{0} Failed!!!", c.variant)});
    }
    root->setting = kept;
}

TEST_F(CharRenderTest, TheLoadedVariantKeepsTheQueueAndIsGivenBackAsOftenAsItWasAsked) {
    TakeErrors();
    const std::string variant = "Shader/Character/QVBattleCharacterNormal";
    const std::string text =
        "#pragma shader \"QVBattle/CharacterNormal\"\n"
        "#pragma vertex\nvec4 Vertex(VertexIn v) { return vec4(0); }\n"
        "#pragma fragment\nvec4 Fragment() { return vec4(1); }";
    // Offers the normal variant and no other, so a wrong choice would show up as a logged error.
    testing_support::UseBundles({{"shaders.dat", {{variant, "shader/QVBattleCharacterNormal.glsl", text}}}});
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    ASSERT_TRUE(root);
    const Ref<ZR::ZRSetting> kept = root->setting;
    root->setting = nullptr;  // outline on, shadow off: the normal variant

    body->materials = {Make<engine::Material>(character), Make<engine::Material>(character)};
    // Set away from the shader's own value, because giving a material another shader could
    // otherwise reset its place in the draw order unnoticed.
    for (const Ref<engine::Material>& material : body->materials) material->SetQueue(2450);
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_TRUE(TakeErrors().empty());
    for (const Ref<engine::Material>& material : body->materials) {
        ASSERT_TRUE(material->GetShader());
        EXPECT_EQ(material->GetShader()->Name(), "QVBattle/CharacterNormal");
        EXPECT_EQ(material->Queue(), 2450);
    }
    // Two records of two materials each: four asks, four references.
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount(variant), 4);
    // One call gives back all four references, as many as were asked for, so the variant's count
    // can reach zero.
    control->ReleaseShaderRef();
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount(variant), 0);
    // Calling it again finds nothing left to give back and must not push the count below zero.
    control->ReleaseShaderRef();
    EXPECT_EQ(ZR::Framework::ObjectReference1::GetObjectRefCount(variant), 0);
    root->setting = kept;
}

}  // namespace
}  // namespace QVClient::Battle
