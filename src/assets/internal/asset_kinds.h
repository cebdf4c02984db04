// Between the kinds of the bundle list and the engine's types.

#pragma once

#include "assets/asset_manager.h"

namespace ZR::Framework {

/// Null for a kind that cannot be loaded.
const engine::Type* TypeToLoad(AssetManager::AssetType kind);

AssetManager::AssetType KindOf(const engine::Type& type);

}  // namespace ZR::Framework
