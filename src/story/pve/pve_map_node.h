// A point of an authored path on a chapter map, linked to its neighbours. The host only carries the links for content
// and scripts.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR {

class PVEMapNode : public Component {
public:
    AUTHORED Weak<PVEMapNode> preNode;
    AUTHORED Weak<PVEMapNode> nextNode;
};

}  // namespace ZR
