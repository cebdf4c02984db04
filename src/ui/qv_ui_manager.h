// The single UI root: its four canvases, the UI and character cameras, the screen scaling rule, the blur split render
// under foreground UI, screenshots, and the battle interaction panel.
//
//   QVUIManager::Ins()->Init();
//   Ref<Transform> main = QVUIManager::Ins()->GetRootCanvas(E_UICanvasType::Noraml);
//   if (QVUIManager::Ins()->IfMatchWidth()) ...

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/math/rect.h"
#include "engine/os/screen.h"
#include "engine/routine/routine_handle.h"

namespace engine {
class Camera;
class Canvas;
class PixelTexture;
class RawImage;
class RenderTexture;
class ScreenScaler;
class UiRaycaster;
class UiTransform;
}  // namespace engine

namespace ZR::Framework {
class GlobalToucher;
}

namespace QVClient {

class QVUIManager : public QVSingleton<QVUIManager>, public IBattleInitFunc {
public:
    /// Which canvas a UI object lives on; also the canvas's index in the root.
    enum class E_UICanvasType : int32_t {
        Noraml = 0,
        Foreground = 1,
        GirlTouchCanvas = 2,
        ScreenShot = 3,
    };

    /// One canvas of the root, with the components that the manager and the cache use.
    class CanvasRootInfo : public Object {
    public:
        /// Finds the "_InvisibleCanvas" child and deactivates it.
        NO_SCRIPT explicit CanvasRootInfo(Ref<Transform> canvasTrans);

        Ref<engine::Canvas> canvas;
        Ref<engine::UiTransform> rectTransform;
        Ref<engine::ScreenScaler> scaler;
        Ref<engine::UiRaycaster> raycaster;
        Ref<engine::RawImage> canvasRawImage;
        Ref<Transform> invisibleCacheRoot;
    };

    static constexpr std::string_view TAG_PANEL_PATH = "UI2/Battle/UIPanelBattleInteraction";
    static constexpr std::string_view kUIRootPath = "UI/UIRoot/UIRoot";
    static constexpr int32_t desingRation10Scale = 17;

    void Init() override;
    void UnInit() override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;

    // Canvases and root.
    Ref<engine::Canvas> CanvasRoot2D() const;
    Ref<engine::UiTransform> CanvasRoot2DRectTrans() const;
    Ref<engine::Canvas> CanvasForeGround() const;
    Ref<engine::UiTransform> CanvasForeGroundRectTrans() const;
    NO_SCRIPT Ref<CanvasRootInfo> BackgroundCanvasInfo() const;
    NO_SCRIPT Ref<CanvasRootInfo> ForegroundCanvasInfo() const;
    NO_SCRIPT Ref<CanvasRootInfo> GirlTouchBGCanvasInfo() const;
    NO_SCRIPT Ref<CanvasRootInfo> ScreenShotCanvasInfo() const;
    Ref<Transform> GetRootCanvas(E_UICanvasType type) const;
    /// The inactive parent under which released instances of that canvas wait for reuse; none without one.
    Ref<Transform> GetCanvasGoCacheRoot(E_UICanvasType type) const;
    /// The transform at a relative path under the main canvas.
    Ref<Transform> GetByPath(std::string_view path) const;
    Ref<SceneObject> UIRoot() const { return uiRoot; }

    Ref<SceneObject> canvasBang() const { return mCanvasBang; }
    void SetcanvasBang(Ref<SceneObject> value) { mCanvasBang = std::move(value); }
    Ref<engine::Camera> UICamera() const { return mUICamera; }
    void SetUICamera(Ref<engine::Camera> value) { mUICamera = std::move(value); }
    Ref<engine::Camera> AVGModelCamera() const { return mAVGModelCamera; }
    void SetAVGModelCamera(Ref<engine::Camera> value) { mAVGModelCamera = std::move(value); }
    Ref<engine::Camera> GirlTouchCamera() const { return mGirlTouchCamera; }
    void SetGirlTouchCamera(Ref<engine::Camera> value) { mGirlTouchCamera = std::move(value); }
    Ref<engine::Camera> ScreenShotCamera() const { return mScreenShotCamera; }
    void SetScreenShotCamera(Ref<engine::Camera> value) { mScreenShotCamera = std::move(value); }
    /// The whole-screen touch reporter of the foreground canvas, unless the click effect has put its own in.
    Ref<ZR::Framework::GlobalToucher> GlobalToucher() const;
    void SetGlobalToucher(Ref<ZR::Framework::GlobalToucher> value);

