#include "boot/update/patch_key.h"

#include "core/log/qv_log.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"

namespace ZR::Framework::PatchKey {
namespace {

constexpr std::string_view kFileName = "patch.pub";
constexpr size_t kKeySize = 32;

}  // namespace

std::optional<Bytes> Packaged() {
    const std::string path = engine::Path::Join(engine::DataFolders::PackagedRaw(), kFileName);
    try {
        if (!engine::File::Exists(path)) {
            QVClient::QVLog::Warning("The package has no patch key: {0}", path);
            return {};
        }
        Bytes key = engine::File::Read(path);
        if (key.size() != kKeySize) {
            QVClient::QVLog::Error("The patch key {0} has {1} bytes, not {2}.", path, key.size(), kKeySize);
            return {};
        }
        return key;
    } catch (const std::exception& error) {
        QVClient::QVLog::Error("The patch key cannot be read: {0}", error.what());
        return {};
    }
}

}  // namespace ZR::Framework::PatchKey
