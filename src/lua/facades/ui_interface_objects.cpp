/*
 * Gives Lua scripts control over UI objects through integer handles: creating and destroying them,
 * placing and sizing them, and testing them against the pointer. Handles are resolved through the
 * shared object cache at each call, so a destroyed object shows up as null; setters then do
 * nothing and getters write or return a fixed default. New objects also pass through their
 * registration component, which files them as a panel or a control. Pointer methods convert
 * between screen, world and canvas-local points, mostly through the UI camera, and the
 * drag-related ones take their event from a trigger found by object and component id.
 */
#include <algorithm>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/scene/go_cache_mgr.h"
#include "binding/lua_error.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/physics/polygon_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "story/pve/ui_section_select_window.h"
#include "tables/card.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"
#include "ui/lists/better_scroll_v2_item.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_manager.h"
#include "ui/triggers/qv_ui_event_trigger_base.h"
#include "ui/widgets/components/ui_item_event_listener.h"
#include "ui/widgets/image_ray_penetrate.h"
#include "ui/widgets/ui_collider_area.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_util.h"

namespace QVClient::LuaInterface {
namespace {

using engine::UiTransform;

/// The middle-left and middle-right anchors.
constexpr Vec2 vec2{0, 0.5f};
constexpr Vec2 vec1{1, 0.5f};
/// Added to x by `GetEquipTipsPosition`.
constexpr float kEquipTipsShift = 6;
/// The room kept above the pointer before an item tip flips below it.
constexpr float kItemTipTopMargin = 100;

// Bits of the cfg argument of the create calls; they are combined by adding. For example 5 is 1 +
// 4: no template cache, and placed under a parent. CanvasTypeOf and ParentOf decide which bit wins
// when several are set.
enum CreationBits : int32_t {
    // Stored inverted: the asset calls receive true for caching when this bit is clear.
    kNoTemplateCache = 1,
    // Beats kUnderParent: with both set (6) the object gets no parent.
    kNoParent = 2,
    kUnderParent = 4,
    // Matters only when kUnderParent is set and the parent handle is 0. It picks the root to hang
    // under, but does not change the canvas type that is registered.
    kForegroundRoot = 8,
    kForegroundCanvas = 16,
    kScreenShotCanvas = 32,
    kGirlTouchCanvas = 64,
};

// Null when the handle does not resolve, so callers have to test the result before use.
Ref<Transform> TransformOf(int32_t handle) {
    return QVUIGoCacheMgr::Ins()->GetTransform(handle);
}

Ref<UiTransform> RectOf(int32_t handle) {
    return QVUIGoCacheMgr::Ins()->GetRectTransform(handle);
}

/// The object's own transform when it is a rect transform.
Ref<UiTransform> OwnRect(int32_t handle) {
    // The cast turns an ordinary transform into null, so callers such as SetAnchoredPosition leave
    // objects without a rect transform alone.
    return Cast<UiTransform>(TransformOf(handle));
}

// Writes all three outputs, so a getter that passes a default for a missing object never leaves
// the caller's variables unset.
void Put(Vec3 value, float& x, float& y, float& z) {
    x = value.x;
    y = value.y;
    z = value.z;
}

// The order of the tests is the priority: screenshot, then girl touch, then foreground. A cfg of
// 48 (16 + 32) therefore gives ScreenShot, and a cfg with none of the three bits gives Noraml.
E_UICanvasType CanvasTypeOf(int32_t cfg) {
    if (cfg & kScreenShotCanvas) return E_UICanvasType::ScreenShot;
    if (cfg & kGirlTouchCanvas) return E_UICanvasType::GirlTouchCanvas;
    if (cfg & kForegroundCanvas) return E_UICanvasType::Foreground;
    return E_UICanvasType::Noraml;
}

// Chooses the parent in three steps: none unless kUnderParent is set alone, then the given object,
// then a root canvas. With handle 0, cfg 4 gives the root of the normal canvas, cfg 12 (4 + 8) the
// foreground root, and cfg 36 (4 + 32) the root of the screenshot canvas.
Ref<Transform> ParentOf(int32_t cfg, int32_t parentGoId, E_UICanvasType canvasType) {
    // Masking both bits and comparing with one tests two things at once: kUnderParent is set and
    // kNoParent is clear.
    if ((cfg & (kNoParent | kUnderParent)) != kUnderParent) return nullptr;
    if (parentGoId != 0) return TransformOf(parentGoId);
    return QVUIManager::Ins()->GetRootCanvas((cfg & kForegroundRoot) ? E_UICanvasType::Foreground : canvasType);
}

/// Registers a new instance as a panel or a control, as its registration component says.
void RegisterCreated(const Ref<SceneObject>& go, const std::string& blueprintName, bool noCache,
                     E_UICanvasType canvasType, const std::string& layerName, int32_t layerOrder) {
    if (const Ref<QVUIControlInfoReg> reg = go->GetComponent<QVUIControlInfoReg>()) {
        reg->Register(blueprintName, noCache, canvasType, layerName, layerOrder);
    } else {
        // An object without the component is reported but not destroyed, and CreateNode still
        // hands out its id.
        QVLog::Error("Register UIControl Info Failed!!! {0}", go->Name());
    }
}

// Shared by both create methods. With isAsync equal to 1 the result is that of the asynchronous
// request, and the object's own id comes later in the UIAsyncLoadFinished event. Otherwise the
// object is made at once and its instance id returned, or 0 if that fails. A caller must know
// which mode it asked for, since both kinds of number come back through the same integer.
int32_t CreateNode(int32_t isAsync, std::string blueprintName, int32_t parentGoId, int32_t cfg, std::string layerName,
                   int32_t layerOrder) {
    // The canvas type and the parent are worked out before the load starts, so the callback uses
    // the state at the time of the request.
    const bool noCache = (cfg & kNoTemplateCache) != 0;
    const E_UICanvasType canvasType = CanvasTypeOf(cfg);
    const Ref<Transform> parent = ParentOf(cfg, parentGoId, canvasType);
    if (isAsync == 1) {
        // The parent is held weakly: it may be destroyed before the load completes, and then the object goes to the
        // top of the scene.
        const Weak<Transform> weakParent = parent;
        // The lambda takes its own copies of the names and flags, as this function's arguments are
        // gone by the time the load completes.
        return QVAssetMgr::CreateUIGoAsync(
            blueprintName, parent, !noCache,
            [weakParent, noCache, canvasType, layerName, layerOrder](const std::string& assetName, Ref<SceneObject> go,
                                                                     int32_t requestId) {
                if (!go) {
                    QVLog::Error("CreateSceneNodeAsync Failed AssetName : {0} is null", assetName);
                    // On a failed load no event is fired, so a script waiting for this request
                    // gets no answer from here.
                    return;
                }
                // The scale is written after the parent so that the object ends with local scale
                // 1, whatever the change of parent did to it.
                go->GetTransform()->SetParent(weakParent.Lock(), true);
                go->GetTransform()->SetLocalScale({1, 1, 1});
                RegisterCreated(go, assetName, noCache, canvasType, layerName, layerOrder);
                // Fired last, when the object is parented and registered, so a script may use it
                // at once. The request id lets the script match the object to its own call; the
                // instance id is the handle for all later calls.
                QVLuaManager::FireEventToLuaInt("UIAsyncLoadFinished", requestId, go->InstanceId(), 0, 0);
            });
    }
    const Ref<SceneObject> go = QVAssetMgr::CreateUIGo(blueprintName, parent, !noCache);
    if (!go) {
        QVLog::Error("{0}", blueprintName);
        // 0 stands for no object, and Destroy ignores it, so a script may pass a failed result on
        // to it.
        return 0;
    }
    RegisterCreated(go, blueprintName, noCache, canvasType, layerName, layerOrder);
    return go->InstanceId();
}

/// Among the triggers recorded for the handle, as the queries of the input bindings find them.
Ref<QVUIEventTriggerBase> TriggerOf(int32_t handle, int32_t comId) {
    return QVUIGoCacheMgr::Ins()->GetComponentByID<QVUIEventTriggerBase>(handle, comId);
}

Ref<engine::Camera> UICamera() {
    return QVUIManager::Ins()->UICamera();
}

/// A screen point as a local point of the rect, seen through the UI camera; none where the view misses its plane.
std::optional<Vec2> ScreenToLocal(const Ref<UiTransform>& rect, Vec2 screenPoint) {
    // A missing rect and a view that misses the plane give the same empty result, so callers
    // handle both with one value_or.
    return rect ? rect->ScreenToLocal(screenPoint, UICamera()) : std::nullopt;
}

/// The world point of the object as a local point of the parent's rect, through the UI camera.
Vec2 OnParentRect(const Ref<Transform>& target, const Ref<UiTransform>& parent) {
    // Goes by way of the screen because target and parent may lie in different planes. The same
    // camera is used in both directions; different ones would shift the result. Where the second
    // step fails, the parent's local origin is returned.
    const Vec2 screen = UiTransform::WorldToScreen(target->Position(), UICamera());
    return ScreenToLocal(parent, screen).value_or(Vec2{0, 0});
}

bool PolygonCovers(int32_t handle, Vec3 worldPoint) {
    const Ref<engine::PolygonCollider> collider = detail::Find<engine::PolygonCollider>(handle);
    // The collider works in two dimensions, so z is dropped. An object without a polygon collider
    // covers nothing.
    return collider && collider->Covers({worldPoint.x, worldPoint.y});
}

/// The pointer projected onto the plane of the main canvas, through the camera given or the UI camera.
Vec3 PointerOnMainCanvas(const Ref<engine::Camera>& camera) {
    const Ref<UiTransform> canvas = QVUIManager::Ins()->CanvasRoot2DRectTrans();
    if (!canvas) return {0, 0, 0};
    return canvas->ScreenToWorld(engine::Input::MousePosition(), camera ? camera : UICamera()).value_or(Vec3{0, 0, 0});
}

// Sets width (axis 0) and height (axis 1), then reads the rect back, so imgX and imgY report the
// size the image really has. On -1 they are left untouched, which is why both callers set them to
// 0 first.
int32_t SizeImageTo(int32_t imageHandle, Vec2 size, float& imgX, float& imgY) {
    const Ref<engine::Image> image = detail::Cached<engine::Image>(imageHandle);
    if (!image) return -1;
    const Ref<UiTransform> rect = image->GetUiTransform();
    rect->SetSizeAlong(0, size.x);
    rect->SetSizeAlong(1, size.y);
    imgX = rect->GetRect().width;
    imgY = rect->GetRect().height;
    return 0;
}

}  // namespace

int32_t UIInterface::CreateUISceneNode(int32_t isAsync, std::string blueprintName, int32_t parentGoId, int32_t cfg,
                                       std::string layerName, int32_t layerOrder) {
    return CreateNode(isAsync, std::move(blueprintName), parentGoId, cfg, std::move(layerName), layerOrder);
}

// Same as CreateUISceneNode, except that the blueprint name is looked up from a string id, which
// spares the script from passing the text.
int32_t UIInterface::CreateUISceneNodeGoId(int32_t isAsync, int32_t strId, int32_t parentGoId, int32_t cfg,
                                           std::string layerName, int32_t layerOrder) {
    return CreateNode(isAsync, StringLocal::GetString(strId), parentGoId, cfg, std::move(layerName), layerOrder);
}

void UIInterface::Destroy(int32_t gameObjId, int32_t noCache) {
    if (gameObjId == 0) return;
    QVUIGoCacheMgr::Ins()->Destroy(gameObjId, noCache);
}

int32_t UIInterface::IsObjectLoaded(std::string assetName) {
    return ZR::Framework::AssetManager::IsObjectLoaded(assetName) ? 1 : 0;
}

void UIInterface::CacheLuaUINode(int32_t goId, std::string nodeName) {
    // The calling script hears of the clash; the node cached first stays.
    if (!Battle::GoCacheMgr::Ins()->CacheLuaUINode(goId, nodeName))
        throw binding::LuaError(Format("A UI node is already cached under the name {0}", nodeName));
}

void UIInterface::SetVisible(int32_t gameObjId, int32_t active) {
    // Any value but 0 shows the object, unlike the flags in the create calls, where only 1 counts.
    if (const Ref<SceneObject> node = detail::Node(gameObjId)) node->SetActive(active != 0);
}

bool UIInterface::SetCActive(int32_t gameObjId, bool state) {
    const Ref<QVUIGoCache> entry = detail::Entry(gameObjId);
    // False has two sources: no cache entry for the handle, or SetVisible itself answering false.
    return entry && entry->SetVisible(state, 1);
}

bool UIInterface::GameObjIsActive(int32_t goId) {
    const Ref<SceneObject> node = detail::Node(goId);
    return node && node->IsActive();
}

void UIInterface::ActiveAgain(int32_t gId) {
    if (const Ref<SceneObject> node = detail::Node(gId)) TimingMgr::RunProcedureFiber(Flash(node));
}

int32_t UIInterface::GetChildByNameKey(int32_t gameObjId, std::string key) {
    return QVUIGoCacheMgr::Ins()->GetChild(gameObjId, key);
}

std::string UIInterface::GetSceneNodeNameById(int32_t gameObjId) {
    const Ref<SceneObject> node = detail::Node(gameObjId);
    return node ? node->Name() : std::string();
}

// Also used by the PVE calls that open the deck, open the equipment or go back, all of which rely
// on null for a missing window.
Ref<ZR::UISectionSelectWindow> UIInterface::GetPanel(int32_t panelID) {
    const Ref<SceneObject> node = detail::Node(panelID);
    return node ? node->GetComponent<ZR::UISectionSelectWindow>() : nullptr;
}

Ref<engine::Canvas> UIInterface::GetUIRoot() {
    return QVUIManager::Ins()->CanvasRoot2D();
}

// The values are relative to the parent; SetPosition takes world values. Both accept any
// transform, while SetAnchoredPosition needs a rect transform.
void UIInterface::SetLocalPosition(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) transform->SetLocalPosition({x, y, z});
}

