// The body of an operation whose behaviour is declared but not written yet. It logs an error, so that any test or run
// that reaches one fails loudly instead of going on with a default.
//
//   int32_t BattlePlayerData::CurCost() const { UNBUILT(); return 0; }

#pragma once

#include <string_view>

#include "core/log/qv_log.h"

#define UNBUILT() ::QVClient::QVLog::Error("{0} is not built yet", std::string_view(__PRETTY_FUNCTION__))
