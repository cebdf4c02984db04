/*
 * Gives the singleton its constructor and the two set-up overrides, which throw instead of
 * returning without effect.
 */
#include "player/qv_game_job_mgr.h"

#include "engine/object/error.h"

namespace QVClient {

QVGameJobMgr::QVGameJobMgr() = default;

void QVGameJobMgr::Init() {
    throw engine::Error("QVGameJobMgr.Init is not implemented");
}

void QVGameJobMgr::UnInit() {
    throw engine::Error("QVGameJobMgr.UnInit is not implemented");
}

}  // namespace QVClient
