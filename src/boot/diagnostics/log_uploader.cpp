/*
 * Log folders named by day are zipped on a worker thread, and the main side posts the zips one at
 * a time. A start request waits for the end of the frame, then copies the settings and a shared
 * queue into the worker's closure. The worker picks the days, makes a zip for each and queues it,
 * and finally raises a finished flag. Each fixed step takes at most one zip from the queue, and
 * the object is destroyed once the queue is empty and the flag is up. One mutex guards both, and
 * the file listing can also be made without any upload.
 */
#include "boot/diagnostics/log_uploader.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <optional>

#include "assets/asset_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/game_logger.h"
#include "core/log/qv_log.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/worker.h"
#include "engine/routine/component_routines.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time.h"

namespace ZR::Framework {

namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Path = engine::Path;
namespace Strings = engine::Strings;
using engine::DateTime, engine::ManualResetEvent;
using QVClient::QVLog;

// Serves both to parse folder names and to write today's name, so the two can be compared as text.
constexpr std::string_view kDayFormat = "yyyy-MM-dd";
constexpr std::string_view kListingName = "patchfiles.txt";
constexpr std::string_view kOutputLogName = "output_log.txt";
constexpr float kLingerSeconds = 2;

/// Guards the results and the finished flag of every uploader, each time for a moment only.
std::mutex threadLocker;

/// The names of the set flags, as "ReadOnly, Hidden"; "Normal" for none.
std::string AttributesOf(const std::string& path) {
    std::vector<std::string_view> flags;
    if (File::IsReadOnly(path)) flags.push_back("ReadOnly");
    if (Path::Name(path).starts_with('.')) flags.push_back("Hidden");
    if (flags.empty()) flags.push_back("Normal");
    return Strings::Join(flags, ", ");
}

/// Lower-case hex, and empty for an empty file.
std::string DigestOf(const std::string& path, int64_t size) {
    // An empty file's line in the listing therefore begins with the tab, its first column blank.
    return size == 0 ? "" : engine::Hex::Encode(engine::Md5::OfFile(path));
}

/// `stop` may end the walk early, leaving the listing cut short.
void ListFolder(std::string& builder, std::string_view rootPath, std::string_view folderPath,
                const ManualResetEvent* stop) {
    // Names are listed relative to the root: with root "/data", "/data/a/b.txt" becomes "a/b.txt".
    // Backslashes in the path are turned first so that the prefix can match, but `rootPath` is
    // used as given and needs forward slashes itself.
    const std::string rootPrefix = Format("{0}/", rootPath);
    const auto relative = [&](const std::string& path) {
        return Strings::Replace(Strings::Replace(path, "\\", "/"), rootPrefix, "");
    };
    std::vector<std::string> files;
    std::vector<std::string> folders;
    // If either list fails, this folder is given up with an error line in the listing, and the
    // walk goes on with its siblings.
    try {
        files = Folder::Files(folderPath);
        folders = Folder::Folders(folderPath);
    } catch (const std::exception& error) {
        builder += Format("======== GetFiles error {0} {1}\n", folderPath, error.what());
        QVLog::Error("Get files error: {0}", error.what());
        return;
    }
    // The game goes on writing while the folder is walked: a file that has left it since it was listed, as a
    // settings file written anew through a temporary one does, is no longer part of it and is no error.
    const auto gone = [](const std::string& file) { return !File::Exists(file); };
    // Attributes of the whole folder come first, digests in a second pass, so each file normally
    // has two lines some way apart.
    for (const std::string& file : files) {
        try {
            builder += Format("FileInfo {0}\t{1}\t{2}\n", relative(file), AttributesOf(file), File::IsReadOnly(file));
        } catch (const std::exception& error) {
            if (gone(file)) continue;
            builder += Format("======== GetFileInfo error {0} {1}\n", file, error.what());
            QVLog::Error("GetFileInfo error: {0}", error.what());
        }
    }
    for (const std::string& file : files) {
        // Asked before each digest because that step reads the entire file and is the slow one.
        // Callers that must have a full listing pass null.
        if (stop && stop->IsSet()) return;
        try {
            const int64_t size = File::Size(file);
            builder += Format("{0}\t{1}\t{2}\n", DigestOf(file, size), size, relative(file));
        } catch (const std::exception& error) {
            if (gone(file)) continue;
            builder += Format("======== Get file info error {0} {1}\n", file, error.what());
            QVLog::Error("Get file info error: {0}", error.what());
        }
    }
    for (const std::string& folder : folders) {
        // Leaves out the run logs, and with them the temporary copy being filled under
        // "QVLog/temp" during this very walk. Only subfolders are tested, so a walk started on
        // such a folder itself still lists it.
        if (!folder.ends_with("QVLog")) ListFolder(builder, rootPath, folder, stop);
    }
}

void SaveListing(std::string_view savePath, const std::string& root, const ManualResetEvent* stop) {
    std::string listing;
    ListFolder(listing, root, root, stop);
    GamePatcher::SaveTextToFile(savePath, listing);
}

/// The names of the day folders whose logs go up, in the order they are listed.
std::vector<std::string> DaysToUpload(const LogUploader::ThreadParam& param, DateTime now) {
    // No log folder means no days: the worker finishes at once and nothing is posted.
    if (!Folder::Exists(param.logPath)) return {};
    std::vector<std::string> days;
    for (const std::string& folder :
         GamePatcher::DirectoryGetDirectories(param.logPath, "*", false).value_or(std::vector<std::string>())) {
        try {
            const std::string name(Path::Name(folder));
            const std::optional<DateTime> day = DateTime::ParseExact(name, kDayFormat);
            // Other folders beside the days, such as "temp", do not parse as a date and are passed
            // over.
            if (!day) continue;
            // Ages are whole days since the folder's midnight. At 15:00 on the 5th with
            // `recentDays` 2, the 5th is 0.6 days old and counts 0, the 4th counts 1, and the 3rd
            // counts 2 and is left out. Days ahead of the clock are dropped as well. With 0 or
            // less neither test applies.
            if (param.recentDays >= 1 &&
                (*day > now || std::floor((now - *day).TotalDays()) >= static_cast<double>(param.recentDays)))
                continue;
            days.push_back(name);
        } catch (const std::exception& error) {
            QVLog::Error("ZipLogFilesAndUploadToServer collect folderName error: {0}", error.what());
        }
    }
    return days;
}

/// Today's folder is zipped from a copy that also holds the listing and the output log.
void FillTodaysCopy(const LogUploader::ThreadParam& param, const std::string& dayPath, const std::string& tempPath,
                    const ManualResetEvent& stop) {
    Folder::Create(tempPath);
    // The log folder lies in the file root, which the worker does not ask for.
    const std::string root(Path::Parent(param.logPath));
    if (param.collectFilesInfo) SaveListing(Format("{0}/{1}", tempPath, kListingName), root, &stop);
    // The output log is optional: an empty path or an absent file just leaves it out of the zip.
    if (!param.tesselOutputLogPath.empty() && File::Exists(param.tesselOutputLogPath))
        File::Copy(param.tesselOutputLogPath, Format("{0}/{1}", tempPath, kOutputLogName));
    // Takes the files lying directly in the day's folder, not those in folders below it.
    for (const std::string& file : Folder::Files(dayPath)) {
        File::Copy(file, Format("{0}/{1}", tempPath, Path::Name(file)));
    }
}

}  // namespace

