/*
 * Passes the lines on to LogUtil, and keeps the information switch and the hooks to the upper
 * layers. The switch is a flag for callers to read: no logging function here tests it. The path
 * functions climb from a child through its ancestors and collect their names.
 */
#include "core/log/qv_log.h"

#include <atomic>

#include "core/log/log_util.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace QVClient {
namespace {

std::atomic<bool> enableInfo = false;
const engine::ResetHook switchInfoOff{engine::ResetStage::Game, [] { enableInfo = false; }};
engine::Resettable<QVLog::Hooks> hooks{engine::ResetStage::Game};

}  // namespace

void QVLog::Debug(std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::INFO, format, args);
}

void QVLog::Info(std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::INFO, format, args);
}

void QVLog::Warning(std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::WARNING, format, args);
}

void QVLog::Error(std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::ERROR, format, args);
}

void QVLog::Fatal(std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::FATAL, format, args);
}

void QVLog::BattleLog(std::string_view format, engine::FormatArgs args) {
    Info(format, args);
}

void QVLog::DebugColor(std::string_view, std::string_view format, engine::FormatArgs args) {
    LogUtil::RunTimeLog(E_LOGLEVEL::INFO, format, args);
}

bool QVLog::ENABLE_INFO() {
    return enableInfo;
}

void QVLog::SetENABLE_INFO(bool value) {
    // The flag is stored before the hook runs, so a handler that asks ENABLE_INFO sees the new
    // value.
    enableInfo = value;
    hooks->infoSwitched(value);
}

std::string QVLog::CalculateTransformPath(Ref<Transform> root, Ref<Transform> child) {
    std::string path;
    std::string_view separator;
    // The climb meets the lowest name first, so each name goes in front of the path. The exchange
    // yields an empty separator once and "/" from then on: for B below A below the root, the path
    // grows from "B" to "A/B". A null child, or the root itself as the child, gives an empty
    // string.
    for (Ref<SceneObject> node = child ? child->GetSceneObject() : nullptr; node && node->GetTransform() != root;
         node = node->Parent()) {
        path.insert(0, node->Name() + std::string(std::exchange(separator, "/")));
    }
    return path;
}

std::string QVLog::LogPathFromUIRoot(Ref<Transform> child) {
    return CalculateTransformPath(hooks->uiRoot(), child);
}

std::string QVLog::LogSceneNodePathHierarchy(Ref<Transform> child) {
    return CalculateTransformPath(nullptr, child);
}

QVLog::Hooks& QVLog::GetHooks() {
    return *hooks;
}

}  // namespace QVClient
