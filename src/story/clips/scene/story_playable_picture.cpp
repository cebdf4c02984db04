/*
 * Shows a picture during the dialogue: an item image that comes and goes by animator triggers, or
 * a raw image that fades in, stays and fades out. `part->isItem` chooses between them, and the
 * widgets are found by path under the owner. For an item on its way out, the frame call counts the
 * time until the image can be hidden. The stop and end hooks settle just the item image, as
 * `FadePicture` runs the other kind.
 */
#include "story/clips/scene/story_playable_picture.h"

#include "assets/paths/resource_manager.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "story/clips/scene/fade_picture.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {
namespace {

/// How long an item picture takes to leave before it is hidden.
constexpr float kItemLeaveTime = 0.333f;

// Null both when the path leads nowhere and when the object there has no such widget, so callers
// need a single check.
template <class Widget>
Ref<Widget> WidgetAt(const Ref<SceneObject>& owner, std::string_view path) {
    const Ref<SceneObject> found = FindUnder(owner, path);
    return found ? found->GetComponent<Widget>() : nullptr;
}

void SetShown(const Ref<engine::Image>& image, bool shown) {
    if (image) image->GetSceneObject()->SetActive(shown);
}

void SetScale(const Ref<engine::Image>& image, float scale) {
    if (image) image->GetSceneObject()->GetTransform()->SetLocalScale({scale, scale, scale});
}

// The animator is looked for on the owner itself, not on the image that moves.
void SetTrigger(const Ref<SceneObject>& owner, std::string_view trigger) {
    if (!owner) return;
    if (const Ref<engine::Animator> animator = owner->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

void StoryPlayablePictureBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    const Ref<SceneObject> ownerObj = owner.Lock();
    if (part->isItem) {
        itemImage = WidgetAt<engine::Image>(ownerObj, "TalkUI/Image/ImageItem");
        if (part->itemIn) {
            // Requested before the image is shown and the animation starts, so a picture that can
            // be set at once is already in place.
            trySetDynamicImage(part->picPath);
            SetShown(itemImage, true);
            SetTrigger(ownerObj, "ItemImageIn");
        } else {
            SetTrigger(ownerObj, "ItemImageOut");
            // The image has to stay visible while it leaves; `OnProcessFrame` hides it when the
            // time is up.
            startItemOut = true;
        }
    } else {
        fadeImage = WidgetAt<engine::RawImage>(ownerObj, "TalkUI/Image/Image");
        if (fadeImage) {
            fadePicture = fadeImage->GetSceneObject()->AddComponent<::ZR::FadePicture>();
            ResourceManager::_SetRawImage(fadeImage, part->picPath, false);
            DialogManager::Ins()->RegisterRawImageResourceLoad(fadeImage, part->picPath);
            Color color = fadeImage->GetColor();
            // Starts from clear, so the picture does not flash at full strength before the fade
            // takes over. The rest of the colour is kept.
            color.a = 0;
            fadeImage->SetColor(color);
            fadePicture->StartFade(fadeImage, part->fadeInTime, part->duration, part->fadeOutTime,
                                   ::ZR::FadePicture::FadeType::InToOut);
        }
    }
    isFirst = false;
}

void StoryPlayablePictureBehaviour::OnProcessFrame(float deltaTime) {
    if (!startItemOut) return;
    elaspedTime += deltaTime;
    // With frames of 0.2 seconds, the first total of 0.2 is short of 0.333 and the second, 0.4,
    // hides the image.
    if (elaspedTime < kItemLeaveTime) return;
    SetShown(itemImage, false);
    startItemOut = false;
    elaspedTime = 0;
}

// Settles the visibility even if the clip stops before the leave time has run out. `itemImage` is
// null until an item clip has started.
void StoryPlayablePictureBehaviour::OnClipStop() {
    if (!part || !part->isItem || !itemImage) return;
    SetShown(itemImage, part->itemIn);
}

void StoryPlayablePictureBehaviour::trySetDynamicImage(std::string path) {
    if (!itemImage) return;
    // "Card/a" goes through the texture manager and "UI/a" is set directly. On the first way the
    // load is registered from the callback, under the name the callback is given.
    if (path.starts_with("DynamicRes/") || path.starts_with("Card/")) {
        // Held weakly, so a late callback neither keeps the image alive nor registers one that is
        // gone.
        const Weak<engine::Image> image = itemImage;
        QVClient::DynamicTextureMgr::Ins()->SetImage(itemImage, path, [image](const std::string& packed) {
            if (const Ref<engine::Image> shown = image.Lock()) {
                DialogManager::Ins()->RegisterImageResourceLoad(shown, packed);
            }
        });
        return;
    }
    ResourceManager::_SetImage(itemImage, path);
    DialogManager::Ins()->RegisterImageResourceLoad(itemImage, path);
}

void StoryPlayablePictureBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (!part || !part->isItem) return;
    const Ref<SceneObject> ownerObj = owner.Lock();
    // Looked up again, because the clip may end without ever having started.
    itemImage = WidgetAt<engine::Image>(ownerObj, "TalkUI/Image/ImageItem");
    itemImageBack = WidgetAt<engine::Image>(ownerObj, "TalkUI/Image/ImageItemBack");
    if (part->itemIn) {
        trySetDynamicImage(part->picPath);
        SetShown(itemImage, true);
        // An item that left earlier was put away with a scale of 0, so showing the object alone
        // would not bring it back; the item and its back both need a scale of 1 again.
        SetScale(itemImage, 1);
        SetScale(itemImageBack, 1);
    } else {
        SetScale(itemImage, 0);
        SetScale(itemImageBack, 0);
    }
}

Ref<engine::ClipBehaviour> StoryPlayablePicture::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> owner) {
    const Ref<StoryPlayablePictureBehaviour> behaviour = Make<StoryPlayablePictureBehaviour>();
    behaviour->part = part;
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayablePicture::GetPart() {
    return part;
}

}  // namespace ZR::Framework
