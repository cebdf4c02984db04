// The pictures that rich text can show among its letters.
//
//   <sprite=2>   <sprite name="coin">       from the text's own set
//   <sprite="Icons" name="coin">            from the set that the request handler finds for "Icons"

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/delegate.h"
#include "engine/render/sprite.h"

namespace engine {

class InlineSprites : public Asset {
public:
    /// A tag picks one by its place or its name.
    AUTHORED std::vector<Ref<Sprite>> sprites;
    /// Their height, as a multiple of the font size.
    AUTHORED float scale = 1;

    // None if there is no such sprite.
    Ref<Sprite> At(int32_t index) const;
    Ref<Sprite> Named(std::string_view name) const;

    /// Says who finds the sets that tags name, until the next reset. The handler is asked once for each name, and again
    /// only if its answer has been unloaded.
    static void SetRequestHandler(Delegate<Ref<InlineSprites>(std::string name)> handler);
    static Ref<InlineSprites> Request(std::string_view name);

protected:
    void OnUnload() override;
};

}  // namespace engine
