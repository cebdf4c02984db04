#include "ui/qv_ui_go_cache_mgr.h"

#include "core/log/qv_log.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_render_sorting_cache.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {

namespace {

constexpr std::string_view kDefaultSortingLayer = "Default";

}  // namespace

void QVUIGoCacheMgr::Init() {
    QVLog::Error("QVUIGoCacheMgr needs no start-up step");
}

void QVUIGoCacheMgr::UnInit() {
    QVLog::Error("QVUIGoCacheMgr needs no shut-down step");
}

bool QVUIGoCacheMgr::_registerControlLuaUIInfo(std::string blueprintName, const RegCtlInfo& ctlInfo,
                                               E_UICanvasType canvasType, bool disableCacheBlueprint) {
    if (!ctlInfo.sourceGo) return false;
    return QVUIGoCache::CreateUIGoCache(std::move(blueprintName), ctlInfo.sourceGo->InstanceId(), true, ctlInfo,
                                        canvasType, disableCacheBlueprint);
}

bool QVUIGoCacheMgr::RegisterPanelLuaUIInfo(std::string blueprintName, const RegCtlInfo& panelRegInfo,
                                            E_UICanvasType canvasType, bool cacheUI, std::string layerName,
                                            int32_t layerOrder) {
    if (!_registerControlLuaUIInfo(std::move(blueprintName), panelRegInfo, canvasType, cacheUI)) return false;
    if (m_panelGoName2Id.contains(panelRegInfo.key)) {
        QVLog::Warning("UI Panel NameKey is Duplicated! : {0}", panelRegInfo.key);
        return false;
    }
    const int32_t id = panelRegInfo.sourceGo->InstanceId();
    m_panelGoName2Id[panelRegInfo.key] = id;

    const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
    if (const auto sorting = entry->GetComponentCache<QVRenderSortingCache>()) {
        sorting->SetRenderLayer(layerName, layerOrder);
    }
    const Ref<engine::Canvas> canvas = GetOrCreateComponent<engine::Canvas>(id);
    GetOrCreateComponent<engine::UiRaycaster>(id);
    if (canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayer(layerName.empty() ? std::string(kDefaultSortingLayer) : layerName);
        canvas->SetSortingOrder(layerOrder);
    }
    return true;
}

bool QVUIGoCacheMgr::RegisterNormalLuaUIInfo(std::string blueprintName, const RegCtlInfo& ctlInfo,
                                             E_UICanvasType canvasType, bool disableCacheBlueprint,
                                             std::string layerName, int32_t layerOrder) {
    if (!_registerControlLuaUIInfo(std::move(blueprintName), ctlInfo, canvasType, disableCacheBlueprint)) return false;
    if (const auto sorting = GetComponent<QVRenderSortingCache>(ctlInfo.sourceGo->InstanceId())) {
        sorting->SetRenderLayer(layerName, layerOrder);
    }
    return true;
}

bool QVUIGoCacheMgr::AddUIObjCache(int32_t id, Ref<QVUIGoCache> entry) {
    if (m_allUIGoCache.contains(id)) {
        QVLog::Error("RegisterGOCache Failed! Id : {0}Duplicated! ", id);
        return false;
    }
    const E_UICanvasType canvasType = entry->CanvasType();
    m_allUIGoCache.emplace(id, std::move(entry));
    if (canvasType == E_UICanvasType::Foreground) {
        if (m_BlurRenderer.empty()) QVUIManager::Ins()->TryStartSplitRender();
        m_BlurRenderer.insert(id);
    }
    return true;
}

bool QVUIGoCacheMgr::Destroy(int32_t id, int32_t noCache) {
    const auto found = m_allUIGoCache.find(id);
    if (found == m_allUIGoCache.end()) return false;
    const Ref<QVUIGoCache> entry = found->second;
    m_allUIGoCache.erase(found);

    // Another object may carry the same key, such as a refused duplicate panel: the key keeps naming its own panel.
    if (const auto key = m_panelGoName2Id.find(entry->GoKey()); key != m_panelGoName2Id.end() && key->second == id) {
        m_panelGoName2Id.erase(key);
    }
    m_BlurRenderer.erase(id);
    if (m_BlurRenderer.empty()) QVUIManager::Ins()->RevertSplitRender();

    entry->Release(noCache);
    return true;
}

Ref<QVUIGoCache> QVUIGoCacheMgr::GetGoCacheByInsId(int32_t id) const {
    const auto found = m_allUIGoCache.find(id);
    return found == m_allUIGoCache.end() ? nullptr : found->second;
}

Ref<Transform> QVUIGoCacheMgr::GetTransform(int32_t id) const {
    const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
    return entry ? entry->transform() : nullptr;
}

Ref<engine::UiTransform> QVUIGoCacheMgr::GetRectTransform(int32_t id) const {
    const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
    return entry ? entry->rectTransform() : nullptr;
}

Ref<QVUIGoCache> QVUIGoCacheMgr::GetPanelGoCache(std::string_view panelName) const {
    const auto found = m_panelGoName2Id.find(panelName);
    return found == m_panelGoName2Id.end() ? nullptr : GetGoCacheByInsId(found->second);
}

int32_t QVUIGoCacheMgr::GetChild(int32_t id, std::string_view key) const {
    const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
    return entry ? entry->GetChild(key) : 0;
}

std::string QVUIGoCacheMgr::GetSceneNodeName(int32_t id) const {
    const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
    return entry ? entry->GetSceneNodeName() : std::string();
}

void QVUIGoCacheMgr::SetActive(int32_t id, bool active) {
    if (const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id)) entry->SetActive(active);
}

}  // namespace QVClient
