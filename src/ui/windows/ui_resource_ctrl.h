// What one window has loaded by path, so that it can all be given back when the window goes.
//
//   resctl->SetImage(icon, "Icon/Gold");   // recorded
//   resctl->ReleaseAllResources();         // the icon's sprite released and cleared

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"

namespace engine {
class Asset;
class Image;
class RawImage;
class SpriteRenderer;
}  // namespace engine

namespace ZR::Framework {

class UIResourceCtrl : public Object {
public:
    enum class ResType { Common = 0, Image = 1, RawImage = 2, Sprite = 3 };

    /// One thing loaded: the asset itself (`Common`) or the widget that shows it.
    struct ResInfo {
        std::string path;
        Ref<engine::Asset> res;
        ResType resType = ResType::Common;
    };

    using UILoadCallback = Delegate<void(Ref<engine::Asset> res)>;

    Ref<engine::Asset> Load(std::string path);
    /// The callback hears of a failed load too, with none.
    void LoadAsync(std::string path, UILoadCallback callback);
    void SetImage(Ref<engine::Image> image, std::string texName);
    void SetSpirteRenderer(Ref<engine::SpriteRenderer> sr, std::string texName);
    void SetRawImage(Ref<engine::RawImage> image, std::string texName);
    bool SetRawImageRect(Ref<engine::RawImage> image, std::string texName, Rect uvRect);

    void FlagResource(std::string path, Ref<engine::Asset> res, ResType resType);
    /// The first entry of that path, or -1.
    int32_t Find(std::string_view path) const;
    /// Gives the entry's reference back but keeps the entry.
    void ReleaseAt(int32_t index);
    /// Releases and forgets the first entry of that path.
    void Release(std::string_view path);
    void ReleaseAllResources();

private:
    /// In the order recorded; a path may come more than once.
    std::vector<ResInfo> resinfos;
};

}  // namespace ZR::Framework
