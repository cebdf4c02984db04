// A data pack in memory; docs/formats.md has its layout.
//
//   const Pack table = Pack::Open(path, key);
//   if (const Pack::Entry* story = table.Find("Story.json")) Use(story->Read());
//
// Opening decrypts and verifies the whole file and keeps it, still compressed. So a read is a look-up and a
// decompression, and nothing that happens to the file later can disturb it. A bad pack throws `engine::CodecError`, and
// trouble with its file `engine::IoError`.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"

namespace ZR::Framework {

class NO_SCRIPT Pack {
public:
    static constexpr uint32_t kMaxFileSize = 256 << 20;
    static constexpr uint32_t kMaxPackSize = 1 << 30;

    enum class Storage : uint8_t {
        Plain = 0,
        Zstd = 1,
        Removed = 2,  ///< no file, but a patch's order to remove one
    };

    /// Views into its pack.
    struct Entry {
        /// `output` must have exactly the file's size.
        void ReadInto(std::span<uint8_t> output) const;
        engine::Bytes Read() const;

        std::string_view path;
        Storage storage = Storage::Plain;
        uint32_t size = 0;
        uint32_t crc = 0;
        engine::ByteView stored;
    };

    static Pack Open(std::string_view path, std::string_view key);
    /// From a file's decrypted body.
    explicit Pack(engine::Bytes decrypted);
    /// From entries in the order of their paths, each path once.
    static Pack Of(const std::vector<Entry>& entries);

    Pack(Pack&&) = default;
    Pack& operator=(Pack&&) = default;

    /// Replaces the file in one step.
    void Save(std::string_view path, std::string_view key) const;

    /// In the order of their paths, and without removals.
    const std::vector<Entry>& Files() const { return files; }
    const Entry* Find(std::string_view path) const;

    /// Depends on the files' paths and contents alone, so a patched pack has that of a full one of the same version.
    uint32_t Checksum() const;

    /// This pack with the patch's files added or replaced, and its removals made. Nothing is compressed anew.
    Pack PatchedWith(const Pack& patch) const;
    /// How many paths lead to different contents, or to a file in one pack only.
    int32_t CountDifferences(const Pack& other) const;

private:
    engine::Bytes body;
    std::vector<Entry> files;
    std::vector<std::string_view> removals;
    std::unordered_map<std::string_view, const Entry*> byPath;
};

}  // namespace ZR::Framework
