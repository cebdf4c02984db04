// Lua scripts that arrive from the network run only when signed with the key of this package. A signed script starts
// with a line of its own, "--" and the Base64 text of the Ed25519 signature of every byte after that line, so that it
// is still plain Lua. `tools/patch sign` writes one.
//
//   if (auto body = SignedScript::Verified(text, SignedScript::PackagedKey())) vm->Run(*body);

#pragma once

#include <optional>
#include <string_view>

#include "engine/object/bytes.h"

namespace QVClient::SignedScript {

/// The package's text "ScriptPublicKey": the Base64 text of the 32 bytes of the key. Empty without one, or with one
/// that is malformed, and nothing then verifies.
engine::Bytes PackagedKey();

/// The script after its signature line, if that line signs it under the key; none otherwise.
std::optional<std::string_view> Verified(std::string_view script, engine::ByteView publicKey);

}  // namespace QVClient::SignedScript
