/*
 * Builds the persistent UI root from its template, collects its canvases and cameras, and keeps
 * the layout fitted to the window shape. `Init` comes first: until it has filled the canvas list,
 * the canvas accessors give none and most operations do nothing. Each resize recomputes the
 * scaling rule, passes it to the canvas scalers and then refits the rectangles and story scenes
 * recorded earlier. The same canvases and cameras serve the blurred split render, the girl
 * background and the screenshots, which run as a routine across frames and end with an event to
 * Lua.
 */
#include "ui/qv_ui_manager.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_manager.h"
#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/io/file.h"
#include "engine/math/scalar.h"
#include "engine/object/scope_exit.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_scaler.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"
#include "story/avg_background_cache.h"
#include "tables/zr_table.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/widgets/effects/frosted_glass_blur.h"
#include "ui/widgets/global_toucher.h"
#include "ui/widgets/setting_events.h"

namespace QVClient {

using ZR::Framework::AssetManager, ZR::Framework::ResourceManager;

namespace {

// The order matters: the canvas list is filled in this order, the accessors below read it by
// position, and `GetRootCanvas` uses the value of `E_UICanvasType` as that position.
constexpr std::string_view kCanvasNames[] = {"Canvas", "ForegroundCanvas", "GirlTouchBGCanvas", "ScreenShotCanvas"};
constexpr std::string_view kInvisibleCanvas = "_InvisibleCanvas";
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kBlurCamName = "__UIBlurCam";
constexpr std::string_view kScreenShotTag = "ScreenShot";
constexpr std::string_view kScreenShotFolder = "ScreenShot";
// Holds no colon, which Windows does not accept in a file name.
constexpr std::string_view kScreenShotTimePattern = "yyyy-MM-dd_HH-mm-ss";
constexpr float kSplitRenderFarPlane = 50;
constexpr float kMatchWidth = 0;
constexpr float kMatchHeight = 1;
/// The narrowest shape, its ratio times ten, whose 3D views take the lens divided by the ratio scale: 4:3.
constexpr int32_t kNarrowestDividedShape10 = 13;
/// The narrowest shape, its ratio times ten, whose 3D views open their lens as the shape narrows: a square.
constexpr int32_t kNarrowestOpenedShape10 = 10;
/// How much higher a story scene's camera rig stands where the width is matched.
constexpr float kAVGRaise = 2;

// Instantiating a template appends the suffix to its name; one trailing suffix is cut, so
// "Root(Clone)" becomes "Root" and a name without it comes back unchanged.
std::string WithoutClone(std::string name) {
    if (name.ends_with(kCloneSuffix)) name.erase(name.size() - kCloneSuffix.size());
    return name;
}

// Gives none both when the path leads nowhere and when the object there has no camera, so callers
// need a single test.
Ref<engine::Camera> CameraAt(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> found = root->FindChild(path);
    return found ? found->GetComponent<engine::Camera>() : nullptr;
}

void SetObjectActive(const Ref<engine::Camera>& camera, bool active) {
    if (camera) camera->GetSceneObject()->SetActive(active);
}

}  // namespace

QVUIManager::CanvasRootInfo::CanvasRootInfo(Ref<Transform> canvasTrans) {
    const Ref<SceneObject> object = canvasTrans->GetSceneObject();
    canvas = object->GetComponent<engine::Canvas>();
    // None when the object has a plain transform; `CollectCanvases` rejects such a canvas, so the
    // infos in the list have a rect transform.
    rectTransform = Cast<engine::UiTransform>(canvasTrans);
    scaler = object->GetComponent<engine::ScreenScaler>();
    raycaster = object->GetComponent<engine::UiRaycaster>();
    canvasRawImage = object->GetComponent<engine::RawImage>();
    if (const Ref<SceneObject> invisible = object->FindChild(kInvisibleCanvas)) {
        invisible->SetActive(false);
        invisibleCacheRoot = invisible->GetTransform();
    }
}

void QVUIManager::Init() {
    // A second call keeps the root already built; going on would create another one and subscribe
    // to the resize event twice.
    if (uiRoot) {
        QVLog::Warning("The UI root is built already: {0}", uiRoot->Name());
        return;
    }
    const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(kUIRootPath));
    if (!original) {
        QVLog::Error("Load UIRoot Failed!! {0}", kUIRootPath);
        return;
    }
    uiRoot = engine::Instantiate(original);
    uiRoot->MakePersistent();
    uiRoot->SetName(WithoutClone(uiRoot->Name()));

