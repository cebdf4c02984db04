// When a pooled scroll list creates and removes its lines: one strategy for each scrolling axis, pooled by type.
//
//   Ref<LayoutLogicBase> logic = LayoutLogicBase::CreateLayoutLogic<VerticalLayoutLogic>(list);
//   logic->UpdateItems(view, content, threshold);   // after the content moved

#pragma once

#include "core/runtime/mem_obj_pool.h"
#include "engine/math/rect.h"

namespace ZR {

class BetterScrollV2;

class LayoutLogicBase : public QVClient::PooledObject {
public:
    template <class T>
    static Ref<LayoutLogicBase> CreateLayoutLogic(Ref<BetterScrollV2> scroll) {
        Ref<T> logic = QVClient::MemObjPool<T>::GetObj();
        logic->mScroll = std::move(scroll);
        return logic;
    }

    /// The move of the content by which a line of that size is added at the start.
    virtual Vec2 GetVector(float value) = 0;
    /// Creates lines at an end where the view shows a gap and removes those beyond the margin at either end, from the
    /// bounds measured before the call. True when it created or removed any.
    virtual bool UpdateItems(engine::Rect viewBounds, engine::Rect contentBounds, float threshold) = 0;

    Weak<BetterScrollV2> mScroll;

protected:
    void OnReturnToPool() override;
    Ref<BetterScrollV2> Scroll() const;
};

/// The end of the data is at the bottom.
class VerticalLayoutLogic : public LayoutLogicBase {
public:
    Vec2 GetVector(float value) override;
    bool UpdateItems(engine::Rect viewBounds, engine::Rect contentBounds, float threshold) override;
};

/// The end of the data is at the right.
class HorizontalLayoutLogic : public LayoutLogicBase {
public:
    Vec2 GetVector(float value) override;
    bool UpdateItems(engine::Rect viewBounds, engine::Rect contentBounds, float threshold) override;
};

}  // namespace ZR
