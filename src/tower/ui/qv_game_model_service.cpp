#include "tower/ui/qv_game_model_service.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/raw_image.h"
#include "tower/ui/infi_model.h"

namespace ZR {

void QVGameModelService::SetRenderTexture(Ref<engine::RawImage>, int32_t) {
    UNBUILT();
}

void QVGameModelService::SetActive(bool) {
    UNBUILT();
}

void QVGameModelService::DeleteHero() {
    UNBUILT();
}

void QVGameModelService::ReleaseModelCache() {
    UNBUILT();
}

void QVGameModelService::InitModelStage(Delegate<void()>) {
    UNBUILT();
}

}  // namespace ZR
