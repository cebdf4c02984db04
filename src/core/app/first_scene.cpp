/*
 * Hooks the root in, then opens the entry scene from its bundle.
 */
#include "core/app/first_scene.h"

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "core/app/zr_root.h"
#include "engine/scene/scene.h"

namespace ZR {

void OpenFirstScene() {
    using Framework::AssetManager, Framework::BundleAssets;
    engine::Scenes::Events().beforeFirstScene += &ZRRoot::OnBeforeSceneLoad;
    // The bundle's name is looked up next, so the list must be there first.
    BundleAssets::LoadBundleList(true);
    AssetManager::CreateAssetBundle(BundleAssets::GetAssetBundleName(engine::Format("Scenes/{0}", kFirstScene)));
    engine::Scenes::Load(kFirstScene);
}

}  // namespace ZR
