// What all codecs share. None of them keeps state between calls, so any thread may use them.

#pragma once

#include <cstddef>

#include "engine/object/annotations.h"
#include "engine/object/error.h"

namespace engine {

/// The input is damaged, cut short, of another format, or unpacks to more than the caller allows.
class NO_SCRIPT CodecError : public FormatError {
public:
    using FormatError::FormatError;
};

/// How much a decoder may produce unless the caller says otherwise.
inline constexpr size_t kDefaultDecodeLimit = size_t{256} << 20;

}  // namespace engine
