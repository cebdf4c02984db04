#include "engine/scene/asset_stand_in.h"

#include <set>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/asset_source.h"

namespace engine {
namespace {

std::vector<const AssetStandIn*>& StandIns() {
    static std::vector<const AssetStandIn*> standIns;
    return standIns;
}

Resettable<std::set<std::string>> loggedPaths{ResetStage::Engine};

}  // namespace

AssetStandIn::AssetStandIn(const Type& kind, Maker make) : kind(kind), make(make) {
    StandIns().push_back(this);
}

AssetStandIn::~AssetStandIn() {
    std::erase(StandIns(), this);
}

Ref<Asset> AssetStandIn::Require(AssetSource& source, std::string_view path, const Type& kind) {
    try {
        return source.Require(path, kind);
    } catch (const Error& error) {
        for (const AssetStandIn* standIn : StandIns()) {
            Ref<Asset> made = standIn->kind == kind ? standIn->make(path) : nullptr;
            if (!made) continue;
            if (loggedPaths->emplace(path).second) Log::Write(LogType::Error, error.what());
            return made;
        }
        throw;
    }
}

}  // namespace engine
