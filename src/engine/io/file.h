// Whole files. Any thread may use these.
//
//   if (File::Exists(path)) settings = Json::Parse(File::ReadText(path));
//   File::Write(path, settings.ToString());
//
// A failure throws `IoError`, whose message names the path and the cause.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"
#include "engine/object/error.h"

namespace engine {

class NO_SCRIPT IoError : public Error {
public:
    /// For example ("read", path, errno).
    IoError(std::string_view action, std::string_view path, int systemCode);
    explicit IoError(const std::string& message);

    bool IsStorageFull() const;

private:
    int systemCode = 0;
};

enum class FileAccess { Everyone, OwnerOnly };

namespace File {

/// False for a folder.
bool Exists(std::string_view path);
int64_t Size(std::string_view path);
/// When it was last written, in seconds since 1970.
int64_t ModifiedTime(std::string_view path);

Bytes Read(std::string_view path);
/// Without its byte-order mark.
std::string ReadText(std::string_view path);

/// Replaces the file in one step: whenever the process or the machine stops, it is the old one or the new one. Creates
/// missing folders.
void Write(std::string_view path, ByteView contents, FileAccess access = FileAccess::Everyone);
/// Creates the file and its folders if need be.
void Append(std::string_view path, ByteView contents);

/// Replaces the target in one step, as `Write` does.
void Copy(std::string_view from, std::string_view to);
/// Replaces the target in one step, as `Write` does.
void Move(std::string_view from, std::string_view to);
/// Answers whether there was such a file.
bool Delete(std::string_view path);

bool IsReadOnly(std::string_view path);
void SetReadOnly(std::string_view path, bool readOnly);

}  // namespace File
}  // namespace engine
