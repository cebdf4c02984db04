/*
 * Sets up the asset layer, steps its queues and empties it again. `Initialize` hooks the
 * low-memory event and the sprite lookup, and `Update` then moves every queue on by one step per
 * tick. `OnLowMemory` and `ClearBeforeLoading` share most of their clean-up, but the latter also
 * cancels requests and clears tagged bundles. The scene and shader calls at the end open bundles
 * through `CreateAssetBundle` and keep them open.
 */
#include "assets/asset_manager.h"

#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_create_request.h"
#include "assets/bundles/bundle_reference.h"
#include "assets/internal/asset_kinds.h"
#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/resource_manager.h"
#include "assets/resource_utils.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scenes/scene_load_request.h"
#include "binding/lua_vm.h"
#include "core/log/game_logger.h"
#include "core/settings/static_config.h"
#include "engine/bundle/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "lua/qv_lua_manager.h"

namespace ZR::Framework {
namespace {

// Both failure codes are negative because 0 is a valid count: a bundle may hold no shaders.
constexpr int32_t kNoShaderBundle = -1;
constexpr int32_t kNoVariantCollection = -2;

// The order of the fields matters: `_datPath` is built from `_fileRootPath`, and members are
// initialised in the order of their declaration.
struct Paths {
    std::string _fileRootPath = engine::DataFolders::Persistent();
    std::string _datPath = _fileRootPath + "/dat";
};

engine::Resettable<Paths> paths{engine::ResetStage::Engine};

void CollectScriptGarbage() {
    if (const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv()) vm->CollectGarbage();
}

// Registers each shader under a numbered name so that a reference to it stays. Three shaders
// become shaderref0, shaderref1 and shaderref2, and the answer is 3. The numbers start again from
// 0 on each call.
int32_t KeepAllShaders(engine::Bundle& bundle) {
    int32_t count = 0;
    for (const auto& shader : bundle.LoadAllOf(TypeOf<engine::Shader>())) {
        ObjectReference1::AddObject(Format("shaderref{0}", count++), shader);
    }
    GameLogger::Log(Format("shaderCount: {0}", count));
    return count;
}

int32_t WarmUp(engine::ShaderVariantList& variants) {
    const int32_t count = variants.VariantCount();
    variants.WarmUp();
    // Logged after `WarmUp`, so that `IsWarmedUp` reports the outcome.
    GameLogger::Log(Format("shader warmup shaderCount: {0} variantCount: {1} isWarmedUp: {2}", variants.ShaderCount(),
                           count, variants.IsWarmedUp()));
    return count;
}

}  // namespace

std::string AssetManager::fileRootPath() {
    return paths->_fileRootPath;
}

std::string AssetManager::datPath() {
    return paths->_datPath;
}

// "dat" as the prefix gives the same path as `datPath()`. The path is returned whatever `Create`
// answers.
std::string AssetManager::MakeDirValidUnderFileRootPath(std::string_view prefix) {
    std::string path = Format("{0}/{1}", fileRootPath(), prefix);
    engine::Folder::Create(path);
    return path;
}

void AssetManager::Initialize() {
    engine::Application::OnLowMemory() += &OnLowMemory;
    SceneNodePool::Initialize();
    ResourceManager::InstallSpriteAssetHook();
}

// Loads step before releases, so a reference that a load callback takes in this tick is already
// held when the release checks run. Bundles come last, after the objects that were loaded from
// them.
void AssetManager::Update() {
    BundleCreateRequest::CheckAssetBundleCreateRequests();
    AssetLoadRequest::CheckAssetLoadRequests();
    SceneNodeCreateRequest::CheckSceneNodeCreateRequests();
    SceneLoadRequest::CheckSceneLoadRequests();
    ObjectReference1::CheckReleaseObjects();
    BundleReference::CheckUnloadBundles();
}

// Requests under way go on, and tagged bundles stay. The 0 is the number of cached nodes to keep.
void AssetManager::OnLowMemory() {
    ReleaseAllDelayedObjects();
    DestroyAllCachedSceneNodes(0);
    engine::AssetSource::UnloadUnreferenced();
    CollectScriptGarbage();
}

// Cancelling comes first, and it also adjusts the names in `excludeList`. `ClearTagAssetsBundles`
// therefore gets the adjusted names, and would get the raw ones if it were moved up.
void AssetManager::ClearBeforeLoading(ExcludeList excludeList) {
    CancelAllAsyncRequest(excludeList);
    ReleaseAllDelayedObjects();
    DestroyAllCachedSceneNodes(0);
    ClearTagAssetsBundles(excludeList);
    AtlasSprites::ClearAllAtlasSpriteRefs();
    CollectScriptGarbage();
}

void AssetManager::CancelAllAsyncRequest(ExcludeList excludeList) {
    // Has to precede the three cancels, which all take the adjusted names.
    ResourceUtils::AdjustAssetNames(excludeList);
    BundleCreateRequest::CancelAllAssetBundleCreateRequest(excludeList);
    AssetLoadRequest::CancelAllLoadObjectRequest(excludeList);
    SceneLoadRequest::CancelAllSceneLoadRequest(excludeList);
}

bool AssetManager::HasScene(std::string_view sceneName) {
    if (StaticConfig::RUN_VIA_BUNDLES) {
        return static_cast<bool>(BundleAssets::GetBundleAssetInfo(Format("Scenes/{0}", sceneName), 0));
    }
    return engine::Scenes::Exists(sceneName);
}

void AssetManager::LoadSingleScene(std::string_view sceneName) {
    if (StaticConfig::RUN_VIA_BUNDLES) {
        // The scene "City" is listed as "Scenes/City", while the engine loads it by the bare name.
        // The reference taken here is never given back, which keeps the bundle open.
        CreateAssetBundle(BundleAssets::GetAssetBundleName(Format("Scenes/{0}", sceneName)));
    }
    engine::Scenes::Load(sceneName, engine::SceneLoadMode::Single);
}

// The bundle's reference is kept on every path that opens it, also when the answer is -2.
int32_t AssetManager::LoadAllShaders(const BundleName& abName, std::string_view shaderVariantCollectionName) {
    const Ref<engine::Bundle> bundle = CreateAssetBundle(abName);
    if (!bundle) return kNoShaderBundle;
    if (shaderVariantCollectionName.empty()) return KeepAllShaders(*bundle);

    using Variants = engine::ShaderVariantList;
    // The cast makes a missing asset and one of another type end alike, in the error below.
    if (const auto variants = Cast<Variants>(bundle->LoadNamed(shaderVariantCollectionName, TypeOf<Variants>()))) {
        return WarmUp(*variants);
    }
    GameLogger::Error(Format("Load failed: {0}, {1}", abName, shaderVariantCollectionName));
    return kNoVariantCollection;
}

AssetManager::AssetType AssetManager::GetAssetType(const engine::Type& t) {
    return KindOf(t);
}

bool AssetManager::CanLoadAssetAtPath(std::string_view) {
    return false;
}

}  // namespace ZR::Framework
