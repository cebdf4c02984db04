/*
 * Moves the listed parts of a UI template to a sorting layer and shifts their draw orders from the
 * last base order to a new one, so their order among themselves is kept.
 */
#include "ui/qv_render_sorting_cache.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"

namespace QVClient {

void QVRenderSortingCache::SetRenderLayer(std::string layername, int32_t baseLayerOrder) {
    const int32_t id = engine::SortingLayers::Id(layername);
    // The shift works on the order as it stands, so an object listed twice would move twice: from
    // base 0 to 10, a 3 would end at 23.
    const auto shifted = [&](int32_t order) { return order - lastBaseLayerOrder + baseLayerOrder; };
    for (const Ref<engine::SortingGroup>& group : SortingGroupCache) {
        if (!group) {
            QVLog::Error("RenderSortingCache Collect Null SourtingGroup",
                         QVLog::LogPathFromUIRoot(GetSceneObject()->GetTransform()));
            continue;
        }
        group->SetSortingLayerId(id);
        group->sortingOrder = shifted(group->sortingOrder);
    }
    // Missing renderers, skeletons and canvases are skipped quietly: the template has only lost a decoration.
    for (const Ref<engine::Renderer>& renderer : RenderersCache) {
        if (!renderer) continue;
        renderer->SetSortingLayerId(id);
        renderer->sortingOrder = shifted(renderer->sortingOrder);
    }
    for (const Ref<engine::SkeletonRenderer>& skeleton : AnimaCache) {
        if (!skeleton) continue;
        skeleton->SetSortingLayerId(id);
        skeleton->sortingOrder = shifted(skeleton->sortingOrder);
    }
    for (const Ref<engine::Canvas>& canvas : CanvasCache) {
        if (!canvas || !canvas->OverrideSorting()) continue;
        canvas->SetSortingLayerId(id);
        canvas->SetSortingOrder(shifted(canvas->SortingOrder()));
    }
    // Stored after the loops, because shifted reads the old base by reference; stored earlier, it
    // would make each shift zero.
    lastBaseLayerOrder = baseLayerOrder;
}

}  // namespace QVClient
