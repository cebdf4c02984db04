// What takes the place of an asset that a file refers to and that cannot be loaded, so that one missing picture does
// not cost a whole screen. A module registers one for each kind that can be done without:
//
//   const AssetStandIn missingTexture{TypeOf<Texture>(), [](std::string_view) -> Ref<Asset> { return Magenta(); }};
//
// Code that loads an asset itself gets none instead, and decides what to do about that.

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

private:
    const Type& kind;
    Maker make;
};

}  // namespace engine
