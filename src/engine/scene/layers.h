// The 32 layers by which cameras and ray casts choose objects. Code and content both know them by name, so a name
// simply takes the next free number when it is first used.
//
//   object->SetLayer(Layers::Number("Board"));
//   Physics::Raycast(ray, 100, Layers::Mask("Board"));

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int32_t kCount = 32;
    /// Named "Default".
    static constexpr int32_t kDefault = 0;
    /// Named "UI".
    static constexpr int32_t kUi = 5;
    /// The mask with every layer's bit.
    static constexpr int32_t kAll = -1;

    /// -1, with an error, for an empty name or when all numbers are taken.
    static int32_t Number(std::string_view name);
    /// Empty for a layer without a name.
    static std::string NameOf(int32_t number);
    /// Ties a name to a number, for scripts and content that rely on it. Refused if either is taken by another.
    static bool Define(std::string_view name, int32_t number);

    static int32_t Mask(std::string_view name);
    static bool InMask(int32_t number, int32_t mask) { return (static_cast<uint32_t>(mask) >> (number & 31)) & 1; }
};

}  // namespace engine
