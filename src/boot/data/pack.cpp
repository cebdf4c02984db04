/*
 * Turns a pack file into a decrypted, indexed body in memory, and such a body back into a file.
 * Open splits off the header and decrypts the rest; the constructor then walks the body, which is
 * a four-byte index length, the index, and the stored bytes in the index's order. Paths and stored
 * bytes are views into that one body, so they must not outlive their pack. Of writes a new body
 * from entries and passes it through the same constructor, so built and patched packs meet the
 * same checks as opened ones.
 */
#include "boot/data/pack.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/codec/compression.h"
#include "engine/codec/crypto.h"
#include "engine/codec/digest.h"
#include "engine/codec/little_endian.h"
#include "engine/io/file_stream.h"
#include "engine/object/format.h"

namespace ZR::Framework {
namespace {

using engine::Bytes, engine::ByteView, engine::CodecError, engine::Format;
using engine::LittleEndian::Append, engine::LittleEndian::Take, engine::LittleEndian::TakeBytes;

constexpr std::string_view kSignature = "BMPK";
constexpr uint32_t kFormatVersion = 1;
// Four bytes each for the signature, the version and the checksum, in that order.
constexpr size_t kHeaderSize = 12;

/// Zstd's best case is a block of 128 KiB in four bytes.
constexpr uint64_t kGreatestRatio = 32 * 1024;

void AppendBytes(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.data(), more.data() + more.size());
}

/// Callers allocate what an entry claims, so the claim must be one that its stored bytes could make good.
bool IsPlausible(const Pack::Entry& entry) {
    if (entry.path.empty() || entry.size > Pack::kMaxFileSize) return false;
    switch (entry.storage) {
        case Pack::Storage::Plain: return entry.size == entry.stored.size();
        // Four stored bytes may claim up to 4 * 32768 = 131072 bytes, and no stored bytes may
        // claim nothing but 0.
        case Pack::Storage::Zstd: return entry.size <= entry.stored.size() * kGreatestRatio;
        case Pack::Storage::Removed: return entry.size == 0 && entry.stored.empty();
    }
    // Reached when the storage byte is none of the enum's values, since TakeEntry casts whatever
    // it reads.
    return false;
}

// Moves two cursors at once: the fields come off the index and the stored bytes off the data. An
// entry carries no offset, so entries must be taken in the order in which they were written.
Pack::Entry TakeEntry(ByteView& index, ByteView& data) {
    Pack::Entry entry;
    entry.path = AsText(TakeBytes(index, Take<uint16_t>(index)));
    entry.storage = static_cast<Pack::Storage>(Take<uint8_t>(index));
    entry.size = Take<uint32_t>(index);
    entry.crc = Take<uint32_t>(index);
    entry.stored = TakeBytes(data, Take<uint32_t>(index));
    if (!IsPlausible(entry)) throw CodecError("The pack's index has an impossible entry");
    return entry;
}

void AppendEntry(Bytes& index, const Pack::Entry& entry) {
    // The length is written in two bytes: 65536 would wrap to 0, and the path's own bytes would
    // then be read as the next fields.
    if (entry.path.size() > std::numeric_limits<uint16_t>::max()) throw CodecError("A path is too long for a pack");
    Append(index, static_cast<uint16_t>(entry.path.size()));
    AppendBytes(index, entry.path);
    Append(index, static_cast<uint8_t>(entry.storage));
    Append(index, entry.size);
    Append(index, entry.crc);
    Append(index, static_cast<uint32_t>(entry.stored.size()));
}

/// Answers with the checksum.
uint32_t CheckHeader(ByteView header) {
    if (AsText(TakeBytes(header, kSignature.size())) != kSignature) throw CodecError("The file is not a pack");
    const auto version = Take<uint32_t>(header);
    if (version != kFormatVersion) throw CodecError(Format("The pack has the unknown version {0}", version));
    return Take<uint32_t>(header);
}

}  // namespace

void Pack::Entry::ReadInto(std::span<uint8_t> output) const {
    if (storage == Storage::Zstd) return engine::Zstd::DecompressInto(stored, output);
    std::copy_n(stored.data(), std::min(stored.size(), output.size()), output.data());
}

Bytes Pack::Entry::Read() const {
    Bytes contents(size);
    ReadInto(contents);
    return contents;
}

