// Records with a field of every kind, for the loader's tests and its fuzz target.

#pragma once

#include <optional>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"

namespace ZR::Samples {

enum class Mood { Calm, Grim };

class Chapter : public Object {
public:
    AUTHORED int32_t id = 0;
    AUTHORED Ref<Chapter> next;
};

class Finale : public Chapter {
public:
    AUTHORED Mood mood = Mood::Calm;
};

class Tale : public Object {
public:
    AUTHORED std::string title;
    AUTHORED bool told = false;
    AUTHORED Vec2 place;
    AUTHORED std::optional<int64_t> year;
    AUTHORED std::vector<bool> omens;
    AUTHORED std::vector<Ref<Chapter>> chapters;
    AUTHORED engine::OrderedMap<std::string, int32_t> cast;
};

}  // namespace ZR::Samples