void UIInterface::SetPosition(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) transform->SetPosition({x, y, z});
}

void UIInterface::SetAnchoredPosition(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<UiTransform> rect = OwnRect(gameObjId)) rect->SetAnchoredPosition3D({x, y, z});
}

void UIInterface::SetOffsetMin(int32_t gameObjId, float x, float y) {
    if (const Ref<UiTransform> rect = OwnRect(gameObjId)) rect->SetOffsetMin({x, y});
}

void UIInterface::SetOffsetMax(int32_t gameObjId, float x, float y) {
    if (const Ref<UiTransform> rect = OwnRect(gameObjId)) rect->SetOffsetMax({x, y});
}

void UIInterface::GetLocalPosition(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    Put(transform ? transform->LocalPosition() : Vec3{0, 0, 0}, x, y, z);
}

void UIInterface::GetPosition(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    Put(transform ? transform->Position() : Vec3{0, 0, 0}, x, y, z);
}

void UIInterface::GetAnchoredPosition(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<UiTransform> rect = OwnRect(gameObjId);
    Put(rect ? rect->AnchoredPosition3D() : Vec3{0, 0, 0}, x, y, z);
}

void UIInterface::GetEquipTipsPosition(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    const Vec3 position = transform ? transform->Position() : Vec3{0, 0, 0};
    // Moves the point to the right and sets y to 0, whatever the object's height: an object at
    // (10, 3, 2) gives (16, 0, 2). A missing object is treated as lying at the origin and gives
    // (6, 0, 0).
    Put({position.x + kEquipTipsShift, 0, position.z}, x, y, z);
}