    // Scaling.
    float MatchWidthHeight() const { return mMatchWidthHeight; }
    bool IfMatchWidth() const;
    float RatioScale() const;
    /// A 3D view's field of view for the screen's shape now: the authored one, divided by the ratio scale where the
    /// width is matched; in a window narrower than 4:3 it takes in as much across as that of 4:3, and one taller than
    /// it is wide keeps the square window's, so that the scene shows as large as there. Views that fit the
    /// screen work it out from their authored lens when they open and whenever the window takes another shape, so
    /// that what came before never shows in it.
    float FitFieldOfView(float authored) const;
    /// The same for a window of the given ratio scale (its width over its height, over the design shape's), whatever
    /// the window's own.
    static float FitFieldOfView(float authored, float ratio);
    /// The least window that the player may drag the program's window to. The canvases match the width below the
    /// design shape and the height from it on, so the type is smallest where the window is narrowest or lowest: 720
    /// across keeps the body text of a tall window some 12 pixels high, and 405, the height of the 16:9 window of
    /// that width, keeps it so in a wide one. Tall windows down to 9:16 and wide ones up to 32:9 remain within reach.
    static constexpr engine::Resolution LeastWindowSize() { return {720, 405}; }
    engine::Resolution RawResoulution() const { return rawResoulution; }
    void SetRawResoulution(engine::Resolution value) { rawResoulution = value; }
    /// The height in design units of each empty band above and below the design area when the width is matched.
    float GetMatchWidthMaskHeight() const;
    /// Where the width is matched, keeps the rectangle at the design size, centred; a story scene's background rig is
    /// raised and its backgrounds divided by the ratio scale; where the height is matched both stand as made, so a
    /// story's pictures must be made wide enough for the widest window. Both are fitted anew to each later shape of
    /// the window for as long as they live.
    void TryModifyRectWhenMatchWidth(Ref<engine::UiTransform> rect);
    void TryModifyAVG(Ref<engine::UiTransform> rect);

    // Cameras and backgrounds.
    void SwitchCamera(bool openGirl, bool showBG);
    void SetUICamera(bool state);
    void SetAllBoardGirlCam(bool active);
    void SetOpenGrilBG(std::string rawImagePath);
    void ReleaseGirlBG(std::string rawImagePath);
    void SetBlurRawImageColor(const Color& color);
    void EnableBangScreen();
    void DisableBangScreen();
    NO_SCRIPT void doBangScreen(bool active);

    // Blur split render.
    void TryStartSplitRender();
    void RevertSplitRender();
    static void ShowFastBloom(bool isShow);
    Ref<SceneObject> BlurCamGo() const { return blurCamGo; }

    // Screenshots.
    void SnapShotMainCamera();
    void SnapShotSolo(std::string tagName);
    void SnapShotCurrentUI(std::string tagName);
    void doSnapShot(Ref<engine::Camera> targetCamera, std::string tagName);
    NO_SCRIPT Routine waitRender(Ref<engine::Camera> targetCamera, Ref<engine::RenderTexture> rt, std::string tagName);
    Ref<engine::PixelTexture> LastCaptureTexture() const { return mCaptureTexture; }
    const std::string& LastCaptureTexturePath() const { return mCaptureTexturePath; }

    /// The battle interaction panel, while a battle runs.
    Ref<SceneObject> TagPanel() const { return tagPanel; }

    /// The object template path of the common card view.
    static std::string CommonCardPath();
    static void SetTouchInfo(bool enable);
    static void PrintClickInfo();

private:
    void ApplyScalingRule();
    /// A resized window is a new screen: its canvases scale by the rule for its shape.
    void OnScreenResized();
    void CollectCanvases();
    Ref<CanvasRootInfo> CanvasInfo(size_t index) const;

    /// A rectangle given to `TryModifyRectWhenMatchWidth`, with the layout that it was made with.
    struct FittedRect {
        Weak<engine::UiTransform> rect;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    };
    /// A story scene's rig and backgrounds given to `TryModifyAVG`, and the ratio scale that the backgrounds were
    /// divided by; 0 while they stand as made.
    struct FittedAVG {
        Weak<Transform> rig;
        std::vector<Weak<Transform>> backgrounds;
        float scaledBy = 0;
    };
    /// The size that a rectangle fitted for the matched width takes in the window's present shape.
    Vec2 FittedDesignSize() const;
    static void FitRect(const FittedRect& fitted, bool matchWidth, Vec2 design);
    static void FitAVG(FittedAVG& fitted, bool matchWidth, float ratio);
    /// Fits every rectangle and story scene that still lives to the window's shape now.
    void RefitForTheShape();
    std::vector<FittedRect> fittedRects;
    std::vector<FittedAVG> fittedAVGs;

    std::vector<Ref<CanvasRootInfo>> mListCanvasInfo;
    Ref<SceneObject> mCanvasBang;
    Ref<engine::Camera> mUICamera;
    Ref<engine::Camera> mAVGModelCamera;
    Ref<engine::Camera> mGirlTouchCamera;
    Ref<engine::Camera> mScreenShotCamera;
    Ref<ZR::Framework::GlobalToucher> mGlobalToucher;
    Ref<SceneObject> blurCamGo;
    float mMatchWidthHeight = 1;
    int32_t curration10Scaled = desingRation10Scale;
    Vec2 designResolution{1136, 640};
    engine::Resolution rawResoulution;
    Ref<SceneObject> uiRoot;
    Ref<SceneObject> tagPanel;
    engine::RoutineHandle screenShotRoutine;
    Ref<engine::PixelTexture> mCaptureTexture;
    std::string mCaptureTexturePath;
};

using E_UICanvasType = QVUIManager::E_UICanvasType;

}  // namespace QVClient