    mCanvasBang = uiRoot->FindChild("CanvasBang");
    // The hook looks the canvas up when it is called, not now, so it can be installed before the
    // canvases are collected.
    QVLog::GetHooks().uiRoot = [] { return Ref<Transform>(Ins()->CanvasRoot2DRectTrans()); };
    // Has to precede `CollectCanvases`, which hands the match value computed here to each scaler.
    ApplyScalingRule();
    CollectCanvases();
    engine::Screen::OnResized() += engine::Bind(this, &QVUIManager::OnScreenResized);

    if (const Ref<CanvasRootInfo> foreground = ForegroundCanvasInfo()) {
        const Ref<SceneObject> object = foreground->rectTransform->GetSceneObject();
        mGlobalToucher = object->GetComponent<ZR::Framework::GlobalToucher>();
        object->SetActive(true);
        // The picture stays off until `TryStartSplitRender` needs it, and `RevertSplitRender`
        // turns it off again.
        if (foreground->canvasRawImage) foreground->canvasRawImage->SetEnabled(false);
    }
    if (const Ref<CanvasRootInfo> girl = GirlTouchBGCanvasInfo(); girl && girl->canvasRawImage) {
        girl->canvasRawImage->SetEnabled(false);
    }
    if (const Ref<CanvasRootInfo> shot = ScreenShotCanvasInfo(); shot && shot->canvas) {
        mScreenShotCamera = shot->canvas->WorldCamera();
        // A disabled camera draws nothing by itself; `waitRender` sees that it is disabled and
        // renders it by hand for a screenshot.
        if (mScreenShotCamera) mScreenShotCamera->SetEnabled(false);
    }
    mUICamera = CameraAt(uiRoot, "UICamera");
    mAVGModelCamera = CameraAt(uiRoot, "ModelCamera");
    mGirlTouchCamera = CameraAt(uiRoot, "GirlTouchCameraCenter/GirlTouchCamera");
    // Both model cameras start inactive and are woken by `SwitchCamera` or `SetAllBoardGirlCam`.
    SetObjectActive(mAVGModelCamera, false);
    SetObjectActive(mGirlTouchCamera, false);
}

void QVUIManager::ApplyScalingRule() {
    const float ratio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The shape is kept as ten times width over height in whole numbers: 1024 by 768 gives 13.33
    // and so 13, 2000 by 1000 gives 20. A window narrower than the design shape matches the width;
    // the design shape itself and wider ones match the height.
    curration10Scaled = engine::Math::ToInt(ratio * 10);
    mMatchWidthHeight = curration10Scaled < desingRation10Scale ? kMatchWidth : kMatchHeight;
}

void QVUIManager::OnScreenResized() {
    if (!uiRoot) return;
    // The rule goes first, since the scalers and the refit below both read what it stores.
    ApplyScalingRule();
    for (const Ref<CanvasRootInfo>& info : mListCanvasInfo) {
        if (info->scaler) info->scaler->SetMatch(mMatchWidthHeight);
    }
    RefitForTheShape();
}

// The two kinds are refitted differently: a rectangle is set to absolute values from its record,
// while a story scene is changed relative to its last fit, which is why `FitAVG` needs a record it
// can write to.
void QVUIManager::RefitForTheShape() {
    for (const FittedRect& fitted : fittedRects) FitRect(fitted, IfMatchWidth(), FittedDesignSize());
    for (FittedAVG& fitted : fittedAVGs) FitAVG(fitted, IfMatchWidth(), RatioScale());
}

