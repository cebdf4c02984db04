// The file list of the list-based updater: one line for each file that the client holds, with its name, its path
// below the data folder, its size and its digest. Comparing the server's list with the local one tells what to fetch.
//
//   Ref<Newfiler> local = Make<Newfiler>(), server = Make<Newfiler>();
//   local->ReadFile(localPath);
//   server->ReadFile(serverPath);
//   for (const Ref<Newfiler::FileInfo>& file : local->GetDownloadList(server)) Fetch(file);
//
// A line is "name TAB path TAB size TAB md5", ended by a line feed; the digest is 32 lower-case hex digits.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace ZR {

class Newfiler : public Object {
public:
    class FileInfo : public Object {
    public:
        std::string name;
        /// Relative to the listed folder, with "/"; the key of the entry.
        std::string path;
        int64_t size = 0;
        std::string md5;

        std::string ToString() const override;
        /// False for a line of fewer than 4 characters. Throws `FormatError` for fewer than four fields or a size that
        /// is no number.
        bool FromString(std::string_view str);
        /// Name, size, path and digest all equal, letter case included.
        bool IsSame(const Ref<FileInfo>& fi) const;
        Ref<FileInfo> Clone() const;
    };

    std::vector<Ref<FileInfo>> files;
    /// The same entries by path; of a path listed twice, the later one.
    std::map<std::string, Ref<FileInfo>, std::less<>> indexFiles;
    std::string basePath;
    bool logOut = false;

    /// False when the file cannot be opened (the list stays as it was) or a line cannot be read (the lines before it
    /// stay).
    bool ReadFile(std::string_view file);
    /// Creates or replaces the file. Throws `IoError`.
    bool WriteFile(std::string_view file);
    /// Copies of the server's entries that this list lacks or has otherwise, in the server's order.
    std::vector<Ref<FileInfo>> GetDownloadList(const Ref<Newfiler>& newfilerS) const;
    /// A new path is added as a copy; a known one takes the size and digest, and keeps its name.
    void SetInfo(const Ref<FileInfo>& fi);
    void Clear();

    /// Lower-case hex of the file's MD5, read a block at a time. Throws `Error` "md5file() fail, error:...".
    static std::string MD5File(std::string_view file);

    /// The list of every file below the folder. Throws for a file that cannot be read.
    void LoadInfos(std::string_view path);
    void RecursiveLoad(std::string_view path);
    void LoadInfo(std::string_view file);
    /// What follows `basePath` and its separator, or the path as it is if it does not hold `basePath`.
    std::string GetRelivePath(std::string_view path) const;
    static std::string GetFile(std::string_view path);
    static std::string GetPath(std::string_view path);

private:
    void Add(Ref<FileInfo> entry);
};

}  // namespace ZR
