#include <algorithm>

#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/codec/ascii.h"
#include "engine/codec/compression.h"
#include "engine/codec/digest.h"
#include "engine/codec/pattern.h"
#include "engine/codec/zip.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/strings.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Path = engine::Path;
using engine::Pattern;
using QVClient::QVLog;

constexpr int32_t kBzip2BlockSize = 3;

/// The step's result, or none once its failure has been logged after the label.
template <class Step>
auto OrLogged(std::string_view label, Step step) -> std::optional<decltype(step())> {
    try {
        return step();
    } catch (const std::exception& error) {
        QVLog::Error("{0}{1}", label, error.what());
        return {};
    }
}

Folder::Depth DepthOf(bool recursive) {
    return recursive ? Folder::Depth::All : Folder::Depth::Top;
}

bool PassesFilters(std::string_view relativePath, const Pattern& fileFilter, const Pattern& folderFilter) {
    const std::vector<std::string> parts = engine::Strings::Split(relativePath, "/");
    return fileFilter.IsMatch(parts.back()) &&
           std::all_of(parts.begin(), parts.end() - 1,
                       [&](const std::string& name) { return folderFilter.IsMatch(name); });
}

}  // namespace

std::optional<std::string> GamePatcher::LoadTextFromFile(std::string_view path, bool trimStr, bool verbose) {
    if (!File::Exists(path)) {
        if (verbose) QVLog::Error("File not exists: {0}", path);
        return {};
    }
    try {
        const std::string text = engine::DecodeText(File::Read(path));
        return std::string(trimStr ? engine::Strings::Trim(text) : text);
    } catch (const std::exception& error) {
        QVLog::Error("Load file error: {0} {1}", error.what(), path);
        return {};
    }
}

void GamePatcher::SaveTextToFile(std::string_view path, std::string_view text, bool autoCreateDir,
                                 std::optional<engine::TextEncoding> encoding) {
    try {
        const std::string_view folder = Path::Parent(path);
        if (!autoCreateDir && !folder.empty() && !Folder::Exists(folder))
            throw engine::IoError("The folder is missing.");
        File::Write(path, EncodeText(text, encoding.value_or(engine::TextEncoding::Utf8WithMark)));
    } catch (const std::exception& error) {
        QVLog::Error("Save file error: {0} {1}", error.what(), path);
    }
}

bool GamePatcher::SaveBytesToFile(std::string_view savePath, engine::ByteView bytes, int32_t size) {
    try {
        if (size < 0 || size > std::ssize(bytes))
            throw engine::Error(Format("There are {0} bytes, not {1}", bytes.size(), size));
        File::Write(savePath, bytes.first(size));
        return true;
    } catch (const std::exception& error) {
        QVLog::Error("Save file failed: {0} error: {1}", savePath, error.what());
        return false;
    }
}

std::string GamePatcher::MD5File(std::string_view file) {
    try {
        return engine::Hex::EncodeUpper(engine::Md5::OfFile(file));
    } catch (const std::exception& error) {
        throw engine::Error(Format("md5file() fail, error:{0}", error.what()));
    }
}

std::optional<std::vector<std::string>> GamePatcher::DirectoryGetFiles(std::string_view path,
                                                                       std::string_view searchPattern, bool recursive) {
    return OrLogged("DirectoryGetFiles error: ",
                    [&] { return Folder::Files(path, searchPattern, DepthOf(recursive)); });
}

std::optional<std::vector<std::string>> GamePatcher::DirectoryGetDirectories(std::string_view path,
                                                                             std::string_view searchPattern,
                                                                             bool recursive) {
    return OrLogged("DirectoryGetDirectories error: ",
                    [&] { return Folder::Folders(path, searchPattern, DepthOf(recursive)); });
}

void GamePatcher::FastZipCreateZip(std::string_view zipFileName, std::string_view sourceDirectory, bool recurse,
                                   std::string_view fileFilter, std::string_view directoryFilter) {
    try {
        const Pattern fileNames(fileFilter);
        const Pattern folderNames(directoryFilter);
        const size_t prefixLength = Path::Join(sourceDirectory, "/").size();
        std::vector<std::string> files = Folder::Files(sourceDirectory, "*", DepthOf(recurse));
        std::erase_if(files, [&](std::string_view path) {
            return path == zipFileName || !PassesFilters(path.substr(prefixLength), fileNames, folderNames);
        });
        engine::Zip::Create(zipFileName, sourceDirectory, files);
    } catch (const std::exception& error) {
        QVLog::Error("CreateZip error: {0}", error.what());
    }
}

bool GamePatcher::ExtractStreamingAssetsFile(std::string_view, std::string_view, bool) {
    return true;
}

Bytes GamePatcher::CompressStringToBytes(std::string_view text) {
    return engine::Bzip2::Compress(text, kBzip2BlockSize);
}

std::optional<std::string> GamePatcher::DecompressBytesToString(const std::optional<Bytes>& bytes) {
    if (!bytes) return {};
    return OrLogged("Decompress failed. error: ",
                    [&] { return engine::Utf::Repaired(engine::AsText(engine::Bzip2::Decompress(*bytes))); });
}

std::optional<Bytes> GamePatcher::LoadAndCompressFromFile(std::string_view filePath) {
    return OrLogged("LoadAndCompressFromFile error: ",
                    [&] { return engine::Bzip2::Compress(File::Read(filePath), kBzip2BlockSize); });
}

std::optional<std::string> GamePatcher::StringToBase64String(const std::optional<std::string>& str) {
    if (!str || str->empty()) return "";
    return OrLogged("StringToBase64String error: ",
                    [&] { return engine::Base64::Encode(CompressStringToBytes(*str)); });
}

std::optional<std::string> GamePatcher::Base64StringToString(const std::optional<std::string>& base64String) {
    if (!base64String || base64String->empty()) return "";
    return DecompressBytesToString(
        OrLogged("Base64StringToString error: ", [&] { return engine::Base64::Decode(*base64String); }));
}

std::optional<std::string> GamePatcher::LoadLocalNotice(int32_t) {
    return {};
}

std::optional<std::string> GamePatcher::SaveLocalNotice(std::string_view, int32_t, bool) {
    return {};
}

std::optional<std::string> GamePatcher::LoadAndSaveMin() {
    return {};
}

}  // namespace ZR::Framework
