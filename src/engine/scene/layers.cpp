/*
 * Keeps one table of names indexed by layer number, which a reset takes back to its two preset
 * entries. A number with an empty name counts as free. Looking up an unknown name claims a free
 * number, so even asking for a mask can change the table.
 */
#include "engine/scene/layers.h"

#include <array>

#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"

namespace engine {
namespace {

struct LayerNames : std::array<std::string, Layers::kCount> {
    LayerNames() {
        at(Layers::kDefault) = "Default";
        at(Layers::kUi) = "UI";
    }
};

Resettable<LayerNames> names{ResetStage::Engine};

bool IsLayer(int32_t number) {
    return number >= 0 && number < Layers::kCount;
}

}  // namespace

int32_t Layers::Number(std::string_view name) {
    if (name.empty()) {
        Log::Error("A layer's name cannot be empty");
        return -1;
    }
    if (const int32_t known = IndexOf(*names, name); known >= 0) return known;
    const int32_t free = IndexOf(*names, "");
    if (free < 0) {
        Log::Error("There is no number left for the layer \"{0}\"", name);
    } else {
        names->at(free) = name;
    }
    return free;
}

std::string Layers::NameOf(int32_t number) {
    return IsLayer(number) ? names->at(number) : "";
}

bool Layers::Define(std::string_view name, int32_t number) {
    const bool valid = IsLayer(number) && !name.empty();
    // Repeating an existing pair succeeds and changes nothing. Giving "Board" the number 5 fails,
    // because that one is already "UI".
    if (!valid || (names->at(number) != name && (!names->at(number).empty() || Contains(*names, name)))) {
        Log::Error("The layer \"{0}\" cannot have the number {1}", name, number);
        return false;
    }
    names->at(number) = name;
    return true;
}

int32_t Layers::Mask(std::string_view name) {
    const int32_t number = Number(name);
    // Layer 5 gives 32. The shift is unsigned because layer 31 lands on the sign bit.
    return number < 0 ? 0 : static_cast<int32_t>(1u << number);
}

}  // namespace engine
