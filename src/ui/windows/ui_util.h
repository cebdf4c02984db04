// Helpers for UI objects that screens and scripts share: hiding without deactivating, canvas sorting, click callbacks,
// paths under the UI root, conversions between screen, world and UI points, and searches by child name.
//
//   UIUtil::SetActive(panel, false, 1);              // out of sight, but its routines and listeners go on
//   Ref<SceneObject> tips = UIUtil::FindSceneNodeByPath("Canvas/Tips");   // UIRoot/Canvas/Tips

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
class Canvas;
class PointerEvent;
class UiTransform;
}  // namespace engine

namespace ZR::Framework {

class UIUtil {
public:
    UIUtil() = delete;

    /// The local scale that marks an object hidden by `SetActive`.
    static Vec3 hideScale;

    /// Hides or shows through a canvas group (added when missing) and the scale; raycast blocking is left alone.
    static void SetActive(Ref<SceneObject> go, bool val, float alpha);
    /// False only for an object hidden the way `SetActive` hides.
    static bool IsActive(Ref<SceneObject> go);
    /// Adds to the sorting order of every canvas in the subtree.
    static void MoveUpLayer(Ref<Transform> trans, int32_t up);
    /// Sets the sorting order of every canvas in the subtree.
    static void SetLayer(Ref<Transform> trans, int32_t value);
    /// Makes the object clickable, with or without a picture. Each call adds components of its own.
    static void AddClickCallBack(Ref<SceneObject> go, Delegate<void()> callback);
    static float Lerp(float a, float b, float t);
    /// Turns about the transform's own left axis by the angle between `curPos` and the way to `targetPos`.
    static void SetAngle(Vec3 curPos, Vec3 targetPos, Ref<Transform> trans);

    static std::string GetPathRootStr(std::string_view path);
    /// After the first "/", the whole path without one; none for an empty path or one that ends in its first "/".
    static std::optional<std::string> GetPathSubStr(std::string_view path);
    /// Paths that start at a canvas are looked up under the UI root.
    static Ref<SceneObject> FindSceneNodeByPath(std::string path);
    /// Fills `list` with `itemCount` world points on a circle round `centre`, counter-clockwise from the top.
    static void CalculateAroundPos(int32_t itemCount, Vec3 centre, float radius, Ref<engine::Canvas> canvas,
                                   Ref<List<Vec3>> list);

    // The point on a canvas's plane under a screen point; zero where the view misses the plane.
    static Vec3 UIScreenPointToWorldPoint(Vec2 screenPoint);
    static Vec3 UIScreenPointToWorldPointForeground(Vec2 screenPoint);
    /// Under the current mouse position, seen through the event's press camera.
    static Vec3 EventScreenPointToWorld(Ref<engine::PointerEvent> eventData);

    static Vec2 WorldToUIPoint(Ref<engine::Camera> srcCamera, Ref<engine::Camera> uiCamera,
                               Ref<engine::UiTransform> parentRect, Vec3 worldPos);
    static Vec2 WorldToUIPoint(std::string_view srcCameraPath, std::string_view uiCameraPath,
                               std::string_view parentRectPath, float x, float y, float z);

    static std::string GetEffectName(std::string_view path);
    /// Turns the two-character escapes "\r" and "\n" of a table's text into the characters.
    static std::string FormatExcelString(std::string_view text);
    /// Depth first, the start included.
    static Ref<Transform> FindDummy(Ref<Transform> trans, std::string_view name);
    /// Every active transform of the subtree, the start included, whose name contains `text`.
    static Ref<List<Ref<Transform>>> SearchDummy(Ref<Transform> trans, std::string_view text);
};

}  // namespace ZR::Framework
