// The tutorial's put-card arrow: a finger, with a card beside it when asked, that moves again and again from a hand
// position to a board or screen position. It belongs to its Lua panel, which shows it by scene paths, by objects or by
// two points of its parent.
//
//   arrow->ShowUI2UI(Vec2(-300, -250), Vec2(0, 40), true);   // loops until the panel disables it

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Camera;
class ClipPlayer;
class RawImage;
class TweenSequence;
class UiTransform;
}  // namespace engine

namespace ZR {

class PutCardArrow : public Framework::UISubController {
public:
    /// From the 2D start object to the 3D target, both found by path, seen through the two cameras at their paths;
    /// nothing but an error when an object is missing.
    void ShowPutCardArrow(std::string srcCameraPath, std::string uiCameraPath, std::string parentRectPath,
                          std::string startObj2DPath, std::string targetObj3DPath, bool needCard);
    /// From a UI item to a scene node seen through `srcCam`, in `parent`'s space.
    void ShowPutCardArrow2TO3(Ref<engine::Camera> srcCam, Ref<engine::UiTransform> parent,
                              Ref<engine::UiTransform> startItem, Ref<Transform> endItem, bool needCard);
    /// Between two points of the parent.
    void ShowUI2UI(Vec2 start, Vec2 end, bool needCard);
    /// Builds the endless loop of the finger's press, move and lift; a loop still running from an earlier show is
    /// ended first.
    void PlayMove(Vec3 startPos, Vec3 endPos);

    void OnDisable() override;

    AUTHORED Ref<engine::ClipPlayer> cardAnime;
    AUTHORED Ref<engine::RawImage> fingerImage;
    AUTHORED Ref<engine::RawImage> cardImage;
    /// The running show's loop.
    Ref<engine::TweenSequence> sequence;

private:
    void ShowCard(bool needCard);
};

}  // namespace ZR