void QVUIManager::CollectCanvases() {
    // Collecting starts from an empty list, so that the positions agree with the names.
    mListCanvasInfo.clear();
    for (std::string_view name : kCanvasNames) {
        const Ref<SceneObject> object = uiRoot->FindChild(name);
        if (!object) {
            QVLog::Error("Get Canvas Go : {0} On {1} Failed!!", name, uiRoot->Name());
            continue;
        }
        const Ref<CanvasRootInfo> info = Make<CanvasRootInfo>(object->GetTransform());
        if (!info->rectTransform) {
            QVLog::Error("Get Canvas Go : {0} On {1} Failed!! It has no rect transform", name, uiRoot->Name());
            continue;
        }
        if (info->scaler) info->scaler->SetMatch(mMatchWidthHeight);
        mListCanvasInfo.push_back(info);
    }
}

void QVUIManager::UnInit() {}

void QVUIManager::InitOnBattleStart() {
    const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(TAG_PANEL_PATH));
    const Ref<CanvasRootInfo> main = BackgroundCanvasInfo();
    if (!original || !main) return;
    tagPanel = engine::Instantiate(original, main->rectTransform->GetSceneObject());
}

void QVUIManager::UnInitOnBattleEnd() {
    // The instance goes before the template it was made from is released. The release runs even
    // when no panel was created, because `InitOnBattleStart` may have loaded the template and then
    // found no canvas.
    if (tagPanel) tagPanel->Destroy();
    tagPanel = nullptr;
    ResourceManager::Release(TAG_PANEL_PATH);
}

Ref<QVUIManager::CanvasRootInfo> QVUIManager::CanvasInfo(size_t index) const {
    // An index past the end gives none, which also covers calls made before `Init`.
    return index < mListCanvasInfo.size() ? mListCanvasInfo[index] : nullptr;
}

Ref<QVUIManager::CanvasRootInfo> QVUIManager::BackgroundCanvasInfo() const {
    return CanvasInfo(0);
}

Ref<QVUIManager::CanvasRootInfo> QVUIManager::ForegroundCanvasInfo() const {
    return CanvasInfo(1);
}

Ref<QVUIManager::CanvasRootInfo> QVUIManager::GirlTouchBGCanvasInfo() const {
    return CanvasInfo(2);
}

Ref<QVUIManager::CanvasRootInfo> QVUIManager::ScreenShotCanvasInfo() const {
    return CanvasInfo(3);
}

Ref<ZR::Framework::GlobalToucher> QVUIManager::GlobalToucher() const {
    return mGlobalToucher;
}

void QVUIManager::SetGlobalToucher(Ref<ZR::Framework::GlobalToucher> value) {
    mGlobalToucher = std::move(value);
}

Ref<engine::Canvas> QVUIManager::CanvasRoot2D() const {
    const Ref<CanvasRootInfo> info = BackgroundCanvasInfo();
    return info ? info->canvas : nullptr;
}

Ref<engine::UiTransform> QVUIManager::CanvasRoot2DRectTrans() const {
    const Ref<CanvasRootInfo> info = BackgroundCanvasInfo();
    return info ? info->rectTransform : nullptr;
}

Ref<engine::Canvas> QVUIManager::CanvasForeGround() const {
    const Ref<CanvasRootInfo> info = ForegroundCanvasInfo();
    return info ? info->canvas : nullptr;
}

Ref<engine::UiTransform> QVUIManager::CanvasForeGroundRectTrans() const {
    const Ref<CanvasRootInfo> info = ForegroundCanvasInfo();
    return info ? info->rectTransform : nullptr;
}

