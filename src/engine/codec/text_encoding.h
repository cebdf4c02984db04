// Between the bytes of a text file and the UTF-8 that the client works in. Whatever is malformed becomes U+FFFD.

#pragma once

#include <string>
#include <string_view>

#include "engine/object/bytes.h"

namespace engine {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

/// A leading byte-order mark selects the encoding and is dropped; without one the bytes are UTF-8.
std::string DecodeText(ByteView bytes);

/// Every encoding but plain `Utf8` starts with its byte-order mark.
Bytes EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace engine
