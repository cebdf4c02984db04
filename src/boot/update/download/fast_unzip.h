// Unpacks a whole patch zip into a folder, counting the entries that fail and reporting progress over the whole zip.
//
//   FastUnzip unzip;
//   int32_t failed = unzip.UnzipPatchedFiles(zipPath, datPath, group, false, onProgress, nullptr);
//
// Any thread may use one; the unzip worker makes one for each zip. An entry whose name is absolute or leads out of the
// folder is never written, and counts as failed.

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"

namespace engine::Zip {
struct Entry;
}

namespace ZR::Framework {

class FastUnzip : public Object {
public:
    /// What the zip reader tells of the entry at hand.
    struct NO_SCRIPT EntryEvent {
        const engine::Zip::Entry* entry = nullptr;
        int64_t processed = 0;        ///< bytes written of it
        bool continueRunning = true;  ///< set false to stop the whole extraction
        std::string exception;        ///< of a failure; empty otherwise
    };

    using ProgressDelegate = NO_SCRIPT std::function<void(int64_t current, int64_t total, EntryEvent& e)>;
    using ProcessFileDelegate = NO_SCRIPT std::function<void(FastUnzip* sender, EntryEvent& e)>;

    /// Answers the number of failed entries, or -1 when the zip cannot be read. `isFullPack` is not used.
    int32_t UnzipPatchedFiles(std::string_view zipFilePath, std::string_view patchDir, int32_t dlcGroup,
                              bool isFullPack, ProgressDelegate progressHandler = nullptr,
                              ProcessFileDelegate processFileHandler = nullptr);

    /// Asked for a file that exists, outside the pack groups. It logs a file of another group, and always answers yes.
    bool ExtractZipConfirmOverwrite(std::string_view fileName);
    NO_SCRIPT void OnProcessFile(FastUnzip* sender, EntryEvent& e);
    NO_SCRIPT void OnFileFailure(FastUnzip* sender, EntryEvent& e);
    NO_SCRIPT void ProgressMethod(FastUnzip* sender, EntryEvent& e);

private:
    int64_t _totalSize = 0;
    int64_t _processedSize = 0;
    int64_t _currentSize = 0;
    int32_t _failedCount = 0;
    std::string _curUnzipPatchDir;
    int32_t _curUnzipDLCGroup = 0;
    ProgressDelegate _progressDelegate;
    ProcessFileDelegate _processFileDelegate;
};

}  // namespace ZR::Framework
