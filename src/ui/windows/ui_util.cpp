/*
 * Gathers stateless functions for window code: hiding objects without deactivating them, shifting
 * canvas sorting orders, finding nodes by path or name, and converting between world, screen and
 * canvas positions. The position functions share one route, from a screen point through a camera
 * onto a canvas plane, and differ in which canvas and camera they use. A point that misses the
 * plane comes back as zero rather than as an error. SetActive and IsActive belong together, since
 * both rely on hideScale to mark a hidden object.
 */
#include "ui/windows/ui_util.h"

#include <cmath>

#include "assets/sound/sound_players.h"
#include "core/log/qv_log.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/object/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/ui_collider_area.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR::Framework {

using QVClient::QVLog;
using QVClient::QVUIManager;

// Small but not zero. IsActive compares a node's scale with this exact value, so it has to stay
// the same between hiding a node and asking about it.
Vec3 UIUtil::hideScale{0.001f, 0.001f, 0.001f};

namespace {

/// The node first, then each child's subtree in child order, inactive ones too.
template <class Visit>
void WalkCanvases(const Ref<Transform>& node, Visit&& visit) {
    if (!node) return;
    if (Ref<engine::Canvas> canvas = node->GetComponent<engine::Canvas>()) visit(*canvas);
    for (int32_t i = 0; i < node->ChildCount(); ++i) WalkCanvases(node->Child(i), visit);
}

Vec3 OnPlane(const Ref<engine::UiTransform>& plane, const Ref<engine::Camera>& camera, Vec2 screenPoint) {
    // A missing plane and a point that misses it both give the origin, so a caller cannot tell
    // either from a real hit at the origin.
    if (!plane) return {};
    return plane->ScreenToWorld(screenPoint, camera).value_or(Vec3{});
}

Ref<engine::Camera> CameraOf(const Ref<engine::Canvas>& canvas) {
    return canvas ? canvas->WorldCamera() : nullptr;
}

/// Only the leading occurrence: a later "Canvas" in the path is a name of its own.
bool RewritePrefix(std::string& path, std::string_view prefix, std::string_view replacement) {
    if (!path.starts_with(prefix)) return false;
    path.replace(0, prefix.size(), replacement);
    return true;
}

// The start node is tested even when it is inactive, but an inactive child is skipped with its
// whole subtree. `node` must not be null; SearchDummy checks that.
void Search(const Ref<Transform>& node, std::string_view text, List<Ref<Transform>>& found) {
    if (node->Name().find(text) != std::string::npos) found.push_back(node);
    for (int32_t i = 0; i < node->ChildCount(); ++i) {
        const Ref<Transform> child = node->Child(i);
        if (child->GetSceneObject()->IsActive()) Search(child, text, found);
    }
}

}  // namespace

// The object stays active in the scene while hidden: alpha 0 and the tiny scale make it invisible,
// and the group stops taking input. Showing sets the scale to one, not to whatever it was before
// hiding, so a node with another authored scale does not get it back.
void UIUtil::SetActive(Ref<SceneObject> go, bool val, float alpha) {
    const Ref<engine::CanvasGroup> group = go->GetOrAddComponent<engine::CanvasGroup>();
    const Ref<Transform> transform = go->GetTransform();
    if (!val) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        transform->SetLocalScale(hideScale);
        return;
    }
    group->SetAlpha(alpha);
    group->SetInteractable(true);
    transform->SetLocalScale(Vec3::One());
    // Showing a node this way does not enable its components anew, so the sound is started by
    // hand, unless its component is switched off.
    if (const Ref<SoundPlayerClip> sound = go->GetComponent<SoundPlayerClip>(); sound && sound->Enabled())
        sound->DoEnable();
}

bool UIUtil::IsActive(Ref<SceneObject> go) {
    const Ref<engine::CanvasGroup> group = go->GetComponent<engine::CanvasGroup>();
    // Hidden means alpha 0 and hideScale together. A node without a group counts as active, and so
    // does one shown with alpha 0, because its scale is one.
    return !(group && group->Alpha() == 0 && go->GetTransform()->LocalScale() == hideScale);
}

// Adds to the present orders, so nested canvases keep their distance: orders 5 and 7 moved up by
// 10 become 15 and 17. SetLayer with 10 would put both at 10.
void UIUtil::MoveUpLayer(Ref<Transform> trans, int32_t up) {
    WalkCanvases(trans, [up](engine::Canvas& canvas) { canvas.SetSortingOrder(canvas.SortingOrder() + up); });
}

