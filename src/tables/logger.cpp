/*
 * Keeps all targets in one delegate, so a line is formatted once however many of them receive it.
 */
#include "tables/logger.h"

namespace Table {

void Logger::AddTarget(Target target) {
    targets += target;
}

void Logger::RemoveTarget(Target target) {
    targets -= target;
}

void Logger::WriteLine(Level level, std::string_view format, engine::FormatArgs args) const {
    if (targets) targets(level, args.empty() ? std::string(format) : engine::FormatList(format, args));
}

}  // namespace Table