void UIInterface::SetLocalScale(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) transform->SetLocalScale({x, y, z});
}

void UIInterface::GetLocalScale(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    // The default is 1 and not 0, so a script that multiplies by the scale of a missing object
    // does not shrink its values to nothing.
    Put(transform ? transform->LocalScale() : Vec3{1, 1, 1}, x, y, z);
}

void UIInterface::SetLocalRotation(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) transform->SetLocalEulerAngles({x, y, z});
}

void UIInterface::GetLocalRotation(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    const engine::Quat rotation = transform ? transform->LocalRotation() : engine::Quat::Identity();
    Put({rotation.x, rotation.y, rotation.z}, x, y, z);
}

void UIInterface::SetLocalEulerAngles(int32_t gameObjId, float x, float y, float z) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) transform->SetLocalEulerAngles({x, y, z});
}

void UIInterface::GetLocalEulerAngles(int32_t gameObjId, float& x, float& y, float& z) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    Put(transform ? transform->LocalEulerAngles() : Vec3{0, 0, 0}, x, y, z);
}

// Moves an object under a new parent and resets its local placement, so it sits at the parent's
// origin, unrotated and at scale 1. A parent handle that does not resolve passes null on, which
// takes the object out of its present parent.
void UIInterface::SetParent(int32_t gameObjId, int32_t parentObjId) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    if (!transform) return;
    const Ref<Transform> parent = TransformOf(parentObjId);
    // An object cannot go under itself or its own subtree; the engine would refuse, so it stays where it is.
    if (parent && parent->IsWithin(transform)) return;
    transform->SetParent(parent, true);
    // These three must follow SetParent: they are relative to the parent, so set earlier they
    // would refer to the old one.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(engine::Quat::Identity());
    transform->SetLocalScale({1, 1, 1});
}

