/*
 * Shows a line on the canvas's "Text" label from clip start to clip stop by switching the label's
 * object on and off. The label is looked up once, when the behaviour is made.
 */
#include "story/clips/generic/playable_fork.h"

#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "ui/qv_ui_manager.h"

namespace ZR {

void PlayableBehaviourFork::OnClipStart() {
    if (!text) return;
    text->GetSceneObject()->SetActive(true);
    // The line is read from the asset at each start; if the asset has gone, the label keeps its
    // former text.
    if (const Ref<PlayableFork> fork = playableFork.Lock()) text->SetText(fork->dialogStr);
}

void PlayableBehaviourFork::OnClipStop() {
    if (text) text->GetSceneObject()->SetActive(false);
}

Ref<engine::ClipBehaviour> PlayableFork::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                         Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourFork> behaviour = Make<PlayableBehaviourFork>();
    behaviour->playableFork = Ref<PlayableFork>(this);
    // Without the canvas or the child, text stays null and both hooks do nothing.
    if (const Ref<engine::Canvas> canvas = QVClient::QVUIManager::Ins()->CanvasRoot2D()) {
        if (const Ref<SceneObject> label = canvas->GetSceneObject()->FindChild("Text")) {
            behaviour->text = label->GetComponent<engine::Label>();
        }
    }
    return behaviour;
}

}  // namespace ZR
