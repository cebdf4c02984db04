/*
 * Connects rich text to the asset layer through `InstallSpriteAssetHook` at start-up.
 */
#include "assets/qv_asset_mgr.h"

#include "assets/paths/resource_manager.h"

namespace QVClient {

void QVAssetMgr::Init() {
    ZR::Framework::ResourceManager::InstallSpriteAssetHook();
}

void QVAssetMgr::UnInit() {}

}  // namespace QVClient
