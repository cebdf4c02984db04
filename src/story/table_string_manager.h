// Story texts: turns a text key into the text shown, with the player's name and gender forms filled in.
//
//   std::string line = TableStringManager::Instance()->Get(part->text);

#pragma once

#include <string>

#include "core/runtime/singleton.h"

namespace ZR::Framework {

class TableStringManager : public Framework::Singleton<TableStringManager> {
public:
    /// The display text of a key.
    std::string Get(std::string key);
    /// `text` with "$Name$" and the "$Sex" gender forms filled; the inserted name stays plain text, and a malformed
    /// placeholder stands as it is.
    static std::string TextFormat(std::string text);
};

}  // namespace ZR::Framework

namespace ZR {
using Framework::TableStringManager;
}  // namespace ZR
