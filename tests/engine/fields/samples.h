// Types with a field of every kind that content can set.

#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quat.h"
#include "engine/object/list.h"
#include "engine/object/map.h"
#include "engine/scene/component.h"

namespace samples {

using engine::Ref;

// Fire is 0 and Water 1, while Void jumps to 200, so an enumerator's value cannot be taken for its
// place in the list. In JSON, Void is written as NULL.
enum class Element : uint8_t { Fire, Water, Void SCRIPT_NAME("NULL") = 200 };

/// A plain struct: its public fields need no mark, and the one that content cannot set is left out.
struct Hit {
    int32_t damage = 1;
    std::string sound;
    engine::Delegate<void()> onLanded;
};

template <class T>
struct Range {
    T least{};
    T most{};
};

// The link then owns the next effect, while cause merely refers to one. A ring made through then
// has to be cut by hand.
class Effect : public engine::Object {
public:
    AUTHORED Ref<Effect> then;
    AUTHORED engine::Weak<Effect> cause;
};

class Burn : public Effect {
public:
    AUTHORED float seconds = 1;
};

/// Lies before the `Object` in the classes that implement it, which moves their fields.
class Priced {
public:
    virtual ~Priced() = default;
    AUTHORED int16_t price = 0;
};

template <class T>
class Holder : public engine::Object {
public:
    AUTHORED T held{};
};

// Its fields come from three classes: price from Priced, held from Holder<double>, and the rest
// from here.
class Spell : public Priced, public Holder<double> {
public:
    uint8_t Secret() const { return secret; }

    AUTHORED engine::Weak<Effect> favourite;
    AUTHORED bool instant = false;
    AUTHORED uint64_t id = 0;
    AUTHORED Element element = Element::Fire;
    AUTHORED std::optional<std::string> title;
    AUTHORED engine::Vec3 offset;
    AUTHORED engine::Quat turn;
    AUTHORED engine::Color tint;
    AUTHORED engine::Curve fade;
    AUTHORED Range<float> reach;
    AUTHORED std::vector<Hit> hits;
    // std::vector<bool> packs its items into bits, so an item has no bool of its own whose address
    // could be taken.
    AUTHORED std::vector<bool> lanes;
    AUTHORED int32_t grid[2][3] = {};
    AUTHORED std::array<std::string, 2> lines;
    AUTHORED Ref<engine::List<int32_t>> ranks;
    AUTHORED engine::OrderedMap<Element, Hit> byElement;
    AUTHORED std::map<int32_t, std::string> byLevel;
    AUTHORED Ref<engine::Map<std::string, float>> weights;
    AUTHORED std::vector<Ref<Effect>> effects;
    AUTHORED Ref<engine::Asset> icon;
    // Unmarked on purpose for the tests: it is neither read, written nor deep-copied.
    int32_t timesCast = 0;

private:
    // The mark counts, not the access: JSON and handles reach this private field.
    AUTHORED uint8_t secret = 0;
};

// Methods append to heard, so a test can read which overload ran. As heard has no mark, no field
// path leads to it.
class Bell : public engine::Component {
public:
    void Ring() { heard += "ring;"; }
    void Ring(int32_t times) { heard += "int " + std::to_string(times) + ';'; }
    void Ring(const std::string& tune) { heard += "text " + tune + ';'; }
    // The defaulted second parameter lets a call by name with a single argument reach this method.
    void Tune(float pitch, bool /*slowly*/ = false) { volume = pitch; }
    virtual bool Mute(bool muted) { return muted; }
    NO_SCRIPT void Crack() {}
    void OnFieldsChanged() override { heard += "changed;"; }

    AUTHORED float volume = 0;
    AUTHORED Ref<Spell> spell;
    std::string heard;
};

// Overrides Mute without declaring the other methods again, so a call by name must find inherited
// ones and still run this version.
class Gong : public Bell {
public:
    bool Mute(bool muted) override {
        heard += muted ? "muted;" : "loud;";
        return muted;
    }
};

}  // namespace samples
