/*
 * Checks digests, RSA, Ed25519 and AES sealing against known values and against input that must be
 * refused. RSA keys are generated by OpenSSL and handed over as PEM text, while the other tests
 * use fixed or derived keys. Bad input is reported in two ways: signature checks return false, and
 * the rest throw CodecError.
 */
#include "engine/codec/crypto.h"

#include <openssl/pem.h>

#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using CryptoTest = testing_support::CheckedFixture;

// Runs an OpenSSL writer against a memory BIO and returns what it wrote. The text pointer belongs
// to the BIO, so the string is copied out before the BIO is freed on return.
template <class Write>
std::string PemFrom(Write write) {
    const std::unique_ptr<BIO, int (*)(BIO*)> memory(BIO_new(BIO_s_mem()), BIO_free);
    write(memory.get());
    char* text = nullptr;
    const size_t size = BIO_get_mem_data(memory.get(), &text);
    return {text, size};
}

TEST_F(CryptoTest, DigestsMatchThePublishedValues) {
    EXPECT_EQ(Hex::Encode(Md5::Of("")), "d41d8cd98f00b204e9800998ecf8427e");
    File::Write(TempFolder() + "/a", std::string(1'000'000, 'a'));
    EXPECT_EQ(Hex::Encode(Md5::OfFile(TempFolder() + "/a")), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(Hex::Encode(Sha256("abc")).substr(0, 16), "ba7816bf8f01cfea");
    // The second argument carries the checksum so far, and an empty piece leaves it unchanged. The
    // result equals that of "123456789" in one go.
    EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);
}

TEST_F(CryptoTest, EitherHalfOfAnRsaKeyUndoesTheOther) {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> pair(EVP_RSA_gen(1024), EVP_PKEY_free);
    const std::string publicPem = PemFrom([&](BIO* out) { PEM_write_bio_PUBKEY(out, pair.get()); });
    const std::string privatePem = PemFrom([&](BIO* out) {
        PEM_write_bio_PrivateKey_traditional(out, pair.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    const RsaKey publicKey = RsaKey::FromPublicPem(publicPem);
    const RsaKey privateKey = RsaKey::FromPrivatePem(privatePem);

    // Padding takes 11 bytes of each block, so a 1024-bit key with blocks of 128 bytes holds at
    // most 117. One more byte must throw.
    const std::string longest(publicKey.BlockSize() - 11, 'x');
    EXPECT_EQ(AsText(privateKey.Decrypt(publicKey.Encrypt(longest))), longest);
    EXPECT_EQ(AsText(publicKey.Decrypt(privateKey.Encrypt(longest))), longest);
    EXPECT_THROW(publicKey.Encrypt(longest + "x"), CodecError);
    // The length is right for one block, so only the padding found inside can give it away.
    EXPECT_THROW(publicKey.Decrypt(Bytes(128, 1)), CodecError);
    EXPECT_THROW(RsaKey::FromPrivatePem(publicPem), CodecError);
    for (auto bad : {"", "not a key"}) EXPECT_THROW(RsaKey::FromPublicPem(bad), CodecError);
}

TEST_F(CryptoTest, Ed25519AcceptsOnlyThePublishedSignature) {
    const Bytes key = Hex::Decode("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const Bytes signature = Hex::Decode(
        "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
        "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
    EXPECT_TRUE(Ed25519::Verify(key, "r", signature));
    EXPECT_FALSE(Ed25519::Verify(key, "s", signature));
    // A signature is 64 bytes long. A wrong length of key or signature must give false, not an
    // exception or a read past the end.
    EXPECT_FALSE(Ed25519::Verify(key, "r", {signature.data(), 63}));
    EXPECT_FALSE(Ed25519::Verify({}, "r", signature));
    EXPECT_FALSE(Ed25519::Verify(key, "r", {}));
}

TEST_F(CryptoTest, SealedBytesOpenOnlyUnchanged) {
    const Aes::Key key = Sha256("key");
    // The header is not secret but is bound to the sealed bytes, so opening needs the same one.
    // Open takes no nonce, so the sealed bytes must carry it.
    const Bytes sealed = Aes::Seal(key, SecureRandomBytes(Aes::kNonceSize), "plain", "header");
    EXPECT_EQ(AsText(Aes::Open(key, sealed, "header")), "plain");
    EXPECT_THROW(Aes::Open(key, sealed, "other"), CodecError);
    EXPECT_THROW(Aes::Open(Sha256("other"), sealed, "header"), CodecError);
    // Tries every shorter length, including those too short to hold the nonce.
    for (size_t size = 0; size < sealed.size(); ++size)
        EXPECT_THROW(Aes::Open(key, {sealed.data(), size}, "header"), CodecError);
}

}  // namespace
}  // namespace engine
