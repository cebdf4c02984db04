// How bytes become an asset. A module registers a decoder for its files' endings with one static object:
//
//   Picture DecodePicture(Bytes bytes);                                      // any thread
//   Ref<Texture> MakeTexture(Picture picture, const AssetOrigin& origin);    // the main thread
//
//   const AssetDecoder pictures{{".png", ".jpg"}, &DecodePicture, &MakeTexture};
//
// Either step reports a bad file by throwing `Error`; the source logs it with the file's path.

#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/list.h"
#include "engine/scene/asset.h"

namespace engine {

class AssetSource;

/// Where an asset is being loaded from.
struct NO_SCRIPT AssetOrigin {
    std::string path;
    /// Resolves the file's references to other assets. It owns the asset, so the asset may keep it only as a `Weak`.
    AssetSource& source;
};

class NO_SCRIPT AssetDecoder {
public:
    /// What the first step hands to the second.
    using PlainData = std::shared_ptr<void>;

    /// `decode` does the heavy work and may run on a worker, so neither it nor its `Data` may hold an `Object`. An
    /// asset that `finish` leaves nameless is named after its file, without folders and ending.
    template <class Data, class Kind>
    AssetDecoder(std::initializer_list<std::string_view> endings, Data (*decode)(Bytes),
                 Ref<Kind> (*finish)(Data, const AssetOrigin&))
        : endings(endings),
          kind(TypeOf<Kind>()),
          decode([decode](Bytes bytes) { return std::make_shared<Data>(decode(std::move(bytes))); }),
          finish([finish](const PlainData& data, const AssetOrigin& origin) {
              return finish(std::move(*static_cast<Data*>(data.get())), origin);
          }) {
        Register();
    }
    AssetDecoder(const AssetDecoder&) = delete;
    AssetDecoder& operator=(const AssetDecoder&) = delete;
    ~AssetDecoder();

    /// The decoder with the longest ending that fits, whatever the case: ".scene.json" goes before ".json".
    static const AssetDecoder* For(std::string_view path);

    /// The type of what it makes, or a base of that.
    const Type& Kind() const { return kind; }
    /// The file's name without its folders and without this decoder's ending.
    std::string_view Stem(std::string_view path) const;

    PlainData Decode(Bytes bytes) const { return decode(std::move(bytes)); }
    /// Uses up the data. Never answers with none: it throws.
    Ref<Asset> Finish(const PlainData& data, const AssetOrigin& origin) const;

private:
    void Register();
    size_t FittingEndingSize(std::string_view path) const;

    std::vector<std::string_view> endings;
    const Type& kind;
    std::function<PlainData(Bytes)> decode;
    std::function<Ref<Asset>(const PlainData&, const AssetOrigin&)> finish;
};

}  // namespace engine