void UIUtil::SetLayer(Ref<Transform> trans, int32_t value) {
    WalkCanvases(trans, [value](engine::Canvas& canvas) { canvas.SetSortingOrder(value); });
}

void UIUtil::AddClickCallBack(Ref<SceneObject> go, Delegate<void()> callback) {
    go->AddComponent<QVClient::UIColliderArea>();
    const Ref<engine::EventTrigger> trigger = go->AddComponent<engine::EventTrigger>();
    trigger->Add(engine::UiEventKind::PointerClick, [callback](Ref<engine::UiEvent>) {
        if (callback) callback();
    });
}

float UIUtil::Lerp(float a, float b, float t) {
    // `t` is not clamped: from 10 to 20 with t = 1.5 gives 30 - 5 = 25.
    return b * t + (1 - t) * a;
}

void UIUtil::SetAngle(Vec3 curPos, Vec3 targetPos, Ref<Transform> trans) {
    // The angle lies between curPos, taken as a direction from the origin, and the direction from
    // curPos to the target. The turn is added to the present rotation about the node's own left
    // axis.
    const float angle = Vec3::Angle(curPos, targetPos - curPos);
    if (angle != 0) trans->Rotate(Vec3::Left() * angle, engine::Axes::Own);
}

std::string UIUtil::GetPathRootStr(std::string_view path) {
    // Without a slash, find gives npos and substr keeps the whole path. A path that begins with a
    // slash has an empty root.
    return std::string(path.substr(0, path.find('/')));
}

// What follows the first slash: "A/B/C" gives "B/C", and "A" comes back whole. An empty path and
// "A/" have nothing to give.
std::optional<std::string> UIUtil::GetPathSubStr(std::string_view path) {
    if (path.empty()) return std::nullopt;
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::string(path);
    if (slash + 1 == path.size()) return std::nullopt;
    return std::string(path.substr(slash + 1));
}

Ref<SceneObject> UIUtil::FindSceneNodeByPath(std::string path) {
    // The || chain stops at the first prefix that fits, so a path is rewritten at most once:
    // "Logic/Canvas/Shop" becomes "UIRoot/Canvas/Shop", and "CGCanvas/Film" becomes
    // "UIRoot/Canvas/CGCanvas/Film".
    RewritePrefix(path, "Logic/Canvas", "UIRoot/Canvas") || RewritePrefix(path, "Canvas", "UIRoot/Canvas") ||
        RewritePrefix(path, "CGCanvas", "UIRoot/Canvas/CGCanvas");
    const std::string root = GetPathRootStr(path);
    if (root.empty()) return nullptr;
    const std::optional<std::string> rest = GetPathSubStr(path);
    if (rest == root) return SceneObject::Find(root);
    const Ref<SceneObject> rootObject = SceneObject::Find(root);
    if (!rootObject) {
        engine::Log::Error("{0} no find", root);
        return nullptr;
    }
    const Ref<SceneObject> found = rest ? rootObject->FindChild(*rest) : nullptr;
    if (!found) engine::Log::Error("{0} no find", rest.value_or(""));
    return found;
}

void UIUtil::CalculateAroundPos(int32_t itemCount, Vec3 centre, float radius, Ref<engine::Canvas> canvas,
                                Ref<List<Vec3>> list) {
    // Zero items would divide by zero below. The caller's list is then left as it was, not
    // cleared.
    if (itemCount == 0 || !list) return;
    list->clear();
    const Vec2 centreOnScreen = engine::UiTransform::WorldToScreen(centre, CameraOf(canvas));
    // A whole number of degrees, as the layouts were authored: 7 items step by 51.
    const float step = static_cast<float>(360 / itemCount);
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    for (int32_t i = 0; i < itemCount; ++i) {
        const float radians = step * static_cast<float>(i) * engine::Math::RadiansPerDegree;
        // Angle 0 points straight up and the items run counter-clockwise: 4 items at radius 100
        // lie at (0, 100), (-100, 0), (0, -100) and (100, 0). The canvas scale is applied
        // afterwards, since the centre is in screen pixels.
        const Vec2 offset{-radius * std::sin(radians), radius * std::cos(radians)};
        list->push_back(UIScreenPointToWorldPoint(centreOnScreen + offset * scale));
    }
}

