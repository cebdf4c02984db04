/*
 * Ties the ".txt" extension to two steps: the bytes are decoded to a string, which then becomes a
 * text asset.
 */
#include "engine/scene/text_file.h"

#include "engine/codec/text_encoding.h"
#include "engine/scene/asset_decoder.h"

namespace engine {
namespace {

std::string DecodeTextFile(Bytes bytes) {
    return DecodeText(bytes);
}

Ref<TextFile> MakeTextFile(std::string text, const AssetOrigin&) {
    return Make<TextFile>(std::move(text));
}

const AssetDecoder texts{{".txt"}, &DecodeTextFile, &MakeTextFile};

}  // namespace
}  // namespace engine
