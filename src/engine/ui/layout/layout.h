// Automatic layout. Sources say how large a rectangle wants to be; controllers size and place rectangles.
//
//   Layout::MarkDirty(list);    // before this frame is drawn
//   Layout::RebuildNow(list);   // for code that needs the sizes at once
//
// A rebuild measures widths from the leaves up and sets them from the top down, and then does the same for heights. So
// a height may depend on a width, as that of a text does.

#pragma once

#include "engine/ui/ui_transform.h"

namespace engine {

/// For a component to derive from beside its own base. A negative size is no opinion. Of the enabled sources on one
/// object, the highest priority that has an opinion counts, and among equals the largest size.
class NO_SCRIPT LayoutSource {
public:
    // Called before the sizes of that axis are read, and after those of the children are known.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() { return -1; }
    virtual float PreferredWidth() { return -1; }
    /// Its share of the room that is left when all have their preferred sizes.
    virtual float FlexibleWidth() { return -1; }
    virtual float MinHeight() { return -1; }
    virtual float PreferredHeight() { return -1; }
    virtual float FlexibleHeight() { return -1; }
    virtual int32_t LayoutPriority() { return 0; }

protected:
    virtual ~LayoutSource() = default;
};

/// For a component to derive from beside its own base. Called while it is enabled.
class NO_SCRIPT LayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// False for one that sizes only its own rectangle. Those run first.
    virtual bool ArrangesChildren() const { return true; }

protected:
    virtual ~LayoutController() = default;
};

enum class RebuildPass { PreLayout, Layout, PostLayout };

/// For a component that has work to do around the layouts; see `Layout::Enlist`.
class NO_SCRIPT RebuildListener {
public:
    virtual void Rebuild(RebuildPass pass) = 0;
    /// After all passes of all listeners.
    virtual void LayoutComplete() {}

protected:
    virtual ~RebuildListener() = default;
};

/// What a rectangle asks for along one axis. None is negative, and `preferred` is at least `min`.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class Layout {
public:
    Layout() = delete;

    /// Has the topmost layout that depends on the rectangle rebuilt. Does nothing if there is none.
    static void MarkDirty(Ref<UiTransform> rect);
    /// Rebuilds the layout on the rectangle and those that it reaches below.
    static void RebuildNow(Ref<UiTransform> rect);

    /// Whether an enabled controller beside the rectangle arranges its children.
    NO_SCRIPT static bool ArrangesChildren(const UiTransform& rect);
    /// As its sources last calculated them.
    static LayoutSizes SizesOf(Ref<UiTransform> rect, int32_t axis);

    /// Has the listener called in each pass of the next rebuild, if its component is still enabled by then.
    NO_SCRIPT static void Enlist(Ref<RebuildListener> listener);
    /// Whether the layouts that were due are being run right now.
    static bool IsRebuilding();
    /// Runs the layouts that are due, and those that they make due. The canvases call it.
    NO_SCRIPT static void RebuildDirty();

private:
    static void RebuildFrom(const Ref<UiTransform>& root);
    static void RebuildDueWithin(const Ref<UiTransform>& top);
};

}  // namespace engine
