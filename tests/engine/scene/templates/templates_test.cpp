/*
 * Writes template, asset and scene files as JSON, loads them and checks the objects that come out.
 * Loading gives a shared original that belongs to no scene and runs no callbacks, and Instantiate
 * makes living copies of it. Most tests use one lamp whose references point to its own parts, to
 * show that a copy leads into itself and not back into the original. The components from props.h
 * note what they see in OnCreate, which tells whether fields, references and place were ready by
 * then.
 */
#include "engine/scene/asset_source.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/templates/props.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using namespace props;

// In a reference "@" is the object itself, "@.." its parent and "@/" the root of this file, also
// when the lamp is nested in another template. "Bulb#2" names the second Bulb of an object, and
// without a type after the path the field's own type decides what is looked up.
constexpr std::string_view kLamp = R"({
    "version": 1, "layer": "Props", "tag": "Light", "position": [1, 0, 0], "scale": 2,
    "components": {
        "Switch": {"bulb": "@Arm/Head:Bulb#2", "partner": "@Arm", "housing": "@", "mount": "@Arm",
                   "wires": [{"to": "@Arm/Head"}], "recipe": "oak.asset.json"}
    },
    "children": [
        {"name": "Arm", "rotation": [0, 90, 0], "components": {"Switch": {"partner": "@..", "housing": "@/"}},
         "children": [
            {"name": "Head", "active": false,
             "components": {"Bulb": {"colour": "red"}, "Bulb#2": {"watts": 60, "enabled": false},
                            "Shelved": {"shelf": 3}}}
         ]}
    ]})";

class TemplatesTest : public testing_support::EngineFixture {
protected:
    TemplatesTest() {
        WriteContent("lamp.template.json", kLamp);
        // Version 7 differs from the field's default of 0, so reading it back proves that the file
        // was applied.
        WriteContent("oak.asset.json", R"({"$type": "Recipe", "version": 7})");
    }

    // Returns the shared original, not a copy.
    Ref<SceneObject> Load(std::string_view name) {
        return Content()->Load<SceneObject>(Format("{0}.template.json", name));
    }

    /// Checks that every reference of a lamp leads into that very lamp.
    static void ExpectWiredToItself(const Ref<SceneObject>& lamp) {
        const auto main = lamp->GetComponent<Switch>();
        const auto arm = lamp->FindChild("Arm");
        // Components keep the order of the file: index 0 is the red Bulb, index 1 is "Bulb#2".
        const auto bulbs = arm->FindChild("Head")->GetComponents<Bulb>();
        // Ends this helper before bulbs[1] could be read out of range. The calling test still goes
        // on.
        ASSERT_EQ(bulbs.size(), 2u);
        EXPECT_EQ(main->bulb, bulbs[1]);
        EXPECT_EQ(main->wires.at(0).to, bulbs[0]);
        EXPECT_EQ(main->housing, lamp);
        EXPECT_EQ(main->mount, arm->GetTransform());
        EXPECT_EQ(main->partner, arm->GetComponent<Switch>());
        EXPECT_EQ(main->partner->partner, main);
        EXPECT_EQ(main->partner->housing, lamp);
    }
};

