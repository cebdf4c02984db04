/*
 * Helpers that settle which object a clip acts on, which director runs it and where a child object
 * lies. Each falls back or returns null instead of failing, so callers test the result.
 */
#include "story/clips/story_clip_owner.h"

#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {

Ref<SceneObject> StoryClipOwner(const StoryPlayableAsset& asset, const Ref<SceneObject>& sequenceOwner) {
    if (asset.isSubTimeline) {
        if (Ref<SceneObject> main = DialogManager::Ins()->ownerObj) return main;
    }
    return sequenceOwner;
}

Ref<engine::Director> OwnSequenceDirector(const Ref<engine::SequenceGraph>& graph, const Ref<SceneObject>& owner) {
    // The graph's own director comes first; the owner's component is used only when the graph is
    // missing or has none.
    if (graph) {
        if (Ref<engine::Director> director = graph->GetDirector()) return director;
    }
    return owner ? owner->GetComponent<engine::Director>() : nullptr;
}

Ref<SceneObject> FindUnder(const Ref<SceneObject>& root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    return root->FindChild(path);
}

}  // namespace ZR::Framework
