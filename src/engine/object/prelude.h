// The names that nearly every file uses, gathered so that the game can take them over (see core/runtime/prelude.h).

#pragma once

#include "engine/object/delegate.h"
#include "engine/object/format.h"
#include "engine/object/list.h"
#include "engine/object/object.h"

namespace engine {

class Component;
class Routine;
class SceneObject;
class Transform;
struct Color;
struct Quat;
struct Rect;
struct Vec2;
struct Vec3;
struct Vec4;

namespace prelude {
using engine::Bind, engine::BindStrong, engine::Delegate;
using engine::Bytes, engine::List, engine::MakeList;
using engine::Cast, engine::Make, engine::Object, engine::Ref, engine::Weak;
using engine::Color, engine::Quat, engine::Rect, engine::Vec2, engine::Vec3, engine::Vec4;
using engine::Component, engine::Routine, engine::SceneObject, engine::Transform;
using engine::Format, engine::ToText, engine::TypeOf;
}  // namespace prelude

}  // namespace engine
