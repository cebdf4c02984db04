/*
 * Forwards each text to QVLog without arguments; IsEnable reports the information switch, which
 * holds back none of these calls.
 */
#include "core/log/game_logger.h"

#include "core/log/qv_log.h"

namespace ZR::Framework {

using QVClient::QVLog;

bool GameLogger::IsEnable() {
    return QVLog::ENABLE_INFO();
}

void GameLogger::Log(std::string_view str) {
    QVLog::Info(str);
}

void GameLogger::Warn(std::string_view str) {
    QVLog::Warning(str);
}

void GameLogger::Error(std::string_view str) {
    QVLog::Error(str);
}

}  // namespace ZR::Framework
