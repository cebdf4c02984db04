#pragma once

#include "engine/object/object.h"
#include "engine/object/reset.h"

namespace engine {

/// A built-in asset, as a static object. It is made on first use, and again if someone has destroyed it.
template <class T>
class SharedAsset {
public:
    constexpr explicit SharedAsset(Ref<T> (*make)()) : make(make) {}

    const Ref<T>& Get() {
        if (!*asset) *asset = make();
        return *asset;
    }

private:
    Ref<T> (*make)();
    Resettable<Ref<T>> asset{ResetStage::Engine};
};

}  // namespace engine
