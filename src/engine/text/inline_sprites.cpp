/*
 * Finds the pictures for a rich text's tags, and remembers which set the request handler gave for
 * each name. A new handler and the unloading of a set both advance the revision of Font, since
 * either may change how a text is set.
 */
#include "engine/text/inline_sprites.h"

#include <algorithm>
#include <utility>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/text/font.h"

namespace engine {
namespace {

/// Players can type tags, so there may be any number of names.
constexpr size_t kMaxRememberedNames = 1024;

// Kept together so that a new handler starts without the answers of the old one.
struct Requests {
    Delegate<Ref<InlineSprites>(std::string)> handler;
    HashMap<std::string, Ref<InlineSprites>> answers;
};

// The handler may be a script's.
Resettable<Requests> requests{ResetStage::Game};

}  // namespace

Ref<Sprite> InlineSprites::At(int32_t index) const {
    return index >= 0 && std::cmp_less(index, sprites.size()) ? sprites[index] : nullptr;
}

Ref<Sprite> InlineSprites::Named(std::string_view name) const {
    const auto found =
        std::ranges::find_if(sprites, [&](const auto& sprite) { return sprite && sprite->Name() == name; });
    return found == sprites.end() ? nullptr : *found;
}

void InlineSprites::SetRequestHandler(Delegate<Ref<InlineSprites>(std::string)> handler) {
    *requests = {std::move(handler)};
    Font::AdvanceRevision();
}

Ref<InlineSprites> InlineSprites::Request(std::string_view name) {
    if (const auto known = requests->answers.find(name); known != requests->answers.end()) {
        // A null that still has an identity was a set once. A null without one means that the
        // handler found nothing, and that answer stands.
        const bool unloaded = !known->second && known->second.Identity();
        if (!unloaded) return known->second;
    }
    if (requests->answers.size() >= kMaxRememberedNames) {
        // Forgets only the names without a live set; they are asked for again when they next turn
        // up.
        std::erase_if(requests->answers, [](const auto& answer) { return !answer.second; });
    }
    Ref<InlineSprites> found;
    Guarded([&] { found = requests->handler(std::string(name)); });
    // Looks the name up afresh, since the handler may have changed the map. A set that is already
    // unloaded is stored as a plain null, so that it is not taken for one to ask for again.
    return requests->answers[std::string(name)] = found ? found : nullptr;
}

void InlineSprites::OnUnload() {
    sprites.clear();
    Font::AdvanceRevision();
}

}  // namespace engine
