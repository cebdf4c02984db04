/*
 * Puts one picture into the runtime atlas. The routine loads it, checks it, finds a slot, copies
 * the pixels and reports the slot to `DynamicTextureMgr`. A slot is either an idle one taken over
 * or new space on a page. Failures of the checks or the slot search are logged, and
 * `OnDTCompleted` is then not called.
 */
#include "assets/runtime_atlas/dt_task.h"

#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/runtime_atlas/rectangle_packer.h"
#include "core/log/qv_log.h"
#include "engine/render/texture.h"
#include "engine/scene/async_operation.h"
#include "engine/ui/graphics/image.h"

namespace QVClient {

std::string DTTask::CoTag() const {
    return "DTTask";
}

Routine DTTask::DoExcecute(Boxed<IProcedureParam> boxed) {
    // Refers into `boxed`, which the routine takes by value so that the parameters outlast its
    // waits.
    const Param& param = boxed.As<Param>();
    const Ref<DynamicTextureMgr> atlas = DynamicTextureMgr::Ins();
    const Ref<engine::AsyncOperation> loading = QVAssetMgr::LoadAsync(param.path);
    if (loading) co_yield TimingMgr::WaitUntilDone(loading);

    std::optional<SpriteData> slot;
    const auto picture = loading ? Cast<engine::PixelTexture>(QVAssetMgr::CastObject(loading)) : nullptr;
    if (param.imgage && CanBePacked(picture, param.path)) {
        const int32_t width = picture->Width(), height = picture->Height();
        co_yield TimingMgr::WaitUntilDone(atlas->GetUselessSprite(width, height));
        // The search leaves its answer in this shared field. It is taken and cleared straight
        // after the wait, so that no other task uses the same slot.
        const std::optional<SpriteData> idle = std::exchange(atlas->UselessSprite, std::nullopt);
        slot = idle ? TakeOver(*idle) : TakeFreshSpace(width, height);
        if (slot) {
            atlas->GetPackerByName(slot->packer)
                ->texture->CopyFrom(picture, {0, 0, width, height}, static_cast<int32_t>(slot->rect.x),
                                    static_cast<int32_t>(slot->rect.y));
        }
    }
    // Comes after the copy, which still reads the loaded texture, and runs on failure too.
    QVAssetMgr::Release(param.path);
    // The path serves as both file and id of the record.
    if (slot) atlas->OnDTCompleted({param.path, param.path, param.imgage, param.callback}, slot->packer, slot->rect);
}

// The null test must stay first, as the later ones read the picture. A side exactly as long as the
// page's passes.
bool DTTask::CanBePacked(const Ref<engine::PixelTexture>& picture, std::string_view path) {
    if (!picture) {
        QVLog::Error("DT : cannt find image ! path : {0}", path);
    } else if (std::max(picture->Width(), picture->Height()) > DynamicTextureMgr::TEXTURE_SIZE()) {
        QVLog::Error("DT : A texture size is bigger than the sprite sheet size!");
    } else if (!picture->IsReadable()) {
        QVLog::Error("DT : texture isReadable is FALSE ! path : {0}", path);
    } else {
        return true;
    }
    return false;
}

// Strikes the old picture off its page, since its slot gets new pixels. Only a missing page makes
// this fail; a path missing from the list is just logged. The result still carries the old path,
// so the caller uses only page and rectangle.
std::optional<SpriteData> DTTask::TakeOver(const SpriteData& idle) {
    const Ref<PackerData> page = DynamicTextureMgr::Ins()->GetPackerByName(idle.packer);
    if (!page) {
        QVLog::Error("DT Task Error : cannt find packer data ! packer name : {0}", idle.packer);
        return std::nullopt;
    }
    if (!engine::RemoveFirst(page->pathList, idle.path)) {
        QVLog::Error("DT : packer data remove path error ! path : {0}", idle.path);
    }
    return idle;
}

// The count before the insertion is also the index the new rectangle should get. With five on the
// page, `index` is 5: a result of 6 means it was placed and can be read at 5, while 5 means it
// found no room.
std::optional<SpriteData> DTTask::TakeFreshSpace(int32_t width, int32_t height) {
    const Ref<RectanglePacker> packer = DynamicTextureMgr::Ins()->GetCanUsePacker(width, height)->rp;
    const int32_t index = packer->rectangleCount();
    packer->insertRectangle(width, height, 0);
    if (packer->packRectangles(true) == index) {
        QVLog::Error("DT Task Error : packer cal error! packer name:{0} , w:{1} , h:{2}", packer->packeName(), width,
                     height);
        return std::nullopt;
    }
    return SpriteData{packer->packeName(), packer->getRectangle(index).ToRect()};
}

}  // namespace QVClient
