/*
 * Reads the packaged key text, decodes it and passes it on only when it has the exact length of a
 * key.
 */
#include "boot/update/patch_key.h"

#include "core/log/qv_log.h"
#include "engine/codec/ascii.h"
#include "engine/io/data_folders.h"
#include "engine/object/strings.h"

namespace ZR::Framework::PatchKey {
namespace {

constexpr std::string_view kTextName = "ScriptPublicKey";
constexpr size_t kKeySize = 32;

}  // namespace

std::optional<Bytes> Packaged() {
    try {
        const std::optional<std::string> text = engine::DataFolders::PackagedText(kTextName);
        if (!text) {
            QVClient::QVLog::Warning("The package has no key for downloaded code.");
            return {};
        }
        // Trimmed because a text file may end in a line break; 32 bytes make 44 Base64 characters.
        Bytes key = engine::Base64::Decode(engine::Strings::Trim(*text));
        if (key.size() != kKeySize) {
            QVClient::QVLog::Error("The key for downloaded code has {0} bytes, not {1}.", key.size(), kKeySize);
            return {};
        }
        return key;
    } catch (const std::exception& error) {
        // A throw while reading or decoding also ends as none, so callers have one failure to
        // handle.
        QVClient::QVLog::Error("The key for downloaded code cannot be read: {0}", error.what());
        return {};
    }
}

}  // namespace ZR::Framework::PatchKey
