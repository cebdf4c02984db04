/*
 * Picks a decoder for a path by the longest ending that fits, from a registry of living decoders.
 * Constructing a decoder enters it and destroying it takes it out, so `For` sees those that exist
 * at that moment. `Finish` turns an empty result into an error.
 */
#include "engine/scene/asset_decoder.h"

#include <algorithm>
#include <cctype>

#include "engine/object/error.h"

namespace engine {
namespace {

// Created inside the first decoder's constructor, so it is destroyed after static decoders, whose
// destructors still erase from it.
std::vector<const AssetDecoder*>& Decoders() {
    static std::vector<const AssetDecoder*> decoders;
    return decoders;
}

bool HasEnding(std::string_view path, std::string_view ending) {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    return path.size() >= ending.size() &&
           std::ranges::equal(path.substr(path.size() - ending.size()), ending, sameLetter);
}

}  // namespace

void AssetDecoder::Register() {
    Decoders().push_back(this);
}

AssetDecoder::~AssetDecoder() {
    std::erase(Decoders(), this);
}

const AssetDecoder* AssetDecoder::For(std::string_view path) {
    const AssetDecoder* best = nullptr;
    size_t bestSize = 0;
    for (const AssetDecoder* decoder : Decoders()) {
        // Among equally long endings the first registered wins, and a size of 0 chooses none.
        if (const size_t size = decoder->FittingEndingSize(path); size > bestSize) {
            best = decoder;
            bestSize = size;
        }
    }
    return best;
}

size_t AssetDecoder::FittingEndingSize(std::string_view path) const {
    size_t longest = 0;
    for (std::string_view ending : endings) {
        if (HasEnding(path, ending)) longest = std::max(longest, ending.size());
    }
    return longest;
}

std::string_view AssetDecoder::Stem(std::string_view path) const {
    path.remove_suffix(FittingEndingSize(path));
    // Without a slash `rfind` gives `npos`, which wraps to 0 here and keeps the whole name.
    return path.substr(path.rfind('/') + 1);
}

Ref<Asset> AssetDecoder::Finish(const PlainData& data, const AssetOrigin& origin) const {
    Ref<Asset> asset = finish(data, origin);
    if (!asset) throw Error("its decoder made nothing of it");
    if (asset->Name().empty()) asset->SetName(std::string(Stem(origin.path)));
    return asset;
}

}  // namespace engine
