#include "tower/infi_camp_service.h"

#include "core/log/unbuilt.h"

namespace ZR {

void InfiCampService::SyncFromNet(Ref<Protocol::InfiInnInfo>) {
    UNBUILT();
}

bool InfiCampService::CheckThisCampCnt() const {
    UNBUILT();
    return false;
}

std::string InfiCampService::GetRecoverShowText() {
    UNBUILT();
    return {};
}

int32_t InfiCampService::getCampRecoverAddPercent() {
    UNBUILT();
    return 0;
}

int32_t InfiCampService::GetDifficultyRate() {
    UNBUILT();
    return 0;
}

}  // namespace ZR
