#include "assets/qv_asset_mgr.h"

namespace QVClient {

void QVAssetMgr::Init() {
    // TODO(wire): QVAssetMgr, install the hook that finds the sprites of rich text
}

void QVAssetMgr::UnInit() {}

}  // namespace QVClient
