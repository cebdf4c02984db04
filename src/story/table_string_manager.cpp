#include "story/table_string_manager.h"

#include "core/log/unbuilt.h"

namespace ZR {

std::string TableStringManager::Get(std::string /*key*/) {
    UNBUILT();
    return {};
}

std::string TableStringManager::TextFormat(std::string /*text*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR
