/*
 * Fills one description line from a card id: `OnRenderer` takes the id from the list item's data
 * and `SetDesc` looks up the card and its rarity. The card gives the text, the rarity the two
 * colours. Each lookup that fails ends the work there and leaves the remaining graphics as they
 * were.
 */
#include "battle/hud/panel/common_card_desc.h"

#include <any>

#include "core/log/qv_log.h"
#include "engine/math/color.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "player/qv_game_card_mgr.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace ZR {

namespace {

/// The rarity's colour text, when it parses; the template's colour stays otherwise.
void TintFrom(const Ref<engine::Image>& image, const std::string& rgb) {
    if (!image) return;
    // The table text comes without the leading sign, so "FF8800" is parsed as "#FF8800".
    if (const std::optional<engine::Color> colour = engine::Color::Parse("#" + rgb)) image->SetColor(*colour);
}

}  // namespace

void CommonCardDesc::OnRenderer() {
    // The pointer form of `any_cast` gives null on a mismatch instead of throwing. The type must
    // match exactly: an id stored as `int64_t` is refused too.
    const int32_t* cardId = std::any_cast<int32_t>(&mData);
    if (!cardId) {
        QVClient::QVLog::Warning("CommonCardDesc: the item's data is not a card id");
        return;
    }
    SetDesc(*cardId);
}

void CommonCardDesc::SetDesc(int32_t cardId) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::CardsDefine> card = tables ? tables->GetCardsByID(cardId) : nullptr;
    if (!card) return;
    const Ref<Table::RareStatDefine> rarity = tables->GetRareStatByID(card->Rarity());
    // Set before the rarity is checked, so a card without a rarity row still shows its text.
    if (DescText) DescText->SetText(QVClient::QVGameCardMgr::CardInfo::FormatDesc(card->Desc()));
    if (!rarity) return;
    TintFrom(DescBak, rarity->DesFramRGB());
    TintFrom(DescLine, rarity->DesLineRGB());
}

}  // namespace ZR