Ref<Transform> QVUIManager::GetRootCanvas(E_UICanvasType type) const {
    const Ref<CanvasRootInfo> info = CanvasInfo(static_cast<size_t>(type));
    return info ? info->rectTransform : nullptr;
}

Ref<Transform> QVUIManager::GetCanvasGoCacheRoot(E_UICanvasType type) const {
    const Ref<CanvasRootInfo> info = CanvasInfo(static_cast<size_t>(type));
    return info ? info->invisibleCacheRoot : nullptr;
}

// The path is relative to the background canvas, not to the UI root, so objects on the other
// canvases are not found here.
Ref<Transform> QVUIManager::GetByPath(std::string_view path) const {
    const Ref<CanvasRootInfo> info = BackgroundCanvasInfo();
    if (!info || !info->rectTransform) return nullptr;
    const Ref<SceneObject> found = info->rectTransform->GetSceneObject()->FindChild(path);
    return found ? found->GetTransform() : nullptr;
}

bool QVUIManager::IfMatchWidth() const {
    // The exact comparison of floats holds because `ApplyScalingRule` stores one of the two
    // constants without calculating on it.
    return mMatchWidthHeight == kMatchWidth;
}

// Is 1 at the design shape and below 1 exactly where the width is matched, which is where the
// fitting functions divide by it.
float QVUIManager::RatioScale() const {
    return static_cast<float>(curration10Scaled) / static_cast<float>(desingRation10Scale);
}

float QVUIManager::FitFieldOfView(float authored) const {
    if (!IfMatchWidth()) return authored;
    return FitFieldOfView(authored, RatioScale());
}

float QVUIManager::FitFieldOfView(float authored, float ratio) {
    // A ratio of zero or less describes no shape, and the lens is returned as authored.
    if (ratio <= 0) return authored;
    // From 4:3 to the design shape the lens is divided by the ratio scale. A window narrower still would have it open
    // towards half a circle and leave the scene a speck in the middle: there the lens takes in as much across as the
    // 4:3 lens does, its tangent rather than its angle growing with the shape. A window taller than it is wide keeps
    // the square window's lens: opened further, it would shrink the scene to a strip across the middle of a window
    // whose height has room for it, so the view gives up some of its sides instead, which hold only the ground.
    const float narrowest = static_cast<float>(kNarrowestDividedShape10) / static_cast<float>(desingRation10Scale);
    // Below 4:3 the divisor stops falling, so this stays the 4:3 lens, which the steps below
    // widen.
    const float divided = authored / std::max(ratio, narrowest);
    if (ratio >= narrowest) return divided;
    const float opened =
        std::max(ratio, static_cast<float>(kNarrowestOpenedShape10) / static_cast<float>(desingRation10Scale));
    // The design shape cancels out of the quotient: for a square window it is 13 / 10 = 1.3. If
    // the 4:3 lens is 60 degrees, the tangent of 30 degrees, 0.577, grows to 0.751, which is a
    // half angle of 36.9 and a lens of about 73.8 degrees. At 4:3 the quotient would be 1, so the
    // two rules meet without a jump.
    const float halfAngle = std::atan(std::tan(engine::Math::RadiansPerDegree * divided / 2) * narrowest / opened);
    return 2 * halfAngle * engine::Math::DegreesPerRadian;
}

float QVUIManager::GetMatchWidthMaskHeight() const {
    const float rawWidth = static_cast<float>(rawResoulution.width);
    const float rawHeight = static_cast<float>(rawResoulution.height);
    // Half of what the canvas, scaled to the design width, has in height beyond the design. Were
    // the design 1600 by 900 and the screen 1200 by 900, the canvas would be 1600 * 900 / 1200 =
    // 1200 high, leaving 300 over, or 150 for each band.
    return (designResolution.x * rawHeight / rawWidth - designResolution.y) * 0.5f;
}