void UIInterface::SnapToUI(int32_t gameObjId, int32_t targetGOID, float offsetX, float offsetY) {
    const Ref<Transform> transform = TransformOf(gameObjId);
    const Ref<Transform> target = TransformOf(targetGOID);
    // The offset is added in world units and z is taken from the target unchanged. Nothing links
    // the two afterwards, so the object does not follow a target that moves later.
    if (transform && target) transform->SetPosition(target->Position() + Vec3{offsetX, offsetY, 0});
}

void UIInterface::SetAsLastSibling(int32_t gId) {
    if (const Ref<Transform> transform = TransformOf(gId)) transform->SetAsLastSibling();
}

void UIInterface::SetAsFirstSibling(int32_t gId) {
    if (const Ref<Transform> transform = TransformOf(gId)) transform->SetAsFirstSibling();
}

void UIInterface::SetSiblingIndex(int32_t gId, int32_t index) {
    if (const Ref<Transform> transform = TransformOf(gId)) transform->SetSiblingIndex(index);
}

int32_t UIInterface::GetSiblingIndex(int32_t gId) {
    const Ref<Transform> transform = TransformOf(gId);
    // 0 is also the index of a first child, so it does not prove that the object exists.
    return transform ? transform->SiblingIndex() : 0;
}

void UIInterface::SetSiblingIndexLast(int32_t gId) {
    const Ref<Transform> transform = TransformOf(gId);
    if (!transform) return;
    const Ref<Transform> parent = transform->Parent();
    if (parent) transform->SetSiblingIndex(parent->ChildCount());
}

void UIInterface::SetRectWidthAndHeight(int32_t gameObjId, float width, float height) {
    // Writes the size delta, which GetSizeDelta reads back; GetWidth and GetHeight read the
    // resulting rect instead.
    if (const Ref<UiTransform> rect = RectOf(gameObjId)) rect->SetSizeDelta({width, height});
}

void UIInterface::SetSizeDelta(int32_t gameObjId, float x, float y) {
    SetRectWidthAndHeight(gameObjId, x, y);
}

