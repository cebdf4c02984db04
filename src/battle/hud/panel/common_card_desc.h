// One card-description line of a scroll list: the frame and divider take the colours of the card's rarity.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "ui/lists/better_scroll_item.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace ZR {

class CommonCardDesc : public BetterScrollItem {
public:
    /// Reads the item's data as a card id.
    void OnRenderer() override;
    /// Nothing for an id without a card.
    void SetDesc(int32_t cardId);

    AUTHORED Ref<engine::Image> DescBak;
    AUTHORED Ref<engine::Image> DescLine;
    AUTHORED Ref<engine::Label> DescText;
};

}  // namespace ZR
