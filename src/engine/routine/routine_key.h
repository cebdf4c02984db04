// What a routine is the only one of, on its scheduler (see `Scheduler::RunKeyed`).
//
//   scheduler->RunKeyed(Pulse(), RoutineKey::Tag("Pulse"), TagRule::Overwrite);

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/object.h"

namespace engine {

class SceneObject;

/// Keys of different kinds never match. A key is a plain value: making, keeping and comparing one needs the heap only
/// for a tag longer than `kShortTag`, so a keyed start can be free of allocations.
class RoutineKey {
public:
    static constexpr size_t kShortTag = 39;

    static RoutineKey Tag(std::string_view tag);
    static RoutineKey Layer(uint32_t layer);
    /// No object gives no key, and so an ordinary start.
    static RoutineKey Of(Ref<SceneObject> object);

    /// No key: an ordinary start.
    RoutineKey() = default;

    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const RoutineKey& other) const;

private:
    enum class Kind : uint8_t { None, Tag, Layer, Object };

    std::string_view TagText() const;

    Kind kind = Kind::None;
    uint8_t shortLength = 0;
    int64_t number = 0;
    std::array<char, kShortTag> shortTag{};
    std::string longTag;
};

}  // namespace engine
