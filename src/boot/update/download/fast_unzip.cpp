/*
 * Unpacks a zip through callbacks and keeps the counts that progress and result are made of.
 * UnzipPatchedFiles clears the state, sums the entry sizes, sets the folder and group, and then
 * extracts; during that run the callbacks lead to the confirm, file, failure and progress methods,
 * which work on the same fields. One object can therefore serve one extraction at a time, though
 * it can be used again afterwards.
 */
#include "boot/update/download/fast_unzip.h"

#include "boot/update/patcher/game_patcher.h"
#include "core/log/game_logger.h"
#include "engine/codec/zip.h"
#include "engine/object/strings.h"

namespace ZR::Framework {

namespace {

bool IsPackGroup(int32_t dlcGroup) {
    return dlcGroup >= static_cast<int32_t>(GamePatcher::DLCGroup::PAK_BEGIN) && dlcGroup <= 99;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty search text is found at any position, so the loop would not end. It occurs when
    // ExtractZipConfirmOverwrite is called before an unzip has set the folder.
    if (what.empty()) return text;
    for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

int32_t FastUnzip::UnzipPatchedFiles(std::string_view zipFilePath, std::string_view patchDir, int32_t dlcGroup,
                                     bool /*isFullPack*/, ProgressDelegate progressHandler,
                                     ProcessFileDelegate processFileHandler) {
    try {
        _totalSize = 0;
        _failedCount = 0;
        _processedSize = 0;
        _currentSize = 0;
        _progressDelegate = std::move(progressHandler);
        _processFileDelegate = std::move(processFileHandler);
        // Summed up front, so that the first progress report already has its total.
        for (const engine::Zip::Entry& entry : engine::Zip::List(zipFilePath)) _totalSize += entry.size;
        if (GameLogger::IsEnable()) GameLogger::Log("[UnzipPatchedFiles]: / False");
        _curUnzipPatchDir = std::string(patchDir) + "/";
        _curUnzipDLCGroup = dlcGroup;

        engine::Zip::ExtractCallbacks callbacks;
        callbacks.onFile = [this](const engine::Zip::Entry& entry) {
            EntryEvent e{.entry = &entry};
            OnProcessFile(this, e);
            return e.continueRunning;
        };
        // Pack groups, from PAK_BEGIN to 99, get no overwrite question, and so no log of files
        // from other groups.
        if (!IsPackGroup(dlcGroup)) {
            callbacks.shouldOverwrite = [this](const std::string& path) { return ExtractZipConfirmOverwrite(path); };
        }
        callbacks.onProgress = [this](const engine::Zip::Entry& entry, int64_t written) {
            EntryEvent e{.entry = &entry, .processed = written};
            ProgressMethod(this, e);
            return e.continueRunning;
        };
        // A damaged entry, one that cannot be written, and one whose name is absolute or leads out of the folder all
        // land here, are left unwritten, and count as failed.
        callbacks.onFailure = [this](const engine::Zip::Entry& entry, const engine::Error& error) {
            EntryEvent e{.entry = &entry, .exception = error.what()};
            OnFileFailure(this, e);
            return true;
        };
        engine::Zip::Extract(zipFilePath, patchDir, callbacks);
        return _failedCount;
    } catch (const std::exception& error) {
        if (GameLogger::IsEnable()) GameLogger::Error(Format("UnzipPatchedFiles, error: {0}", error.what()));
        return -1;
    }
}

bool FastUnzip::ExtractZipConfirmOverwrite(std::string_view fileName) {
    // The folder is cut while the path still has its own slashes: with the patchDir dat, the path
    // dat/a\b becomes a\b and then a/b, the form given to GetServerFileGroup.
    const std::string rel = ReplaceAll(ReplaceAll(std::string(fileName), _curUnzipPatchDir, ""), "\\", "/");
    const int32_t group = GamePatcher::GetServerFileGroup(rel);
    if (group != _curUnzipDLCGroup && GameLogger::IsEnable()) {
        GameLogger::Error(Format("extracting file ignore: {0} dlcGroup: {1}", rel, group));
    }
    return true;
}

void FastUnzip::OnProcessFile(FastUnzip* sender, EntryEvent& e) {
    if (_processFileDelegate) _processFileDelegate(sender, e);
}

void FastUnzip::OnFileFailure(FastUnzip* /*sender*/, EntryEvent& e) {
    ++_failedCount;
    std::string detail;
    if (!e.exception.empty()) detail = Format("{0} {1}", e.entry ? e.entry->name : "", e.exception);
    GameLogger::Error("OnFileFailure, error: " + detail);
}

void FastUnzip::ProgressMethod(FastUnzip* /*sender*/, EntryEvent& e) {
    const int64_t size = e.entry ? e.entry->size : 0;
    _processedSize = e.processed;
    // A finished entry moves from _processedSize to _currentSize, so it is not counted twice. With
    // entries of 100 and 50 bytes, the end of the first reports 100 of 150, and 20 bytes into the
    // second the report is 120.
    if (e.processed >= size) {
        _processedSize = 0;
        _currentSize += size;
    }
    if (_progressDelegate) _progressDelegate(_processedSize + _currentSize, _totalSize, e);
}

}  // namespace ZR::Framework
