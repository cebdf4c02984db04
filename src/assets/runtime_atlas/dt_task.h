// Loads one picture and copies it onto a page of the runtime atlas.

#pragma once

#include "assets/runtime_atlas/atlas_records.h"
#include "core/runtime/procedure_co_base.h"

namespace QVClient {

/// However it ends, it gives back its reference of the picture.
class DTTask : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {
        Ref<engine::Image> imgage;
        std::string path;
        Delegate<void(const std::string& path)> callback;
    };

    std::string CoTag() const override;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;

private:
    // Each of these logs why it fails.
    static bool CanBePacked(const Ref<engine::PixelTexture>& picture, std::string_view path);
    static std::optional<SpriteData> TakeOver(const SpriteData& idle);
    static std::optional<SpriteData> TakeFreshSpace(int32_t width, int32_t height);
};

}  // namespace QVClient
