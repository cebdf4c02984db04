/*
 * Measures straight-line world distances between the map's marker objects and its cameras, and
 * compares them with a distance the caller passes in. The getters go through the `Between`
 * helpers, so a marker or camera that is not set yields 0 instead of a failure.
 */
#include "story/pve/pve_map_info.h"

#include "core/log/qv_log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace ZR {

using QVClient::QVLog;

namespace {

/// Between the two objects' world positions; 0 when either is missing.
float Between(const Ref<SceneObject>& a, const Ref<engine::Component>& b) {
    return a && b ? Vec3::Distance(a->GetTransform()->Position(), b->GetTransform()->Position()) : 0;
}

float Between(const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    return a && b ? Vec3::Distance(a->GetTransform()->Position(), b->GetTransform()->Position()) : 0;
}

}  // namespace

float PVEMapInfo::GetTopDis() {
    return Between(topObj, uiCamera);
}

float PVEMapInfo::GetBottomDis() {
    return Between(bottomObj, uiCamera);
}

float PVEMapInfo::GetMoveCameraTopDis() {
    return Between(topObj, cameraMoveObj);
}

float PVEMapInfo::GetMoveCameraDis(Ref<SceneObject> go) {
    return Between(go, cameraMoveObj);
}

// With `topObj` or `uiCamera` missing the measured distance is 0, so a `sectionDis` of 0 or more
// counts as reached. With a distance of 5, 5 and 6 reach the top and 4 does not.
bool PVEMapInfo::ReachTop(float sectionDis) {
    const float top = GetTopDis();
    QVLog::Error("pve map top -> ui camera : {0} , section dis : {1}", top, sectionDis);
    return sectionDis >= top;
}

bool PVEMapInfo::ReachBottom(float sectionDis) {
    const float bottom = GetBottomDis();
    QVLog::Error("pve map bottom -> ui camera : {0} , section dis : {1}", bottom, sectionDis);
    return sectionDis <= bottom;
}

bool PVEMapInfo::ReachMoveCameraTop(float dis) {
    return dis >= GetMoveCameraTopDis();
}

bool PVEMapInfo::ReachMoveCameraBottom(float dis) {
    return dis <= GetMoveCameraTopDis();
}

}  // namespace ZR