void UIInterface::SetRectTransformRect(int32_t gameObjId, float width, float height) {
    if (const Ref<UiTransform> rect = detail::Find<UiTransform>(gameObjId)) rect->SetSizeDelta({width, height});
}

void UIInterface::GetSizeDelta(int32_t gameObjId, float& w, float& h) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    const Vec2 size = rect ? rect->SizeDelta() : Vec2{0, 0};
    w = size.x;
    h = size.y;
}

float UIInterface::GetWidth(int32_t gameObjId) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    return rect ? rect->GetRect().width : 0;
}

float UIInterface::GetHeight(int32_t gameObjId) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    return rect ? rect->GetRect().height : 0;
}

void UIInterface::SetAnchorMLeft(int32_t goid) {
    // Both anchors get the same point, so the object is pinned to the middle of the parent's left
    // edge instead of being stretched between two points.
    if (const Ref<UiTransform> rect = RectOf(goid)) rect->SetAnchors(vec2, vec2);
}

void UIInterface::SetAnchorMRight(int32_t goid) {
    if (const Ref<UiTransform> rect = RectOf(goid)) rect->SetAnchors(vec1, vec1);
}

void UIInterface::SetPreferSizeOfElement(int32_t gameOjbId, int32_t axis, float val) {
    if (const Ref<ZR::BetterScrollV2Item> item = detail::Cached<ZR::BetterScrollV2Item>(gameOjbId)) {
        item->SetPreferSize(axis, val);
    }
}

// Fits an image, such as a bubble, around a text. It returns 0 and the new size on success, or -1
// and a size of 0 by 0 when the label or the image is missing.
int32_t UIInterface::SetImageSizeByTextLabel(int32_t gameOjbId, int32_t textGoid, float maxWidth, float xoffset,
                                             float yoffset, float& imgX, float& imgY) {
    imgX = 0;
    imgY = 0;
    const Ref<engine::Label> label = detail::Cached<engine::Label>(textGoid);
    if (!label) return -1;
    // The limit applies to the text alone and the offset is added after it. With a preferred width
    // of 350, maxWidth 300 and xoffset 20, the image becomes 320 wide. The height has no limit.
    const Vec2 size{std::min(label->PreferredWidth(), maxWidth) + xoffset, label->PreferredHeight() + yoffset};
    return SizeImageTo(gameOjbId, size, imgX, imgY);
}

// Like SetImageSizeByTextLabel, but measures another rect. The width limit is accepted to keep the
// same argument list and has no effect.
int32_t UIInterface::SetImageSizeByGO(int32_t gameOjbId, int32_t goid, float /*maxWidth*/, float xoffset, float yoffset,
                                      float& imgX, float& imgY) {
    imgX = 0;
    imgY = 0;
    const Ref<UiTransform> source = RectOf(goid);
    if (!source) return -1;
    // The rect's size does not include the object's own scale, so it is multiplied in before the
    // offset: a width of 200 at scale 0.5 with xoffset 10 gives 110. Scales of parents are not
    // considered.
    const Vec3 scale = source->LocalScale();
    const Vec2 size{source->GetRect().width * scale.x + xoffset, scale.y * source->GetRect().height + yoffset};
    return SizeImageTo(gameOjbId, size, imgX, imgY);
}

void UIInterface::SetCanvasSortingOrder(int32_t gameObjId, int32_t value) {
    if (const Ref<engine::Canvas> canvas = detail::Cached<engine::Canvas>(gameObjId)) canvas->SetSortingOrder(value);
}

int32_t UIInterface::GetCanvasSortingOrder(int32_t gameObjId) {
    const Ref<engine::Canvas> canvas = detail::Cached<engine::Canvas>(gameObjId);
    return canvas ? canvas->SortingOrder() : 0;
}

void UIInterface::SetCanvasGroupAlpha(int32_t gameObjId, float alpha) {
    if (const Ref<engine::CanvasGroup> group = detail::Cached<engine::CanvasGroup>(gameObjId)) group->SetAlpha(alpha);
}

void UIInterface::SetCanvasGroupBlocksRaycasts(int32_t gameObjId, bool isBlock) {
    if (const Ref<engine::CanvasGroup> group = detail::Cached<engine::CanvasGroup>(gameObjId)) {
        group->SetBlocksRaycasts(isBlock);
    }
}

void UIInterface::EnableCanvasBang() {
    QVUIManager::Ins()->EnableBangScreen();
}

void UIInterface::DisableCanvasBang() {
    QVUIManager::Ins()->DisableBangScreen();
}

float UIInterface::GetMatchWidthOrHeight() {
    return QVUIManager::Ins()->MatchWidthHeight();
}

// Switches the camera first and sets the background second. ReleaseGirlBGCanvas is its counterpart
// and should be given the same image path; it releases the background before it turns the girl
// cameras off.
void UIInterface::SetGirlBGCanvas(std::string rawImagePath) {
    QVUIManager::Ins()->SwitchCamera(true, true);
    QVUIManager::Ins()->SetOpenGrilBG(std::move(rawImagePath));
}