// Both fields are touched from two threads, so every access goes through `threadLocker`.
struct LogUploader::Shared {
    /// Zips made and not yet taken, oldest first.
    std::deque<ThreadResult> _threadResults;
    bool _threadFinished = false;

    void Add(ThreadResult result) {
        const std::lock_guard hold(threadLocker);
        _threadResults.push_back(std::move(result));
    }

    void Finish() {
        const std::lock_guard hold(threadLocker);
        _threadFinished = true;
    }
};

void LogUploader::ZipLogThread(const ThreadParam& param, Shared& shared, const ManualResetEvent& stop) {
    // Read once, so that choosing the days and recognising today agree even if midnight passes
    // during the work.
    const DateTime now = DateTime::Now();
    const std::string today = now.ToString(kDayFormat);
    for (const std::string& day : DaysToUpload(param, now)) {
        // Zips queued before a stop stay in the queue; only the remaining days are skipped.
        if (stop.IsSet()) return;
        const std::string dayPath = Format("{0}/{1}", param.logPath, day);
        // Empty for a past day, which marks it to be zipped in place. With index 3, a past day
        // gives "QVLog/2024-03-04_3.zip", and today gives the folder "QVLog/temp/2024-03-05_3" and
        // a zip of that name beside it. The index keeps uploads with different numbers from
        // overwriting each other's files.
        const std::string tempPath =
            day == today ? Format("{0}/temp/{1}_{2}", param.logPath, day, param.folderIndex) : "";
        try {
            std::string zipPath;
            if (tempPath.empty()) {
                zipPath = Format("{0}_{1}.zip", dayPath, param.folderIndex);
                GamePatcher::FastZipCreateZip(zipPath, dayPath, true);
            } else {
                zipPath = Format("{0}.zip", tempPath);
                FillTodaysCopy(param, dayPath, tempPath, stop);
                GamePatcher::FastZipCreateZip(zipPath, tempPath, true);
            }
            // Queued only after the zip is complete, because the component may post it on its next
            // step. A day that fails is logged and the next one is tried.
            shared.Add({zipPath});
        } catch (const std::exception& error) {
            QVLog::Error("ZipLogFilesAndUploadToServer createZip error: {0}", error.what());
        }
        // Has its own try so that the copy is removed even when zipping failed, and a failed
        // removal does not end the loop. The zip lies beside the copy, not in it, and so outlives
        // it.
        try {
            if (!tempPath.empty()) Folder::Delete(tempPath);
        } catch (const std::exception& error) {
            QVLog::Error("ZipLogFilesAndUploadToServer delete tempLogPath error: {0}", error.what());
        }
    }
}