TEST_F(TemplatesTest, AnInstanceIsWholeBeforeItsFirstCallback) {
    const Ref<SceneObject> original = Load("lamp");
    const Ref<SceneObject> lamp = Instantiate(original);
    ExpectWiredToItself(lamp);
    EXPECT_EQ(lamp->Name(), "lamp(Clone)");
    EXPECT_EQ(lamp->GetScene(), Scenes::Active());
    EXPECT_EQ(lamp->Layer(), Layers::Number("Props"));
    EXPECT_EQ(lamp->Tag(), "Light");

    const Ref<SceneObject> head = lamp->FindChild("Arm/Head");
    EXPECT_FALSE(head->IsActive());
    EXPECT_TRUE(head->GetComponent<Shelved>());
    // The shelf field gives Head a local height of 3, the root's scale of 2 makes that 6, and the
    // root stands at x = 1. The place is right only if OnFieldsChanged has run for the copy.
    EXPECT_EQ(head->GetTransform()->Position(), (Vec3{1, 6, 0}));
    // Arm's turn of 90 degrees about y swings forward from z to x, and Head inherits it.
    EXPECT_NEAR(head->GetTransform()->Forward().x, 1, 1e-5);

    const auto main = lamp->GetComponent<Switch>();
    EXPECT_FALSE(main->bulb->Enabled());
    // The 60 watts come from "Bulb#2" through the reference, so both the reference and the other
    // component's fields were set before OnCreate.
    EXPECT_EQ(main->wattsAtCreation, 60);
    EXPECT_EQ(main->recipe->version, 7);
    // Assets outside the template are shared with the original instead of copied.
    EXPECT_EQ(main->recipe, original->GetComponent<Switch>()->recipe);
    // Still the initial -1: OnCreate has not run on the original.
    EXPECT_EQ(original->GetComponent<Switch>()->wattsAtCreation, -1);
}

TEST_F(TemplatesTest, AnInstanceIsPlacedBeforeItIsCreated) {
    const Ref<SceneObject> table = SceneObject::Create("Table");
    table->GetTransform()->SetPosition({0, 10, 0});
    table->GetTransform()->SetLocalScale({3, 3, 3});
    // Reads the place noted in OnCreate, so an instance that was moved only afterwards would fail
    // here.
    const auto placeOf = [](const Ref<SceneObject>& lamp) { return lamp->GetComponent<Switch>()->placeAtCreation; };

    // The template's position counts as local to the table: 1 times the scale of 3, raised by 10,
    // gives (3, 10, 0).
    EXPECT_EQ(placeOf(Instantiate(Load("lamp"), table)), (Vec3{3, 10, 0}));
    // With the flag set, the template's position is kept as a world position despite the parent.
    EXPECT_EQ(placeOf(Instantiate(Load("lamp"), table, true)), (Vec3{1, 0, 0}));
    // An explicit position is also in world space, whatever the table's scale.
    EXPECT_EQ(placeOf(Instantiate(Load("lamp"), {6, 7, 9}, Quat(), table)), (Vec3{6, 7, 9}));
    // The third lamp keeps the template's local scale, although its position was given in world
    // space.
    EXPECT_EQ(table->Child(2)->GetTransform()->LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TemplatesTest, ACopyOfALivingSubtreeKeepsReferencesThatLeaveIt) {
    const Ref<SceneObject> lamp = Instantiate(Load("lamp"));
    const auto arm = lamp->FindChild("Arm")->GetComponent<Switch>();
    arm->bulb = arm->GetSceneObject()->AddComponent<Bulb>();
    arm->bulb->watts = 5;

    // Instantiating a component copies its whole object with the subtree and returns the matching
    // component of the copy. The bulb lies inside the subtree and is replaced by its copy, while
    // the partner lies outside and stays the lamp's own Switch.
    const Ref<Switch> copy = Instantiate(arm, lamp);
    EXPECT_EQ(copy->GetSceneObject()->Path(), "lamp(Clone)/Arm(Clone)");
    EXPECT_EQ(copy->bulb, copy->GetComponent<Bulb>());
    EXPECT_EQ(copy->wattsAtCreation, 5);
    EXPECT_EQ(copy->partner, lamp->GetComponent<Switch>());

    // Fuse has no default constructor, so it can be added by hand but not created for a copy. One
    // such component deep in the tree makes the whole copy fail.
    lamp->FindChild("Arm/Head")->AddComponent<Fuse>(10);
    EXPECT_FALSE(Instantiate(lamp));
    EXPECT_TRUE(TakeError("the Fuse on \"lamp(Clone)/Arm/Head\" cannot be created"));
    EXPECT_FALSE(Instantiate(Ref<SceneObject>()));
    EXPECT_TRUE(TakeError("absent"));
    // Just the first lamp is left as a root, so the failed copy has left nothing behind.
    EXPECT_EQ(Scenes::Active()->Roots().size(), 1u);
}

TEST_F(TemplatesTest, NestedTemplatesAreChangedWithoutChangingTheirFile) {
    // The "components" beside "template" add a Bulb to the nested root, while "overrides" reach
    // down by path and change what is already there.
    WriteContent("desk.template.json", R"({"children": [
        {"template": "lamp.template.json"},
        {"template": "lamp.template.json", "name": "Reading", "components": {"Bulb": {}},
         "overrides": {"Arm/Head": {"active": true, "components": {"Bulb": {"watts": 9}},
                                    "children": [{"name": "Moth"}]}}}
    ]})");
    const Ref<SceneObject> desk = Instantiate(Load("desk"));
    ExpectWiredToItself(desk->FindChild("lamp"));
    ExpectWiredToItself(desk->FindChild("Reading"));

    const auto changed = desk->FindChild("Reading/Arm/Head")->GetComponent<Bulb>();
    EXPECT_EQ(changed->watts, 9);
    // The override names just the watts, so the colour from the lamp's file stays.
    EXPECT_EQ(changed->colour, "red");
    // Head is inactive in the lamp's file, so Moth is active only because the override switches
    // its parent on.
    EXPECT_TRUE(desk->FindChild("Reading/Arm/Head/Moth")->IsActiveInHierarchy());
    // The original still has the default of 40 watts, not the overriding 9.
    EXPECT_EQ(Load("lamp")->FindChild("Arm/Head")->GetComponent<Bulb>()->watts, 40);
}