// Expects a rectangle still in the layout it was made with, since the values read here are the
// ones `FitRect` later restores. It is recorded even where the height is matched and nothing
// changes now, so that a later resize can fit it.
void QVUIManager::TryModifyRectWhenMatchWidth(Ref<engine::UiTransform> rect) {
    if (!rect) return;
    // Kept as made, so that a window that changes from one rule to the other gives the rectangle its own layout back.
    FittedRect fitted{rect, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->SizeDelta()};
    if (IfMatchWidth()) FitRect(fitted, true, FittedDesignSize());
    // The records hold their rectangles weakly; those whose object is gone are dropped here, which
    // keeps the list from growing as panels come and go.
    std::erase_if(fittedRects, [](const FittedRect& kept) { return !kept.rect; });
    fittedRects.push_back(std::move(fitted));
}

Vec2 QVUIManager::FittedDesignSize() const {
    // Between 4:3 and 16:9 the rectangle keeps the design size, centred, with a band above and below it of at most
    // the 4:3 band. A window narrower still, square or taller than it is wide, would leave the rectangle a strip in
    // its middle, its buttons and frame floating at mid-height: there the rectangle grows in height, keeping bands no
    // deeper than the 4:3 one, so that what stands at its top and foot stays near the window's.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0 || height <= 0) return designResolution;
    const float canvasHeight = designResolution.x * height / width;
    const float deepestBand = (designResolution.x * 3 / 4 - designResolution.y) / 2;
    // With a design of 1600 by 900 the deepest band is (1200 - 900) / 2 = 150. A square window has
    // a canvas height of 1600, so the rectangle becomes 1600 - 300 = 1300 high; at 4:3 the result
    // is 1200 - 300 = 900, the design height again.
    return {designResolution.x, std::max(designResolution.y, canvasHeight - 2 * deepestBand)};
}

void QVUIManager::FitRect(const FittedRect& fitted, bool matchWidth, Vec2 design) {
    const Ref<engine::UiTransform> rect = fitted.rect.Lock();
    if (!rect) return;
    if (matchWidth) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        // The design size as the canvas shows it: a rectangle made at another scale, such as a story laid out for a
        // larger screen and scaled down, takes it in its own units.
        const Vec3 scale = rect->GetTransform()->LocalScale();
        // At a local scale of 0.5, a design width of 1600 is set as 3200 and shows as 1600 on the
        // canvas. An axis with scale 0 takes the design size undivided, which avoids a division by
        // zero.
        rect->SetSizeDelta(
            {scale.x != 0 ? design.x / scale.x : design.x, scale.y != 0 ? design.y / scale.y : design.y});
    } else {
        rect->SetAnchors(fitted.anchorMin, fitted.anchorMax);
        rect->SetPivot(fitted.pivot);
        rect->SetSizeDelta(fitted.sizeDelta);
    }
}

// Needs the story's own structure: a background cache on "Character/CameraController" and a parent
// above that object, which is the rig that gets raised. A rectangle without them is left alone and
// not recorded.
void QVUIManager::TryModifyAVG(Ref<engine::UiTransform> rect) {
    if (!rect) return;
    const Ref<SceneObject> controller = rect->GetSceneObject()->FindChild("Character/CameraController");
    const Ref<ZR::AVGBackgroundCache> cache = controller ? controller->GetComponent<ZR::AVGBackgroundCache>() : nullptr;
    const Ref<SceneObject> rig = controller ? controller->Parent() : nullptr;
    if (!cache || !rig) return;
    FittedAVG fitted{rig->GetTransform(), {}};
    for (const Ref<SceneObject>& root : {cache->bgRoot, cache->dynamicBgRoot}) {
        // Either background may be absent; the scene is then fitted with the remaining one, or by
        // the rig alone.
        if (root) fitted.backgrounds.emplace_back(root->GetTransform());
    }
    FitAVG(fitted, IfMatchWidth(), RatioScale());
    std::erase_if(fittedAVGs, [](const FittedAVG& kept) { return !kept.rig; });
    fittedAVGs.push_back(std::move(fitted));
}

