// The game's front to the asset layer, and the owner of the language tag.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_types.h"
#include "core/runtime/singleton.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "ui/qv_ui_manager.h"

namespace engine {
class AsyncOperation;
class Font;
}  // namespace engine

namespace QVClient {

/// One language of "SupportLang.json".
class I18N_LangSetting : public Object {
public:
    AUTHORED std::string tag;
    /// Its picture in the menu.
    AUTHORED std::string itemRes;
    /// 1 if it can be chosen.
    AUTHORED int32_t publish = 0;
};

class QVAssetMgr : public QVSingleton<QVAssetMgr> {
public:
    /// Lets rich text find its sprite sets.
    void Init() override;
    void UnInit() override;

    // Objects from templates (qv_asset_mgr_objects.cpp), with no container; see `SceneNodeCreateRequest`. Each is none
    // if it cannot be made, and is given back by one of the `Destroy` operations, which all do the same.

    using OnCreateSceneNode = ZR::Framework::OnCreateSceneNode;

    /// With the template's own place under the parent, and the scale 1.
    static Ref<SceneObject> CreateUIGo(std::string_view assetName, Ref<Transform> parentTrans, bool uiCache = false);
    static int32_t CreateUIGoAsync(std::string_view assetName, Ref<Transform> parentTrans, bool uiCache,
                                   OnCreateSceneNode onCreateSceneNode);
    static void DestroyUIGo(int32_t gameInsId);
    // Both park the object, out of sight on that canvas, for the next creation that prefers the cache.
    static void DestroyUIWithInstancePreserved(std::string_view assetName, Ref<SceneObject> go,
                                               E_UICanvasType canvasType);
    static void CacheUIGo(std::string_view assetName, Ref<SceneObject> go, E_UICanvasType canvasType);

    static Ref<SceneObject> CreateHUDRoot(std::string_view assetName);
    static Ref<SceneObject> CreateHUDSceneNode(std::string_view assetName, Ref<Transform> parentTrans);
    static void DestroyHUDSceneNode(int32_t insID);
    /// Stands for a unit without a model. Without its template, it is an empty object.
    static Ref<SceneObject> GetBattlePlaceholdGo(Ref<Transform> parentTrans);

    /// A new object is at (1, 1, 1) in the world unless a place is given; a cached one is not placed at all.
    static Ref<SceneObject> CreateSceneNode(std::string_view assetName, Ref<Transform> parentTrans = nullptr,
                                            std::optional<Vec3> startPos = std::nullopt,
                                            std::optional<Quat> startRot = std::nullopt, bool preferCache = false);
    static int32_t CreateSceneNodeAsync(std::string_view assetName, OnCreateSceneNode onCreateSceneNode,
                                        Ref<Transform> parentTrans = nullptr);
    static void DestroySceneNode(int32_t insID);
    static void CacheSceneNode(std::string_view assetName, Ref<SceneObject> go);
    static void DestoryCachedSceneNode(std::string_view assetName, int32_t goId);

    // Assets by path (qv_asset_mgr_objects.cpp); see `NewResMgr`. A load that gives an asset takes one reference.

    static Ref<engine::Asset> Load(std::string_view assetPath);
    /// None for an asset of another type.
    static Ref<engine::Asset> Load(std::string_view assetPath, const engine::Type& type);
    template <class T>
    static Ref<T> Load(std::string_view assetPath) {
        return Cast<T>(Load(assetPath, TypeOf<T>()));
    }
    static Ref<engine::AsyncOperation> LoadAsync(std::string_view path);
    /// The asset of such an operation, once it is done.
    static Ref<engine::Asset> CastObject(Ref<engine::AsyncOperation> asyncOperation);
    /// Answers whether there was a reference to give back.
    static bool Release(std::string_view assetPath);

    static std::string GetNameFromAssetPath(std::string_view assetpath);
    static std::optional<std::string> GetAssetPathFromName(std::string_view name, bool i18n);
    static void ClearBeforeLoading();

    // The language tag (qv_asset_mgr_tag.cpp).

    /// Its assets and texts need no variants.
    static constexpr std::string_view kBaseLanguage = "zh_CN";

    std::string I18N_TAG{kBaseLanguage};

    /// Whether lookups try a variant for `I18N_TAG` first.
    SCRIPT_PROPERTY bool IfI18nTag() const;
    /// Takes the stored tag, or else the default, which it does not store.
    void InitI18nTag();
    /// Goes back to the default for this run, if the configuration says so.
    void TryResetI18NTag();
    /// Stores it too. The caller reloads texts, screens and fonts.
    void SetI18nTag(std::string langTag);
    SCRIPT_METHOD std::string DefaultTag();
    /// Publishes the build's SDK name before the updater does, since the default tag depends on it.
    void InitNonSteamVersionSDKName();

    // The languages and their fonts (qv_asset_mgr_languages.cpp). An index is a place in the list, which has the
    // published languages first.

    using FallbacksByFont = engine::OrderedMap<std::string, std::vector<std::string>>;
    using FallbacksByLanguage = engine::OrderedMap<std::string, FallbacksByFont>;

    /// Merges the packs' list into the known one and saves that; reads the fallback fonts.
    void LoadI18NConfig();
    /// Gives the fonts their fallbacks for the current language, and releases those of the previous call.
    void LoadFontFallback();

    /// How many the menu shows.
    int32_t GetLangListCount();
    /// True for an index that is valid; logs one that is not.
    bool CheckLangIndexInvalid(int32_t index);
    Ref<I18N_LangSetting> GetLangSettingByIndex(int32_t index);
    /// Whether that is a language, and not the current one.
    bool CheckLangCanChangeByIndex(int32_t index);
    void SetI18nTagByIndex(int32_t index);
    std::string GetCurrentLangImgPath();
    std::string GetLangImgPathByIndex(int32_t index);

    // For the desktop store's build.
    /// The tag is empty if the store names no language.
    void InitLangSettingFromSteam();
    /// Falls back from a language that is not published to the first that is.
    void SteamResetTagIfNotSupport();

private:
    Ref<I18N_LangSetting> CurrentLanguage();
    Ref<engine::Font> HoldFont(const std::string& path);

    /// None until it is first loaded. An entry may be absent.
    Ref<List<Ref<I18N_LangSetting>>> mListI18nSetting;
    /// The index of the last published language.
    int32_t mI18nValidCnt = -1;
    FallbacksByLanguage mDictEntryFallBack;
    /// The paths of the fonts that the last `LoadFontFallback` holds.
    std::vector<std::string> mQLoadedAsset;
};

}  // namespace QVClient
