// Sets up the UI's input once, at start-up: the "QVInput" object with the event system, `QVInputModule` and the touch
// source, and the settings of "Config/InputConfig.json".
//
//   QVInputMgr::Ins()->Init();
//   QVInputMgr::Ins()->SetEnableSwipe(false);   // every touch that moves is a drag

#pragma once

#include <optional>
#include <string>

#include "core/runtime/singleton.h"

namespace QVClient::CustomInput {

class QVInputModule;

/// "Config/InputConfig.json". A member that the file leaves out reads as false or 0.
struct QVInputCfg {
    bool Enable2FingersGesture = false;
    int32_t PixelTwoFingersDragThreshold = 0;
    int32_t MaxMultiInputCnt = 0;
    int32_t SingleFingerDragTh = 0;
    bool SoloLeftButton = false;
};

class QVInputMgr : public QVSingleton<QVInputMgr> {
public:
    void Init() override;
    void UnInit() override {}

    /// Reads the settings into `inputCfg` and hands them to the module; on failure the module keeps its own.
    void loadCfg();

    /// The index-th hit, from 1, of the module's latest raycast that has an object.
    Ref<SceneObject> GetRayCastResult(int32_t index);
    /// The left Alt and the left Control key.
    bool IfTwistKey() const;
    bool IfSwipeKey() const;
    bool IfTwistKeyUp() const;
    bool IfSwipeKeyUp() const;
    /// The module's pointers, for a log line.
    std::string GetInputInfo();

    bool EnableSwipe() const { return enableSwipe; }
    void SetEnableSwipe(bool value) { enableSwipe = value; }
    // The module's values; its defaults before `Init`.
    bool Enable2FingersGesture() const;
    int32_t PixelTwoFingersDragThreshold() const;
    int32_t MaxMultiInputCnt() const;
    int32_t SwipeFrameTh() const { return 5; }
    bool EnableTwoFingerSimulation() const { return false; }
    /// Whether the platform has a touch down.
    bool EnableTesselRemote() const;

    Ref<QVInputModule> mInputMBSingleton;
    NO_SCRIPT std::optional<QVInputCfg> inputCfg;

private:
    void SwitchOffOtherModules();

    bool enableSwipe = true;
};

}  // namespace QVClient::CustomInput
