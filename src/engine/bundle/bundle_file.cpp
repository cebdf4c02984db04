/*
 * Packs files into one block of bytes, and opens such a block at any offset of a larger file. A
 * 16-byte header comes first, then an index of paths and sizes, then the stored contents in the
 * same order. Opening reads and checks only the header and the index, and adds up the stored sizes
 * to find where each file lies. Lookups are binary searches, so they rely on the path order that
 * `Encode` gets from its map and `ReadIndex` insists on. An entry found this way goes to `Read`,
 * which fetches its bytes.
 */
#include "engine/bundle/bundle_file.h"

#include <algorithm>
#include <array>

#include "engine/codec/compression.h"
#include "engine/codec/little_endian.h"
#include "engine/object/format.h"

namespace engine {
namespace {

constexpr std::string_view kSignature = "BMBN";
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
// A 2-byte path size, a path of at least one byte and two 4-byte sizes: 2 + 1 + 4 + 4.
constexpr size_t kSmallestEntrySize = 11;
constexpr uint32_t kMaxIndexSize = 64 << 20;
constexpr uint32_t kMaxFileSize = 256 << 20;

struct Header {
    uint32_t fileCount;
    uint32_t indexSize;
};

Header ParseHeader(ByteView bytes) {
    if (AsText(LittleEndian::TakeBytes(bytes, kSignature.size())) != kSignature) throw Error("it is no bundle");
    if (const auto version = LittleEndian::Take<uint32_t>(bytes); version != kVersion) {
        throw Error(Format("its version is {0}, not {1}", version, kVersion));
    }
    const Header header{LittleEndian::Take<uint32_t>(bytes), LittleEndian::Take<uint32_t>(bytes)};
    // Bounds the count by what the index could hold, before `ReadIndex` reserves memory for it: an
    // index of 33 bytes admits at most 3 files.
    if (header.indexSize > kMaxIndexSize || header.fileCount > header.indexSize / kSmallestEntrySize) {
        throw Error("its index has an impossible size");
    }
    return header;
}

// Consumes one entry from the front of `index`. Its path stays a view of those bytes, and its
// position comes from the caller, since the index holds only sizes.
BundleFile::Entry TakeEntry(ByteView& index, int64_t position) {
    const auto pathSize = LittleEndian::Take<uint16_t>(index);
    const BundleFile::Entry entry{AsText(LittleEndian::TakeBytes(index, pathSize)), position,
                                  LittleEndian::Take<uint32_t>(index), LittleEndian::Take<uint32_t>(index)};
    if (entry.path.empty() || entry.size > kMaxFileSize || entry.storedSize > entry.size) {
        throw Error("its index has an impossible entry");
    }
    return entry;
}

void Append(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace

Bytes BundleFile::Encode(const std::map<std::string, Bytes>& files) {
    Bytes index, data;
    for (const auto& [path, contents] : files) {
        if (path.empty() || path.size() > UINT16_MAX || contents.size() > kMaxFileSize) {
            throw Error(Format("A bundle cannot hold the file \"{0}\"", path));
        }
        const Bytes compressed = Zstd::Compress(contents);
        // Compression has to make the contents strictly smaller to be used, because `Read` takes
        // equal sizes to mean that they are stored as they are. An empty file is therefore stored
        // raw.
        const Bytes& stored = compressed.size() < contents.size() ? compressed : contents;
        LittleEndian::Append(index, static_cast<uint16_t>(path.size()));
        Append(index, path);
        LittleEndian::Append(index, static_cast<uint32_t>(contents.size()));
        LittleEndian::Append(index, static_cast<uint32_t>(stored.size()));
        Append(data, stored);
    }
    Bytes bundle = ToBytes(kSignature);
    LittleEndian::Append(bundle, kVersion);
    LittleEndian::Append(bundle, static_cast<uint32_t>(files.size()));
    LittleEndian::Append(bundle, static_cast<uint32_t>(index.size()));
    Append(bundle, index);
    Append(bundle, data);
    return bundle;
}

BundleFile::BundleFile(std::string_view path, int64_t offset) : stream(path, FileStream::Mode::Read) {
    try {
        ReadIndex(offset);
    } catch (const Error& error) {
        throw Error(Format("The bundle \"{0}\" cannot be opened: {1}", path, error.what()));
    }
}

void BundleFile::ReadIndex(int64_t offset) {
    const int64_t end = stream.Size();
    const auto requireRoom = [end](int64_t position, int64_t size) {
        // Subtracting from `end` avoids a sum that could overflow. A position beyond the end
        // leaves negative room, which is too little even for size 0.
        if (position < 0 || size > end - position) throw Error("it is cut short");
    };

    std::array<uint8_t, kHeaderSize> headerBytes;
    requireRoom(offset, kHeaderSize);
    stream.ReadAt(offset, headerBytes);
    const Header header = ParseHeader(headerBytes);

    int64_t position = offset + static_cast<int64_t>(kHeaderSize);
    requireRoom(position, header.indexSize);
    // The entries' paths point into this buffer, so it must not be resized once they are taken.
    index.resize(header.indexSize);
    stream.ReadAt(position, index);
    position += header.indexSize;

    ByteView unread = index;
    entries.reserve(header.fileCount);
    while (entries.size() < header.fileCount) {
        const Entry entry = TakeEntry(unread, position);
        // Strictly ascending order also rules out duplicate paths.
        if (!entries.empty() && entries.back().path >= entry.path) throw Error("its index is out of order");
        requireRoom(position, entry.storedSize);
        position += entry.storedSize;
        entries.push_back(entry);
    }
    if (!unread.empty()) throw Error("its index is longer than its entries");
}

std::span<const BundleFile::Entry> BundleFile::StartingWith(std::string_view prefix) const {
    // Sorted paths are still sorted when cut to the prefix's length, so those that match form one
    // run.
    const auto start = [&](const Entry& entry) { return entry.path.substr(0, prefix.size()); };
    return std::ranges::equal_range(entries, prefix, {}, start);
}

const BundleFile::Entry* BundleFile::Find(std::string_view path) const {
    const auto found = std::ranges::lower_bound(entries, path, {}, &Entry::path);
    return found != entries.end() && found->path == path ? &*found : nullptr;
}

Bytes BundleFile::Read(const Entry& entry) const {
    Bytes stored(entry.storedSize);
    stream.ReadAt(entry.position, stored);
    if (entry.storedSize == entry.size) return stored;

    Bytes contents = Zstd::Decompress(stored, entry.size);
    if (contents.size() != entry.size) throw Error("it is shorter than its bundle says");
    return contents;
}

}  // namespace engine
