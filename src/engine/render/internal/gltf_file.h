// A parsed glTF file, with checked access to the binary data that it describes.

#pragma once

#include <vector>

#include <tiny_gltf.h>

#include "engine/object/bytes.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine {

/// Whatever does not fit throws `Error`.
class GltfFile {
public:
    /// A .glb file, or a .gltf file whose buffers are inside it. No other file is ever opened.
    explicit GltfFile(ByteView bytes);

    const tinygltf::Model* operator->() const { return &model; }

    /// An accessor's elements, each of `width` numbers, one after another. Normalised integers become fractions.
    std::vector<float> Floats(int accessor, int width);
    std::vector<uint32_t> Integers(int accessor, int width);
    int WidthOf(int accessor) const;

    /// The encoded picture; empty for one that is a file of its own.
    ByteView ImageBytes(const tinygltf::Image& image) const;

    /// Counts numbers that are about to be stored. A small file can describe any amount of them, so there is a limit.
    void Spend(size_t numbers);

    /// An item of one of the file's lists.
    template <class T>
    static const T& At(const std::vector<T>& items, int index, std::string_view kind) {
        if (index < 0 || index >= std::ssize(items)) throw Error(Format("it has no {0} {1}", kind, index));
        return items[index];
    }

private:
    struct Layout;

    ByteView ViewBytes(int view) const;
    template <class T>
    std::vector<T> Read(int accessor, int width);
    template <class T>
    std::vector<T> Read(const Layout& layout) const;

    tinygltf::Model model;
    size_t spent = 0;
};

}  // namespace engine
