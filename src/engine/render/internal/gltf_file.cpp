/*
 * Turns the bytes of a .gltf or .glb file into a parsed model, and its accessors into flat arrays
 * of numbers. The constructor checks the raw JSON before the parser sees it, then fills `model`
 * without opening files or decoding pictures. `Floats` and `Integers` go through a `Read` that
 * checks the accessor and counts its size, which calls a second `Read` to walk the bytes of a
 * buffer view. The count in `spent` lasts as long as the object, so its reads share one limit.
 */
#include "engine/render/internal/gltf_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include "engine/codec/json.h"
#include "engine/object/strings.h"

namespace engine {
namespace {

// 67,108,864 numbers, which is 256 MiB of the four-byte values that `Read` returns.
constexpr size_t kMaxNumbers = size_t{1} << 26;

constexpr std::string_view kBinaryMark = "glTF";
// A .glb has a 12-byte header, then the JSON chunk's size and type in four bytes each, so the text
// starts at 20.
constexpr size_t kJsonSizeOffset = 12;
constexpr size_t kJsonOffset = 20;
constexpr size_t kChunkHeaderSize = 8;

template <class T>
T Load(const uint8_t* at) {
    // Copied because the address may not be aligned for `T`. The caller must have checked that
    // `sizeof(T)` bytes are there.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

/// Also checks the sizes that the parser would take on trust.
std::string_view JsonOfBinary(ByteView bytes) {
    // Subtracting from the size, rather than adding to the offset, cannot wrap around: in 100
    // bytes, offset 20 leaves 80, however large the size asked for.
    const auto holds = [&](size_t offset, size_t size) {
        return offset <= bytes.size() && size <= bytes.size() - offset;
    };
    if (!holds(0, kJsonOffset)) throw Error("it is cut short");
    const size_t jsonSize = Load<uint32_t>(&bytes[kJsonSizeOffset]);
    if (!holds(kJsonOffset, jsonSize)) throw Error("it is cut short");
    // The chunk after the JSON is optional. With 100 bytes of JSON it would start at 120: a file
    // of 120 bytes passes, while one of 124 is too short for the chunk's header.
    if (const size_t data = kJsonOffset + jsonSize; data < bytes.size()) {
        if (!holds(data, kChunkHeaderSize) || !holds(data + kChunkHeaderSize, Load<uint32_t>(&bytes[data]))) {
            throw Error("it is cut short");
        }
    }
    return AsText(bytes).substr(kJsonOffset, jsonSize);
}

// A null index passes, since the reference is simply absent.
void RequireIndex(const Json& index, const Json& list, std::string_view kind) {
    if (!index.IsNull() && (index.AsInt64() < 0 || static_cast<size_t>(index.AsInt64()) >= list.Size())) {
        throw Error(Format("it has no {0} {1}", kind, index.ToString()));
    }
}

/// What the parser would follow without looking: the depth of nesting, which `Json` limits, and these indices.
void CheckBeforeParsing(std::string_view text) {
    const Json root = Json::Parse(text);
    const auto each = [](const Json& list, auto visit) {
        if (!list.IsNull()) std::ranges::for_each(list.Items(), visit);
    };
    // Attributes and morph targets have the same form, names mapped to accessor indices, so one
    // check serves both.
    const auto checkAttributes = [&](const Json& attributes) {
        for (const JsonMember& attribute : attributes.Members())
            RequireIndex(attribute.value, root["accessors"], "accessor");
    };
    each(root["accessors"],
         [&](const Json& it) { RequireIndex(it["bufferView"], root["bufferViews"], "buffer view"); });
    each(root["meshes"], [&](const Json& mesh) {
        each(mesh["primitives"], [&](const Json& primitive) {
            checkAttributes(primitive.At("attributes"));
            each(primitive["targets"], checkAttributes);
        });
    });
    each(root["buffers"], [](const Json& buffer) {
        // A buffer without a `uri` passes, as the one that stands for a .glb's binary chunk has
        // none.
        if (!buffer["uri"].TextOr("data:").starts_with("data:")) throw Error("its buffers must be inside the file");
        if (buffer["byteLength"].Int64Or(0) <= 0) throw Error("it has an empty buffer");
    });
    each(root["extensionsRequired"], [](const Json& name) {
        // Quantized meshes need no special case, because `Component` converts integer types
        // anyway.
        if (name.AsText() != "KHR_materials_unlit" && name.AsText() != "KHR_mesh_quantization") {
            throw Error(Format("it needs the extension {0}", name.AsText()));
        }
    });
}

// A picture in a buffer is read later, once its place has been checked.
bool KeepImageEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
    // A picture outside any buffer view has to be copied here, because `ImageBytes` has no other
    // place to find it.
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    return true;
}

// Every lookup, read and write fails, so a path named in the file leads nowhere.
tinygltf::FsCallbacks NoFiles() {
    return {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; },
            [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; },
            [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }, nullptr};
}

template <class Stored>
double Component(const uint8_t* at, bool normalized) {
    const double value = Load<Stored>(at);
    // The lower clamp is for signed types, which reach one step further below zero: as `int8_t`,
    // 127 gives 1, but -128 / 127 is about -1.008 and becomes -1.
    return normalized ? std::max(value / std::numeric_limits<Stored>::max(), -1.0) : value;
}

double Component(const uint8_t* at, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return Component<int8_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Component<uint8_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return Component<int16_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Component<uint16_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Component<uint32_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(at);
        default: throw Error(Format("it has numbers of the unknown type {0}", type));
    }
}

}  // namespace

/// Where an array of elements lies.
struct GltfFile::Layout {
    int view;
    // In bytes from the start of the view, not of the buffer.
    size_t offset;
    size_t count;
    // Numbers in each element, such as 3 for a VEC3.
    int width;
    int componentType;
    bool normalized;
};

