// Places rectangles on one page without overlap, by keeping a list of the largest free areas.
//
//   packer->Init(512, 512, 1, "0");
//   packer->insertRectangle(100, 50, id);
//   packer->packRectangles(true);
//   IntegerRectangle place = packer->getRectangle(0);

#pragma once

#include <optional>

#include "core/runtime/pooled_object.h"
#include "engine/math/rect.h"

namespace QVClient {

struct IntegerRectangle {
    /// Leaves `id` alone.
    void Init(int32_t x, int32_t y, int32_t width, int32_t height);
    Rect ToRect() const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t id = 0;
};

class RectanglePacker : public PooledObject {
public:
    static constexpr std::string_view VERSION = "1.3.0";

    /// Once, after it has left its pool.
    void Init(int32_t width, int32_t height, int32_t padding, std::string name);

    void insertRectangle(int32_t width, int32_t height, int32_t id);
    /// Places the waiting sizes, the last first; with `sort`, the widest first. One that fits nowhere is dropped.
    /// Answers with `rectangleCount`.
    int32_t packRectangles(bool sort = true);
    bool CanUse(int32_t w, int32_t h) const;

    // The placed rectangles, in the order of placing.
    int32_t rectangleCount() const;
    IntegerRectangle getRectangle(int32_t index) const;
    int32_t getRectangleId(int32_t index) const;
    std::optional<IntegerRectangle> FindInserterRecByWH(int32_t w, int32_t h) const;
    /// As {"assets": [...]}, on one line.
    std::string GetSaveJsonString() const;

    int32_t Width() const;
    void SetWidth(int32_t width);
    int32_t Height() const;
    void SetHeight(int32_t height);
    int32_t padding() const;
    // How far the placed rectangles reach.
    int32_t packedWidth() const;
    int32_t packedHeight() const;
    std::string packeName() const;

protected:
    void OnReturnToPool() override;

private:
    struct SortableSize {
        int32_t width;
        int32_t height;
        int32_t id;
    };

    /// The leftmost that fits, unless one that fits exactly is met first.
    const IntegerRectangle* ChooseFreeArea(int32_t width, int32_t height) const;
    void SplitFreeAreas(const IntegerRectangle& placed);
    void Divide(const IntegerRectangle& area, const IntegerRectangle& divider);
    void DropContainedAreas();

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mPadding = 8;
    int32_t mPackedWidth = 0;
    int32_t mPackedHeight = 0;
    std::string mName;
    std::vector<SortableSize> mInsertList;
    std::vector<IntegerRectangle> mInsertedRectangles;
    std::vector<IntegerRectangle> mFreeAreas;
    std::vector<IntegerRectangle> mNewFreeAreas;
};

}  // namespace QVClient
