/*
 * Resolves the battle constants that need a call: the layer number, the invalid vector and the
 * camp values.
 */
#include "battle/model/global_data_define.h"

#include "engine/math/vec.h"
#include "engine/scene/layers.h"

namespace QVClient::Battle {

int32_t GlobalDataDefine::BATTLEFIELD_3D_LAYERINT() {
    return engine::Layers::Number(BATTLEFIELD_3D_LAYER);
}

Vec3 GlobalDataDefine::INVALID_VECTOR3() {
    // Negative infinity equals itself, unlike NaN, so the marker can be found by comparison.
    constexpr float low = -std::numeric_limits<float>::infinity();
    return {low, low, low};
}

// `at` throws for an index outside 0 to 3.
int32_t GlobalDataDefine::GetCampValueByIndex(int32_t index) {
    return campInit.at(index);
}

int32_t GlobalDataDefine::BATTLECAMP_ME() {
    return GetCampValueByIndex(0);
}

int32_t GlobalDataDefine::BATTLECAMP_ENEMY() {
    return GetCampValueByIndex(1);
}

int32_t GlobalDataDefine::BATTLECAMP_ALLY() {
    return GetCampValueByIndex(2);
}

int32_t GlobalDataDefine::BATTLECAMP_HOSTILE() {
    return GetCampValueByIndex(3);
}

}  // namespace QVClient::Battle
