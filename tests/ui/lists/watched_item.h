// An item that lets a test act from inside the list's call that shows it, as a script's listener would.

#pragma once

#include <functional>

#include "ui/lists/better_scroll_v2_item.h"

namespace ZR {

class WatchedItem : public BetterScrollV2Item {
public:
    void OnScrollItemUpdate(int32_t csItemIdx, int32_t parentGoId) override;
    void OnSnapItemFinished(int32_t parentGoId) override;

    /// Called after the scripts have heard of the item; tests set it and clear it.
    static std::function<void(WatchedItem&)>& onShown();
    /// Called after the scripts have heard that the list snapped onto the item.
    static std::function<void(WatchedItem&)>& onSnapped();
};

inline void WatchedItem::OnScrollItemUpdate(int32_t csItemIdx, int32_t parentGoId) {
    BetterScrollV2Item::OnScrollItemUpdate(csItemIdx, parentGoId);
    if (onShown()) onShown()(*this);
}

inline void WatchedItem::OnSnapItemFinished(int32_t parentGoId) {
    BetterScrollV2Item::OnSnapItemFinished(parentGoId);
    if (onSnapped()) onSnapped()(*this);
}

inline std::function<void(WatchedItem&)>& WatchedItem::onSnapped() {
    static std::function<void(WatchedItem&)> hook;
    return hook;
}

inline std::function<void(WatchedItem&)>& WatchedItem::onShown() {
    static std::function<void(WatchedItem&)> hook;
    return hook;
}

}  // namespace ZR
