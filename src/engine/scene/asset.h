// The base of whatever has a name, an instance id and a life that can be ended: textures, clips and sounds, but also
// scene objects and components, since a loaded template is made of those.
//
//   Ref<Texture> picture = source->Load<Texture>("icons/coin.png");
//   picture->Destroy();   // at the end of this frame; from then on `picture` tests as absent
//
// Assets come from an `AssetSource` (asset_source.h), which makes them with the decoders of asset_decoder.h.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class Asset : public Object {
public:
    explicit Asset(std::string name = {});

    virtual const std::string& Name() const { return assetName; }
    virtual void SetName(std::string name);

    /// Above zero, and never given to anything else in this process.
    int32_t InstanceId() const { return instanceId; }

    /// Destroys it at the end of this frame, or of the first frame by which `delay` seconds of game time have passed.
    void Destroy(float delay = 0);
    /// Destroys it inside the call. Destroying anything twice is harmless.
    void DestroyNow();

    /// The assets that come out of the same file, such as a model's clips or a template's components. They are loaded
    /// as "file#name", or by asking for the file as their kind.
    NO_SCRIPT virtual std::vector<Ref<Asset>> Parts() { return {}; }

    /// "name (Type)"
    std::string ToString() const override;

protected:
    /// Lets go of what the asset holds, while references to it still test as present. Runs at most once, and not at all
    /// when the last reference goes first, so the destructor must be able to do without it.
    virtual void OnUnload() {}

    /// One that answers no logs why.
    virtual bool MayBeDestroyed() const { return true; }

private:
    std::string assetName;
    int32_t instanceId;
    bool unloading = false;
};

}  // namespace engine
