/*
 * Keeps one pooled entry per registered UI object, holding its components by type, its children by
 * key and the pictures loaded for it. CreateUIGoCache fills an entry through Init, which registers
 * the children the same way, and then adds it to QVUIGoCacheMgr under the object's instance id.
 * The setters load a picture by path and record it, so that Release can give it back. Release also
 * passes the children to the manager for destruction, hands a root object to the asset layer and
 * returns the entry to the pool. Loads that finish later compare the instance id to learn whether
 * the entry still stands for the same object.
 */
#include "ui/qv_ui_go_cache.h"

#include <algorithm>

#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "assets/paths/resource_manager.h"
#include "assets/paths/use_records.h"
#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/atlas_records.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/animation/clip_player.h"
#include "engine/render/texture.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "story/clips/scene/fade_picture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_release.h"

namespace QVClient {

using ZR::Framework::AssetLoadRequest, ZR::Framework::AssetManager, ZR::Framework::ObjectReference1,
    ZR::Framework::ResourceManager;

namespace {

constexpr std::string_view kNoSourceName = "NullSourceObj";
constexpr int32_t kForceDestroy = 1;

Ref<Transform> TransformOf(const Ref<SceneObject>& object) {
    return object ? object->GetTransform() : nullptr;
}

}  // namespace

Ref<QVUIGoCache> QVUIGoCache::Create() {
    return MemObjPool<QVUIGoCache>::GetObj();
}

bool QVUIGoCache::CreateUIGoCache(std::string blueprintName, int32_t id, bool ctlRoot, const RegCtlInfo& regInfo,
                                  E_UICanvasType canvasType, bool disableCacheBlueprint) {
    const Ref<QVUIGoCache> entry = Create();
    // Init comes before AddUIObjCache, so children are in the manager before their parent is.
    entry->Init(std::move(blueprintName), id, ctlRoot, regInfo, canvasType, disableCacheBlueprint);
    if (QVUIGoCacheMgr::Ins()->AddUIObjCache(id, entry)) return true;
    // The refused entry's children were registered on their own, and stay so, as they would have with it.
    entry->m_childGoCacheId.clear();
    entry->m_childName2ID.clear();
    entry->mSourceObj = nullptr;
    entry->instanceId = 0;
    // Returned directly and not through Release, which would destroy the children's entries and,
    // for a root, hand the object to the asset layer.
    entry->ReturnToPool();
    return false;
}

void QVUIGoCache::Init(std::string blueprintName, int32_t id, bool ctlRoot, const RegCtlInfo& regInfo,
                       E_UICanvasType canvasType, bool disableCacheBlueprint) {
    instanceId = id;
    mSourceObj = regInfo.sourceGo;
    goKey = regInfo.key;
    this->canvasType = canvasType;
    mBlueprintName = std::move(blueprintName);
    // Set for a root alone: Release tells the asset layer about objects that have it, while
    // children made by AddChild pass false.
    mNotifyResMgr = ctlRoot;
    mDisableCacheBlueprint = disableCacheBlueprint;
    mPlayedEnterAnim = false;
    m_dicComRec.clear();
    m_dicComIdRec.clear();
    comRecOrder.clear();

    for (const Ref<Component>& component : regInfo.m_comRegInfo) {
        if (component) {
            _registerComponent(component);
        } else if (mSourceObj) {
            QVLog::Error(
                "收集的组件为空,请检查UIBlueprint:{0} 是否保存了空引用，以及逻辑是否有不正确的SceneNode.Destroy",
                QVLog::LogPathFromUIRoot(mSourceObj->GetTransform()));
        }
    }
    // Runs last because AddChild hands canvasType down and names mSourceObj in its log.
    for (const RegCtlInfo& childInfo : regInfo.m_childCtlRegInfo) AddChild(childInfo);
}

void QVUIGoCache::AddChild(const RegCtlInfo& childInfo) {
    if (!childInfo.sourceGo) {
        QVLog::Error("UIGoCache ChildInfo Error !! BlueprintName : {0}",
                     QVLog::LogPathFromUIRoot(TransformOf(mSourceObj)));
        return;
    }
    const int32_t childId = childInfo.sourceGo->InstanceId();
    // Two records for one object under the same parent share one entry, built from the first, and
    // each key leads to it.
    if (std::ranges::find(m_childGoCacheId, childId) == m_childGoCacheId.end()) {
        if (!CreateUIGoCache("", childId, false, childInfo, canvasType, false)) return;
        m_childGoCacheId.push_back(childId);
    }
    // The first use of a key wins. If "icon" names object 101 and then 102, GetChild("icon") gives
    // 101, yet 102 is still in the id list and is released with the parent. A refused child gets
    // no key.
    m_childName2ID.try_emplace(childInfo.key, childId);
}

void QVUIGoCache::Release(int32_t noCache) {
    const Ref<QVUIGoCache> keep = this;  // the pool may drop it once it is back
    // An object that is destroyed goes at the end of the frame, and that frame still draws it: it is hidden before the
    // pictures that it shows by path are taken from it, or it would show them as blank squares once more.
    const bool destroyed = mSourceObj && mNotifyResMgr && (noCache == kForceDestroy || mDisableCacheBlueprint);
    if (destroyed) mSourceObj->SetActive(false);
    // Must run while the components are still recorded, since the image releases look up their
    // widget to clear it.
    ReleaseAllDynamicRes();

    // The list is moved out first, so nothing a child's destruction does to this entry can disturb
    // the loop.
    const std::vector<int32_t> children = std::move(m_childGoCacheId);
    m_childGoCacheId.clear();
    for (int32_t childId : children) QVUIGoCacheMgr::Ins()->Destroy(childId, 0);

    // One destroyed by other means, with its parent for example, still has to leave the asset layer's registry, and
    // cannot be kept for later.
    if (mSourceObj.Identity() && mNotifyResMgr) {
        if (!mSourceObj || noCache == kForceDestroy || mDisableCacheBlueprint) {
            // Goes by id because the object itself may already be gone; instanceId is therefore
            // zeroed further down, after this call.
            QVAssetMgr::DestroyUIGo(instanceId);
        } else {
            QVAssetMgr::DestroyUIWithInstancePreserved(mBlueprintName, mSourceObj, canvasType);
        }
    }
    mSourceObj = nullptr;
    mTransform = nullptr;
    mTransformOwner = nullptr;
    // From here on a load still on its way no longer matches its registered id, and its callback
    // gives the picture back.
    instanceId = 0;

    m_dicComIdRec.clear();
    const std::vector<Ref<Component>> components = std::move(comRecOrder);
    comRecOrder.clear();
    for (const Ref<Component>& component : components) {
        if (!component) continue;  // destroyed with its object, or on its own
        // Components with their own cleanup are told in the order they were recorded, after the
        // object went to the asset layer.
        if (auto* release = dynamic_cast<IQVUIRelease*>(component.Get())) release->Clear();
    }
    m_dicComRec.clear();

    m_childName2ID.clear();
    mPlayedEnterAnim = false;
    if (mComsRetList) clearRetList(*mComsRetList);
    ReturnToPool();
}

// Leaves imageRef, rawImageRef, dtRef and otherResRef untouched, so ReleaseAllDynamicRes must have
// given them back before an entry that showed pictures gets here.
void QVUIGoCache::OnReturnToPool() {
    instanceId = 0;
    goKey.clear();
    mSourceObj = nullptr;
    mTransform = nullptr;
    mTransformOwner = nullptr;
    mBlueprintName.clear();
    mNotifyResMgr = false;
    mDisableCacheBlueprint = false;
    m_dicComRec.clear();
    comRecOrder.clear();
    m_dicComIdRec.clear();
    m_childGoCacheId.clear();
    m_childName2ID.clear();
    mPlayedEnterAnim = false;
    dtRequested.clear();
    rawRequested.clear();
}

Ref<Transform> QVUIGoCache::transform() const {
    // Kept, because scripts move widgets by handle many times a frame. A transform that another one replaced, or
    // that went with its object, tests false, and then the object is asked again.
    if (mSourceObj.Get() != mTransformOwner || !mTransform) {
        mTransform = TransformOf(mSourceObj);
        // Serves only for the comparison above, which notices that the entry now stands for
        // another object.
        mTransformOwner = mSourceObj.Get();
    }
    return mTransform;
}

Ref<engine::UiTransform> QVUIGoCache::rectTransform() const {
    // A recorded component is preferred; otherwise the object's own transform is used, so this
    // also works for templates that did not list it.
    if (Ref<engine::UiTransform> cached = GetComponentCache<engine::UiTransform>()) return cached;
    return mSourceObj ? Cast<engine::UiTransform>(mSourceObj->GetTransform()) : nullptr;
}

bool QVUIGoCache::_registerComponent(Ref<Component> com) {
    return com && RecordComponent(com->GetType(), com);
}

bool QVUIGoCache::RecordComponent(const engine::Type& type, Ref<Component> com) {
    // One component is kept per type. A second of the same type is refused and enters neither the
    // id map nor the order list, so Release will not call Clear on it.
    if (!com || !m_dicComRec.try_emplace(&type, com).second) return false;
    m_dicComIdRec.try_emplace(com->InstanceId(), com);
    // The move comes last, because the line before still needs com.
    comRecOrder.push_back(std::move(com));
    return true;
}

Ref<engine::Image> QVUIGoCache::GetImage() const {
    return GetComponentCache<engine::Image>();
}

Ref<engine::RawImage> QVUIGoCache::GetRawImage() const {
    return GetComponentCache<engine::RawImage>();
}

Ref<engine::StatePlayer> QVUIGoCache::GetSimpleAnimation() const {
    return GetComponentCache<engine::StatePlayer>();
}

Ref<engine::Director> QVUIGoCache::GetClipDirector() const {
    return GetComponentCache<engine::Director>();
}

Ref<ZR::FadePicture> QVUIGoCache::GetFadePicture() const {
    return GetComponentCache<ZR::FadePicture>();
}

int32_t QVUIGoCache::GetChild(std::string_view key) const {
    const auto found = m_childName2ID.find(key);
    // 0 stands for no such child, the same value that a released entry has as its id.
    return found == m_childName2ID.end() ? 0 : found->second;
}

std::string QVUIGoCache::GetSceneNodeName() const {
    return mSourceObj ? mSourceObj->Name() : std::string();
}

void QVUIGoCache::SetActive(bool active) {
    if (mSourceObj) mSourceObj->SetActive(active);
}

// Hides by alpha, input and scale while the object stays active. Without a live object or a
// recorded CanvasGroup it changes nothing and returns false.
bool QVUIGoCache::SetVisible(bool active, float alpha) {
    const Ref<engine::CanvasGroup> group = GetComponentCache<engine::CanvasGroup>();
    if (!mSourceObj || !group) return false;
    const Ref<engine::UiTransform> rect = rectTransform();
    if (!active) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        if (rect) rect->SetLocalScale(hideScale());
        return true;
    }
    group->SetInteractable(true);
    if (rect) rect->SetLocalScale({1, 1, 1});
    // When the enter animation starts, the alpha argument is not applied. With such a state, the
    // first SetVisible(true, 0.8) plays it and the next one sets 0.8.
    if (!TryPlayEnterAnim()) group->SetAlpha(alpha);
    return true;
}

