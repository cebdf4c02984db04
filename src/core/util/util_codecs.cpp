/*
 * Digests, LZMA and RSA for `Util`. RSA input is cut into pieces of `MAX_RAS_LENGTH` bytes that
 * are encrypted or decrypted one by one and joined again. Parsed keys are kept by their PEM text,
 * private and public ones apart, until the `Game` reset. Encrypting turns an `Error` into an empty
 * text, while decrypting lets it through to the caller.
 */
#include <algorithm>
#include <map>

#include "core/util/util.h"
#include "engine/codec/ascii.h"
#include "engine/codec/compression.h"
#include "engine/codec/crypto.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

using namespace engine;

namespace {

/// What the game server expects. The dictionary really is 23 bytes, not 2 to that power.
constexpr Lzma::Settings kMessageSettings{
    .dictionarySize = 23, .literalContextBits = 3, .literalPositionBits = 2, .positionBits = 2, .fastBytes = 128};

using KeysByPem = std::map<std::string, RsaKey, std::less<>>;

// Filled by the private key parser, and `_keyParam` by the public one. `GetPriKeyParam` and
// `GetPubKeyParam` answer with references into these maps, so no such reference may be kept across
// a reset.
Resettable<KeysByPem> _keyPair{ResetStage::Game};
Resettable<KeysByPem> _keyParam{ResetStage::Game};

// Parses a PEM text on its first use only. Later insertions do not move the entries of a
// `std::map`, so earlier references stay valid. When `parse` throws, nothing is stored and the
// next call tries again.
RsaKey& Parsed(KeysByPem& known, std::string_view pem, RsaKey (*parse)(std::string_view)) {
    auto found = known.find(pem);
    return found != known.end() ? found->second : known.emplace(pem, parse(pem)).first->second;
}

// 300 bytes give pieces of 128, 128 and 44, and no bytes give no pieces. The pieces are views, so
// `bytes` must outlive them.
std::vector<ByteView> RsaPieces(ByteView bytes) {
    std::vector<ByteView> pieces;
    for (size_t at = 0; at < bytes.size(); at += Util::MAX_RAS_LENGTH) {
        pieces.push_back(bytes.subspan(at, std::min<size_t>(Util::MAX_RAS_LENGTH, bytes.size() - at)));
    }
    return pieces;
}

template <class Encrypt>
std::string EncryptedOrEmpty(Encrypt encrypt) {
    // The callers look up the key inside `encrypt`, so a PEM text that cannot be parsed also ends
    // here. Only the engine's `Error` is caught.
    try {
        return encrypt();
    } catch (const Error& error) {
        Util::ErrorLog(error, "RSAEncrypted failed.");
        return "";
    }
}

}  // namespace

std::string Util::GetMd5Str(std::string_view str) {
    return Hex::EncodeUpper(Md5::Of(str));
}

std::string Util::MD5Bytes(const Bytes& bytes) {
    try {
        return Hex::Encode(Md5::Of(bytes));
    } catch (const Error& error) {
        throw Error(std::string("MD5Bytes() fail, error:") + error.what());
    }
}

std::string Util::GetBase64ByMD5(const Bytes& bytes) {
    return Base64::Encode(Md5::Of(bytes));
}

Bytes Util::LzmaCompress(const Bytes& inpbuf, int64_t insize) {
    // `insize` is signed, so a negative one must be refused before `first` takes it as an unsigned
    // size.
    if (insize < 0 || insize > std::ssize(inpbuf)) {
        throw Error(Format("Cannot compress {0} bytes of {1}", insize, inpbuf.size()));
    }
    // The layout has to be the one that `LzmaDecompress` names. The two file functions use `Sized`
    // instead, so data from one pair does not suit the other.
    return Lzma::Compress(ByteView(inpbuf).first(insize), Lzma::Layout::EndMarker, kMessageSettings);
}

Bytes Util::LzmaDecompress(const Bytes& inpbuf, int64_t) {
    return Lzma::Decompress(inpbuf, Lzma::Layout::EndMarker);
}

void Util::LzmaCompressFile(std::string_view inFile, std::string_view outFile) {
    // The input is read and compressed completely before the output is written, so both paths may
    // name the same file.
    File::Write(outFile, Lzma::Compress(File::Read(inFile), Lzma::Layout::Sized));
}

void Util::LzmaDecompressFile(std::string_view inFile, std::string_view outFile) {
    File::Write(outFile, Lzma::Decompress(File::Read(inFile), Lzma::Layout::Sized));
}

RsaKey& Util::GetPriKeyParam(std::string_view key) {
    return Parsed(*_keyPair, key, &RsaKey::FromPrivatePem);
}

RsaKey& Util::GetPubKeyParam(std::string_view key) {
    return Parsed(*_keyParam, key, &RsaKey::FromPublicPem);
}

std::string Util::RSAEncryptedPriKey(std::string_view key, std::string_view strData) {
    return EncryptedOrEmpty([&] { return GetEncryptedStr(GetPriKeyParam(key), strData); });
}

std::string Util::RSAEncryptedByPubKey(std::string_view key, std::string_view strData) {
    return EncryptedOrEmpty([&] { return GetEncryptedStr(GetPubKeyParam(key), strData); });
}

std::string Util::RSADecryptedByPriKey(std::string_view key, std::string_view strData) {
    return GetDecryptedStr(GetPriKeyParam(key), strData);
}

std::string Util::RSADecryptedByPubKey(std::string_view key, std::string_view strData) {
    return GetDecryptedStr(GetPubKeyParam(key), strData);
}

std::string Util::GetEncryptedStr(const RsaKey& key, std::string_view strData) {
    std::string text;
    // Each block is encoded by itself, so padding can stand in the middle of the text: a block of
    // 128 bytes becomes 172 characters that end in "=".
    for (ByteView piece : RsaPieces(strData)) text += Base64::Encode(key.Encrypt(piece));
    return text;
}

std::string Util::GetDecryptedStr(const RsaKey& key, std::string_view strData) {
    // Takes out the line breaks of wrapped Base64, but only as the pair "\r\n". A lone "\n"
    // reaches the decoder.
    const Bytes blocks = Base64::Decode(Strings::Replace(strData, "\r\n", ""));
    // Decoded only once all pieces are there, since a character may lie across two of them.
    std::string plain;
    // The decoded bytes are cut every 128, which is the block size of a 1024-bit key.
    for (ByteView block : RsaPieces(blocks)) plain += AsText(key.Decrypt(block));
    return Utf::Repaired(plain);
}
