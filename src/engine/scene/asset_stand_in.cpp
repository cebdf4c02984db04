/*
 * Answers a failed load with a substitute, if one is registered for the kind. `Resolve` tries the
 * source and hands the substitute over inside a thrown `StandInTaken`; `Require` catches that,
 * reports it and returns the substitute. `Report` remembers the texts it has logged, so a repeated
 * failure adds one line.
 */
#include "engine/scene/asset_stand_in.h"

#include <set>

#include "engine/fields/json_fields.h"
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

Resettable<std::set<std::string, std::less<>>> loggedTexts{ResetStage::Engine};

}  // namespace

AssetStandIn::AssetStandIn(const Type& kind, Maker make) : kind(kind), make(make) {
    StandIns().push_back(this);
}

AssetStandIn::~AssetStandIn() {
    std::erase(StandIns(), this);
}

Ref<Asset> AssetStandIn::Require(AssetSource& source, std::string_view path, const Type& kind) {
    try {
        return Resolve(source, path, kind);
    } catch (const StandInTaken& taken) {
        Report(taken.what());
        return Cast<Asset>(taken.standIn);
    }
}

Ref<Asset> AssetStandIn::Resolve(AssetSource& source, std::string_view path, const Type& kind) {
    try {
        return source.Require(path, kind);
    } catch (const Error& error) {
        for (const AssetStandIn* standIn : StandIns()) {
            // The kind must be the same, not merely derived. A maker that answers with none lets
            // the search go on to the next.
            if (Ref<Asset> made = standIn->kind == kind ? standIn->make(path) : nullptr) {
                throw StandInTaken(error.what(), made);
            }
        }
        // Nothing stood in, so the source's own error goes on to the caller.
        throw;
    }
}

void AssetStandIn::Report(std::string_view problem) {
    if (loggedTexts->emplace(problem).second) Log::Write(LogType::Error, problem);
}

}  // namespace engine
