// The registry behind every UI handle. Lua holds integers, never UI objects: a handle is the instance id of a
// registered scene object, 0 meaning none, from its registration until `Destroy` of it or of its registration root.
//
//   int32_t icon = QVUIGoCacheMgr::Ins()->GetChild(panel, "Icon");
//   QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(icon)->SetImage("Icons/Coin", "");
//   QVUIGoCacheMgr::Ins()->Destroy(panel, 0);   // children first, then the panel is destroyed or parked
//
// It also keeps the registered objects of the foreground canvas, and switches the UI root's blur split render on with
// the first of them and off when none is left.

#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/runtime/singleton.h"
#include "engine/object/hash.h"
#include "ui/qv_ui_go_cache.h"

namespace QVClient {

class QVUIGoCacheMgr : public QVSingleton<QVUIGoCacheMgr> {
public:
    using RegCtlInfo = QVUIControlInfoReg::RegCtlInfo;

    /// The registry needs no start-up or shut-down step; neither is supported.
    void Init() override;
    void UnInit() override;

    // Registration.
    /// `cacheUI` is the no-cache flag.
    bool RegisterPanelLuaUIInfo(std::string blueprintName, const RegCtlInfo& panelRegInfo, E_UICanvasType canvasType,
                                bool cacheUI, std::string layerName, int32_t layerOrder);
    bool RegisterNormalLuaUIInfo(std::string blueprintName, const RegCtlInfo& ctlInfo, E_UICanvasType canvasType,
                                 bool disableCacheBlueprint, std::string layerName, int32_t layerOrder);
    bool _registerControlLuaUIInfo(std::string blueprintName, const RegCtlInfo& ctlInfo, E_UICanvasType canvasType,
                                   bool disableCacheBlueprint);
    bool AddUIObjCache(int32_t id, Ref<QVUIGoCache> entry);

    // Release.
    /// `noCache` 1 forces destruction of the instance.
    bool Destroy(int32_t id, int32_t noCache);

    // Lookups; none, 0 or the empty text for a handle that is not registered.
    Ref<QVUIGoCache> GetGoCacheByInsId(int32_t id) const;
    Ref<Transform> GetTransform(int32_t id) const;
    Ref<engine::UiTransform> GetRectTransform(int32_t id) const;
    Ref<QVUIGoCache> GetPanelGoCache(std::string_view panelName) const;
    int32_t GetChild(int32_t id, std::string_view key) const;
    std::string GetSceneNodeName(int32_t id) const;
    void SetActive(int32_t id, bool active);
    /// The number of registered objects, roots and children.
    int32_t Count() const { return m_allUIGoCache.Count(); }
    /// Whether the blur split render is wanted: some registered object lives on the foreground canvas.
    bool HasForegroundObjects() const { return !m_BlurRenderer.empty(); }

    template <class T>
    Ref<T> GetPanelCSharpController(std::string_view panelName) const {
        const Ref<QVUIGoCache> entry = GetPanelGoCache(panelName);
        return entry ? entry->GetComponentCache<T>() : nullptr;
    }
    template <class T>
    Ref<T> GetComponent(int32_t id) const {
        const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
        return entry ? entry->GetComponentCache<T>() : nullptr;
    }
    template <class T>
    Ref<T> AddComponent(int32_t id) {
        const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
        return entry ? entry->AddComponent<T>() : nullptr;
    }
    template <class T>
    Ref<T> GetOrCreateComponent(int32_t id) {
        Ref<T> found = GetComponent<T>(id);
        return found ? found : AddComponent<T>(id);
    }
    template <class T>
    Ref<T> GetComponentByID(int32_t id, int32_t comId) const {
        const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
        return entry ? entry->GetComponentCacheById<T>(comId) : nullptr;
    }
    template <class T>
    Ref<List<Ref<T>>> GetComponents(int32_t id) {
        const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
        return entry ? entry->GetComponentsCache<T>() : nullptr;
    }
    /// Asks the object itself, bypassing the cache.
    template <class T>
    Ref<T> TesselGetComponent(int32_t id) const {
        const Ref<QVUIGoCache> entry = GetGoCacheByInsId(id);
        return entry && entry->sourceObj() ? entry->sourceObj()->GetComponent<T>() : nullptr;
    }

private:
    /// Entries by handle in one open-addressed array. Scripts move widgets by handle many times a frame, and among
    /// thousands of entries a lookup then costs one probe into adjacent slots instead of a bucket and a node.
    class HandleTable {
    public:
        QVUIGoCache* Find(int32_t id) const {
            const Slot* slot = FindSlot(id);
            return slot ? slot->entry.Get() : nullptr;
        }
        /// The entry's transform, kept beside it, so that moving a widget need not reach the entry at all.
        Ref<Transform> FindTransform(int32_t id) const {
            const Slot* slot = FindSlot(id);
            if (!slot) return nullptr;
            if (!slot->transform) slot->transform = slot->entry->transform();
            return slot->transform;
        }
        /// False, and nothing changes, when the handle is there already.
        bool Insert(int32_t id, Ref<QVUIGoCache> entry);
        /// Removes the handle's entry and gives it; none when there is none.
        Ref<QVUIGoCache> Take(int32_t id);
        int32_t Count() const { return count; }

    private:
        struct Slot {
            int32_t id = 0;
            Ref<QVUIGoCache> entry;  // none in an empty slot
            // The entry's object stays the same while it is registered, so this is stale only once it tests false:
            // replaced by a rect transform, or gone with its object.
            mutable Ref<Transform> transform;
        };

        // Defined here, so that lookups are compiled into their callers.
        size_t Home(int32_t id) const {
            // Instance ids are handed out in sequence; the multiplication spreads them over the table.
            constexpr uint64_t kSpread = 0x9E3779B97F4A7C15u;
            return static_cast<size_t>((static_cast<uint32_t>(id) * kSpread) >> 32) & mask;
        }
        const Slot* FindSlot(int32_t id) const {
            if (slots.empty()) return nullptr;
            for (size_t i = Home(id);; i = (i + 1) & mask) {
                const Slot& slot = slots[i];
                if (!slot.entry.Identity()) return nullptr;
                if (slot.id == id) return &slot;
            }
        }
        void Grow();

        std::vector<Slot> slots;  // a power of two long, never more than half full
        size_t mask = 0;
        int32_t count = 0;
    };

    HandleTable m_allUIGoCache;
    engine::HashMap<std::string, int32_t> m_panelGoName2Id;
    std::unordered_set<int32_t> m_BlurRenderer;
};

}  // namespace QVClient
