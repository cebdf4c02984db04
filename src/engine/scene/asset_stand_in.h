// What takes the place of an asset that a file refers to and that cannot be loaded, so that one missing picture does
// not cost a whole screen. A module registers one for each kind that can be done without:
//
//   const AssetStandIn missingTexture{TypeOf<Texture>(), [](std::string_view) -> Ref<Asset> { return Magenta(); }};
//
// Code that loads an asset itself gets none instead, and decides what to do about that. The log names the file, the
// object and the field that refer to the missing asset, where the reader knows them.

#pragma once

#include <string_view>

#include "engine/scene/asset.h"

namespace engine {

class AssetSource;

class NO_SCRIPT AssetStandIn {
public:
    /// Is given the path that failed, and may answer with none.
    using Maker = Ref<Asset> (*)(std::string_view path);

    AssetStandIn(const Type& kind, Maker make);
    AssetStandIn(const AssetStandIn&) = delete;
    AssetStandIn& operator=(const AssetStandIn&) = delete;
    ~AssetStandIn();

    /// As `AssetSource::Require`, except where exactly this kind has a stand-in: then a failure is logged, once for
    /// each path, and answered with that.
    static Ref<Asset> Require(AssetSource& source, std::string_view path, const Type& kind);
    template <class T>
    static Ref<T> Require(AssetSource& source, std::string_view path) {
        return Cast<T>(Require(source, path, TypeOf<T>()));
    }

    /// For a reader that knows better where the path came from: as `Require`, but instead of logging it throws
    /// `StandInTaken` with the stand-in, which that reader catches and passes to `Report` with its place.
    static Ref<Asset> Resolve(AssetSource& source, std::string_view path, const Type& kind);
    template <class T>
    static Ref<T> Resolve(AssetSource& source, std::string_view path) {
        return Cast<T>(Resolve(source, path, TypeOf<T>()));
    }

    /// Logs a problem that a stand-in hides, once for each text.
    static void Report(std::string_view problem);

private:
    const Type& kind;
    Maker make;
};

}  // namespace engine
