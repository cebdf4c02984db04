// Byte strings written out in tests as pairs of hexadecimal digits.

#pragma once

#include <string>

#include "core/runtime/prelude.h"

namespace Protocol {

/// Pairs of hexadecimal digits; spaces are for the reader.
inline Bytes Hex(std::string digits) {
    std::erase(digits, ' ');
    Bytes bytes;
    for (size_t at = 0; at < digits.size(); at += 2) bytes.push_back(std::stoi(digits.substr(at, 2), nullptr, 16));
    return bytes;
}

}  // namespace Protocol
