/*
 * Reads the public key from the package and checks a script's signature line against it.
 * `PackagedKey` logs a malformed key and answers with an empty one, and `Verified` gives out the
 * body only after the signature has matched.
 */
#include "core/util/signed_script.h"

#include "core/log/qv_log.h"
#include "engine/codec/ascii.h"
#include "engine/codec/crypto.h"
#include "engine/io/data_folders.h"

namespace QVClient::SignedScript {

namespace {

constexpr std::string_view kKeyText = "ScriptPublicKey";
constexpr std::string_view kCommentMark = "--";
constexpr size_t kKeySize = 32;

}  // namespace

engine::Bytes PackagedKey() {
    try {
        const std::optional<std::string> text = engine::DataFolders::PackagedText(kKeyText);
        if (!text) return {};
        engine::Bytes key = engine::Base64::Decode(*text);
        if (key.size() == kKeySize) return key;
        QVLog::Error("The package's script key has {0} bytes, not {1}", key.size(), kKeySize);
    } catch (const std::exception& error) {
        QVLog::Error("The package's script key cannot be read: {0}", error.what());
    }
    return {};
}

std::optional<std::string_view> Verified(std::string_view script, engine::ByteView publicKey) {
    // The answer is a view into `script`, so the caller must keep that text alive while using it.
    const size_t end = script.find('\n');
    // A script without a line break has no body and is refused. The mark holds no line break, so
    // `end` is at least 2 here and the subtraction below cannot wrap.
    if (end == std::string_view::npos || !script.starts_with(kCommentMark)) return std::nullopt;
    std::string_view line = script.substr(kCommentMark.size(), end - kCommentMark.size());
    // Only the signature line may lose its "\r". The body is checked byte for byte, so converting
    // its line ends breaks the signature.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view body = script.substr(end + 1);
    try {
        const engine::Bytes signature = engine::Base64::Decode(line);
        if (engine::Ed25519::Verify(publicKey, body, signature)) return body;
    } catch (const engine::CodecError&) {  // NOLINT(bugprone-empty-catch): answered below, as it says
        // A first line that is no Base64 is no signature.
    }
    return std::nullopt;
}

}  // namespace QVClient::SignedScript
