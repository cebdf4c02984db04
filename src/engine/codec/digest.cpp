/*
 * Computes MD5 and SHA-256 with OpenSSL and CRC-32 with zlib. An `Md5` is ready once constructed,
 * takes pieces through `Add`, and is restarted by `Finish`, so one object can serve for several
 * digests in turn.
 */
#include "engine/codec/digest.h"

#include <zlib.h>

#include "engine/codec/internal/openssl_support.h"
#include "engine/io/file_stream.h"

namespace engine {

using detail::RequireSuccess;

Md5::Md5() : context(EVP_MD_CTX_new(), [](void* made) { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(made)); }) {
    RequireSuccess(context && EVP_DigestInit(static_cast<EVP_MD_CTX*>(context.get()), EVP_md5()), "start an MD5");
}

void Md5::Add(ByteView bytes) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context.get()), bytes.data(), bytes.size());
}

Md5::Digest Md5::Finish() {
    auto* state = static_cast<EVP_MD_CTX*>(context.get());
    Digest digest{};
    // The `_ex` form keeps the context, and the second call readies it for the next digest.
    RequireSuccess(EVP_DigestFinal_ex(state, digest.data(), nullptr) && EVP_DigestInit(state, EVP_md5()), "end an MD5");
    return digest;
}

Md5::Digest Md5::Of(ByteView bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

Md5::Digest Md5::OfFile(std::string_view path) {
    FileStream file(path, FileStream::Mode::Read);
    Md5 md5;
    // The whole file passes through this one buffer. A read may fill only part of it, so just
    // `count` bytes are added.
    Bytes chunk(64 * 1024);
    while (const size_t count = file.Read(chunk)) md5.Add({chunk.data(), count});
    return md5.Finish();
}

std::array<uint8_t, 32> Sha256(ByteView bytes) {
    std::array<uint8_t, 32> digest{};
    RequireSuccess(EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_sha256(), nullptr), "hash");
    return digest;
}

// Results chain: `Crc32(b, Crc32(a))` equals the checksum of `a` followed by `b`, and an empty
// piece changes nothing.
uint32_t Crc32(ByteView bytes, uint32_t soFar) {
    // zlib takes a null pointer as a request for the starting value.
    return bytes.empty() ? soFar : static_cast<uint32_t>(crc32_z(soFar, bytes.data(), bytes.size()));
}

}  // namespace engine
