#include "story/pve/pve_map_info.h"

#include "core/log/unbuilt.h"

namespace ZR {

float PVEMapInfo::GetTopDis() {
    UNBUILT();
    return 0;
}

float PVEMapInfo::GetBottomDis() {
    UNBUILT();
    return 0;
}

float PVEMapInfo::GetMoveCameraTopDis() {
    UNBUILT();
    return 0;
}

float PVEMapInfo::GetMoveCameraDis([[maybe_unused]] Ref<SceneObject> go) {
    UNBUILT();
    return 0;
}

bool PVEMapInfo::ReachTop([[maybe_unused]] float sectionDis) {
    UNBUILT();
    return false;
}

bool PVEMapInfo::ReachBottom([[maybe_unused]] float sectionDis) {
    UNBUILT();
    return false;
}

bool PVEMapInfo::ReachMoveCameraTop([[maybe_unused]] float dis) {
    UNBUILT();
    return false;
}

bool PVEMapInfo::ReachMoveCameraBottom([[maybe_unused]] float dis) {
    UNBUILT();
    return false;
}

}  // namespace ZR
