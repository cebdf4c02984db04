// The slots of a fixed-item scroll list: the rectangle that each data index covers, and the content positions that
// bring it to the view's edge or centre.
//
//   DynamicRect rect(0, -100, 80, 100, 3);
//   rect.Overlaps(visible);   // touching edges do not count

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"

namespace ZR {

enum class SnapType { Normal, Center };

class DynamicRect {
public:
    DynamicRect(float x, float y, float width, float height, int32_t index);

    engine::Rect MRect() const { return mRect; }
    /// Strict: rectangles that only touch do not overlap.
    bool Overlaps(engine::Rect other) const;
    bool Overlaps(const DynamicRect& other) const;
    /// "index:{0},x:{1},y:{2},w:{3},h:{4}".
    std::string ToString() const;

    int32_t Index = 0;

private:
    engine::Rect mRect;
};

class ItemPos {
public:
    ItemPos(int32_t i, Vec2 p, int32_t r, int32_t c) : index(i), pos(p), row(r), column(c) {}

    int32_t Index() const { return index; }
    void SetIndex(int32_t value) { index = value; }
    Vec2 Pos() const { return pos; }
    int32_t Row() const { return row; }
    int32_t Column() const { return column; }
    /// "item pos -> index : {0} , pos : {1}".
    std::string ToString() const;

private:
    int32_t index;
    Vec2 pos;
    int32_t row;
    int32_t column;
};

}  // namespace ZR
