// The interface's fixed texts: the rows of the table `Strings`, with each backslash and n turned into a line break. An
// id without a row gives the empty text.
//
//   title->SetText(TableString::Get(21));

#pragma once

#include <string>

#include "core/runtime/prelude.h"

class NO_SCRIPT TableString {
public:
    static std::string Get(int32_t id);
};

namespace ZR {

/// The same for scripts.
class TableStringL final : public Object {
public:
    TableStringL();

    static std::string Get(int32_t id);
};

}  // namespace ZR
