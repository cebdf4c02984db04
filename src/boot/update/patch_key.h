// The key that downloaded code must be signed with: the Lua patch, the server's client script and the code patch.
//
// It is the package's text "ScriptPublicKey.txt": Base64 of the 32 bytes of an Ed25519 public key. Only the installed
// package holds it, so neither the server info nor a file in the persistent folder can change it.

#pragma once

#include <optional>

#include "core/runtime/prelude.h"

namespace ZR::Framework::PatchKey {

/// None, logged, when the package has no usable key; then nothing downloaded that needs one may run.
std::optional<Bytes> Packaged();

}  // namespace ZR::Framework::PatchKey
