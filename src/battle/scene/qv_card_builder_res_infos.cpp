/*
 * Passes each call to `BATTLE_UNBUILT`; the return statements behind it hold plain defaults:
 * false, zero, an empty string, an empty optional or an empty collection.
 */
#include "battle/scene/qv_card_builder_res_infos.h"

#include "battle/model/unbuilt.h"
#include "tables/rows/cards.h"

namespace QVClient {

void QVCardBuilderResInfos::Init() {
    BATTLE_UNBUILT();
}

void QVCardBuilderResInfos::UnInit() {
    BATTLE_UNBUILT();
}

bool QVCardBuilderResInfos::LoadJson() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<QVCardBuilderResInfos::ResInfo> QVCardBuilderResInfos::GetResInfo(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

QVCardBuilderResInfos::AllResInfos QVCardBuilderResInfos::GetAllResInfos() {
    BATTLE_UNBUILT();
    return {};
}

int32_t QVCardBuilderResInfos::GetFrameType(const Table::CardsDefine&) {
    BATTLE_UNBUILT();
    return 0;
}

std::string QVCardBuilderResInfos::GetLiteCardPath(const Table::CardsDefine&, bool) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<QVCardBuilderResInfos::ResInfo> QVCardBuilderResInfos::LoadSingleCard(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient
