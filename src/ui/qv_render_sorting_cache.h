// The renderers, sorting groups, 2D skeletons and nested canvases of a UI template that follow its panel's sorting
// layer. Their authored orders are offsets from the base order applied last.
//
//   cache->SetRenderLayer("Popup", 10);   // a renderer authored at 3 draws at 13
//   cache->SetRenderLayer("Popup", 25);   // and now at 28

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"
#include "engine/skeleton2d/skeleton_view.h"
#include "engine/ui/canvas/canvas.h"

namespace QVClient {

class QVRenderSortingCache : public Component {
public:
    void SetRenderLayer(std::string layername, int32_t baseLayerOrder);

    AUTHORED std::vector<Ref<engine::SortingGroup>> SortingGroupCache;
    AUTHORED std::vector<Ref<engine::Renderer>> RenderersCache;
    AUTHORED std::vector<Ref<engine::SkeletonRenderer>> AnimaCache;
    AUTHORED std::vector<Ref<engine::Canvas>> CanvasCache;
    AUTHORED int32_t lastBaseLayerOrder = 0;
};

}  // namespace QVClient
