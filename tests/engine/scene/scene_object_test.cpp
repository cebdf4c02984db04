#include "engine/scene/scene_object.h"

#include "engine/object/error.h"
#include "engine/scene/layers.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/near.h"

namespace engine {
namespace {

using testing_support::Near;

using SceneObjectTest = testing_support::EngineFixture;

template <class Items>
std::string Names(const Items& items) {
    std::string names;
    for (const auto& item : items) names += item->Name();
    return names;
}

struct Listener : Component {
    void OnParentChanged() override { heard += "parent "; }
    void OnSiblingOrderChanged() override { heard += "order "; }
    void OnChildrenChanged() override { heard += "children "; }
    std::string Take() { return std::exchange(heard, {}); }
    std::string heard;
};

TEST_F(SceneObjectTest, WorldPoseFollowsEveryAncestor) {
    Ref<Transform> top = SceneObject::Create()->GetTransform();
    Ref<Transform> middle = SceneObject::Create("", top->GetSceneObject())->GetTransform();
    Ref<Transform> leaf = SceneObject::Create("", middle->GetSceneObject())->GetTransform();
    leaf->SetLocalPosition({0, 0, 1});
    const uint32_t version = leaf->WorldVersion();
    EXPECT_EQ(leaf->WorldVersion(), version);

    top->SetLocalEulerAngles({0, 90, 0});
    middle->SetLocalScale({1, 1, 3});
    top->SetPosition({10, 0, 0});
    EXPECT_NE(leaf->WorldVersion(), version);
    EXPECT_TRUE(Near(leaf->Position(), {13, 0, 0}));
    EXPECT_TRUE(Near(leaf->Forward(), Vec3::Right()));
    EXPECT_TRUE(Near(leaf->WorldToLocalPoint({16, 1, 0}), {0, 1, 1}));
    EXPECT_TRUE(Near(leaf->WorldToLocal().TransformPoint({16, 1, 0}), {0, 1, 1}));

    leaf->Translate({0, 0, 3});
    EXPECT_TRUE(Near(leaf->LocalPosition(), {0, 0, 2}));
    leaf->Orbit({10, 0, 0}, Vec3::Up(), 90);
    EXPECT_TRUE(Near(leaf->Position(), {10, 0, -6}));
    EXPECT_TRUE(Near(leaf->EulerAngles(), {0, 180, 0}));
    EXPECT_TRUE(Near(leaf->WorldScale(), {3, 1, 1}));
    leaf->Rotate({30, 0, 0}, Axes::World);
    EXPECT_TRUE(Near(leaf->EulerAngles(), {330, 180, 0}));
    leaf->LookAt({0, 0, -6});
    EXPECT_TRUE(Near(leaf->Forward(), Vec3::Left()));
}

TEST_F(SceneObjectTest, AxisSettersPointThatAxisUnderATurnedParent) {
    Ref<Transform> parent = SceneObject::Create()->GetTransform();
    parent->SetEulerAngles({30, 60, 10});
    Ref<Transform> child = SceneObject::Create("", parent->GetSceneObject())->GetTransform();
    for (Vec3 direction : {Vec3(3, 0, 0), Vec3(0, 0, -2), Vec3(1, 1, 1), Vec3(0, 5, 0), Vec3(0, -1, 0.001f)}) {
        SCOPED_TRACE(direction.ToString());
        child->SetForward(direction);
        EXPECT_TRUE(Near(child->Forward(), direction.Normalized()));
        // A figure turned to face a direction stays on its feet wherever it can.
        if (direction.x != 0 || direction.z != 0) EXPECT_GE(child->Up().y, 0);
        child->SetUp(direction);
        EXPECT_TRUE(Near(child->Up(), direction.Normalized()));
        child->SetRight(direction);
        EXPECT_TRUE(Near(child->Right(), direction.Normalized()));
    }
    child->SetForward({});
    EXPECT_TRUE(Near(child->Forward(), Vec3::Forward()));
    EXPECT_TRUE(Near(child->Up(), Vec3::Up()));
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Ref<Transform> parent = SceneObject::Create()->GetTransform();
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 4, 1});
    Ref<Transform> child = SceneObject::Create()->GetTransform();
    child->SetPosition({1, 2, 3});

    child->SetParent(parent);
    EXPECT_TRUE(Near(child->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(child->Right(), Vec3::Right()));
    EXPECT_TRUE(Near(child->LocalScale(), {0.25f, 0.5f, 1}));
    child->SetParent(nullptr, false);
    EXPECT_TRUE(Near(child->Position(), {1, 1, 3}));

    parent->SetLocalScale({});
    child->SetParent(parent);
    EXPECT_TRUE(Near(child->LocalPosition(), {}));
    EXPECT_TRUE(Near(child->LocalScale(), {0.25f, 0.5f, 1}));
}

TEST_F(SceneObjectTest, ImpossibleParentsAreRefused) {
    Ref<SceneObject> object = SceneObject::Create("a");
    Ref<SceneObject> child = SceneObject::Create("b", object);
    Ref<SceneObject> destroyed = SceneObject::Create();
    destroyed->DestroyNow();
    for (const auto& parent : {object, child, destroyed, SceneObject::CreateDetached()}) {
        object->SetParent(parent);
        EXPECT_TRUE(TakeError("\"a\" cannot go under"));
        EXPECT_FALSE(object->Parent());
    }
    EXPECT_THROW(object->Child(1), Error);
}

TEST_F(SceneObjectTest, ComponentsHearOfChangesToTheTree) {
    Ref<Listener> parent = Spawn<Listener>();
    Ref<SceneObject> list = parent->GetSceneObject();
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name, list);
    Ref<SceneObject> moved = list->Child(0);
    Ref<Listener> below = SceneObject::Create("", moved)->AddComponent<Listener>();
    EXPECT_EQ(parent->Take(), "children children children ");

