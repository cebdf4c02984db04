// Zip archives on disk, made and unpacked a piece at a time.
//
//   Zip::Create(archive, logFolder, Folder::Files(logFolder, "*", Folder::Depth::All));
//   Zip::Extract(archive, target, {.onProgress = [&](const Zip::Entry&, int64_t) { return !stop.IsSet(); }});
//
// A bad archive throws `CodecError`, and trouble with the files around it `IoError`.

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/codec_error.h"

namespace engine::Zip {

/// How to read the names that an archive does not mark as UTF-8.
enum class CodePage { Dos = 437, Utf8 = 65001 };

/// `Dos` until it is set. The archives that we write mark their names.
void SetNameCodePage(CodePage codePage);

struct NO_SCRIPT Entry {
    std::string name;
    int64_t size = 0;  ///< unpacked; extraction never writes more than this
    bool isFolder = false;
};

/// Each is optional. One that answers false stops the extraction, unless it says otherwise.
struct NO_SCRIPT ExtractCallbacks {
    /// Before each file.
    std::function<bool(const Entry& entry)> onFile;
    /// For a file that exists; false keeps it and goes on.
    std::function<bool(const std::string& path)> shouldOverwrite;
    /// After each piece of a file, and at least once for each, with its bytes so far.
    std::function<bool(const Entry& entry, int64_t written)> onProgress;
    /// For an entry that is damaged, cannot be written or leads out of the folder. Without it, the error is thrown.
    std::function<bool(const Entry& entry, const Error& error)> onFailure;
};

/// Stores each file under its path relative to `root`, and replaces the archive in one step.
void Create(std::string_view archivePath, std::string_view root, const std::vector<std::string>& files);

std::vector<Entry> List(std::string_view archivePath);

/// Each file appears in one step, once its checksum has been verified; none appears outside the folder, and no link is
/// ever made. Answers false if a callback stopped it.
bool Extract(std::string_view archivePath, std::string_view folder, const ExtractCallbacks& callbacks = {});

}  // namespace engine::Zip