TEST_F(TemplatesTest, ABrokenTemplateNamesFilePlaceAndFieldAndLeavesNothing) {
    // Pairs a file's text with a part of the error it must cause. Children count from 1 in
    // messages, so the 3 in [{}, 3] is "child 2", whereas list fields count from 0, as in
    // wires[0].to.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": )", "line 1"},
        {R"({"version": 2})", "its version is 2"},
        {R"({"children": [{"name": "A", "postion": []}]})", R"(at "bad/A", postion: an object has no such member)"},
        {R"({"children": [{}, 3]})", R"(at "bad", child 2: expected an object)"},
        {R"({"scale": [1, 2]})", R"(at "bad", scale: a Vec3 has 3 values)"},
        {R"({"layer": 32})", R"(at "bad", layer: there is no such layer)"},
        {R"({"components": {"Candle": {}}})", R"(at "bad", Candle: there is no type "Candle")"},
        {R"({"components": {"Fuse": {}}})", "Fuse: it cannot be created"},
        {R"({"components": {"Bulb#2": {}}})", "there is no Bulb#1 before it"},
        {R"({"components": {"Switch": {"housing": "@", "partner": "@", "wires": [{"to": "@"}]}}})",
         R"(at "bad", Switch: wires[0].to: "bad" has no Bulb)"},
        {R"({"components": {"Switch": {"housing": "@../Up"}}})", R"(housing: there is no object "../Up")"},
        {R"({"components": {"Switch": {"bulb": "@:Switch"}}})", "bulb: expected a Bulb, found a Switch"},
        {R"({"components": {"Switch": {"recipe": "pine.asset.json"}}})", R"(recipe: "pine.asset.json" cannot be)"},
        {R"({"template": "lamp.template.json", "overrides": {"Leg": {}}})", R"(overrides: there is no object "Leg")"},
        {R"({"children": [{"template": "bad.template.json"}]})", "it refers to itself"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // The same file name is used again for each text, so a failed load must not be remembered
        // for the next one.
        WriteContent("bad.template.json", text);
        EXPECT_FALSE(Load("bad"));
        EXPECT_TRUE(TakeError(message));
    }
    // Exactly one such line per case: a failure is reported once, not again at each level.
    EXPECT_EQ(TimesLogged("\"bad.template.json\" cannot be loaded"), std::ssize(cases));
    EXPECT_TRUE(Scenes::Active()->Roots().empty());
}

TEST_F(TemplatesTest, TemplatesCannotNestWithoutEnd) {
    std::string chain = "{}";
    for (int level = 0; level < 3; ++level) {
        // Wraps the text in 90 more levels of children. No file nests deeper than that by itself,
        // but file 2 ends in a reference to 1 and that in one to 0, which makes 270 levels
        // together.
        for (int depth = 0; depth < 90; ++depth) chain = Format("{{\"children\": [{0}]}}", chain);
        WriteContent(Format("{0}.template.json", level), chain);
        chain = Format("{{\"template\": \"{0}.template.json\"}}", level);
    }
    EXPECT_FALSE(Load("2"));
    EXPECT_TRUE(TakeError("nested too deeply"));
}

TEST_F(TemplatesTest, ReferencesWithinATemplateDoNotKeepItLoaded) {
    // Runs once with the source still remembering the lamp and once after it was told to forget
    // it.
    for (const bool forgottenBySource : {false, true}) {
        // Holds a single component of the original, which must be enough to keep the whole
        // original loaded.
        Ref<Switch> used = Load("lamp")->GetComponent<Switch>();
        const Weak<SceneObject> original = used->GetSceneObject();
        if (forgottenBySource) Content()->UnloadAll(false);
        AssetSource::UnloadUnreferenced();
        EXPECT_TRUE(original);
        // The lamp's parts still refer to each other in circles here, as main and Arm are
        // partners. These inner references must not count as use.
        used = nullptr;
        AssetSource::UnloadUnreferenced();
        EXPECT_EQ(original.Identity(), nullptr);
    }
}

TEST_F(TemplatesTest, ATemplateMayComeInTheBackgroundOrThroughAField) {
    WriteContent("kit.asset.json", R"({"$type": "Recipe", "result": "lamp.template.json"})");
    const Ref<AssetRequest> request = Content()->LoadAsync("lamp.template.json", TypeOf<SceneObject>());
    EXPECT_FALSE(request->IsDone());
    // The limit of 100 frames keeps a request that does not finish from hanging the test. The next
    // check then fails instead.
    for (int frame = 0; frame < 100 && !request->IsDone(); ++frame) Step();
    const auto loaded = Cast<SceneObject>(request->GetAsset());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->GetScene());
    // Background and direct loading share one original.
    EXPECT_EQ(loaded, Load("lamp"));

    const Ref<Recipe> kit = Content()->Load<Recipe>("kit.asset.json");
    ASSERT_TRUE(kit && kit->result);
    EXPECT_EQ(kit->result, loaded);
    for (const Ref<SceneObject>& original : {loaded, kit->result}) {
        const Ref<SceneObject> lamp = Instantiate(original, SceneObject::Create("Shelf"));
        ExpectWiredToItself(lamp);
        EXPECT_EQ(lamp->Path(), "Shelf/lamp(Clone)");
        EXPECT_TRUE(lamp->IsActiveInHierarchy());
    }
}

TEST_F(TemplatesTest, ASceneIsBuiltAfreshWithReferencesBetweenItsRoots) {
    // In a scene "@/" starts at the list of roots, so Door can reach into the lamp, even though
    // the lamp comes after it in the file.
    WriteContent("rooms/Hall.scene.json", R"({"version": 1, "objects": [
        {"name": "Door", "components": {"Switch": {"bulb": "@/lamp/Arm/Head"}}},
        {"template": "lamp.template.json"}
    ]})");
    Scenes::AddSource(Content());
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(Scenes::Load("Hall"));
        Step();
        const auto& roots = Scenes::Active()->Roots();
        ASSERT_EQ(roots.size(), 2u);
        ExpectWiredToItself(roots[1]);
        const auto door = roots[0]->GetComponent<Switch>();
        EXPECT_EQ(door->bulb, roots[1]->FindChild("Arm/Head")->GetComponent<Bulb>());
        EXPECT_EQ(door->wattsAtCreation, 40);
        // Spoils the bulb for the next visit. Reading 40 again in the second round shows that the
        // scene was built from its file and not from objects of the first visit.
        door->bulb->watts = 1;
    }
}

}  // namespace
}  // namespace engine
