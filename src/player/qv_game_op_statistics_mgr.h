// The host's way into the operation statistics, which the scripts keep: each call becomes a named event for them.
//
//   QVGameOpStatisticsMgr::Ins()->AddOperationCountOnce(Protocol::EClickType::SKIP);

#pragma once

#include "core/runtime/singleton.h"

namespace Protocol {
enum class EClickType : int32_t;
}

namespace QVClient {

class QVGameOpStatisticsMgr : public QVSingleton<QVGameOpStatisticsMgr> {
public:
    // The statistics need no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    /// "RecOperation" with the click type's number.
    void AddOperationCountOnce(Protocol::EClickType clickType);
    /// "RecGirlOperation" with the hero's id.
    void AddGirlOperationCountOnce(int32_t heroId);
    /// "ResetOperation", without a table.
    void ResetAllCount();
};

}  // namespace QVClient
