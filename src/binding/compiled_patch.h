// A signed file of precompiled Lua functions, each of which runs in place of one method. It has a VM of its own, so it
// can mend what happens before the game's scripts start, and it goes before their replacements. tools/patch builds one.

#pragma once

#include "engine/object/bytes.h"

namespace binding {

/// Checks the file against the 32 bytes of an Ed25519 public key, and only then runs it, in place of any patch before.
/// Throws `engine::Error`, with nothing changed, for a file that is malformed, not signed with that key, or made for
/// other methods than this build has.
void LoadCompiledPatch(engine::ByteView file, engine::ByteView publicKey);

/// The reset list does this too.
void UnloadCompiledPatch();

}  // namespace binding
