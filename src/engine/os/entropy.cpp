/*
 * Draws its randomness from the kernel through `getrandom`: the other functions all rest on
 * `Fill`, which returns with the whole span filled or throws.
 */
#include "engine/os/entropy.h"

#include <array>
#include <bit>
#include <cerrno>
#include <system_error>

#include <sys/random.h>

#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine::Entropy {

void Fill(std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t count = getrandom(bytes.data(), bytes.size(), 0);
        if (count >= 0) {
            // The kernel may give fewer bytes than asked for, so the loop goes on with the rest; a
            // call that a signal interrupted is repeated.
            bytes = bytes.subspan(count);
        } else if (errno != EINTR) {
            throw Error("The system gives no randomness: " + std::generic_category().message(errno));
        }
    }
}

uint64_t Bits() {
    std::array<uint8_t, sizeof(uint64_t)> bytes;
    Fill(bytes);
    return std::bit_cast<uint64_t>(bytes);
}

uint32_t Below(uint32_t count) {
    // With 64 bits to draw from, no result is favoured by more than one part in four billion.
    return count == 0 ? 0 : Bits() % count;
}

std::string NewGuid() {
    constexpr size_t VersionByte = 6, VariantByte = 8;
    std::array<uint8_t, 16> bytes;
    Fill(bytes);
    // The version goes in the high four bits and the variant in the top two: 0xAB becomes 0x4B
    // here, and 0xFF becomes 0xBF in the next step.
    bytes[VersionByte] = (bytes[VersionByte] & 0x0F) | 0x40;
    bytes[VariantByte] = (bytes[VariantByte] & 0x3F) | 0x80;
    std::string text;
    for (uint8_t byte : bytes) text += ToText(byte, "x2");
    return text;
}

}  // namespace engine::Entropy