bool QVUIGoCache::TryPlayEnterAnim() {
    if (mPlayedEnterAnim) return false;
    const Ref<engine::StatePlayer> player = GetSimpleAnimation();
    if (!player || !player->GetState(_ENTER_KEYNAME)) return false;
    player->Stop();
    player->Rewind();
    player->Play(_ENTER_KEYNAME);
    // Set only after the animation was started, so a template without the state is asked again at
    // the next show. Release clears it, so a reused entry can play again.
    mPlayedEnterAnim = true;
    return true;
}

// With the tag "Shop", "UI/Shop/icon" becomes "AutoGen_Shop/UI-Shop-icon": the slashes are
// flattened so that the picture sits directly in the tag's folder. Without a tag the path is
// unchanged.
std::string QVUIGoCache::modifyPathByAutoGenTag(std::string_view path, std::string_view autoGenTag) {
    if (autoGenTag.empty()) return std::string(path);
    std::string flat(path);
    std::ranges::replace(flat, '/', '-');
    return Format("AutoGen_{0}/{1}", autoGenTag, flat);
}

std::string QVUIGoCache::SourceName() const {
    return mSourceObj ? mSourceObj->Name() : std::string(kNoSourceName);
}

// Returns 0 when the picture was set and -1 otherwise. After a failure the record of the earlier
// picture stays as it was.
int32_t QVUIGoCache::SetImage(std::string path, std::string autoGenTag) {
    const std::string name = modifyPathByAutoGenTag(path, autoGenTag);
    const Ref<engine::Image> image = GetImage();
    if (!image) return -1;
    if (!ResourceManager::_SetImage(image, name)) {
        QVLog::Error("Set Image Failed!! Path is : {0} ObjectName : {1}", name, SourceName());
        return -1;
    }
    if (!imageRef) imageRef = ImageRefInfo::Create();
    imageRef->RecordImageResPath(image, name);
    return 0;
}

