// Components and assets for the templates of these tests.

#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace props {

using engine::Ref;

class Recipe : public engine::Asset {
public:
    AUTHORED int32_t version = 0;
    AUTHORED Ref<engine::SceneObject> result;
};

class Bulb : public engine::Component {
public:
    AUTHORED float watts = 40;
    AUTHORED std::string colour = "white";
};

struct Wire {
    Ref<Bulb> to;
};

class Switch : public engine::Component {
public:
    void OnCreate() override {
        wattsAtCreation = bulb ? bulb->watts : 0;
        placeAtCreation = GetTransform()->Position();
    }

    AUTHORED Ref<Bulb> bulb;
    AUTHORED Ref<Switch> partner;
    AUTHORED Ref<engine::SceneObject> housing;
    AUTHORED engine::Weak<engine::Transform> mount;
    AUTHORED std::vector<Wire> wires;
    AUTHORED Ref<Recipe> recipe;

    float wattsAtCreation = -1;
    engine::Vec3 placeAtCreation;
};

/// A transform that works out its place from a field of its own.
class Shelved : public engine::Transform {
public:
    void OnFieldsChanged() override { SetLocalPosition({0, static_cast<float>(shelf), 0}); }

    AUTHORED int32_t shelf = 0;
};

class Fuse : public engine::Component {
public:
    explicit Fuse(int32_t /*amperes*/) {}
};

}  // namespace props