void UIInterface::ReleaseGirlBGCanvas(std::string rawImagePath) {
    QVUIManager::Ins()->ReleaseGirlBG(std::move(rawImagePath));
    QVUIManager::Ins()->SetAllBoardGirlCam(false);
}

void UIInterface::SetSwitchCamera(bool state) {
    // The second argument is false here, whereas SetGirlBGCanvas passes true, so the two calls are
    // not interchangeable.
    QVUIManager::Ins()->SwitchCamera(state, false);
}

void UIInterface::SetUICamera(bool state) {
    QVUIManager::Ins()->SetUICamera(state);
}

void UIInterface::SetLayoutGroupEnabled(int32_t gameObjId, bool value) {
    if (const Ref<engine::LayoutGroup> group = detail::Find<engine::LayoutGroup>(gameObjId)) group->SetEnabled(value);
}

// Treats the fitter and the layout group separately: an object that has only one of them still
// gets that one switched.
void UIInterface::SetLayoutGroupAndContentSizeEnabled(int32_t gameObjId, bool value) {
    if (const Ref<engine::ContentFitter> fitter = detail::Find<engine::ContentFitter>(gameObjId)) {
        fitter->SetEnabled(value);
    }
    SetLayoutGroupEnabled(gameObjId, value);
}

void UIInterface::SetLayoutElementIgnore(int32_t gameObjId, bool value) {
    if (const Ref<engine::LayoutElement> element = detail::Find<engine::LayoutElement>(gameObjId)) {
        element->SetIgnoreLayout(value);
    }
}

void UIInterface::ForceRebuildLayoutImmediate(int32_t gId) {
    // Useful when a script has just changed the content and needs the new size in the same step,
    // for instance through GetHeight.
    if (const Ref<UiTransform> rect = RectOf(gId)) engine::Layout::RebuildNow(rect);
}

// Changes one side of the padding: type 1 is left, 2 right, 3 top and 4 bottom. Any other type is
// ignored.
void UIInterface::SetLayoutGroupPadding(int32_t gId, int32_t type, float value) {
    const Ref<engine::LayoutGroup> group = detail::Find<engine::LayoutGroup>(gId);
    if (!group || type < 1 || type > 4) return;
    // The padding is read, changed and written back as a whole, so the other three sides keep
    // their values. The new value is rounded up: 2.1 becomes 3, and -2.1 becomes -2.
    engine::Insets padding = group->Padding();
    const int32_t side = engine::Math::CeilToInt(value);  // a script's value may not fit, or be no number
    (type == 1 ? padding.left : type == 2 ? padding.right : type == 3 ? padding.top : padding.bottom) = side;
    group->SetPadding(padding);
}

void UIInterface::SetRaycastTarget(int32_t gId, bool isBlock) {
    if (const Ref<engine::Image> image = detail::Find<engine::Image>(gId)) {
        // The image comes first, and the collider area is tried only when there is none, so an
        // object with both has only its image changed.
        image->SetRaycastTarget(isBlock);
    } else if (const Ref<UIColliderArea> area = detail::Find<UIColliderArea>(gId)) {
        area->SetRaycastTarget(isBlock);
    }
}

void UIInterface::SetGraphicRaycastTarget(int32_t gameObjId, bool isEnable) {
    if (const Ref<engine::Graphic> graphic = detail::Find<engine::Graphic>(gameObjId)) {
        graphic->SetRaycastTarget(isEnable);
    }
}

void UIInterface::SetImageRayPenetrateAlpha(int32_t gId, float a) {
    if (const Ref<ZR::Framework::ImageRayPenetrate> image = detail::Find<ZR::Framework::ImageRayPenetrate>(gId))
        image->SetAlpha(a);
}

void UIInterface::SetUIColliderAreaEnable(int32_t goid, bool isEnable) {
    if (const Ref<UIColliderArea> area = detail::Find<UIColliderArea>(goid)) area->SetEnabled(isEnable);
}

// Makes an icon show details of an item by attaching a listener that holds the item and its count.
void UIInterface::AddItemTip(Ref<engine::Image> icon, int32_t itemId, int32_t count) {
    if (!icon) return;
    // Without this the icon would not be hit by pointer raycasts, and the listener would get no
    // events.
    icon->SetRaycastTarget(true);
    // An existing listener is reused, so calling this again for a recycled icon overwrites its
    // item and count and does not stack a second listener.
    const Ref<ZR::UIItemEventListener> listener = icon->GetSceneObject()->GetOrAddComponent<ZR::UIItemEventListener>();
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    // Assigned in either case: without the table the item becomes null, so a reused icon does not
    // keep the item it showed before.
    listener->itemInfo = tables ? tables->GetItemByID(itemId) : nullptr;
    listener->count = count;
}