void LogUploader::ThreadMain(const ThreadParam& param, const std::shared_ptr<Shared>& shared,
                             const ManualResetEvent& stop) {
    try {
        ZipLogThread(param, *shared, stop);
    } catch (const std::exception& error) {
        QVLog::Error("ZipLogFilesAndUploadToServer error: {0}", error.what());
    } catch (...) {
        QVLog::Error("ZipLogFilesAndUploadToServer error: an unknown exception");
    }
    // Reached after every exception too; without it `OnFixedUpdate` would wait for ever and the
    // object would never go.
    shared->Finish();
}

int32_t LogUploader::folderIndexCounter = 0;

namespace {
const engine::ResetHook resetCounter{engine::ResetStage::Game, [] { LogUploader::folderIndexCounter = 0; }};
}  // namespace

void LogUploader::OnCreate() {
    GetSceneObject()->MakePersistent();
}

void LogUploader::StartUpload(int32_t recentDays, std::string url, std::string folder, std::string id,
                              int32_t folderIndex) {
    StartRoutine(this, StartAtEndOfFrame(recentDays, std::move(url), std::move(folder), std::move(id), folderIndex));
}

// The strings are taken by value because the coroutine resumes after its caller has returned;
// references could dangle across the wait.
Routine LogUploader::StartAtEndOfFrame(int32_t recentDays, std::string url, std::string folder, std::string id,
                                       int32_t folderIndex) {
    co_yield engine::Wait::EndOfFrame();
    DoStartUpload(recentDays, std::move(url), std::move(folder), std::move(id), folderIndex);
}

