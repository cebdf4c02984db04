// Gathers files for a new pack. Releases are built by tools/pack; this serves scripts and tests.
//
//   PackBuilder builder;
//   builder.Add("Story.json", text);
//   builder.Build().Save(path, key);

#pragma once

#include <map>
#include <string>

#include "boot/data/pack.h"

namespace ZR::Framework {

class NO_SCRIPT PackBuilder {
public:
    /// Replaces an earlier file of that path. Throws `engine::CodecError` for an empty path or too large a file.
    void Add(std::string_view path, engine::ByteView contents);

    Pack Build() const;

private:
    struct File {
        Pack::Storage storage;
        uint32_t size;
        uint32_t crc;
        engine::Bytes stored;
    };

    std::map<std::string, File> files;
};

}  // namespace ZR::Framework
