// The native library as scripts know it: the pack functions and the frame coder.
//
// A pack is addressed by the name that it was opened under. Nothing here throws for a bad pack: a negative answer is a
// `PakError`, whose cause is logged as a warning. `PakMerge`, `PakCompare` and the frame coder may be called from any
// thread, the rest from the main one.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

struct lua_State;

namespace ZR::Framework {

enum class PakError : int32_t {
    UnknownPack = -1,  ///< not open, or not begun
    UnknownFile = -2,
    BadArgument = -3,  ///< a size that does not fit its buffer or its file
    FileSystem = -4,
    BadPack = -5,  ///< damaged, or made with another key
};

class GameAPI {
public:
    GameAPI() = delete;

    /// The library is part of the program itself.
    static constexpr std::string_view GAMEDLL = "brindlemoor";

    // Paths are UTF-8 whatever the locale, so it is only remembered. Where a text is written to a buffer, `size` brings
    // the buffer's capacity and takes back the text's length, and 0 means success.
    static int32_t PakGetLocale(int32_t category, Bytes& buffer, int32_t& size);
    static int32_t PakSetLocale(int32_t category, std::string_view locale, Bytes& buffer, int32_t& size);

    static int32_t PakCreateBegin(std::string_view pakName);
    static int32_t PakAddFile(std::string_view pakName, engine::ByteView pathInPak, int32_t pathLength,
                              std::string_view filePath);
    static int32_t PakCreateEnd(std::string_view pakName, std::string_view pakPath, std::string_view key);

    /// Writes the pack at `dstPath`, updated by the patch at `srcPath`, to `outPath`, under the former's key.
    static int32_t PakMerge(std::string_view srcPath, std::string_view dstPath, std::string_view outPath,
                            std::string_view srcKey, std::string_view dstKey);
    /// The number of files in which two packs differ.
    static int32_t PakCompare(std::string_view srcPath, std::string_view dstPath, std::string_view srcKey,
                              std::string_view dstKey);

    /// A pack that is open under that name is replaced, or kept if this fails.
    static int32_t PakInit(std::string_view pakName, std::string_view pakPath, std::string_view key);
    /// 0 for a pack that is not open.
    static int32_t PakCalcChecksum(std::string_view pakName);
    /// Reads the pack's file again, and answers with the number of files in it.
    static int32_t PakUpdateFileList(std::string_view pakName);
    /// Files are numbered from 0, in the order of their paths.
    static int32_t PakGetFilePath(std::string_view pakName, int32_t index, Bytes& buffer, int32_t& size);
    static int32_t PakGetFileSize(std::string_view pakName, engine::ByteView pathInPak, int32_t pathLength);
    /// Answers with the file's size. Writes nothing unless `size` lies between that and the buffer's length.
    static int32_t PakLoadFile(std::string_view pakName, engine::ByteView pathInPak, int32_t pathLength, Bytes& buffer,
                               int32_t size);
    /// Inserts a searcher for the packed scripts into `package.searchers`.
    NO_SCRIPT static int32_t PakAddLuaSearcher(lua_State* state, int32_t position);
    static void PakUninit(std::string_view pakName);
    /// While this is not 0, files are read without a leading byte-order mark.
    static void PakSetAutoRemoveUTF8BOM(int32_t remove);

    // The first `size` bytes are coded in place (docs/formats.md). A size that does not fit the buffer throws.
    static void Encrypt_SetSecretKey(std::string_view secretKey);
    static void Encrypt_EncodeBuffer(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey);
    static void Encrypt_DecodeBuffer(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey);

    // The same with texts. None stands for a failure, and for a text of more than 256 bytes.
    static std::optional<std::string> PakGetLocaleWrap(int32_t category);
    static std::optional<std::string> PakSetLocaleWrap(int32_t category, std::string_view locale);
    static std::optional<std::string> PakGetFilePathWrap(std::string_view pakName, int32_t index);
    static int32_t PakGetFileSizeWrap(std::string_view pakName, std::string_view pathInPak);
    static int32_t PakLoadFileWrap(std::string_view pakName, std::string_view pathInPak, Bytes& buffer, int32_t size);
    static int32_t PakAddFileWrap(std::string_view pakName, std::string_view pathInPak, std::string_view filePath);
    static void Encrypt_EncodeBufferWrap(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey);
    static void Encrypt_DecodeBufferWrap(Bytes& buffer, int32_t size, int32_t key, bool addSecretKey);

private:
    static Bytes localeBuffer;
    static Bytes filePathBuffer;
};

}  // namespace ZR::Framework