void QVUIGoCache::SetImageAlpha(float a) {
    if (const Ref<engine::Image> image = GetImage()) {
        Color color = image->GetColor();
        color.a = a;
        image->SetColor(color);
    }
}

void QVUIGoCache::ReleaseImage() {
    // No record means that no picture was set by path here, so the sprite authored in the template
    // is left alone.
    if (!imageRef) return;
    if (const Ref<engine::Image> image = GetImage()) image->SetSprite(nullptr);
    imageRef->ReturnToPool();
    imageRef = nullptr;
}

// Notes the wanted path and tells whether a load is needed. An empty path or a missing widget
// changes nothing.
bool QVUIGoCache::AskRawImage(const std::string& path) {
    // A picture shown now and asked for again stays, whatever is still loading.
    if (rawImageRef && rawImageRef->SameAsCurrent(path)) {
        // With A shown and B still loading, asking for A again makes B's callback find another
        // wanted path and release B.
        rawRequested = path;
        return false;
    }
    if (!GetRawImage() || path.empty()) return false;
    rawRequested = path;
    return true;
}

void QVUIGoCache::SetRawImage(std::string path) {
    if (!AskRawImage(path)) return;
    const Ref<engine::RawImage> image = GetRawImage();
    if (!ResourceManager::_SetRawImage(image, path, false)) {
        QVLog::Error("Set Raw Image Failed!! Path is : {0} Object Name : {1}", path, SourceName());
        return;
    }
    // A widget that an earlier load left faded out shows this picture.
    image->CrossFadeAlpha(1, 0, true);
    if (!rawImageRef) rawImageRef = RawImageRefInfo::Create();
    rawImageRef->RecordRawImageResPath(image, path);
}

