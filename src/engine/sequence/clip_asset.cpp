/*
 * Reaches the director through a weak link, so a behaviour does not keep its graph alive, and its
 * binding is null once the graph is gone.
 */
#include "engine/sequence/clip_asset.h"

#include "engine/sequence/director.h"

namespace engine {

Ref<SequenceGraph> ClipBehaviour::Graph() const {
    return place.graph.Lock();
}

Ref<Asset> ClipBehaviour::TrackBinding() const {
    const Ref<Director> director = place.graph ? place.graph->GetDirector() : nullptr;
    return director ? director->GetBinding(place.track) : nullptr;
}

Ref<ClipBehaviour> ClipAsset::CreateBehaviour(Ref<SequenceGraph>, Ref<SceneObject>) {
    return nullptr;
}

double ClipAsset::Duration() const {
    return 0;
}

}  // namespace engine
