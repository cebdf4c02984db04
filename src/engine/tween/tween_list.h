// The tweens that the frame advances. Private to this folder.

#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class NO_SCRIPT TweenList {
public:
    ~TweenList();

    static TweenList& Get();

    void Add(Ref<Tween> tween) { tweens.push_back(std::move(tween)); }
    /// Those that are alive and not part of a sequence, oldest first.
    std::vector<Ref<Tween>> Living() const;

    /// Tweens that are made meanwhile wait for the next frame.
    void RunFrame();

private:
    void Sweep();

    std::vector<Ref<Tween>> tweens;
    /// The capacity of the last sweep's list of the killed, kept for the next one.
    std::vector<Ref<Tween>> spareDead;
};

}  // namespace engine
