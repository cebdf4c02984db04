// Files and folders that must go, or must be there. A failure is logged and otherwise ignored.

#pragma once

#include <cstdint>
#include <string_view>

namespace QVClient {

class QVCommonUtil {
public:
    QVCommonUtil() = delete;

    /// 10001 at first, and one more each time.
    static int32_t AllocID();

    // These delete what is read-only too.
    static void ForceDeleteFile(std::string_view filename);
    /// The files directly in the folder whose names fit the wildcard.
    static void ForceDeleteFiles(std::string_view pathname, std::string_view filename);
    static void DeleteFileByDirectory(std::string_view pathname);

    static void ClearReadOnlyByDirectory(std::string_view pathname);
    /// Answers whether the folder is there now.
    static bool MakDirValid(std::string_view dir);

    /// Also when no enumerator has that number.
    template <class T>
    static T GetEnumValueByInt(uint32_t intVal) {
        return static_cast<T>(intVal);
    }
};

}  // namespace QVClient
