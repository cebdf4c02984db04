// How the effect clips recognise the holder that an effect on a role was placed in: by the effect's name and a tag
// that carries the role's position, wherever the holder has been moved since.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "story/time_line_step.h"

namespace ZR::Framework {

/// The tag of the holder of an effect placed on the role at `position`.
std::string RoleEffectTag(TimeLineStep::RolePosition position);

/// The live holder of that effect on that role, among the dialogue manager's effects and under `owner`; none without.
Ref<SceneObject> FindRoleEffectHolder(const Ref<SceneObject>& owner, std::string_view effectName,
                                      TimeLineStep::RolePosition position);

}  // namespace ZR::Framework
