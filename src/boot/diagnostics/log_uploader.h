// Sends the recent run logs to the log-upload server, so that a failure on a player's device can be looked into. One
// component does one upload, and goes once it has handed over every zip.
//
//   GamePatcher::ZipLogFilesAndUploadToServer(1, GamePatcher::logUploadUrl(), "err04", deviceId);
//
// A worker zips each day's log folder; today's comes with a listing of every data file ("patchfiles.txt") and a copy of
// the engine's output log. The component posts one zip per fixed step and deletes each once its post has ended.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ManualResetEvent;
}

namespace ZR::Framework {

class LogUploader : public Component {
public:
    /// What the worker works on. It is set before the worker starts and left alone after.
    struct ThreadParam {
        std::string logPath;
        /// Today's logs for 1, today's and yesterday's for 2; every day's for 0 or less.
        int32_t recentDays = 0;
        std::string tesselOutputLogPath;
        bool collectFilesInfo = true;
        int32_t folderIndex = 0;
    };

    struct ThreadResult {
        std::string zipFilePath;
    };

    /// How many uploaders this run has made; it names the next one, and its zips.
    static int32_t folderIndexCounter;

    void OnCreate() override;
    void OnFixedUpdate() override;

    /// Starts at the end of this frame. Ignored while an upload is under way.
    void StartUpload(int32_t recentDays, std::string url, std::string folder, std::string id, int32_t folderIndex);
    void DoStartUpload(int32_t recentDays, std::string url, std::string folder, std::string id, int32_t folderIndex);

    /// Writes the listing of the data folder, one line for each file's attributes and one for its digest and size.
    /// Any thread.
    static void SaveFilesInfo(std::string_view savePath);
    /// Appends the listing of one folder and those below it, leaving out the run logs.
    NO_SCRIPT static void CollectFileInfo(std::string& builder, std::string_view rootPath, std::string_view folderPath);

    /// Posts one zip, and deletes it once the post has ended, however it ended.
    void UploadZipFile(const std::string& zipFilePath);

private:
    /// What the worker shares with the component, which may go before the worker does.
    struct Shared;

    /// The worker's entry: whatever happens there, the component hears that the worker is done.
    static void ThreadMain(const ThreadParam& param, const std::shared_ptr<Shared>& shared,
                           const engine::ManualResetEvent& stop);
    static void ZipLogThread(const ThreadParam& param, Shared& shared, const engine::ManualResetEvent& stop);
    Routine StartAtEndOfFrame(int32_t recentDays, std::string url, std::string folder, std::string id,
                              int32_t folderIndex);

    ThreadParam _threadParam;
    std::shared_ptr<Shared> shared;
    bool _threadStarted = false;
    std::string _uploadUrl;
    std::string _uploadFolder;
    std::string _uploadID;
    int32_t _uploadIndex = 0;
};

}  // namespace ZR::Framework