void QVUIManager::FitAVG(FittedAVG& fitted, bool matchWidth, float ratio) {
    const Ref<Transform> rig = fitted.rig.Lock();
    if (!rig) return;
    // 0 stands for a scene as it was made, so a change to matched height undoes the last fit
    // through the same arithmetic.
    const float by = matchWidth && ratio > 0 ? ratio : 0;
    // The changes below are relative, so fitting the same shape again has to stop here.
    if (by == fitted.scaledBy) return;
    // Where the width is matched the rig stands higher by a fixed step and the backgrounds are divided by the ratio
    // scale; where the height is matched they stand as made. What the last shape did is undone before the new
    // shape's is done.
    const float raise = (by > 0 ? kAVGRaise : 0) - (fitted.scaledBy > 0 ? kAVGRaise : 0);
    rig->SetLocalPosition(rig->LocalPosition() + Vec3{0, raise, 0});
    // From unfitted to a ratio of 0.8 the factor is 1 / 0.8 = 1.25 and the rig rises by 2. From
    // 0.8 to 0.5 it is 0.8 / 0.5 = 1.6, together 2, which is 1 / 0.5, and the rig stays. Back at
    // matched height the factor is 0.5 and the rig sinks by 2, so both are as before.
    const float scale = (fitted.scaledBy > 0 ? fitted.scaledBy : 1) / (by > 0 ? by : 1);
    for (const Weak<Transform>& weak : fitted.backgrounds) {
        if (const Ref<Transform> root = weak.Lock()) root->SetLocalScale(root->LocalScale() * scale);
    }
    fitted.scaledBy = by;
}

// Exactly one of the two model cameras is left active, whereas `SetAllBoardGirlCam` turns both on
// or off together.
void QVUIManager::SwitchCamera(bool openGirl, [[maybe_unused]] bool showBG) {
    SetObjectActive(mGirlTouchCamera, openGirl);
    SetObjectActive(mAVGModelCamera, !openGirl);
}

void QVUIManager::SetUICamera(bool state) {
    SetObjectActive(mUICamera, state);
}

void QVUIManager::SetAllBoardGirlCam(bool active) {
    SetObjectActive(mGirlTouchCamera, active);
    SetObjectActive(mAVGModelCamera, active);
}

void QVUIManager::SetOpenGrilBG(std::string rawImagePath) {
    const Ref<CanvasRootInfo> girl = GirlTouchBGCanvasInfo();
    if (!girl || !girl->canvasRawImage) return;
    girl->canvasRawImage->SetEnabled(true);
    ResourceManager::_SetRawImage(girl->canvasRawImage, rawImagePath, false);
}

// The caller passes the path again, because `SetOpenGrilBG` does not store which picture it set.
void QVUIManager::ReleaseGirlBG(std::string rawImagePath) {
    const Ref<CanvasRootInfo> girl = GirlTouchBGCanvasInfo();
    if (!girl || !girl->canvasRawImage) return;
    girl->canvasRawImage->SetEnabled(false);
    ResourceManager::_ReleaseRawImage(girl->canvasRawImage, rawImagePath);
}

// The tint shows while the split render is on, since the picture is enabled for that time.
void QVUIManager::SetBlurRawImageColor(const Color& color) {
    const Ref<CanvasRootInfo> foreground = ForegroundCanvasInfo();
    if (foreground && foreground->canvasRawImage) foreground->canvasRawImage->SetColor(color);
}

void QVUIManager::EnableBangScreen() {
    // Deliberately empty: the notch mask comes back only through doBangScreen(true).
}

void QVUIManager::DisableBangScreen() {
    doBangScreen(false);
}

void QVUIManager::doBangScreen(bool active) {
    if (mCanvasBang) mCanvasBang->SetActive(active);
}

