#include "tower/ui/infi_model.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace ZR {

Ref<engine::RenderTexture> InfiModel::RenderTarget() const {
    return m_renderTarget;
}

void InfiModel::SetHero(int32_t) {
    UNBUILT();
}

void InfiModel::DestroyHero() {
    UNBUILT();
}

void InfiModel::OnStart() {
    UNBUILT();
}

void InfiModel::OnFixedUpdate() {
    UNBUILT();
}

void InfiModel::OnDestroy() {
    UNBUILT();
}

}  // namespace ZR