void LogUploader::DoStartUpload(int32_t recentDays, std::string url, std::string folder, std::string id,
                                int32_t folderIndex) {
    // Tested here rather than in `StartUpload`, so that of two requests in one frame the first to
    // resume starts and the other is dropped with its arguments.
    if (_threadStarted) return;
    _uploadUrl = std::move(url);
    _uploadFolder = std::move(folder);
    _uploadID = std::move(id);
    _threadParam = {
        .logPath = Format("{0}/QVLog", AssetManager::fileRootPath()),
        .recentDays = recentDays,
        .tesselOutputLogPath = AssetManager::fileRootPath() + "/output_log.txt",
        .collectFilesInfo = true,
        .folderIndex = folderIndex,
    };
    // A fresh queue for each run, so that nothing left by an earlier worker can mix in.
    shared = std::make_shared<Shared>();
    // The closure holds copies of the settings and of the shared pointer, and not `this`, so the
    // worker can run on after the component is destroyed.
    engine::Worker::Run(
        [param = _threadParam, shared = shared](const ManualResetEvent& stop) { ThreadMain(param, shared, stop); });
    _threadStarted = true;
}

void LogUploader::OnFixedUpdate() {
    if (!_threadStarted) return;
    std::optional<ThreadResult> taken;
    {
        // Held only while one result is taken. The post happens after it is released, so the
        // worker can go on queueing.
        const std::lock_guard hold(threadLocker);
        if (!shared->_threadResults.empty()) {
            taken = std::move(shared->_threadResults.front());
            shared->_threadResults.pop_front();
        } else if (shared->_threadFinished) {
            _threadStarted = false;
        }
    }
    if (taken) return UploadZipFile(taken->zipFilePath);
    // Asked for once, as the cleared flag makes the following steps return at the top.
    if (!_threadStarted) GetSceneObject()->Destroy(kLingerSeconds);
}

void LogUploader::UploadZipFile(const std::string& zipFilePath) {
    if (!File::Exists(zipFilePath)) return GameLogger::Error(Format("zip file not exists. {0}", zipFilePath));
    try {
        // `_uploadIndex` numbers this component's posts 0, 1, 2 and so on. The callback captures
        // only the path, by value, since the component may be gone when the post ends.
        GamePatcher::UploadFileToServer(
            _uploadUrl, zipFilePath, "", false, _uploadFolder, _uploadID, _uploadIndex++,
            [zipFilePath](const std::optional<std::string>&, const std::optional<Bytes>&, int32_t,
                          const std::optional<std::string>& errorStr) {
                GameLogger::Log(Format("Upload finished. {0}", zipFilePath));
                if (errorStr && !errorStr->empty())
                    GameLogger::Error(Format("Upload error. {0} {1}", *errorStr, zipFilePath));
                // Caught here so that a failed delete is only logged and does not escape into the
                // code that runs the callback.
                try {
                    File::Delete(zipFilePath);
                } catch (const std::exception& error) {
                    GameLogger::Error(Format("Delete zip error: {0} {1}", error.what(), zipFilePath));
                }
            });
    } catch (const std::exception& error) {
        GameLogger::Error(Format("ZipLogFilesAndUploadToServer upload error: {0}", error.what()));
    }
}

void LogUploader::SaveFilesInfo(std::string_view savePath) {
    // Without a stop event the walk runs to its end, and the calling thread waits while every file
    // is read.
    SaveListing(savePath, AssetManager::fileRootPath(), nullptr);
}

void LogUploader::CollectFileInfo(std::string& builder, std::string_view rootPath, std::string_view folderPath) {
    // `folderPath` is where the walk starts, while `rootPath` only shortens the names. Text
    // already in `builder` is kept.
    ListFolder(builder, rootPath, folderPath, nullptr);
}

}  // namespace ZR::Framework
