// Bytes spelt in ASCII: hexadecimal, Base64 and percent-encoding.

#pragma once

#include <string>
#include <string_view>

#include "engine/codec/codec_error.h"
#include "engine/object/bytes.h"

namespace engine {

namespace Hex {
std::string Encode(ByteView bytes);
std::string EncodeUpper(ByteView bytes);
/// Either case. Throws `CodecError`.
Bytes Decode(std::string_view text);
}  // namespace Hex

/// The standard alphabet, with padding.
namespace Base64 {
std::string Encode(ByteView bytes);
/// Skips white space. Throws `CodecError` for any other stray character, and for missing or misplaced padding.
Bytes Decode(std::string_view text);
}  // namespace Base64

namespace Percent {
/// Escapes all but letters, digits and "-._~".
std::string Encode(std::string_view text);
/// The same with "+" for a space, as in a posted form.
std::string EncodeFormField(std::string_view text);
/// A "%" without two hexadecimal digits after it stays as it is.
std::string Decode(std::string_view text);
std::string DecodeFormField(std::string_view text);
}  // namespace Percent

}  // namespace engine
