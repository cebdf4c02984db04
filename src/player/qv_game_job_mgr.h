// A service of the player's data that has no state or operations of its own yet.

#pragma once

#include "core/runtime/singleton.h"

namespace QVClient {

class QVGameJobMgr final : public QVSingleton<QVGameJobMgr> {
public:
    QVGameJobMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;
};

}  // namespace QVClient
