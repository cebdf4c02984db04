// Turns the desktop store's result codes into texts of the string table.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"

namespace QVClient {

class StringTableUtils {
public:
    StringTableUtils() = delete;

    /// The string id of a store result code; 0 for a code that has no text of its own.
    static int32_t SteamErrorCodeTranslator(int32_t steamErrorCode);
};

}  // namespace QVClient
