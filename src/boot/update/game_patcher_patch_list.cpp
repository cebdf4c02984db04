/*
 * Answers what the server's patch list says about a file, and hands the checksum lookup to the
 * data layer through a hook while statics are initialised.
 */
#include "boot/data/data_hooks.h"
#include "boot/update/game_patcher.h"
#include "core/log/qv_log.h"

namespace ZR::Framework {
namespace {

// The assignment is the purpose; the constant only gives it a place to run before any function
// asks for it.
[[maybe_unused]] const auto packsAskTheList = DataHooks::expectedChecksum = &GamePatcher::GetServerFileChecksum;

/// The unzip worker calls this too, so it copies no reference.
GamePatcher::FileListInfo ListedFile(std::string_view fileName, std::string_view asker) {
    if (!GamePatcher::patchList) {
        QVClient::QVLog::Error("{0} invalid patchList.", asker);
        return {};
    }
    const auto& files = GamePatcher::patchList->files;
    const auto found = files.find(fileName);
    // An unlisted file gives a default entry with no log, unlike a missing list.
    return found == files.end() ? GamePatcher::FileListInfo() : found->second;
}

}  // namespace

std::string GamePatcher::GetPatchFileNamePrefix(bool isFullPack) {
    return isFullPack ? "f" : "p";
}

std::string GamePatcher::GetServerFileMd5(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileMd5").md5;
}

int32_t GamePatcher::GetServerFileGroup(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileGroup").group;
}

int32_t GamePatcher::GetServerFileChecksum(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileChecksum").checksum;
}

}  // namespace ZR::Framework