void QVUIGoCache::SetRawImageAsync(std::string path) {
    if (!AskRawImage(path)) return;
    const Ref<engine::RawImage> image = GetRawImage();
    // A widget with no texture would draw as a blank square during the load, so it is faded out
    // until OnRawImageLoaded fades it in.
    if (!image->GetTexture()) image->CrossFadeAlpha(0, 0, true);

    // The entry may be released, and handed out for another object, before the load ends.
    const Lease<QVUIGoCache> registration = Ref<QVUIGoCache>(this);
    const int32_t registeredId = instanceId;
    // The callback compares name with rawRequested, so it relies on the loader reporting the path
    // just as it was asked for.
    const auto loaded = [registration, registeredId](const std::string& name, Ref<engine::Asset> asset, int32_t,
                                                     int32_t) {
        if (!asset) return;
        const Ref<QVUIGoCache> entry = registration.Lock();
        // A recycled list item shows only the picture asked for last.
        if (!entry || entry->instanceId != registeredId || entry->rawRequested != name) {
            // The finished load holds a use of the picture, which has to be given back when nobody
            // will show it.
            ObjectReference1::ReleaseObject(name);
            return;
        }
        entry->OnRawImageLoaded(name, std::move(asset));
    };
    AssetLoadRequest::LoadObjectAsync(ZR::Framework::kNewRequestId, registeredId, path, 0, loaded,
                                      AssetManager::AssetType::Texture);
}

