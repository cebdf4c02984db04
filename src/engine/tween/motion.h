// What the constructors of tweens share. Private to this folder.

#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/tween/tweens.h"

namespace engine::detail {

/// `Prepare` is called when the tween first moves. It reads the start values, and answers with the function that shows
/// a progress.
template <class Prepare>
class NO_SCRIPT Motion final : public Tween {
public:
    Motion(float seconds, Prepare prepare) : Tween(seconds), prepare(std::move(prepare)) {}

private:
    void Begin() override { show.emplace((*prepare)()); }
    void Show(float progress, bool) override { (*show)(progress); }

    void Release() override {
        Tween::Release();
        show.reset();
        prepare.reset();
    }

    std::optional<std::invoke_result_t<Prepare&>> show;
    std::optional<Prepare> prepare;
};

template <class Prepare>
Ref<Tween> MakeMotion(Ref<Object> target, float duration, Prepare prepare) {
    Ref<Tween> tween = Make<Motion<Prepare>>(duration, std::move(prepare));
    tween->SetTarget(std::move(target));
    return tween;
}

/// The way of a punch or a shake: offsets that are visited in turn, from zero back to zero.
class NO_SCRIPT JoltPath {
public:
    JoltPath(const Punch& punch, float duration);
    JoltPath(const Shake& shake, float duration);

    Vec3 At(float progress) const;

private:
    std::vector<Vec3> stops{Vec3()};
};

}  // namespace engine::detail
