/*
 * Gives the clip tests a small scene to animate, and helpers that write clips as JSON and load
 * them through content as a game would.
 */
#pragma once

#include "engine/scene/asset_source.h"
#include "stage_props.h"
#include "support/engine/engine_fixture.h"

namespace stage {

using Notes = std::vector<std::string>;

/// A root with a sign, and a child "Arm" that rests at (0, 0, 7).
class StageFixture : public testing_support::EngineFixture {
protected:
    StageFixture() { arm->SetLocalPosition({0, 0, 7}); }

    // The result is null if the file cannot be loaded, which tests of broken clips rely on.
    engine::Ref<engine::AnimationClip> Clip(const std::string& name, std::string_view json) {
        WriteContent(name + ".clip.json", json);
        return Content()->Load<engine::AnimationClip>(name + ".clip.json");
    }

    /// Moves the arm's x between two values in a second.
    engine::Ref<engine::AnimationClip> Slide(const std::string& name, float from, float to,
                                             std::string_view more = "") {
        // Doubled braces stand for single ones in the JSON. The extra text goes in ahead of the
        // curves, so it must end in a comma unless it is empty.
        return Clip(
            name,
            engine::Format(
                R"({{{2} "curves": [{{"path": "Arm", "property": "position.x", "keys": [[0, {0}], [1, {1}]]}}]}})",
                from, to, more));
    }

    float ArmX() const { return arm->LocalPosition().x; }
    Notes TakeNotes() { return std::exchange(sign->notes, {}); }

    // The order matters: the arm and the sign are made from the root.
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    engine::Ref<engine::Transform> arm = engine::SceneObject::Create("Arm", root)->GetTransform();
    engine::Ref<Sign> sign = root->AddComponent<Sign>();
};

}  // namespace stage
