/*
 * Tests list slots for overlap on both axes and formats slots and positions as text.
 */
#include "ui/lists/dynamic_rect.h"

#include "engine/object/format.h"

namespace ZR {

DynamicRect::DynamicRect(float x, float y, float width, float height, int32_t index)
    : Index(index), mRect(x, y, width, height) {}

bool DynamicRect::Overlaps(engine::Rect other) const {
    // A slot from y -100 to 0 misses a rectangle starting at y 0, since 0 < 0 fails.
    return other.XMax() > mRect.x && other.x < mRect.XMax() && other.YMax() > mRect.y && other.y < mRect.YMax();
}

bool DynamicRect::Overlaps(const DynamicRect& other) const {
    return Overlaps(other.mRect);
}

std::string DynamicRect::ToString() const {
    return engine::Format("index:{0},x:{1},y:{2},w:{3},h:{4}", Index, mRect.x, mRect.y, mRect.width, mRect.height);
}

std::string ItemPos::ToString() const {
    return engine::Format("item pos -> index : {0} , pos : {1}", index, pos.ToString());
}

}  // namespace ZR
