#include "story/clips/scene/story_playable_black_screen.h"

#include "core/runtime/timing_mgr.h"
#include "engine/routine/wait.h"
#include "engine/sequence/sequence_graph.h"
#include "lua/facades/ui_interface.h"
#include "story/clips/scene/fade_picture.h"
#include "story/clips/story_clip_owner.h"

namespace ZR::Framework {
namespace {

using QVClient::LuaInterface::UIInterface;

/// The panel needs a moment after it opens before it can fade.
constexpr float kPanelOpenDelay = 0.1f;

/// The kind of fade as the black-screen operation takes it.
template <class Kind>
Kind FadeKind(void (*)(float, float, float, Kind), ::ZR::FadePicture::FadeType type) {
    return static_cast<Kind>(type);
}

}  // namespace

void StoryPlayableBlackScreenBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    UIInterface::OpenBlackScreen();
    fading = QVClient::TimingMgr::RunProcedureFiber(SetBlackScreen(part));
    isFirst = false;
}

void StoryPlayableBlackScreenBehaviour::OnProcessFrame(float /*deltaTime*/) {}

Routine StoryPlayableBlackScreenBehaviour::SetBlackScreen(Ref<TimeLineStep::BlackScreenPart> part) {
    co_yield QVClient::TimingMgr::ProcedureWaitTime(kPanelOpenDelay, false);
    if (!part) co_return;
    UIInterface::SetBlackScreenAlpha(part->isOpen ? 0 : 1);
    if (part->isOpen) {
        UIInterface::BlackScreenStartFade(
            part->elaspedTime, 0, 0, FadeKind(&UIInterface::BlackScreenStartFade, ::ZR::FadePicture::FadeType::In));
    } else {
        UIInterface::BlackScreenStartFade(
            0, 0, part->elaspedTime, FadeKind(&UIInterface::BlackScreenStartFade, ::ZR::FadePicture::FadeType::Out));
    }
}

void StoryPlayableBlackScreenBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // A fade still to come would undo the end state set here.
    fading.Kill();
    if (part) UIInterface::SetBlackScreenAlpha(part->isOpen ? 1 : 0);
    isFirst = true;
}

void StoryPlayableBlackScreenBehaviour::OnDestroy() {
    // A story taken down has closed the black screen; a fade still to come would bring it back.
    fading.Kill();
}

Ref<engine::ClipBehaviour> StoryPlayableBlackScreen::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                     Ref<SceneObject> owner) {
    const Ref<StoryPlayableBlackScreenBehaviour> behaviour = Make<StoryPlayableBlackScreenBehaviour>();
    behaviour->part = part;
    behaviour->owner = owner;
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBlackScreen::GetPart() {
    return part;
}

}  // namespace ZR::Framework
