// Counts the users of each loaded asset, by its name. The last release unloads the asset, unless it is a template, and
// gives back the reference that its load took of its bundle.
//
// An asset that was destroyed by other means is forgotten when it is next asked for; its bundle is not released then.

#pragma once

#include <string_view>

#include "assets/asset_types.h"

namespace ZR::Framework {

class BundleHold;

class ObjectReference1 {
public:
    ObjectReference1() = delete;

    /// Records it with one reference, unless the name has a record. Its bundle is looked up at its last release.
    static bool AddObject(std::string_view assetName, Ref<engine::Asset> obj);
    /// The same for a load, whose hold on its bundle the new record takes over.
    NO_SCRIPT static bool AddLoadedObject(std::string_view assetName, Ref<engine::Asset> obj, const BundleHold& hold);

    /// Takes one more reference, which calls off a delayed release.
    static Ref<engine::Asset> GetObject(std::string_view assetName);
    /// Takes no reference.
    static Ref<engine::Asset> GetObjectDirect(std::string_view assetName);
    static int32_t GetObjectRefCount(std::string_view assetName);
    static bool IsObjectLoaded(std::string_view assetName);

    // These answer whether the name had a record.
    static bool ReleaseObject(std::string_view assetName);
    /// The delay falls by one frame's time at each logic tick, so it lasts longer than its seconds.
    static bool ReleaseObjectDelay(std::string_view assetName, float delaySec);

    /// Advances the delayed releases.
    static void CheckReleaseObjects();
    static void ReleaseAllDelayedObjects();

    /// The number of records.
    static int32_t GetObjectReferencesCount();
    SCRIPT_METHOD static std::string DumpObjectReferenceCount();
    static void SaveSnapshotObjectReferenceCount();
    /// The changes since the last snapshot, which it renews.
    SCRIPT_METHOD static std::string DumpSnapshotObjectReferenceCountDiff();
};

}  // namespace ZR::Framework