// The gateway for all methods here that take a trigger's two ids, and for the drag calls of the
// scroll lists. Null means that there is no such trigger or that it holds no event.
Ref<engine::PointerEvent> UIInterface::GetOpeartionEventData(int32_t gameObjId, int32_t comId) {
    const Ref<QVUIEventTriggerBase> trigger = TriggerOf(gameObjId, comId);
    return trigger ? trigger->OpEventData() : nullptr;
}

bool UIInterface::CheckPointerInCollider2D(int32_t gameObjId) {
    // Checked first so that a dead handle is answered before the pointer is projected at all.
    if (!detail::Node(gameObjId)) return false;
    return PolygonCovers(gameObjId, PointerOnMainCanvas(nullptr));
}

bool UIInterface::DeckBuildCheckPointerInCollider2D(int32_t gameObjId, int32_t opEventGameObjId, int32_t opEventComId) {
    if (!detail::Node(gameObjId)) return false;
    const Ref<engine::PointerEvent> event = GetOpeartionEventData(opEventGameObjId, opEventComId);
    // Uses the camera with which the press was made, so the point fits the canvas the drag began
    // on. Without an event, null is passed and PointerOnMainCanvas takes the UI camera.
    return PolygonCovers(gameObjId, PointerOnMainCanvas(event ? event->PressCamera() : nullptr));
}

// Does more than test: when the pointer can be projected onto the object's plane, the object is
// moved there and true returned. On false nothing has been changed, because all checks come before
// the first write.
bool UIInterface::DeckBuildCheckPointer(int32_t gameObjId, int32_t opEventGameObjId, int32_t opEventComId) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    const Ref<engine::PointerEvent> event = GetOpeartionEventData(opEventGameObjId, opEventComId);
    if (!rect || !event) return false;
    const std::optional<Vec3> point = rect->ScreenToWorld(engine::Input::MousePosition(), event->EnterCamera());
    if (!point) return false;
    // The pivot goes to the middle first and the position is written after it, so the object ends
    // up centred on the pointer wherever its pivot was before.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetPosition(*point);
    return true;
}

bool UIInterface::CheckPointerInRectTransform(int32_t gameObjId, int32_t triggerEventGameObjId,
                                              int32_t triggerEventComId) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    const Ref<engine::PointerEvent> event = GetOpeartionEventData(triggerEventGameObjId, triggerEventComId);
    if (!rect || !event) return false;
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    // Tests the position stored in the event, not the current mouse position that the collider
    // checks use, so the answer belongs to the moment of that event. The main canvas supplies the
    // camera, and the UI camera stands in if that canvas is missing.
    return rect->ContainsScreenPoint(event->position, canvas ? canvas->EventCamera() : UICamera());
}

void UIInterface::MoveWithPointer(int32_t gameObjId) {
    if (const Ref<Transform> transform = TransformOf(gameObjId)) {
        transform->SetPosition(ZR::Framework::UIUtil::UIScreenPointToWorldPoint(engine::Input::MousePosition()));
    }
}

void UIInterface::MoveWithPointerForeground(int32_t gameObjId) {
    // Differs from MoveWithPointer only in the conversion, which is the one for the foreground;
    // choose by the canvas the object lies on.
    if (const Ref<Transform> transform = TransformOf(gameObjId)) {
        transform->SetPosition(
            ZR::Framework::UIUtil::UIScreenPointToWorldPointForeground(engine::Input::MousePosition()));
    }
}

void UIInterface::SetPosByPointer(int32_t gameObjId, Vec3 pos) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    // Picks the overload that takes a rect and a screen point, not the one that fills x, y and z.
    // The z of pos is dropped, and the object ends at local z 0.
    if (rect) rect->SetLocalPosition(GetPosition(rect, {pos.x, pos.y}));
}

// Finds a place for a tip next to a screen point, in local units of the main canvas. By preference
// the tip lies to the upper left of the point; each axis flips on its own when the tip would cross
// the canvas edge. The result is the tip's middle, and the edges are taken as half the canvas size
// on either side of the origin.
Vec3 UIInterface::GetPosition(Ref<engine::UiTransform> rect, Vec2 position) {
    const Ref<UiTransform> canvas = QVUIManager::Ins()->CanvasRoot2DRectTrans();
    if (!rect || !canvas) return {0, 0, 0};
    const Vec2 canvasSize = canvas->GetRect().Size();
    const auto windows = ZR::Framework::UIControllerManager::Instance();
    const Ref<engine::Camera> camera = windows ? windows->GetUICamera() : nullptr;
    // The window manager's camera is preferred and the UI camera is the fallback. If the point
    // cannot be projected, the canvas origin is used.
    const Vec2 p = canvas->ScreenToLocal(position, camera ? camera : UICamera()).value_or(Vec2{0, 0});
    const Vec2 tip = rect->GetRect().Size();
    // With a canvas 1000 wide and a tip 200 wide, a point at x -450 would put the left edge at
    // -650, beyond -500, so the middle goes to -350, right of the point. A point at 0 gives -100,
    // left of it.
    const float x = p.x - tip.x < -canvasSize.x / 2 ? p.x + tip.x / 2 : p.x - tip.x / 2;
    // Same idea upwards: with a canvas 600 high and a tip 100 high, a point at y 280 would reach
    // 380, past 300, so the middle drops to 230. A point at 0 gives 50.
    const float y = p.y + tip.y >= canvasSize.y / 2 ? p.y - tip.y / 2 : p.y + tip.y / 2;
    return {x, y, 0};
}

