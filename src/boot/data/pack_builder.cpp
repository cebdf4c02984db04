/*
 * Compresses each file as it is added, and lays all of them out as a pack on Build, which leaves
 * the builder usable for more.
 */
#include "boot/data/pack_builder.h"

#include "engine/codec/compression.h"
#include "engine/codec/digest.h"
#include "engine/object/format.h"

namespace ZR::Framework {

void PackBuilder::Add(std::string_view path, engine::ByteView contents) {
    if (path.empty() || contents.size() > Pack::kMaxFileSize) {
        throw engine::CodecError(engine::Format("A pack cannot hold the file \"{0}\"", path));
    }
    engine::Bytes compressed = engine::Zstd::Compress(contents);
    // A tie stays plain, and so does an empty file, since nothing is smaller than 0 bytes.
    const bool shrinks = compressed.size() < contents.size();
    files[std::string(path)] = {.storage = shrinks ? Pack::Storage::Zstd : Pack::Storage::Plain,
                                .size = static_cast<uint32_t>(contents.size()),
                                .crc = engine::Crc32(contents),
                                .stored = shrinks ? std::move(compressed) : ToBytes(contents)};
}

Pack PackBuilder::Build() const {
    std::vector<Pack::Entry> entries;
    entries.reserve(files.size());
    // The map's order is the one that Pack::Of requires. The entries are views into this builder,
    // which suffices because Of copies them.
    for (const auto& [path, file] : files) entries.push_back({path, file.storage, file.size, file.crc, file.stored});
    return Pack::Of(entries);
}

}  // namespace ZR::Framework
