#include "boot/data/data_hooks.h"
#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"

namespace ZR::Framework {
namespace {

using PatchFiles = std::vector<Ref<GamePatcher::PatchFileInfo>>;
using QVClient::QVLog;

[[maybe_unused]] const auto packsAskTheList = DataHooks::expectedChecksum = &GamePatcher::GetServerFileChecksum;

/// The unzip worker calls this too, so it copies no reference.
GamePatcher::FileListInfo ListedFile(std::string_view fileName, std::string_view invalidListError) {
    if (!GamePatcher::patchList) {
        QVLog::Error("{0}", invalidListError);
        return {};
    }
    const auto& files = GamePatcher::patchList->files;
    const auto found = files.find(fileName);
    return found == files.end() ? GamePatcher::FileListInfo() : found->second;
}

std::string_view FirstNonEmpty(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        if (!text.empty()) return text;
    }
    return "";
}

/// The files that the patches after the one of version `base` bring, after the full pack when one is given; 0 and
/// nothing when no patch has that version.
int64_t AppendChain(const PatchFiles& chain, int32_t dlcGroup, std::string_view base,
                    const Ref<GamePatcher::PatchFileInfo>& fullPack, List<Ref<GamePatcher::PatchFileInfo>>& list) {
    for (size_t at = 0; at < chain.size(); ++at) {
        if (!chain[at] || chain[at]->version.empty()) {
            QVLog::Error("patchlist version empty.{0}", dlcGroup);
            continue;
        }
        if (chain[at]->version != base) continue;
        int64_t total = 0;
        if (fullPack && fullPack->size != 0) {
            list.push_back(fullPack);
            total = fullPack->size;
        }
        for (size_t next = at + 1; next < chain.size(); ++next) {
            if (!chain[next] || chain[next]->size == 0) continue;
            list.push_back(chain[next]);
            total += chain[next]->size;
        }
        return total;
    }
    return 0;
}

/// The zips of older full packs that may still lie in the persistent folder.
void DeleteOlderFullPacks(const PatchFiles& packs) {
    try {
        for (size_t at = 0; at + 1 < packs.size(); ++at) {
            if (!packs[at]) continue;
            const std::string path =
                Format("{0}/{1}", engine::DataFolders::Persistent(), engine::Path::Name(packs[at]->name));
            if (engine::File::Exists(path)) engine::File::Delete(path);
        }
    } catch (const std::exception& error) {
        QVLog::Error("Delete unused files error: {0}", error.what());
    }
}

}  // namespace

int64_t GamePatcher::FillPatchedFileList(Ref<List<Ref<PatchFileInfo>>> patchedFileList, int32_t dlcGroup,
                                         bool downloadFullPack) {
    if (!patchList || !patchedFileList) {
        QVLog::Error("FillPatchedFileList without {0}.", patchList ? "a list to fill" : "a patch list");
        return 0;
    }
    const auto packsFound = patchList->packs.find(dlcGroup);
    if (packsFound == patchList->packs.end()) {
        QVLog::Warning("dlcgroup not exits.{0}", dlcGroup);
        return 0;
    }
    const PatchFiles& packs = packsFound->second;
    if (packs.empty()) {
        QVLog::Error("dlcgroup packs empty.{0}", dlcGroup);
        return 0;
    }
    // The list may end in a null; then there is no newest pack to take.
    const Ref<PatchFileInfo>& newest = packs.back();
    const std::string newestVersion = newest ? newest->version : "";

    const std::string installedPack = ClientDLC::GetDLCVersion(dlcGroup, true);
    const std::string installedPatch = ClientDLC::GetDLCVersion(dlcGroup, false);
    const bool needFullPack = downloadFullPack && (installedPack.empty() || installedPack != newestVersion);
    const std::string base(needFullPack ? newestVersion
                                        : FirstNonEmpty({installedPatch, installedPack, newestVersion}));

    int64_t total = 0;
    if (const auto chain = patchList->patches.find(dlcGroup); chain != patchList->patches.end())
        total = AppendChain(chain->second, dlcGroup, base, needFullPack ? newest : nullptr, *patchedFileList);
    if (!needFullPack) return total;

    if (total == 0 && newest && newest->size != 0) {
        patchedFileList->push_back(newest);
        total = newest->size;
    }
    DeleteOlderFullPacks(packs);
    return total;
}

std::string GamePatcher::GetPatchFileNamePrefix(bool isFullPack) {
    return isFullPack ? "f" : "p";
}

std::string GamePatcher::GetServerFileMd5(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileMd5 invalid patchList.").md5;
}

int32_t GamePatcher::GetServerFileGroup(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileGroup invalid patchList.").group;
}

int32_t GamePatcher::GetServerFileChecksum(std::string_view fileName) {
    return ListedFile(fileName, "GetServerFileChecksum invalid patchList.").checksum;
}

}  // namespace ZR::Framework
