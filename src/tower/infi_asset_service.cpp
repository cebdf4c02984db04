#include "tower/infi_asset_service.h"

#include "core/log/unbuilt.h"

namespace ZR {

int32_t InfiAssetService::Silver() const {
    return m_silverCnt;
}

void InfiAssetService::SetSilver(int32_t value) {
    UNBUILT();
    m_silverCnt = value;
}

bool InfiAssetService::CheckHandCardCountLimit() {
    UNBUILT();
    return false;
}

int32_t InfiAssetService::GetCurCardCount() {
    UNBUILT();
    return 0;
}

bool InfiAssetService::IfHandCardExist(int32_t) {
    UNBUILT();
    return false;
}

bool InfiAssetService::IfAllCardUpgradeToMost() {
    UNBUILT();
    return false;
}

bool InfiAssetService::IfTreasureExist(int32_t) {
    UNBUILT();
    return false;
}

bool InfiAssetService::HasBadSoul() {
    UNBUILT();
    return false;
}

bool InfiAssetService::HasBadSoul(int32_t) {
    UNBUILT();
    return false;
}

bool InfiAssetService::HasSoul() {
    UNBUILT();
    return false;
}

bool InfiAssetService::HasSoul(int32_t) {
    UNBUILT();
    return false;
}

}  // namespace ZR
