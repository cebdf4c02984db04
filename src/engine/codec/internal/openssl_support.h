// Owning and checking what OpenSSL hands out.

#pragma once

#include <memory>
#include <string_view>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/codec/codec_error.h"
#include "engine/object/format.h"

namespace engine::detail {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Throws the library's reason for a failed step. It empties the thread's queue of reasons, which TLS reads too.
inline void RequireSuccess(bool succeeded, std::string_view step) {
    if (succeeded) return;
    const char* reason = ERR_reason_error_string(ERR_peek_error());
    ERR_clear_error();
    throw CodecError(Format("Cannot {0}: {1}", step, reason ? reason : "the data does not fit"));
}

}  // namespace engine::detail
