// The registry entry behind one UI handle: the registered object, its key, canvas and template, the components listed
// for it on the template, its registered children by key, and the pictures set through it, which it releases together
// with the object. Entries are pooled; `QVUIGoCacheMgr` hands them out and takes them back.
//
//   Ref<QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
//   entry->SetRawImage("Texture/Banner/Spring");
//   Ref<engine::Button> ok = entry->GetComponentCache<engine::Button>();

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/runtime/pooled_object.h"
#include "engine/object/hash.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_manager.h"

namespace engine {
class Director;
class Image;
class RawImage;
class StatePlayer;
class UiTransform;
}  // namespace engine

namespace ZR {
class FadePicture;
}

namespace QVClient {

class DTImageRefInfo;
class ImageRefInfo;
class RawImageRefInfo;
class ResourceRefInfo;

class QVUIGoCache : public PooledObject {
public:
    using RegCtlInfo = QVUIControlInfoReg::RegCtlInfo;

    /// The local scale of a hidden object.
    static constexpr Vec3 hideScale() { return {0.001f, 0.001f, 0.001f}; }
    static constexpr std::string_view _ENTER_KEYNAME = "_VisibleEnter";

    /// Takes an entry from the pool, fills it and registers it; a refused entry goes back.
    static bool CreateUIGoCache(std::string blueprintName, int32_t id, bool ctlRoot, const RegCtlInfo& regInfo,
                                E_UICanvasType canvasType, bool disableCacheBlueprint);
    NO_SCRIPT static Ref<QVUIGoCache> Create();

    void Init(std::string blueprintName, int32_t id, bool ctlRoot, const RegCtlInfo& regInfo, E_UICanvasType canvasType,
              bool disableCacheBlueprint);
    /// Releases the pictures, the children and then the object (destroyed, or kept for reuse), and goes back to the
    /// pool.
    void Release(int32_t noCache);
    void SetOverrideNotifyResMgr(bool value) { mNotifyResMgr = value; }

    const std::string& GoKey() const { return goKey; }
    Ref<SceneObject> sourceObj() const { return mSourceObj; }
    /// The handle; 0 once released.
    int32_t InstanceId() const { return instanceId; }
    E_UICanvasType CanvasType() const { return canvasType; }
    const std::string& BlueprintName() const { return mBlueprintName; }
    bool NotifyResMgr() const { return mNotifyResMgr; }
    bool DisableCacheBlueprint() const { return mDisableCacheBlueprint; }
    Ref<Transform> transform() const;
    /// The cached rect transform, else the object's own.
    Ref<engine::UiTransform> rectTransform() const;

    // Components, by exact runtime type.
    template <class T>
    Ref<T> GetComponentCache() const {
        const auto found = m_dicComRec.find(&TypeOf<T>());
        return found == m_dicComRec.end() ? nullptr : Cast<T>(found->second);
    }
    template <class T>
    Ref<T> GetComponentCacheById(int32_t comId) const {
        const auto found = m_dicComIdRec.find(comId);
        return found == m_dicComIdRec.end() ? nullptr : Cast<T>(found->second);
    }
    /// Every component of type T on the object itself, in a list that the next call overwrites.
    template <class T>
    Ref<List<Ref<T>>> GetComponentsCache() {
        if (!mComsRetList) {
            mComsRetList = MakeList<Ref<T>>();
            clearRetList = [](Object& list) { static_cast<List<Ref<T>>&>(list).clear(); };
        }
        Ref<List<Ref<T>>> list = Cast<List<Ref<T>>>(mComsRetList);
        if (!list) {
            LogInvalidResultCollection();
            return nullptr;
        }
        list->clear();
        if (mSourceObj) {
            for (const Ref<Component>& component : mSourceObj->Components()) {
                if (Ref<T> found = Cast<T>(component)) list->push_back(std::move(found));
            }
        }
        return list;
    }
    /// None when a component of type T is recorded already.
    template <class T>
    Ref<T> AddComponent() {
        if (m_dicComRec.contains(&TypeOf<T>()) || !mSourceObj) return nullptr;
        Ref<T> component = GetOrCreateComponent<T>(mSourceObj);
        RecordComponent(TypeOf<T>(), component);
        return component;
    }
    template <class T>
    static Ref<T> GetOrCreateComponent(Ref<SceneObject> go) {
        return go ? go->GetOrAddComponent<T>() : nullptr;
    }
    /// Records it under its exact type and its instance id; false when that type is recorded already.
    NO_SCRIPT bool _registerComponent(Ref<Component> com);