GltfFile::GltfFile(ByteView bytes) {
    if (bytes.size() > INT_MAX) throw Error("it is too large");
    const bool binary = AsText(bytes).starts_with(kBinaryMark);
    // Must come before the parser runs, which would follow bad sizes and indices.
    CheckBeforeParsing(binary ? JsonOfBinary(bytes) : AsText(bytes));

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(NoFiles());
    parser.SetImageLoader(&KeepImageEncoded, nullptr);
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned>(bytes.size());
    // NOLINTBEGIN(bugprone-suspicious-stringview-data-usage): the parser is given the text's size too.
    const bool parsed = binary ? parser.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size)
                               : parser.LoadASCIIFromString(&model, &error, &warning, AsText(bytes).data(), size, "");
    // NOLINTEND(bugprone-suspicious-stringview-data-usage)
    if (!parsed) throw Error(Format("it is no glTF file: {0}", Strings::Trim(error)));
}

std::vector<float> GltfFile::Floats(int accessor, int width) {
    return Read<float>(accessor, width);
}

// Negative numbers throw, and fractions are cut off.
std::vector<uint32_t> GltfFile::Integers(int accessor, int width) {
    return Read<uint32_t>(accessor, width);
}

int GltfFile::WidthOf(int accessor) const {
    return tinygltf::GetNumComponentsInType(At(model.accessors, accessor, "accessor").type);
}

// The result points into this object's buffers or into `image`, so it must not outlive them.
ByteView GltfFile::ImageBytes(const tinygltf::Image& image) const {
    return image.bufferView >= 0 ? ViewBytes(image.bufferView) : ByteView(image.image);
}

void GltfFile::Spend(size_t numbers) {
    // `spent` never passes the limit, so the subtraction cannot wrap.
    if (numbers > kMaxNumbers - spent) throw Error("it describes too much data");
    spent += numbers;
}

ByteView GltfFile::ViewBytes(int index) const {
    const tinygltf::BufferView& view = At(model.bufferViews, index, "buffer view");
    const ByteView buffer = At(model.buffers, view.buffer, "buffer").data;
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw Error(Format("buffer view {0} lies outside its buffer", index));
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

template <class T>
std::vector<T> GltfFile::Read(int index, int width) {
    const tinygltf::Accessor& accessor = At(model.accessors, index, "accessor");
    if (WidthOf(index) != width) throw Error(Format("accessor {0} has elements of the wrong kind", index));
    // Counted before anything is allocated. Capping the count at one above the limit keeps the
    // product from wrapping, yet still makes `Spend` throw.
    Spend(std::min(accessor.count, kMaxNumbers + 1) * width);

    const Layout dense{accessor.bufferView,    accessor.byteOffset, accessor.count, width,
                       accessor.componentType, accessor.normalized};
    // Without a buffer view the elements start as zeros, which the sparse part below may replace.
    std::vector<T> numbers = accessor.bufferView < 0 ? std::vector<T>(accessor.count * width) : Read<T>(dense);

    const auto& sparse = accessor.sparse;
    if (!sparse.isSparse) return numbers;
    // A negative count becomes huge here and fails the next check.
    const auto count = static_cast<size_t>(sparse.count);
    if (count > accessor.count) throw Error(Format("accessor {0} replaces more elements than it has", index));
    const auto places = Read<uint32_t>({sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset),
                                        count, 1, sparse.indices.componentType, false});
    const auto values = Read<T>({sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset), count, width,
                                 accessor.componentType, accessor.normalized});
    for (size_t at = 0; at < count; ++at) {
        if (places[at] >= accessor.count) throw Error(Format("accessor {0} replaces an element that it lacks", index));
        // With a width of 3, place 5 overwrites numbers 15 to 17. A place listed twice keeps its
        // last value.
        std::copy_n(&values[at * width], width, &numbers[size_t{places[at]} * width]);
    }
    return numbers;
}

template <class T>
std::vector<T> GltfFile::Read(const Layout& layout) const {
    // Also checks the view's index, which is used unchecked further down.
    const ByteView bytes = ViewBytes(layout.view);
    // Otherwise `count - 1` would wrap below.
    if (layout.count == 0) return {};
    // An unknown type has a size of -1, which would turn huge as `size_t`. With 1 instead,
    // `Component` gets to report the type.
    const size_t componentSize = std::max(tinygltf::GetComponentSizeInBytes(layout.componentType), 1);
    const size_t elementSize = componentSize * layout.width;
    // A stride of 0 means that the elements are tightly packed.
    const size_t stride = std::max(model.bufferViews[layout.view].byteStride, elementSize);
    // The last element needs no padding after it: three elements of 12 bytes with a stride of 16
    // take 2 * 16 + 12 = 44 bytes, not 48.
    if (layout.offset > bytes.size() || (layout.count - 1) * stride + elementSize > bytes.size() - layout.offset) {
        throw Error(Format("an accessor lies outside buffer view {0}", layout.view));
    }

    std::vector<T> numbers;
    numbers.reserve(layout.count * layout.width);
    for (size_t element = 0; element < layout.count; ++element) {
        const uint8_t* at = &bytes[layout.offset + element * stride];
        for (int component = 0; component < layout.width; ++component, at += componentSize) {
            const double number = Component(at, layout.componentType, layout.normalized);
            // Written as a negation so that NaN, which fails every comparison, is refused too,
            // along with the infinities.
            if (!(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max())) {
                throw Error(Format("buffer view {0} holds a number that is out of range", layout.view));
            }
            numbers.push_back(static_cast<T>(number));
        }
    }
    return numbers;
}

}  // namespace engine
