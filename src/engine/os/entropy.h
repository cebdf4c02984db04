// The system's randomness, for what must not be guessed or repeated: passwords, keys, ids. Any thread may use it. It
// throws `Error` rather than fall back on anything weaker. For the game's own dice see math/random.h.

#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::Entropy {

void Fill(std::span<uint8_t> bytes);
uint64_t Bits();
/// From 0 up to, but not including, the count; 0 for a count of 0.
uint32_t Below(uint32_t count);

/// A version 4 UUID as 32 lower-case hex digits without separators.
std::string NewGuid();

}  // namespace engine::Entropy