    Ref<engine::Image> GetImage() const;
    Ref<engine::RawImage> GetRawImage() const;
    Ref<engine::StatePlayer> GetSimpleAnimation() const;
    Ref<engine::Director> GetClipDirector() const;
    Ref<ZR::FadePicture> GetFadePicture() const;

    // Children.
    int32_t GetChild(std::string_view key) const;
    int32_t GetChildrenGoCount() const { return static_cast<int32_t>(m_childGoCacheId.size()); }
    /// In registration order.
    const std::vector<int32_t>& ForEachChildSceneNodeId() const { return m_childGoCacheId; }

    // Visibility.
    std::string GetSceneNodeName() const;
    void SetActive(bool active);
    /// Hides by alpha and a tiny scale, keeping the object active; false without a cached canvas group.
    bool SetVisible(bool active, float alpha);
    bool TryPlayEnterAnim();

    // Pictures and resources.
    /// 0 on success, -1 without an image widget or when the sprite cannot be set.
    int32_t SetImage(std::string path, std::string autoGenTag);
    NO_SCRIPT static std::string modifyPathByAutoGenTag(std::string_view path, std::string_view autoGenTag);
    void SetImageAlpha(float a);
    void ReleaseImage();
    void SetRawImage(std::string path);
    /// Fades the widget in once the texture has loaded.
    void SetRawImageAsync(std::string path);
    void SetRawImageAlpha(float a);
    void ReleaseRawImage();
    /// Through the runtime texture atlas.
    void SetImageDynamic(std::string path);
    void ReleaseDT();
    /// A resource that some other component of type T shows; `setter` answers whether it could.
    template <class T, class Setter>
    void SetOtherTypeRes(std::string path, Setter setter) {
        const Ref<T> component = GetComponentCache<T>();
        if (!component) return;
        OnOtherTypeResSet(setter(component, path), path, TypeOf<T>().FullName());
    }
    void ReleaseOtherTypeRes();
    NO_SCRIPT void ReleaseAllDynamicRes();

protected:
    void OnReturnToPool() override;

private:
    friend class QVUIGoCacheMgr;

    void AddChild(const RegCtlInfo& childInfo);
    bool RecordComponent(const engine::Type& type, Ref<Component> com);
    void OnOtherTypeResSet(bool succeeded, const std::string& path, const std::string& typeName);
    /// Records the ask; false when nothing is to be loaded for it.
    bool AskRawImage(const std::string& path);
    void OnRawImageLoaded(const std::string& path, Ref<engine::Asset> texture);
    void LogInvalidResultCollection() const;
    std::string SourceName() const;

    int32_t instanceId = 0;
    std::string goKey;
    Ref<SceneObject> mSourceObj;
    mutable Ref<Transform> mTransform;
    mutable const SceneObject* mTransformOwner = nullptr;
    E_UICanvasType canvasType = E_UICanvasType::Noraml;
    std::string mBlueprintName;
    bool mNotifyResMgr = false;
    bool mDisableCacheBlueprint = false;
    std::unordered_map<const engine::Type*, Ref<Component>> m_dicComRec;
    std::vector<Ref<Component>> comRecOrder;  // the same components, in the order they were recorded
    std::unordered_map<int32_t, Ref<Component>> m_dicComIdRec;
    std::vector<int32_t> m_childGoCacheId;
    engine::HashMap<std::string, int32_t> m_childName2ID;
    Ref<Object> mComsRetList;
    void (*clearRetList)(Object&) = nullptr;
    bool mPlayedEnterAnim = false;
    Ref<RawImageRefInfo> rawImageRef;
    Ref<ImageRefInfo> imageRef;
    Ref<ResourceRefInfo> otherResRef;
    Ref<DTImageRefInfo> dtRef;
    /// The path of the latest request to the runtime atlas.
    std::string dtRequested;
    /// The path of the latest picture asked of the raw image widget: a load that ends after a later ask is dropped.
    std::string rawRequested;
};

}  // namespace QVClient