    for (auto [index, order] : {std::pair{1, "bac"}, {99, "bca"}, {0, "abc"}}) {
        moved->SetSiblingIndex(index);
        EXPECT_EQ(Names(list->Children()), order);
        EXPECT_EQ(parent->Take() + below->Take(), "children order ");
    }
    moved->SetAsFirstSibling();
    moved->SetParent(list);
    EXPECT_EQ(parent->Take() + below->Take(), "");
    moved->SetParent(nullptr);
    list->Child(0)->DestroyNow();
    EXPECT_EQ(parent->Take() + below->Take(), "children children parent ");
    EXPECT_EQ(list->Child(0)->SiblingIndex(), 0);
}

struct SnappingTransform : Transform {
    void SetLocalPosition(Vec3 position) override { Transform::SetLocalPosition({Math::Round(position.x), 0, 0}); }
    void OnParentChanged() override { ++moves; }
    int moves = 0;
};

TEST_F(SceneObjectTest, DerivedTransformTakesThePlaceOfThePlainOne) {
    Ref<SceneObject> object = SceneObject::Create();
    Ref<Transform> child = SceneObject::Create("", object)->GetTransform();
    Ref<Transform> plain = object->GetTransform();
    plain->SetPosition({2.2f, 0, 0});
    EXPECT_TRUE(Near(child->Position(), {2.2f, 0, 0}));
    object->SetActive(false);

    Ref<SnappingTransform> snapping = object->AddComponent<SnappingTransform>();
    EXPECT_FALSE(plain);
    EXPECT_EQ(child->Parent(), snapping);
    EXPECT_EQ(object->Components().size(), 1);
    EXPECT_TRUE(Near(child->Position(), {2, 0, 0}));
    object->SetParent(SceneObject::Create());
    EXPECT_EQ(snapping->moves, 1);
}

TEST_F(SceneObjectTest, FindsByNamePathAndTag) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    SceneObject::Create("Arm", root);
    Ref<SceneObject> arm = SceneObject::Create("Arm", root);
    Ref<SceneObject> hand = SceneObject::Create("Hand", arm);
    hand->SetTag("Grip");
    root->MakePersistent();
    EXPECT_EQ(hand->Path(), "Root/Arm/Hand");
    for (const char* path : {"Hand", "Arm/Hand", "/Root/Arm/Hand"}) EXPECT_EQ(SceneObject::Find(path), hand) << path;
    for (const char* path : {"", "/", "/Hand", "Root/Hand", "hand"}) EXPECT_FALSE(SceneObject::Find(path)) << path;
    EXPECT_EQ(SceneObject::FindWithTag("Grip"), hand);

    arm->SetActive(false);
    EXPECT_FALSE(SceneObject::Find("Root/Arm/Hand"));
    EXPECT_TRUE(SceneObject::FindAllWithTag("Grip").empty());
    EXPECT_EQ(root->FindChild("Arm/Hand"), hand);
    EXPECT_EQ(root->FindChild(""), root);
    EXPECT_FALSE(root->FindChild("Hand"));
}

struct Openable {
    virtual ~Openable() = default;
};

struct Door : Component, Openable {};

struct Gate : Door {};

TEST_F(SceneObjectTest, FindsComponentsByTypeBaseAndInterface) {
    Ref<SceneObject> a = SceneObject::Create("a");
    Ref<SceneObject> b = SceneObject::Create("b", a);
    Ref<SceneObject> hidden = SceneObject::Create("h", a);
    Ref<SceneObject> c = SceneObject::Create("c", b);
    for (const auto& object : {hidden, c, a}) object->AddComponent<Gate>();
    Ref<Door> door = a->AddComponent<Door>();
    hidden->SetActive(false);

    EXPECT_EQ(Names(a->GetComponentsInChildren<Door>()), "aac");
    EXPECT_EQ(Names(a->GetComponentsInChildren<Gate>(true)), "ach");
    EXPECT_EQ(Names(c->GetComponentsInParent<Gate>()), "ca");
    EXPECT_EQ(Names(SceneObject::FindComponents<Gate>()), "ac");
    EXPECT_EQ(b->GetComponentInChildren<Openable>(), c->GetComponent<Gate>());
    EXPECT_EQ(a->GetComponentOfExactType(TypeOf<Door>()), door);
    EXPECT_EQ(a->GetOrAddComponent<Door>(), a->GetComponent<Gate>());
    EXPECT_NE(door->InstanceId(), a->InstanceId());
}

TEST_F(SceneObjectTest, LayerNamesKeepTheirNumbersUntilNoneIsLeft) {
    EXPECT_TRUE(Layers::Define("Top", 31));
    EXPECT_TRUE(Layers::InMask(31, Layers::Mask("Top")));
    EXPECT_FALSE(Layers::Define("Top", 30));
    EXPECT_FALSE(Layers::Define("Other", Layers::kUi));
    EXPECT_EQ(Layers::NameOf(Layers::Number("Board")), "Board");
    for (int more = 0; more < 28; ++more) EXPECT_GT(Layers::Number(ToText(more)), 1);
    EXPECT_EQ(Layers::Mask("Too many"), 0);
    SceneObject::Create()->SetLayer(-1);
    EXPECT_EQ(TakeErrors().size(), 4);
}

}  // namespace
}  // namespace engine
