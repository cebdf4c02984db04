// One authored answer of a hand-made option clip: the story it opens and the text it shows.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class TalkOptionInfo : public Object {
public:
    AUTHORED int32_t ID = 0;
    /// A row of the `NormalTalk` table, or 0.
    AUTHORED int32_t dialogId = 0;
    /// The sequence asset's path.
    AUTHORED std::string path;
    AUTHORED std::string rootPath;
    /// A text key.
    AUTHORED std::string content;
    /// The option button's template; empty for the clip's own.
    AUTHORED std::string blueprintPath;
};

}  // namespace ZR::Framework

namespace ZR {
using Framework::TalkOptionInfo;
}  // namespace ZR
