/*
 * Forwards the component's per-frame callback to the static update; no state is kept.
 */
#include "assets/asset_manager_updater.h"

#include "assets/asset_manager.h"

namespace ZR::Framework {

void AssetManagerUpdater::OnUpdate() {
    AssetManager::Update();
}

}  // namespace ZR::Framework