void QVUIManager::TryStartSplitRender() {
    // An existing blur camera means the split is on already, so repeated calls change nothing.
    // Without a UI camera there is nothing to copy, and the split does not start.
    if (blurCamGo || !mUICamera) return;
    ShowFastBloom(false);
    blurCamGo = SceneObject::Create(std::string(kBlurCamName));
    blurCamGo->SetParent(uiRoot, true);
    const Ref<engine::Camera> blurCamera = blurCamGo->AddComponent<engine::Camera>();
    blurCamera->CopyFrom(mUICamera);
    blurCamGo->AddComponent<ZR::FrostedGlassBlur>();
    // Set after `CopyFrom`, which would otherwise overwrite it. One step lower in depth, the blur
    // camera draws before the UI camera, so the foreground lands on top of the blurred background.
    blurCamera->depth = mUICamera->depth - 1;

    if (const Ref<CanvasRootInfo> main = BackgroundCanvasInfo()) {
        if (main->canvas) main->canvas->SetWorldCamera(blurCamera);
        // The background canvas takes no pointer input while it is shown blurred.
        if (main->raycaster) main->raycaster->SetEnabled(false);
    }
    if (const Ref<CanvasRootInfo> foreground = ForegroundCanvasInfo(); foreground && foreground->canvasRawImage) {
        foreground->canvasRawImage->SetEnabled(true);
    }
    mUICamera->clearMode = engine::ClearMode::Color;
    // Changed after the blur camera was copied, so that camera still carries the former far plane,
    // and `RevertSplitRender` takes it back from there.
    mUICamera->farPlane = kSplitRenderFarPlane;
}

// May be called while no split is on: the missing blur camera is skipped and the settings are
// written once more.
void QVUIManager::RevertSplitRender() {
    const Ref<CanvasRootInfo> main = BackgroundCanvasInfo();
    if (const Ref<CanvasRootInfo> foreground = ForegroundCanvasInfo(); foreground && foreground->canvasRawImage) {
        foreground->canvasRawImage->SetEnabled(false);
    }
    if (main && main->raycaster) main->raycaster->SetEnabled(true);
    if (mUICamera) {
        const Ref<engine::Camera> worldCamera = main && main->canvas ? main->canvas->WorldCamera() : nullptr;
        // Read while the background canvas still points to the blur camera; once the UI camera is
        // assigned back or the blur camera destroyed, the former far plane would be lost.
        if (worldCamera) mUICamera->farPlane = worldCamera->farPlane;
        if (main && main->canvas) main->canvas->SetWorldCamera(mUICamera);
    }
    if (blurCamGo) blurCamGo->Destroy();
    blurCamGo = nullptr;
    if (mUICamera) mUICamera->clearMode = engine::ClearMode::Depth;
    ShowFastBloom(true);
}

void QVUIManager::ShowFastBloom(bool isShow) {
    Scope::GameEventService::Fire(ZR::EventFastBloomEnable{.isOn = isShow});
}

// The empty tag makes `waitRender` name the file by the current time.
void QVUIManager::SnapShotMainCamera() {
    doSnapShot(engine::Camera::Main(), "");
}

void QVUIManager::SnapShotSolo(std::string tagName) {
    doSnapShot(mScreenShotCamera, std::move(tagName));
}

void QVUIManager::SnapShotCurrentUI(std::string tagName) {
    doSnapShot(mUICamera, std::move(tagName));
}

void QVUIManager::doSnapShot(Ref<engine::Camera> targetCamera, std::string tagName) {
    if (!targetCamera) {
        QVLog::Error("SnapShot without a camera: {0}", tagName);
        return;
    }
    engine::RenderTextureSpec spec;
    // The target has the camera's own pixel size, so the screenshot is neither stretched nor
    // cropped.
    spec.width = targetCamera->PixelWidth();
    spec.height = targetCamera->PixelHeight();
    spec.depth = true;
    const Ref<engine::RenderTexture> rt = engine::RenderTexture::Borrow(spec);
    if (screenShotRoutine.IsRunning()) {
        // Only one screenshot is taken at a time; this request is dropped.
        engine::RenderTexture::GiveBack(rt);
        return;
    }
    // From here on the routine owns the borrowed target. It runs in the end-of-frame segment, and
    // its handle is kept so that the test above can tell whether a screenshot is still under way.
    screenShotRoutine =
        TimingMgr::RunProcedureFiberSingleton(waitRender(targetCamera, rt, std::move(tagName)), kScreenShotTag,
                                              engine::TagRule::Abort, engine::Segment::EndOfFrame);
}