Vec3 UIUtil::UIScreenPointToWorldPoint(Vec2 screenPoint) {
    const Ref<UIControllerManager> manager = UIControllerManager::Instance();
    return OnPlane(manager->canvasRectTrans(), CameraOf(manager->canvas()), screenPoint);
}

Vec3 UIUtil::UIScreenPointToWorldPointForeground(Vec2 screenPoint) {
    const Ref<QVUIManager> ui = QVUIManager::Ins();
    return OnPlane(ui->CanvasForeGroundRectTrans(), CameraOf(ui->CanvasForeGround()), screenPoint);
}

Vec3 UIUtil::EventScreenPointToWorld(Ref<engine::PointerEvent> eventData) {
    const Ref<engine::Camera> camera = eventData ? eventData->PressCamera() : nullptr;
    // The event supplies the camera alone; the point is where the mouse is now, not where the
    // event was raised.
    return OnPlane(UIControllerManager::Instance()->canvasRectTrans(), camera, engine::Input::MousePosition());
}

// Goes through the screen: srcCamera projects the world point, its depth is dropped, and uiCamera
// carries the result into parentRect's local space. The cameras may differ, but srcCamera and
// parentRect must not be null.
Vec2 UIUtil::WorldToUIPoint(Ref<engine::Camera> srcCamera, Ref<engine::Camera> uiCamera,
                            Ref<engine::UiTransform> parentRect, Vec3 worldPos) {
    const Vec3 onScreen = srcCamera->WorldToScreen(worldPos);
    return parentRect->ScreenToLocal({onScreen.x, onScreen.y}, uiCamera).value_or(Vec2{});
}

Vec2 UIUtil::WorldToUIPoint(std::string_view srcCameraPath, std::string_view uiCameraPath,
                            std::string_view parentRectPath, float x, float y, float z) {
    // The second argument is there so that T can be deduced from its type; the null pointer passed
    // in is never read.
    const auto find = []<class T>(std::string_view path, T*) -> Ref<T> {
        const Ref<SceneObject> object = SceneObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    };
    const Ref<engine::Camera> srcCamera = find(srcCameraPath, static_cast<engine::Camera*>(nullptr));
    if (!srcCamera) {
        QVLog::Error("Cannot find srcCamera from {0}", srcCameraPath);
        return {};
    }
    const Ref<engine::Camera> uiCamera = find(uiCameraPath, static_cast<engine::Camera*>(nullptr));
    if (!uiCamera) {
        QVLog::Error("Cannot find uiCamera from {0}", uiCameraPath);
        return {};
    }
    const Ref<engine::UiTransform> parentRect = find(parentRectPath, static_cast<engine::UiTransform*>(nullptr));
    if (!parentRect) {
        QVLog::Error("Cannot find ParentRect from {0}", parentRectPath);
        return {};
    }
    return WorldToUIPoint(srcCamera, uiCamera, parentRect, {x, y, z});
}

std::string UIUtil::GetEffectName(std::string_view path) {
    // "Effect/UI/Glow" gives "Glow"; a path that ends in a slash gives an empty name.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string UIUtil::FormatExcelString(std::string_view text) {
    const auto replaceAll = [](std::string value, std::string_view from, std::string_view to) {
        // The search resumes after the inserted text, so a replacement is never scanned again.
        for (size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + to.size()))
            value.replace(at, from.size(), to);
        return value;
    };
    // Turns a backslash followed by a letter, two characters in the text, into the one control
    // character it stands for.
    return replaceAll(replaceAll(std::string(text), "\\r", "\r"), "\\n", "\n");
}

// Depth first, a node before its children, so the first match in that order wins. The name must
// match exactly, and inactive nodes are searched too.
Ref<Transform> UIUtil::FindDummy(Ref<Transform> trans, std::string_view name) {
    if (!trans) return nullptr;
    if (trans->Name() == name) return trans;
    for (int32_t i = 0; i < trans->ChildCount(); ++i)
        if (Ref<Transform> found = FindDummy(trans->Child(i), name)) return found;
    return nullptr;
}

// Matches any name that contains `text`, and so may give several nodes. A null start gives an
// empty list, not a null one.
Ref<List<Ref<Transform>>> UIUtil::SearchDummy(Ref<Transform> trans, std::string_view text) {
    Ref<List<Ref<Transform>>> found = engine::MakeList<Ref<Transform>>();
    if (trans) Search(trans, text, *found);
    return found;
}

}  // namespace ZR::Framework
