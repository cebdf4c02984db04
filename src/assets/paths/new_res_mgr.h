// The loader behind `ResourceManager`: loads by path, whose progress a routine can wait for.
//
//   Ref<AsyncOperation> loading = NewResMgr::LoadAsync("Card/Wolf");
//   co_yield TimingMgr::WaitUntilDone(loading);
//   Show(QVAssetMgr::CastObject(loading));
//   NewResMgr::Release("Card/Wolf");

#pragma once

#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/asset.h"
#include "engine/scene/async_operation.h"

namespace ZR::Framework {

class NewResMgr {
public:
    NewResMgr() = delete;

    using UserCallback = Delegate<void(const std::string& path)>;
    using AsyncLoadCallback = Delegate<void(Ref<engine::AsyncOperation> operation)>;

    /// Stands for a load that had no need of the engine's workers. It is done from the start.
    class SimulateResourceRequest : public engine::AsyncOperation, public QVClient::ISimulatedOperation {
    public:
        explicit SimulateResourceRequest(Ref<engine::Asset> asset = nullptr);

        Ref<engine::Asset> asset;
    };

    /// Takes one reference of the asset, if there is one.
    static Ref<engine::Asset> Load(std::string_view path, UserCallback userCallback = nullptr);
    /// As `Load`, but an asset of another kind counts as none, and no reference of it is kept.
    NO_SCRIPT static Ref<engine::Asset> LoadAs(std::string_view path, const engine::Type& kind,
                                               UserCallback userCallback = nullptr);
    /// The operation goes to the callback on a later logic tick; without a callback, it is the answer.
    static Ref<engine::AsyncOperation> LoadAsync(std::string_view path, AsyncLoadCallback callback = nullptr,
                                                 UserCallback userCallback = nullptr);
    /// The engine's running load for that request, or else a simulated one with the asset that is known already.
    static Ref<engine::AsyncOperation> GetRequestingAsyncOperation(int32_t requestID);

    /// Gives back one reference, and answers whether there was one. An operation is done some frames before the logic
    /// tick counts its reference; a release in between takes effect at that tick.
    static bool Release(std::string_view path);
};

}  // namespace ZR::Framework
