// An invisible raycast target: it draws nothing and takes the pointer all over its rectangle, so that an object with no
// picture of its own can still be clicked.

#pragma once

#include "engine/ui/graphics/graphic.h"

namespace QVClient {

class UIColliderArea : public engine::HitArea {};

}  // namespace QVClient
