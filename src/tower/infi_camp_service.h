// The camp level's counters, as the server or the scripts last wrote them, and the text of the camp's recovery.
//
//   label->SetText(InfiCampService::Instance()->GetRecoverShowText());

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace Protocol {
class InfiInnInfo;
}  // namespace Protocol

namespace ZR {

class InfiCampService : public Framework::Singleton<InfiCampService> {
public:
    void SyncFromNet(Ref<Protocol::InfiInnInfo> netData);
    /// Another card may be removed at this camp.
    bool CheckThisCampCnt() const;
    /// The recovery offer: the base percent, the hit points healed, the bonus and its colour.
    std::string GetRecoverShowText();

    /// Cards removed at the camp so far.
    int32_t CurRemoveCnt = 0;
    /// Free removals left.
    int32_t LeftFreeRemoveCnt = 0;
    /// Written and read by the scripts only.
    int32_t GlobalRemoveCnt = 0;
    /// The camp's recovery may be taken.
    bool RecoverItemPermission = false;

private:
    /// The treasures' bonus to the recovery, in percent.
    int32_t getCampRecoverAddPercent();
    /// The difficulty's cut of the recovery, in percent.
    int32_t GetDifficultyRate();
};

}  // namespace ZR
