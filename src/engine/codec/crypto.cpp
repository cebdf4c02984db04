/*
 * Wraps OpenSSL for random bytes, RSA, Ed25519 and AES-256. A failed step usually goes through
 * `RequireSuccess`, which turns the library's queued reason into a `CodecError`, while
 * `Ed25519::Verify` just answers false. `RsaKey` picks an operation by the half it holds, and
 * `RunRsa` carries it out. The AES functions drive a `Cipher`, whose calls must come in order: the
 * context, then the text, then `Finish`, with the tag read after `Finish` when sealing and
 * supplied before it when opening.
 */
#include "engine/codec/crypto.h"

#include <limits>

#include <openssl/decoder.h>
#include <openssl/rand.h>

#include "engine/codec/internal/openssl_support.h"

namespace engine {
namespace {

using detail::Owned;
using detail::RequireSuccess;

constexpr size_t kTagSize = 16;

int NarrowSize(size_t size) {
    if (size > std::numeric_limits<int>::max()) throw CodecError("Too much data for one buffer");
    return static_cast<int>(size);
}

/// One of the four things that an RSA key can do to a block. The library's default padding is the one that we want.
struct RsaOperation {
    int (*start)(EVP_PKEY_CTX*);
    int (*run)(EVP_PKEY_CTX*, uint8_t*, size_t*, const uint8_t*, size_t);
};

// `key` must point to an `EVP_PKEY`, which stays the caller's. `step` completes the message
// "Cannot ...".
Bytes RunRsa(void* key, RsaOperation operation, ByteView block, std::string_view step) {
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(key), nullptr), EVP_PKEY_CTX_free);
    // The buffer takes the largest result the key can give, and `size` goes in as capacity and
    // comes out as the real length. With a 2048-bit key, 256 bytes are set aside, and a decrypted
    // text of 5 bytes shrinks the result to 5.
    Bytes result(EVP_PKEY_get_size(static_cast<EVP_PKEY*>(key)));
    size_t size = result.size();
    // OpenSSL reports failure here as zero or a negative number, so the results are compared with
    // zero rather than used as booleans.
    RequireSuccess(context && operation.start(context.get()) > 0 &&
                       operation.run(context.get(), result.data(), &size, block.data(), block.size()) > 0,
                   step);
    result.resize(size);
    return result;
}

// A single pass of an OpenSSL cipher over some data, in one direction.
class Cipher {
public:
    // The order matters: the values are handed to OpenSSL as numbers, where 0 decrypts and 1
    // encrypts.
    enum class Direction { Decrypt, Encrypt };

    // No length goes with `start`, so it must point to as many bytes as the cipher reads: 12 for
    // GCM by default, 16 for CTR.
    Cipher(const EVP_CIPHER* kind, const Aes::Key& key, const uint8_t* start, Direction direction) {
        RequireSuccess(state && EVP_CipherInit(state.get(), kind, key.data(), start, static_cast<int>(direction)),
                       "start a cipher");
    }

    /// Without an output, the bytes are only authenticated.
    void Run(ByteView input, uint8_t* output) {
        // The count can be ignored because GCM and CTR give out as many bytes as they take in; no
        // partial block is held back.
        int written = 0;
        RequireSuccess(
            input.empty() || EVP_CipherUpdate(state.get(), output, &written, input.data(), NarrowSize(input.size())),
            "run a cipher");
    }

    // In these modes the last step writes no text. When decrypting with GCM, it compares the tags,
    // and false means that they differ.
    bool Finish() {
        uint8_t none[EVP_MAX_BLOCK_LENGTH];
        int written = 0;
        return EVP_CipherFinal(state.get(), none, &written) > 0;
    }

    bool GetTag(uint8_t* tag) { return EVP_CIPHER_CTX_ctrl(state.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) > 0; }
    bool ExpectTag(const uint8_t* tag) {
        return EVP_CIPHER_CTX_ctrl(state.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<uint8_t*>(tag)) > 0;
    }

private:
    Owned<EVP_CIPHER_CTX> state{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    RequireSuccess(count == 0 || RAND_bytes(bytes.data(), NarrowSize(count)) > 0, "draw random bytes");
    return bytes;
}

RsaKey::RsaKey(std::string_view pem, bool isPrivate) : isPrivate(isPrivate) {
    EVP_PKEY* decoded = nullptr;
    // This restricts what the decoder looks for; `decoded` stays null if it finds no such key.
    const int wanted = isPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    const Owned<OSSL_DECODER_CTX> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&decoded, "PEM", nullptr, "RSA", wanted, nullptr, nullptr),
        OSSL_DECODER_CTX_free);
    const uint8_t* data = ByteView(pem).data();
    size_t size = pem.size();
    const bool succeeded = decoder && !pem.empty() && OSSL_DECODER_from_data(decoder.get(), &data, &size);
    // Ownership is taken before the check below, so a key that is then refused is still freed.
    // Copies of an `RsaKey` share this one key.
    key = std::shared_ptr<EVP_PKEY>(decoded, EVP_PKEY_free);
    // Asked for a key pair, the decoder would settle for a public key.
    RequireSuccess(succeeded && decoded && (!isPrivate || pem.find("PRIVATE KEY") != pem.npos), "read the RSA key");
}

