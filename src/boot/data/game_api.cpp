/*
 * Builds, opens, reads and compares packs for callers that name them by string and expect integer
 * codes. A pack is made by PakCreateBegin, PakAddFile and PakCreateEnd, in that order; an existing
 * one is read by name between PakInit and PakUninit. Both groups keep their state in the one
 * `library`, and steps that touch files run inside Attempt. The methods ending in Wrap call their
 * namesakes with plain strings, or lend them a static buffer.
 */
#include "boot/data/game_api.h"

#include <algorithm>
#include <map>

#include "boot/data/pack_builder.h"
#include "engine/codec/codec_error.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"

namespace ZR::Framework {
namespace {

using engine::ByteView;

constexpr int32_t kSuccess = 0;
// A text of 256 bytes still fits; one of 257 is refused by CopyOut, and the Wrap method then
// returns no value.
constexpr size_t kTextBufferSize = 256;

// Path and key are kept beside the pack so that PakUpdateFileList can open it again.
struct OpenPack {
    Pack pack;
    std::string path;
    std::string key;
};

// A name may stand in `open` and `begun` at once, as the two never look at each other.
// `std::less<>` lets both be searched by a `string_view` without building a string.
struct Library {
    std::map<std::string, OpenPack, std::less<>> open;
    std::map<std::string, PackBuilder, std::less<>> begun;
    std::map<int32_t, std::string> locales;
    bool removesMark = false;
};

// Scripts may still load modules while they are shut down.
engine::Resettable<Library> library{engine::ResetStage::Engine};

int32_t Code(PakError error) {
    return static_cast<int32_t>(error);
}

/// Turns what the step throws into a code.
template <class Step>
int32_t Attempt(std::string_view subject, Step step) {
    // Only these two kinds of exception become codes; others pass through to the caller.
    try {
        return step();
    } catch (const engine::IoError& error) {
        engine::Log::Warning("{0}", error.what());
        return Code(PakError::FileSystem);
    } catch (const engine::CodecError& error) {
        engine::Log::Warning("{0}: {1}", subject, error.what());
        return Code(PakError::BadPack);
    }
}

// The pointer holds until the pack is erased. PakInit under the same name keeps the address but
// replaces what it points to.
const OpenPack* FindOpen(std::string_view pakName) {
    const auto found = library->open.find(pakName);
    return found == library->open.end() ? nullptr : &found->second;
}

// The sign is tested too, so a negative length fails here before it can turn into a huge unsigned
// one in `substr`.
bool Fits(int32_t size, ByteView buffer) {
    return size >= 0 && size <= std::ssize(buffer);
}

template <class Use>
int32_t WithFile(std::string_view pakName, ByteView pathInPak, int32_t pathLength, Use use) {
    // The checks run from argument to pack to file, so the first thing wrong decides the code.
    if (!Fits(pathLength, pathInPak)) return Code(PakError::BadArgument);
    const OpenPack* open = FindOpen(pakName);
    if (!open) return Code(PakError::UnknownPack);
    const Pack::Entry* file = open->pack.Find(AsText(pathInPak).substr(0, pathLength));
    if (!file) return Code(PakError::UnknownFile);
    return Attempt(open->path, [&] { return use(*file); });
}

Bytes ReadWithoutMark(const Pack::Entry& file) {
    const Bytes whole = file.Read();
    return engine::ToBytes(engine::Utf::WithoutByteOrderMark(engine::AsText(whole)));
}

/// `size` brings the capacity, and takes back the length.
int32_t CopyOut(ByteView contents, Bytes& buffer, int32_t& size) {
    // With a capacity of 256 and 10 bytes of contents, `size` comes back as 10. On refusal both
    // buffer and `size` stay as they were. No terminator is written.
    if (!Fits(size, buffer) || std::ssize(contents) > size) return Code(PakError::BadArgument);
    std::ranges::copy(contents, buffer.begin());
    size = static_cast<int32_t>(contents.size());
    return kSuccess;
}

template <class Call>
std::optional<std::string> TextFrom(Bytes& buffer, Call call) {
    // The call shrinks `size` from the capacity to the length written. Cutting there matters
    // because the buffer is reused: after a text of 30 bytes, one of 10 leaves 20 old bytes behind
    // it.
    auto size = static_cast<int32_t>(buffer.size());
    if (call(size) != kSuccess) return {};
    return engine::Utf::Repaired(engine::AsText(buffer).substr(0, size));
}

int32_t LengthOf(std::string_view path) {
    return static_cast<int32_t>(path.size());
}

}  // namespace

Bytes GameAPI::localeBuffer(kTextBufferSize);
Bytes GameAPI::filePathBuffer(kTextBufferSize);

int32_t GameAPI::PakGetLocale(int32_t category, Bytes& buffer, int32_t& size) {
    // A category that was never set takes "C" here and keeps it.
    return CopyOut(library->locales.try_emplace(category, "C").first->second, buffer, size);
}

int32_t GameAPI::PakSetLocale(int32_t category, std::string_view locale, Bytes& buffer, int32_t& size) {
    // The locale is recorded only once it has been copied out, so a buffer that is too small
    // leaves the former one in force.
    const int32_t result = CopyOut(locale, buffer, size);
    if (result == kSuccess) library->locales[category] = locale;
    return result;
}

int32_t GameAPI::PakCreateBegin(std::string_view pakName) {
    // Beginning again under the same name discards what was added before.
    library->begun[std::string(pakName)] = {};
    return kSuccess;
}

int32_t GameAPI::PakAddFile(std::string_view pakName, ByteView pathInPak, int32_t pathLength,
                            std::string_view filePath) {
    if (!Fits(pathLength, pathInPak)) return Code(PakError::BadArgument);
    const auto builder = library->begun.find(pakName);
    if (builder == library->begun.end()) return Code(PakError::UnknownPack);
    return Attempt(pakName, [&] {
        // The file is read now, not in PakCreateEnd, so it need not exist any longer when the pack
        // is saved.
        builder->second.Add(AsText(pathInPak).substr(0, pathLength), engine::File::Read(filePath));
        return kSuccess;
    });
}

int32_t GameAPI::PakCreateEnd(std::string_view pakName, std::string_view pakPath, std::string_view key) {
    const auto builder = library->begun.find(pakName);
    if (builder == library->begun.end()) return Code(PakError::UnknownPack);
    return Attempt(pakPath, [&] {
        builder->second.Build().Save(pakPath, key);
        // Reached only if saving succeeded. After a failure the builder stays under its name.
        library->begun.erase(builder);
        return kSuccess;
    });
}

int32_t GameAPI::PakMerge(std::string_view srcPath, std::string_view dstPath, std::string_view outPath,
                          std::string_view srcKey, std::string_view dstKey) {
    return Attempt(Format("Merging {0} into {1}", srcPath, dstPath), [&] {
        // The destination is the base and the source is laid over it. The result is saved under
        // the destination's key; the source's key serves only to open the source.
        Pack::Open(dstPath, dstKey).PatchedWith(Pack::Open(srcPath, srcKey)).Save(outPath, dstKey);
        return kSuccess;
    });
}

int32_t GameAPI::PakCompare(std::string_view srcPath, std::string_view dstPath, std::string_view srcKey,
                            std::string_view dstKey) {
    // The count itself is the result, so 0 means that no difference was found.
    return Attempt(Format("Comparing {0} with {1}", srcPath, dstPath),
                   [&] { return Pack::Open(srcPath, srcKey).CountDifferences(Pack::Open(dstPath, dstKey)); });
}

int32_t GameAPI::PakInit(std::string_view pakName, std::string_view pakPath, std::string_view key) {
    return Attempt(pakPath, [&] {
        // Opened in full before the table is touched: if this throws, a pack already open under
        // the name stays usable.
        OpenPack opened{Pack::Open(pakPath, key), std::string(pakPath), std::string(key)};
        library->open.insert_or_assign(std::string(pakName), std::move(opened));
        return kSuccess;
    });
}

int32_t GameAPI::PakCalcChecksum(std::string_view pakName) {
    const OpenPack* open = FindOpen(pakName);
    // An unknown pack gives 0 here, not a PakError.
    return open ? static_cast<int32_t>(open->pack.Checksum()) : 0;
}

int32_t GameAPI::PakUpdateFileList(std::string_view pakName) {
    const OpenPack* open = FindOpen(pakName);
    if (!open) return Code(PakError::UnknownPack);
    // PakInit overwrites the entry that holds these strings, so it is given copies. The entry is
    // then looked up afresh for the new file count.
    const int32_t result = PakInit(pakName, std::string(open->path), std::string(open->key));
    open = FindOpen(pakName);
    return result < 0 || !open ? result : static_cast<int32_t>(open->pack.Files().size());
}

int32_t GameAPI::PakGetFilePath(std::string_view pakName, int32_t index, Bytes& buffer, int32_t& size) {
    const OpenPack* open = FindOpen(pakName);
    if (!open) return Code(PakError::UnknownPack);
    // Indices start at 0: with 3 files, 0 to 2 are valid.
    if (index < 0 || index >= std::ssize(open->pack.Files())) return Code(PakError::UnknownFile);
    return CopyOut(open->pack.Files()[index].path, buffer, size);
}

int32_t GameAPI::PakGetFileSize(std::string_view pakName, ByteView pathInPak, int32_t pathLength) {
    return WithFile(pakName, pathInPak, pathLength, [](const Pack::Entry& file) {
        // The size must match what PakLoadFile will deliver, so with removal on, the file is read
        // just to measure it. A file of 10 bytes that starts with the three-byte UTF-8 mark counts
        // as 7.
        return static_cast<int32_t>(library->removesMark ? ReadWithoutMark(file).size() : file.size);
    });
}

int32_t GameAPI::PakLoadFile(std::string_view pakName, ByteView pathInPak, int32_t pathLength, Bytes& buffer,
                             int32_t size) {
    return WithFile(pakName, pathInPak, pathLength, [&](const Pack::Entry& file) {
        if (library->removesMark) {
            const int32_t result = CopyOut(ReadWithoutMark(file), buffer, size);
            // CopyOut has put the length into `size`, which is a local copy here, so the caller
            // learns it from the result alone.
            return result == kSuccess ? size : result;
        }
        const auto fileSize = static_cast<int32_t>(file.size);
        if (!Fits(size, buffer) || size < fileSize) return Code(PakError::BadArgument);
        // Without removal the file goes straight into the caller's buffer, which is why its room
        // is checked first. Bytes beyond the file's end are left alone.
        file.ReadInto({buffer.data(), file.size});
        return fileSize;
    });
}

void GameAPI::PakUninit(std::string_view pakName) {
    // A name that is not open is ignored.
    library->open.erase(std::string(pakName));
}

void GameAPI::PakSetAutoRemoveUTF8BOM(int32_t remove) {
    // This holds for every pack at once. A change between PakGetFileSize and PakLoadFile makes the
    // size asked for differ from the one loaded.
    library->removesMark = remove != 0;
}

std::optional<std::string> GameAPI::PakGetLocaleWrap(int32_t category) {
    // Getting and setting share this buffer, but the returned string is a copy, so the next call
    // does not disturb it.
    return TextFrom(localeBuffer, [&](int32_t& size) { return PakGetLocale(category, localeBuffer, size); });
}

std::optional<std::string> GameAPI::PakSetLocaleWrap(int32_t category, std::string_view locale) {
    return TextFrom(localeBuffer, [&](int32_t& size) { return PakSetLocale(category, locale, localeBuffer, size); });
}

std::optional<std::string> GameAPI::PakGetFilePathWrap(std::string_view pakName, int32_t index) {
    // An unknown pack, an index out of range and a path too long for the buffer all give no value;
    // PakGetFilePath tells them apart.
    return TextFrom(filePathBuffer,
                    [&](int32_t& size) { return PakGetFilePath(pakName, index, filePathBuffer, size); });
}

int32_t GameAPI::PakGetFileSizeWrap(std::string_view pakName, std::string_view pathInPak) {
    return PakGetFileSize(pakName, pathInPak, LengthOf(pathInPak));
}

int32_t GameAPI::PakLoadFileWrap(std::string_view pakName, std::string_view pathInPak, Bytes& buffer, int32_t size) {
    return PakLoadFile(pakName, pathInPak, LengthOf(pathInPak), buffer, size);
}

int32_t GameAPI::PakAddFileWrap(std::string_view pakName, std::string_view pathInPak, std::string_view filePath) {
    return PakAddFile(pakName, pathInPak, LengthOf(pathInPak), filePath);
}

}  // namespace ZR::Framework
