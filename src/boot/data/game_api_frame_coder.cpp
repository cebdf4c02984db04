// The coding keeps frames from being read at a glance. It is no substitute for TLS: every client holds the secret.

#include <mutex>

#include "boot/data/game_api.h"
#include "engine/codec/crypto.h"
#include "engine/codec/digest.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

// The socket's thread decodes while the main one may set the secret for the next connection.
std::mutex secretMutex;
std::optional<engine::Aes::Key> secret;

const engine::ResetHook forgetSecret{engine::ResetStage::Devices, [] {
                                         const std::lock_guard lock(secretMutex);
                                         secret.reset();
                                     }};

engine::Aes::Key CipherKey(bool addSecretKey) {
    const std::lock_guard lock(secretMutex);
    return addSecretKey && secret ? *secret : engine::Sha256("");
}

/// Its own inverse.
void Code(Bytes& buffer, int32_t size, int32_t frameKey, bool addSecretKey) {
    if (size < 0 || size > std::ssize(buffer)) {
        throw engine::Error(Format("Cannot code {0} bytes of a buffer of {1}", size, buffer.size()));
    }
    std::array<uint8_t, 16> counter{};
    for (size_t i = 0; i < sizeof frameKey; ++i) counter[i] = static_cast<uint8_t>(frameKey >> (24 - 8 * i));
    engine::Aes::ApplyKeyStream(CipherKey(addSecretKey), counter, std::span(buffer).first(size));
}

}  // namespace

void GameAPI::Encrypt_SetSecretKey(std::string_view secretKey) {
    const std::lock_guard lock(secretMutex);
    secret = engine::Sha256(secretKey);
}

void GameAPI::Encrypt_EncodeBuffer(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey) {
    Code(buffer, size, key, addSecretKey);
}

void GameAPI::Encrypt_DecodeBuffer(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey) {
    Code(buffer, size, key, addSecretKey);
}

void GameAPI::Encrypt_EncodeBufferWrap(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey) {
    Encrypt_EncodeBuffer(buffer, size, key, addSecretKey);
}

void GameAPI::Encrypt_DecodeBufferWrap(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey) {
    Encrypt_DecodeBuffer(buffer, size, key, addSecretKey);
}

}  // namespace ZR::Framework