void QVUIGoCache::OnRawImageLoaded(const std::string& path, Ref<engine::Asset> texture) {
    const Ref<engine::RawImage> image = GetRawImage();
    const Ref<engine::Texture> shown = Cast<engine::Texture>(texture);
    // An asset that is not a texture, or a widget gone since the request, ends here with the use
    // given back.
    if (!image || !shown) {
        ObjectReference1::ReleaseObject(path);
        return;
    }
    image->CrossFadeAlpha(1, 0, true);
    image->SetTexture(shown);
    if (!rawImageRef) rawImageRef = RawImageRefInfo::Create();
    rawImageRef->RecordRawImageResPath(image, path);
}

void QVUIGoCache::SetRawImageAlpha(float a) {
    if (const Ref<engine::RawImage> image = GetRawImage()) {
        Color color = image->GetColor();
        color.a = a;
        image->SetColor(color);
    }
}

void QVUIGoCache::ReleaseRawImage() {
    // Cleared before the early return, so that a first picture still loading is also dropped when
    // it arrives.
    rawRequested.clear();
    if (!rawImageRef) return;
    if (const Ref<engine::RawImage> image = GetRawImage()) image->SetTexture(nullptr);
    rawImageRef->ReturnToPool();
    rawImageRef = nullptr;
}

void QVUIGoCache::SetImageDynamic(std::string path) {
    // The picture shown last is not the one that will stay while a later request is on its way, or after it failed.
    if (dtRef && dtRef->SameAsCurrent(path) && dtRequested == path) return;
    const Ref<engine::Image> image = GetImage();
    if (!image) return;
    dtRequested = path;
    const Lease<QVUIGoCache> registration = Ref<QVUIGoCache>(this);
    // Copied now, because the entry may carry another object's id by the time the callback runs.
    const int32_t registeredId = instanceId;
    DynamicTextureMgr::Ins()->SetImage(image, path, [registration, registeredId, image](const std::string& resolved) {
        const Ref<QVUIGoCache> entry = registration.Lock();
        if (!entry || entry->instanceId != registeredId) {
            // The picture's showing was counted for this call; nobody records it now.
            DynamicTextureMgr::Ins()->RemoveRecord(resolved);
            return;
        }
        // Recorded under the path the manager resolved, which is also what the branch above
        // removes.
        if (!entry->dtRef) entry->dtRef = DTImageRefInfo::Create();
        entry->dtRef->RecordDTImageResPath(image, resolved);
    });
}

void QVUIGoCache::ReleaseDT() {
    dtRequested.clear();
    if (!dtRef) return;
    dtRef->ReturnToPool();
    dtRef = nullptr;
}

void QVUIGoCache::OnOtherTypeResSet(bool succeeded, const std::string& path, const std::string& typeName) {
    if (!succeeded) {
        // The placeholders are numbered, so {2} prints typeName first although it is passed last.
        QVLog::Error("Set Res Failed!! Res Type : {2} Path is : {0} Object Name : {1}", path, SourceName(), typeName);
        return;
    }
    if (!otherResRef) otherResRef = ResourceRefInfo::Create();
    otherResRef->RecordResPath(path);
}

void QVUIGoCache::ReleaseOtherTypeRes() {
    if (!otherResRef) return;
    otherResRef->ReturnToPool();
    otherResRef = nullptr;
}

void QVUIGoCache::ReleaseAllDynamicRes() {
    ReleaseRawImage();
    ReleaseImage();
    ReleaseOtherTypeRes();
    ReleaseDT();
}

// Reads mComsRetList without a test, so it may be called only while that list is set.
void QVUIGoCache::LogInvalidResultCollection() const {
    QVLog::Error("GetComponentsCache Failed!! Invalid ResultCollection Type : {0}", mComsRetList->GetType().Name());
}

}  // namespace QVClient
