/*
 * Maps integer handles to pooled UI entries and panel keys to handles, so a panel is found by name
 * first and then by handle. Registration goes through `QVUIGoCache::CreateUIGoCache`, after which
 * the panel and control variants set the sorting on what they registered. `Destroy` undoes this:
 * the entry leaves the table, the panel key and the foreground set before it is released. The
 * foreground set drives the split render of `QVUIManager`, which starts before the first member
 * goes in and is reverted when the set is empty.
 */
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

bool QVUIGoCacheMgr::HandleTable::Insert(int32_t id, Ref<QVUIGoCache> entry) {
    if (Find(id)) return false;
    // Growing first keeps the table at most half full, so the probe below and the one in
    // `FindSlot` are sure to meet an empty slot. With 64 slots the 33rd entry gives 33 * 2 = 66 >
    // 64 and doubles the table; a table without slots gets its first 64.
    if (static_cast<size_t>(count + 1) * 2 > slots.size()) Grow();
    size_t i = Home(id);
    while (slots[i].entry.Identity()) i = (i + 1) & mask;
    // The slot starts without a transform, so `FindTransform` asks the new entry for its own.
    slots[i] = Slot{id, std::move(entry)};
    ++count;
    return true;
}

// Linear probing keeps no tombstones: each entry after the freed slot that may not stand before it is moved back.
Ref<QVUIGoCache> QVUIGoCacheMgr::HandleTable::Take(int32_t id) {
    if (slots.empty()) return nullptr;
    size_t hole = Home(id);
    while (slots[hole].entry.Identity() && slots[hole].id != id) hole = (hole + 1) & mask;
    if (!slots[hole].entry.Identity()) return nullptr;
    Ref<QVUIGoCache> taken = std::move(slots[hole].entry);
    slots[hole] = Slot{};
    --count;
    for (size_t next = (hole + 1) & mask; slots[next].entry.Identity(); next = (next + 1) & mask) {
        const size_t home = Home(slots[next].id);
        // Both distances are counted back from `next`, and the mask keeps them right across the
        // end of the array. With the hole at 5 and `next` at 6, an entry whose home is 5 gives 1
        // >= 1 and moves; one whose home is 6 gives 0 >= 1 and stays, because a lookup that starts
        // at 6 would miss it at 5.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slots[hole] = std::move(slots[next]);
            slots[next] = Slot{};
            hole = next;
        }
    }
    return taken;
}

void QVUIGoCacheMgr::HandleTable::Grow() {
    constexpr size_t kFirstSize = 64;
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slots.empty() ? kFirstSize : slots.size() * 2));
    // `Home` reads the mask and `Insert` counts again, so both are set before the entries go back
    // in. The doubled table takes them all without growing a second time.
    mask = slots.size() - 1;
    count = 0;
    for (Slot& slot : old) {
        if (slot.entry.Identity()) Insert(slot.id, std::move(slot.entry));
    }
}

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
    // The object is registered under its handle by now, so a refusal here leaves it reachable by
    // handle while the name keeps pointing to the earlier panel.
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
        // An empty layer name becomes the default layer here, while the sorting cache above
        // receives the name as given.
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
    // Read now, because the entry is moved away in the next step.
    const E_UICanvasType canvasType = entry->CanvasType();
    if (!m_allUIGoCache.Insert(id, std::move(entry))) {
        QVLog::Error("RegisterGOCache Failed! Id : {0}Duplicated! ", id);
        return false;
    }
    if (canvasType == E_UICanvasType::Foreground) {
        if (m_BlurRenderer.empty()) QVUIManager::Ins()->TryStartSplitRender();
        m_BlurRenderer.insert(id);
    }
    return true;
}

bool QVUIGoCacheMgr::Destroy(int32_t id, int32_t noCache) {
    // Taken out before the rest, so that a lookup or a second `Destroy` of this handle during the
    // release finds nothing.
    const Ref<QVUIGoCache> entry = m_allUIGoCache.Take(id);
    if (!entry.Identity()) return false;

    // Another object may carry the same key, such as a refused duplicate panel: the key keeps naming its own panel.
    if (const auto key = m_panelGoName2Id.find(entry->GoKey()); key != m_panelGoName2Id.end() && key->second == id) {
        m_panelGoName2Id.erase(key);
    }
    m_BlurRenderer.erase(id);
    // Reached for objects of other canvases too: while the set is empty, each destruction calls
    // the revert again, so `RevertSplitRender` has to bear repetition.
    if (m_BlurRenderer.empty()) QVUIManager::Ins()->RevertSplitRender();

    entry->Release(noCache);
    return true;
}

Ref<QVUIGoCache> QVUIGoCacheMgr::GetGoCacheByInsId(int32_t id) const {
    return m_allUIGoCache.Find(id);
}

Ref<Transform> QVUIGoCacheMgr::GetTransform(int32_t id) const {
    return m_allUIGoCache.FindTransform(id);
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
