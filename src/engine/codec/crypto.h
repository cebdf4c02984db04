// Ciphers and signatures. A failure throws `CodecError`, unless the answer says so itself.

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/codec/codec_error.h"
#include "engine/object/bytes.h"

namespace engine {

/// From the system's source, never from the game's seeded one.
Bytes SecureRandomBytes(size_t count);

/// One half of an RSA key, used with the padding of PKCS #1 version 1.5. What one half encrypts, the other decrypts.
class NO_SCRIPT RsaKey {
public:
    /// "PUBLIC KEY" or "RSA PUBLIC KEY".
    static RsaKey FromPublicPem(std::string_view pem);
    /// "PRIVATE KEY" or "RSA PRIVATE KEY", without a passphrase.
    static RsaKey FromPrivatePem(std::string_view pem);

    /// The size of an encrypted block. A plain one is at least 11 bytes shorter.
    size_t BlockSize() const;
    Bytes Encrypt(ByteView block) const;
    Bytes Decrypt(ByteView block) const;

private:
    RsaKey(std::string_view pem, bool isPrivate);

    std::shared_ptr<void> key;
    bool isPrivate;
};

namespace Ed25519 {
/// The key is its 32 bytes, the signature its 64. Anything malformed simply does not verify.
bool Verify(ByteView publicKey, ByteView message, ByteView signature);
}  // namespace Ed25519

/// AES with 256-bit keys.
namespace Aes {

using Key = std::array<uint8_t, 32>;
inline constexpr size_t kNonceSize = 12;

/// Encrypts and authenticates (GCM), and answers with the nonce, the cipher text and a 16-byte tag. A nonce must never
/// serve two different texts under one key. `context` is authenticated too, but not included.
Bytes Seal(const Key& key, ByteView nonce, ByteView plain, ByteView context = {});
/// Throws if the key is another, or if any bit of the sealed bytes or the context has changed.
Bytes Open(const Key& key, ByteView sealed, ByteView context = {});

/// Mixes a key stream (CTR) into the bytes; doing so again restores them. It authenticates nothing.
void ApplyKeyStream(const Key& key, const std::array<uint8_t, 16>& counter, std::span<uint8_t> bytes);

}  // namespace Aes
}  // namespace engine
