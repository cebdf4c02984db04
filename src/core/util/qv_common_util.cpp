/*
 * Hands out ids from a counter, and creates or deletes files and folders so that an `IoError` ends
 * in the log and not with the caller. What is to be deleted is first looked for, so a missing file
 * or folder is no failure and logs nothing. Deleting a whole folder first clears the read-only
 * marks in its tree.
 */
#include "core/util/qv_common_util.h"

#include "core/log/log_util.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/object/reset.h"

namespace QVClient {

namespace File = engine::File;
namespace Folder = engine::Folder;

namespace {

constexpr int32_t kIdBeforeTheFirst = 10000;

int32_t id_gen = kIdBeforeTheFirst;
// The `Game` reset starts the ids at 10001 again, so they are unique only between two resets.
const engine::ResetHook restart{engine::ResetStage::Game, [] { id_gen = kIdBeforeTheFirst; }};

// The first `IoError` ends the step and skips the rest of it. Exceptions of other types pass
// through to the caller.
template <class Step>
void LogFailure(Step step) {
    try {
        step();
    } catch (const engine::IoError& error) {
        LogUtil::Error(error.what());
    }
}

}  // namespace

int32_t QVCommonUtil::AllocID() {
    return ++id_gen;
}

// Whether a file can be deleted is its folder's matter here, so its own attributes need no change.
void QVCommonUtil::ForceDeleteFile(std::string_view filename) {
    if (File::Exists(filename)) LogFailure([&] { File::Delete(filename); });
}

void QVCommonUtil::ForceDeleteFiles(std::string_view pathname, std::string_view filename) {
    if (!Folder::Exists(pathname)) return;
    LogFailure([&] {
        // `ForceDeleteFile` catches its own failures, so one file that stays does not keep the
        // others. The outer catch is for the listing.
        for (const std::string& file : Folder::Files(pathname, filename)) ForceDeleteFile(file);
    });
}

void QVCommonUtil::DeleteFileByDirectory(std::string_view pathname) {
    if (!Folder::Exists(pathname)) return;
    // If this fails, the failure is logged and the deletion is tried all the same.
    ClearReadOnlyByDirectory(pathname);
    LogFailure([&] { Folder::Delete(pathname); });
}

void QVCommonUtil::ClearReadOnlyByDirectory(std::string_view pathname) {
    if (!Folder::Exists(pathname)) return;
    // The whole pass is one step: after a failure the remaining entries keep their marks.
    LogFailure([&] {
        File::SetReadOnly(pathname, false);
        for (const std::string& folder : Folder::Folders(pathname, "*", Folder::Depth::All))
            File::SetReadOnly(folder, false);
        for (const std::string& file : Folder::Files(pathname, "*", Folder::Depth::All)) File::SetReadOnly(file, false);
    });
}

bool QVCommonUtil::MakDirValid(std::string_view dir) {
    if (dir.empty()) {
        LogUtil::Error("MakeDirValidFail1, Empty");
        return false;
    }
    try {
        Folder::Create(dir);
        return true;
    } catch (const engine::IoError& error) {
        LogUtil::Error("MakeDirValidFail2: {0}, {1}", dir, error.what());
        return false;
    }
}

}  // namespace QVClient
