/*
 * Creates the one input object of the UI, configures it from a file and makes sure that no other
 * input module stays in charge. Init does this in a fixed order: the module first, then the
 * settings that are copied into it, then the switching off of other modules, and last the drag
 * threshold of the event system. After that the class mostly forwards: its getters ask the module,
 * and the key checks ask the engine's input directly.
 */
#include "ui/input/qv_input_mgr.h"

#include <algorithm>
#include <vector>

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/input/input.h"
#include "engine/os/application.h"
#include "engine/ui/events/ui_event_system.h"
#include "ui/input/qv_input_module.h"
#include "ui/input/qv_touch_input.h"

namespace QVClient::CustomInput {
namespace {

using engine::Input;
using engine::Json;
using engine::Key;

constexpr std::string_view kConfigFile = "Config/InputConfig.json";

// Throws if the text is not a JSON object, which loadCfg turns into a logged failure. An object
// without members is valid: "{}" yields false and 0 throughout, and loadCfg hands these values to
// the module in place of its defaults.
QVInputCfg ParseConfig(std::string_view text) {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) throw engine::FormatError("the settings are not one JSON object");
    QVInputCfg cfg;
    cfg.Enable2FingersGesture = json["Enable2FingersGesture"].BoolOr(false);
    cfg.PixelTwoFingersDragThreshold = json["PixelTwoFingersDragThreshold"].IntOr(0);
    cfg.MaxMultiInputCnt = json["MaxMultiInputCnt"].IntOr(0);
    cfg.SingleFingerDragTh = json["SingleFingerDragTh"].IntOr(0);
    cfg.SoloLeftButton = json["SoloLeftButton"].BoolOr(false);
    return cfg;
}

}  // namespace

void QVInputMgr::Init() {
    // A second start of the root sets nothing up again: one module takes the input.
    if (mInputMBSingleton) {
        QVLog::Warning("The UI input is set up already: {0}", mInputMBSingleton->GetSceneObject()->Name());
        return;
    }
    Input::SetMultiTouch(true);
    enableSwipe = true;

    const Ref<SceneObject> node = SceneObject::Create("QVInput");
    node->MakePersistent();
    // The module has to exist before loadCfg runs, since without it the settings would be read
    // into inputCfg but not passed on.
    mInputMBSingleton = node->AddComponent<QVInputModule>();
    mInputMBSingleton->SetSource(node->AddComponent<QVTouchInput>());

    loadCfg();
    SwitchOffOtherModules();
    // The current event system is asked for after the other modules are off, so the threshold goes
    // to the one that remains. If the settings failed to load, its threshold is left as it was.
    if (const Ref<engine::UiEventSystem> system = engine::UiEventSystem::Current(); inputCfg && system) {
        system->dragThreshold = inputCfg->SingleFingerDragTh;
    }
}

// Can be called again to reload the file. That updates the module's four values, but not the drag
// threshold, which is applied in Init.
void QVInputMgr::loadCfg() {
    try {
        inputCfg = ParseConfig(ZR::Framework::TableLoader::FromFileTxt(kConfigFile));
    } catch (const std::exception& error) {
        // Drops the values of an earlier successful load, so an empty inputCfg means that the last
        // load failed.
        inputCfg.reset();
        QVLog::Error(std::string("LoadInputCfg Failed: ") + error.what());
        return;
    }
    if (!mInputMBSingleton) return;
    QVInputModule& module = *mInputMBSingleton;
    module.Enable2FingersGesture = inputCfg->Enable2FingersGesture;
    module.MaxMultiInputCnt = inputCfg->MaxMultiInputCnt;
    module.PixelTwoFingersDragThreshold = inputCfg->PixelTwoFingersDragThreshold;
    module.SoloLeftButton = inputCfg->SoloLeftButton;
}

// A first scene may bring an event system of its own, whose module would take the input from ours.
void QVInputMgr::SwitchOffOtherModules() {
    std::vector<Ref<engine::InputModule>> visited;
    std::string paths;
    // Switching one module off can bring up the next, so the question is repeated. With foreign
    // modules A and B ahead of ours, two passes switch them off and the third ends the loop. The
    // visited list ends it too if a module is still reported as current after being switched off.
    for (;;) {
        const Ref<engine::UiEventSystem> system = engine::UiEventSystem::Current();
        const Ref<engine::InputModule> other = system ? system->CurrentModule() : nullptr;
        if (!other || other == mInputMBSingleton || std::ranges::find(visited, other) != visited.end()) break;
        visited.push_back(other);
        other->GetSceneObject()->SetActive(false);
        // Two modules give a list such as "[path of A][path of B]" in the single warning below.
        paths += "[" + QVLog::LogSceneNodePathHierarchy(other->GetTransform()) + "]";
    }
    if (!visited.empty()) QVLog::Warning("检测到多个输入模块 SceneNodeName : {0}", paths);
}

Ref<SceneObject> QVInputMgr::GetRayCastResult(int32_t index) {
    return mInputMBSingleton ? mInputMBSingleton->GetSingleFingerRayCastResult(index) : nullptr;
}

bool QVInputMgr::IfTwistKey() const {
    return Input::IsKeyHeld(Key::LeftAlt);
}

bool QVInputMgr::IfSwipeKey() const {
    return Input::IsKeyHeld(Key::LeftControl);
}

bool QVInputMgr::IfTwistKeyUp() const {
    return Input::KeyWentUp(Key::LeftAlt);
}

bool QVInputMgr::IfSwipeKeyUp() const {
    return Input::KeyWentUp(Key::LeftControl);
}

std::string QVInputMgr::GetInputInfo() {
    return mInputMBSingleton ? mInputMBSingleton->ToString() : std::string();
}

// This getter and the two below read the module rather than inputCfg, so after a failed load they
// report the values actually in use.
bool QVInputMgr::Enable2FingersGesture() const {
    return mInputMBSingleton ? mInputMBSingleton->Enable2FingersGesture : QVInputModule::kDefaultTwoFingers;
}

int32_t QVInputMgr::PixelTwoFingersDragThreshold() const {
    return mInputMBSingleton ? mInputMBSingleton->PixelTwoFingersDragThreshold
                             : QVInputModule::kDefaultTwoFingersThreshold;
}

int32_t QVInputMgr::MaxMultiInputCnt() const {
    return mInputMBSingleton ? mInputMBSingleton->MaxMultiInputCnt : QVInputModule::kDefaultMaxInputs;
}

bool QVInputMgr::EnableTesselRemote() const {
    // The quitting check comes first, so the touch count is not queried while the application
    // shuts down.
    return !engine::Application::IsQuitting() && Input::TouchCount() > 0;
}

}  // namespace QVClient::CustomInput