// Places an item tip beside the pointer. Unlike GetPosition, it does not measure whether the tip
// fits: the side depends on which half of the canvas the pointer is in, and the height on a fixed
// margin to the top of the screen.
void UIInterface::SetItemTipPos(int32_t gameObjId) {
    const Ref<UiTransform> rect = RectOf(gameObjId);
    const Ref<UiTransform> canvas = QVUIManager::Ins()->CanvasRoot2DRectTrans();
    if (!rect || !canvas) return;
    const Vec2 pointer = engine::Input::MousePosition();
    const Vec2 p = ScreenToLocal(canvas, pointer).value_or(Vec2{0, 0});
    const float halfWidth = rect->GetRect().width / 2;
    // The tip always extends towards the middle: left of centre it goes to the right of the
    // pointer, otherwise to the left. A tip 200 wide has its middle at -200 for a pointer at -300,
    // and at 200 for one at 300.
    const float x = p.x < 0 ? p.x + halfWidth : p.x - halfWidth;
    const float fixY = ZR::ZRRoot::Instance()->itemTipsFixY;
    // Compared in screen pixels, so the raw pointer is used and not the canvas point. With a
    // screen 1080 high and a fixY of 50, the tip flips below once the pointer reaches 930.
    const bool nearTop = pointer.y + kItemTipTopMargin + fixY >= static_cast<float>(engine::Screen::Height());
    rect->SetLocalPosition({x, nearTop ? p.y - fixY : p.y + fixY, 0});
}

// Returns -1 when the object lies left of the screen, 1 when it lies right of it and 0 otherwise.
// Only the x of its position counts: neither its width nor its height on the screen is considered,
// and an object that is missing also gives 0.
int32_t UIInterface::CheckUIInScreen(int32_t goid) {
    const Ref<Transform> transform = TransformOf(goid);
    if (!transform) return 0;
    const float x = UiTransform::WorldToScreen(transform->Position(), UICamera()).x;
    if (x < 0) return -1;
    if (x > static_cast<float>(engine::Screen::Width())) return 1;
    return 0;
}

void UIInterface::GetPositionOnFrontCanvas(int32_t targetGOID, int32_t parentGOID, float& x, float& y, float& z) {
    const Ref<Transform> target = TransformOf(targetGOID);
    const Ref<UiTransform> parent = RectOf(parentGOID);
    // A missing object or parent gives (0, 0), the same as a target at the parent's origin. z is
    // always written as 0.
    const Vec2 point = target && parent ? OnParentRect(target, parent) : Vec2{0, 0};
    Put({point.x, point.y, 0}, x, y, z);
}

// Gives the two end points of a line between controls, in local units of the parent the line is
// drawn under. If one of the three objects is missing, both points become (0, 0), so no half-valid
// line results.
void UIInterface::GetPointsByGOID(int32_t /*goid*/, int32_t startControlID, int32_t endCtlID, int32_t parentID,
                                  Vec2& start, Vec2& end, bool needHorizental) {
    const Ref<Transform> from = TransformOf(startControlID);
    const Ref<Transform> to = TransformOf(endCtlID);
    const Ref<UiTransform> parent = RectOf(parentID);
    if (!from || !to || !parent) {
        start = {0, 0};
        end = {0, 0};
        return;
    }
    start = OnParentRect(from, parent);
    end = OnParentRect(to, parent);
    // Levels the line by giving the end the height of the start: start (10, 40) and end (200, 55)
    // become (10, 40) and (200, 40).
    if (needHorizental) end.y = start.y;
}

// Collects points around an object, with half of its longer side as the radius: a rect of 200 by
// 120 gives 100. The list is never null; it is empty when the object is missing or count is 0 or
// less.
Ref<List<Vec3>> UIInterface::CalculateAroundPos(int32_t gameObjId, int32_t count) {
    Ref<List<Vec3>> points = MakeList<Vec3>();
    const Ref<UiTransform> rect = RectOf(gameObjId);
    if (!rect || count <= 0) return points;
    const Vec2 size = rect->GetRect().Size();
    // The helper gets the list as its last argument and adds the points to it, so the list has to
    // exist before the call.
    ZR::Framework::UIUtil::CalculateAroundPos(count, rect->Position(), std::max(size.x, size.y) / 2,
                                              QVUIManager::Ins()->CanvasRoot2D(), points);
    return points;
}

}  // namespace QVClient::LuaInterface
