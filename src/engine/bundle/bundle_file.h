// The container of a bundle (docs/formats.md): an index, which is read at once, and files, which are read on demand.
// It never changes once it is open, so any thread may read from it.

#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_stream.h"

namespace engine {

class NO_SCRIPT BundleFile {
public:
    struct Entry {
        std::string_view path;
        int64_t position;
        uint32_t size;
        /// Less than `size` if it is compressed.
        uint32_t storedSize;
    };

    /// The bytes of a bundle of these files, by their paths. Releases are built by tools/pack; this serves tests.
    static Bytes Encode(const std::map<std::string, Bytes>& files);

    /// The bundle starts `offset` bytes into the file. Throws `Error` if it is missing, cut short or malformed.
    BundleFile(std::string_view path, int64_t offset);
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    const std::string& GetPath() const { return stream.GetPath(); }

    /// In the order of their paths.
    std::span<const Entry> Entries() const { return entries; }
    std::span<const Entry> StartingWith(std::string_view prefix) const;
    const Entry* Find(std::string_view path) const;

    /// Throws `Error` for a file that is damaged.
    Bytes Read(const Entry& entry) const;

private:
    void ReadIndex(int64_t offset);

    FileStream stream;
    Bytes index;  // holds the entries' paths
    std::vector<Entry> entries;
};

}  // namespace engine