RsaKey RsaKey::FromPublicPem(std::string_view pem) {
    return {pem, /*isPrivate=*/false};
}

RsaKey RsaKey::FromPrivatePem(std::string_view pem) {
    return {pem, /*isPrivate=*/true};
}

size_t RsaKey::BlockSize() const {
    return EVP_PKEY_get_size(static_cast<EVP_PKEY*>(key.get()));
}

Bytes RsaKey::Encrypt(ByteView block) const {
    // No digest is set for signing, so the block is padded and signed as it stands, without a hash
    // around it.
    constexpr RsaOperation kWithPrivate{EVP_PKEY_sign_init, EVP_PKEY_sign};
    constexpr RsaOperation kWithPublic{EVP_PKEY_encrypt_init, EVP_PKEY_encrypt};
    return RunRsa(key.get(), isPrivate ? kWithPrivate : kWithPublic, block, "encrypt with RSA");
}

Bytes RsaKey::Decrypt(ByteView block) const {
    constexpr RsaOperation kWithPrivate{EVP_PKEY_decrypt_init, EVP_PKEY_decrypt};
    // The counterpart of signing without a digest: it takes off the padding and gives back the
    // block itself.
    constexpr RsaOperation kWithPublic{EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover};
    return RunRsa(key.get(), isPrivate ? kWithPrivate : kWithPublic, block, "decrypt with RSA");
}

bool Ed25519::Verify(ByteView publicKey, ByteView message, ByteView signature) {
    // A key of the wrong length gives null here, which ends in false below.
    const Owned<EVP_PKEY> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), EVP_PKEY_free);
    const Owned<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool verified =
        key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
    // A failed check leaves reasons in the thread's queue, where a later step could report them as
    // its own.
    ERR_clear_error();
    return verified;
}

Bytes Aes::Seal(const Key& key, ByteView nonce, ByteView plain, ByteView context) {
    RequireSuccess(nonce.size() == kNonceSize, "use the nonce");
    // The layout is nonce, text, tag. For 100 plain bytes the result has 12 + 100 + 16 = 128, with
    // the text at 12 and the tag at 112.
    Bytes sealed = ToBytes(nonce);
    sealed.resize(kNonceSize + plain.size() + kTagSize);
    Cipher cipher(EVP_aes_256_gcm(), key, nonce.data(), Cipher::Direction::Encrypt);
    // GCM takes the authenticated context before any text.
    cipher.Run(context, nullptr);
    cipher.Run(plain, &sealed[kNonceSize]);
    RequireSuccess(cipher.Finish() && cipher.GetTag(&sealed[kNonceSize + plain.size()]), "encrypt");
    return sealed;
}

Bytes Aes::Open(const Key& key, ByteView sealed, ByteView context) {
    // Without this check, the subtraction below would wrap around for short input. Exactly 28
    // bytes is valid and holds an empty text.
    if (sealed.size() < kNonceSize + kTagSize) throw CodecError("Cannot decrypt: the data is cut short");
    Bytes plain(sealed.size() - kNonceSize - kTagSize);
    Cipher cipher(EVP_aes_256_gcm(), key, sealed.data(), Cipher::Direction::Decrypt);
    cipher.Run(context, nullptr);
    cipher.Run(sealed.subspan(kNonceSize, plain.size()), plain.data());
    // The text is already decrypted by now but not yet proven genuine. Throwing discards it, so a
    // caller never sees unauthenticated bytes.
    if (!cipher.ExpectTag(sealed.last(kTagSize).data()) || !cipher.Finish()) {
        throw CodecError("Cannot decrypt: the data is damaged or the key is wrong");
    }
    return plain;
}

void Aes::ApplyKeyStream(const Key& key, const std::array<uint8_t, 16>& counter, std::span<uint8_t> bytes) {
    // CTR encrypts and decrypts alike, so the direction makes no difference, and it can work in
    // place. Every call starts at the given counter: to carry on at byte 32 of a text, pass a
    // counter greater by two.
    Cipher(EVP_aes_256_ctr(), key, counter.data(), Cipher::Direction::Encrypt)
        .Run({bytes.data(), bytes.size()}, bytes.data());
}

}  // namespace engine