Pack Pack::Open(std::string_view path, std::string_view key) {
    engine::FileStream file(path, engine::FileStream::Mode::Read);
    const int64_t size = file.Size();
    // Tested before the buffer for the sealed part is allocated from this size.
    if (size > kMaxPackSize) throw CodecError("The file is too large for a pack");
    Bytes header(kHeaderSize);
    header.resize(file.Read(header));
    const uint32_t checksum = CheckHeader(header);

    // Has room for the whole file, though the header is already read; the next line cuts it to
    // what was left. A file of 100 bytes ends with 88 here.
    Bytes sealed(size);
    sealed.resize(file.Read(sealed));
    // The header must be the same bytes that Save gave to Seal.
    Pack pack(engine::Aes::Open(engine::Sha256(key), sealed, header));
    if (pack.Checksum() != checksum) throw CodecError("The pack's checksum does not fit its index");
    return pack;
}

Pack::Pack(Bytes decrypted) : body(std::move(decrypted)) {
    ByteView data = body;
    ByteView index = TakeBytes(data, Take<uint32_t>(data));
    for (std::string_view previous; !index.empty();) {
        const Entry entry = TakeEntry(index, data);
        // Strictly rising paths also rule out duplicates. The first path is compared with an empty
        // view, which it exceeds because IsPlausible refuses empty paths.
        if (entry.path <= previous) throw CodecError("The pack's index is out of order");
        previous = entry.path;
        if (entry.storage == Storage::Removed) {
            removals.push_back(entry.path);
        } else {
            files.push_back(entry);
        }
    }
    if (!data.empty()) throw CodecError("The pack holds bytes that belong to no file");
    // The map holds pointers to the elements of the vector, so it is filled only once that has
    // stopped growing.
    byPath.reserve(files.size());
    for (const Entry& file : files) byPath.emplace(file.path, &file);
}

Pack Pack::Of(const std::vector<Entry>& entries) {
    Bytes index;
    for (const Entry& entry : entries) AppendEntry(index, entry);
    Bytes whole;
    Append(whole, static_cast<uint32_t>(index.size()));
    AppendBytes(whole, index);
    // Copying the stored bytes makes the new pack independent of whatever the entries pointed
    // into.
    for (const Entry& entry : entries) AppendBytes(whole, entry.stored);
    return Pack(std::move(whole));
}

void Pack::Save(std::string_view path, std::string_view key) const {
    Bytes header = engine::ToBytes(kSignature);
    Append(header, kFormatVersion);
    Append(header, Checksum());
    // A nonce that follows from the contents differs whenever they do, and makes builds repeatable.
    const auto digest = engine::Sha256(body);
    const Bytes sealed = engine::Aes::Seal(engine::Sha256(key), {digest.data(), engine::Aes::kNonceSize}, body, header);
    if (header.size() + sealed.size() > kMaxPackSize) throw CodecError("The pack would be too large");

    engine::ReplacementFile file(path);
    file.Write(header);
    file.Write(sealed);
    file.Commit();
}

const Pack::Entry* Pack::Find(std::string_view path) const {
    const auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : found->second;
}

// The zero byte marks where a path ends and its size begins. How a file is stored is left out, so
// compressing it differently does not change the result, and a patch's removals do not count
// either.
uint32_t Pack::Checksum() const {
    Bytes summary;
    for (const Entry& file : files) {
        AppendBytes(summary, file.path);
        summary.push_back(0);
        Append(summary, file.size);
        Append(summary, file.crc);
    }
    return engine::Crc32(summary);
}

// The ordered map yields the paths in the order that Of needs. With files A and B, a patch that
// removes A and adds C gives B and C; removing a path that is not there changes nothing. The map
// points into both packs, which must live until Of has copied their bytes.
Pack Pack::PatchedWith(const Pack& patch) const {
    std::map<std::string_view, const Entry*> merged(byPath.begin(), byPath.end());
    for (std::string_view path : patch.removals) merged.erase(path);
    for (const Entry& file : patch.files) merged[file.path] = &file;

    std::vector<Entry> entries;
    entries.reserve(merged.size());
    for (const auto& [path, file] : merged) entries.push_back(*file);
    return Of(entries);
}

// Contents are compared unpacked, so a file that is plain in one pack and compressed in the other
// counts as equal. A and B against a changed B and a new C make 3: A gone, B changed, C added.
int32_t Pack::CountDifferences(const Pack& other) const {
    const auto changedOrGone = std::ranges::count_if(files, [&](const Entry& file) {
        const Entry* counterpart = other.Find(file.path);
        return !counterpart || counterpart->Read() != file.Read();
    });
    const auto added = std::ranges::count_if(other.files, [&](const Entry& file) { return !Find(file.path); });
    return static_cast<int32_t>(changedOrGone + added);
}

}  // namespace ZR::Framework
