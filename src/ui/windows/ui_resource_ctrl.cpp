/*
 * Keeps a record of what was taken from ResourceManager, so that the same things can be handed
 * back later. The loading methods add an entry only after the load succeeded, with a kind that
 * decides which release call ReleaseEntry makes. Nothing is merged: a path taken twice has two
 * entries, and ReleaseAllResources gives it back twice.
 */
#include "ui/windows/ui_resource_ctrl.h"

#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/async_operation.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

using QVClient::QVAssetMgr;

Ref<engine::Asset> UIResourceCtrl::Load(std::string path) {
    Ref<engine::Asset> loaded = ResourceManager::Load(path);
    if (loaded) FlagResource(std::move(path), loaded, ResType::Common);
    return loaded;
}

void UIResourceCtrl::LoadAsync(std::string path, UILoadCallback callback) {
    // The list may have been released, or the window gone, by the time the load ends; the entry then still belongs
    // to this list, which releases it with the rest.
    Weak<UIResourceCtrl> self = Ref<UIResourceCtrl>(this);
    ResourceManager::LoadAsync(path, [self, path, callback](Ref<engine::AsyncOperation> operation) {
        Ref<engine::Asset> asset = QVAssetMgr::CastObject(operation);
        // Runs before the asset is recorded, so this load does not yet count in Find from inside
        // the callback.
        if (callback) callback(asset);
        if (asset) {
            // The handle is weak, so a pending load does not keep the list alive. Once the list is
            // gone nothing would give the reference back later, so it goes back at once.
            if (Ref<UIResourceCtrl> owner = self.Lock())
                owner->FlagResource(path, asset, ResType::Common);
            else
                ResourceManager::Release(path);
        }
    });
}

void UIResourceCtrl::SetImage(Ref<engine::Image> image, std::string texName) {
    // The entry holds the widget, not the sprite, because _ReleaseImage takes the widget along
    // with the path.
    if (ResourceManager::_SetImage(image, texName)) FlagResource(std::move(texName), image, ResType::Image);
}

void UIResourceCtrl::SetSpirteRenderer(Ref<engine::SpriteRenderer> sr, std::string texName) {
    if (ResourceManager::_SetSpirteRenderer(sr, texName)) FlagResource(std::move(texName), sr, ResType::Sprite);
}

void UIResourceCtrl::SetRawImage(Ref<engine::RawImage> image, std::string texName) {
    if (ResourceManager::_SetRawImage(image, texName, false))
        FlagResource(std::move(texName), image, ResType::RawImage);
}

bool UIResourceCtrl::SetRawImageRect(Ref<engine::RawImage> image, std::string texName, Rect uvRect) {
    if (!ResourceManager::_SetRawImageRect(image, texName, uvRect)) return false;
    FlagResource(std::move(texName), image, ResType::RawImage);
    return true;
}

void UIResourceCtrl::FlagResource(std::string path, Ref<engine::Asset> res, ResType resType) {
    resinfos.push_back({std::move(path), std::move(res), resType});
}

int32_t UIResourceCtrl::Find(std::string_view path) const {
    for (size_t i = 0; i < resinfos.size(); ++i)
        if (resinfos[i].path == path) return static_cast<int32_t>(i);
    return -1;
}

namespace {

void ReleaseEntry(const UIResourceCtrl::ResInfo& entry) {
    using ResType = UIResourceCtrl::ResType;
    // SetImage and SetRawImage recorded the widget itself, which is what the casts get back. A
    // sprite renderer's entry is released by path alone, and the renderer is not touched here.
    switch (entry.resType) {
        case ResType::Sprite: ResourceManager::ReleaseSprite(entry.path); break;
        case ResType::RawImage:
            ResourceManager::_ReleaseRawImage(engine::Cast<engine::RawImage>(entry.res), entry.path);
            break;
        case ResType::Image: ResourceManager::_ReleaseImage(engine::Cast<engine::Image>(entry.res), entry.path); break;
        case ResType::Common: ResourceManager::Release(entry.path); break;
    }
}

}  // namespace

void UIResourceCtrl::ReleaseAt(int32_t index) {
    // An index out of range, such as the -1 from Find, is ignored.
    if (index < 0 || static_cast<size_t>(index) >= resinfos.size()) return;
    ReleaseEntry(resinfos[static_cast<size_t>(index)]);
}

void UIResourceCtrl::Release(std::string_view path) {
    // With entries A, B, A, releasing A gives back one reference and removes the entry at 0; the
    // later A stays for another call.
    const int32_t index = Find(path);
    if (index < 0) return;
    ReleaseAt(index);
    // Releasing may have run code that changed the list; find the entry again.
    const int32_t again = Find(path);
    if (again >= 0) resinfos.erase(resinfos.begin() + again);
}

void UIResourceCtrl::ReleaseAllResources() {
    // Taken first, so that a release that records something new does not disturb the walk.
    const std::vector<ResInfo> taken = std::move(resinfos);
    // Leaves the list empty whatever the move left behind; entries recorded during the walk start
    // a new list and wait for the next release.
    resinfos.clear();
    for (const ResInfo& entry : taken) ReleaseEntry(entry);
}

}  // namespace ZR::Framework