// The parameters are taken by value: the routine outlives the call in `doSnapShot`, and references
// to its locals would dangle after the first wait.
Routine QVUIManager::waitRender(Ref<engine::Camera> targetCamera, Ref<engine::RenderTexture> rt, std::string tagName) {
    // Whatever ends the routine gives the render target back.
    const engine::ScopeExit loan([rt] { engine::RenderTexture::GiveBack(rt); });

    targetCamera->target = rt;
    // An enabled camera draws into the target in its normal turn during the wait; a disabled one
    // has no turn and is rendered at once.
    if (!targetCamera->Enabled()) targetCamera->Render();
    co_yield engine::Wait::NextFrame();
    // The camera may have been destroyed during the frame waited for, for example with its scene,
    // so it is tested again before use.
    if (!targetCamera) {
        QVLog::Error("SnapShot lost its camera: {0}", tagName);
        co_return;
    }

    const int32_t width = targetCamera->PixelWidth();
    const int32_t height = targetCamera->PixelHeight();
    // One texture serves all screenshots and is resized to the current camera instead of being
    // created each time.
    if (!mCaptureTexture) {
        mCaptureTexture = Make<engine::PixelTexture>(width, height, engine::PixelFormat::Rgb, false);
    } else {
        mCaptureTexture->Resize(width, height);
    }
    mCaptureTexture->ReadFrom(rt);
    // The pixels are copied by now, and the camera has to let go of the target before the routine
    // ends and gives it back; it then draws to the screen again.
    targetCamera->target = nullptr;

    const std::string folder = AssetManager::MakeDirValidUnderFileRootPath(kScreenShotFolder);
    // A tagged screenshot has the same path each time, so the tag also decides which file is
    // written.
    const std::string name = tagName.empty() ? engine::DateTime::Now().ToString(kScreenShotTimePattern) : tagName;
    mCaptureTexturePath = Format("{0}/{1}.jpg", folder, name);
    try {
        engine::File::Write(mCaptureTexturePath, mCaptureTexture->EncodeJpeg());
    } catch (const engine::IoError& error) {
        QVLog::Error("SnapShot could not be saved: {0}", error.what());
        // After a failed write no event reaches Lua, so the event below means that the file is on
        // disk.
        co_return;
    }
    QVLuaManager::FireEventToLua("DoScreenShotSuccess");
}

std::string QVUIManager::CommonCardPath() {
    return ZRTable::Instance()->GetGlobalStringValue("CommonCard");
}

void QVUIManager::SetTouchInfo(bool enable) {
    // The handlers go to the toucher held at the time of the call; `SetGlobalToucher` does not
    // carry them over to a new one.
    const Ref<ZR::Framework::GlobalToucher> toucher = Ins()->mGlobalToucher;
    if (!toucher) return;
    if (enable) {
        toucher->onClickDown += &PrintClickInfo;
        toucher->onClickUp += &PrintClickInfo;
    } else {
        // Removal needs the same function that was added, which is why a named function is
        // subscribed and not a lambda.
        toucher->onClickDown -= &PrintClickInfo;
        toucher->onClickUp -= &PrintClickInfo;
    }
}

void QVUIManager::PrintClickInfo() {
    QVLog::Info("{0}", CustomInput::QVInputMgr::Ins()->GetInputInfo());
}

}  // namespace QVClient
