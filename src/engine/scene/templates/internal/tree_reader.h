// Turns the objects of a template or scene file into a detached tree. docs/formats.md has the format.

#pragma once

#include <string>

#include "engine/codec/json.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

// Both throw an `Error` that names the object, the component and the field, and leave nothing behind. A reference that
// only a stand-in can fill is logged with the file, the object and the field, and reading goes on.

Ref<SceneObject> ReadTemplate(const Json& description, const std::string& defaultName, const AssetOrigin& origin);

/// A nameless object whose children are the scene's roots.
Ref<SceneObject> ReadSceneObjects(const Json& objects, const AssetOrigin& origin);

}  // namespace engine::detail
