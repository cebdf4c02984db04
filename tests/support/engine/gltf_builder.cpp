/*
 * Collects numbers in one binary buffer while describing them in JSON, then joins both into a
 * .glb. Each accessor refers to the buffer view appended right after it.
 */
#include "support/engine/gltf_builder.h"

#include <span>

namespace testing_support {

using engine::ByteView;
using engine::Json;

namespace {

constexpr int kUnsignedShort = 5123;
constexpr int kFloat = 5126;

// A view into the vector, valid only while that lives.
template <class T>
ByteView BytesOf(const std::vector<T>& numbers) {
    return std::span(reinterpret_cast<const uint8_t*>(numbers.data()), numbers.size() * sizeof(T));
}

std::string Word(size_t number) {
    return std::string(AsText(BytesOf(std::vector{static_cast<uint32_t>(number)})));
}

void Align(std::string& bytes, char filler) {
    // Rounds up to a multiple of four: 5 bytes become 8, and 8 stay 8.
    bytes.resize((bytes.size() + 3) / 4 * 4, filler);
}

}  // namespace

GltfBuilder::GltfBuilder(std::string_view description) : json(Json::Parse(description)) {
    json.Set("asset", Json::Object({{"version", "2.0"}}));
    json.Set("accessors", Json::Array());
    json.Set("bufferViews", Json::Array());
}

void GltfBuilder::AddFloats(std::string_view type, const std::vector<float>& numbers) {
    AddAccessor(type, kFloat, numbers.size(), BytesOf(numbers));
}

void GltfBuilder::AddShorts(std::string_view type, const std::vector<uint16_t>& numbers) {
    AddAccessor(type, kUnsignedShort, numbers.size(), BytesOf(numbers));
}

void GltfBuilder::AddView(ByteView bytes) {
    json.Find("bufferViews")
        ->Append(Json::Object({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}}));
    // The view above took its offset before this append and its length without the padding.
    buffer += AsText(bytes);
    Align(buffer, '\0');
}

void GltfBuilder::AddAccessor(std::string_view type, int componentType, size_t numbers, ByteView bytes) {
    // "VEC3" ends in its width, 3, so nine floats count as three elements. "SCALAR" has no digit,
    // and "MAT4" holds 16 numbers, not 4.
    const size_t width = type == "SCALAR" ? 1 : type == "MAT4" ? 16 : type.back() - '0';
    const size_t view = json["bufferViews"].Size();
    json.Find("accessors")
        ->Append(Json::Object(
            {{"bufferView", view}, {"componentType", componentType}, {"count", numbers / width}, {"type", type}}));
    AddView(bytes);
}

std::string GltfBuilder::ToGlb() const {
    // Works on a copy, so more can be added and written again afterwards.
    Json whole = json;
    whole.Set("buffers", Json::Array({Json::Object({{"byteLength", buffer.size()}})}));
    std::string text = whole.ToString();
    Align(text, ' ');
    // The explicit length keeps the zero byte of the chunk's type.
    const std::string chunks =
        Word(text.size()) + "JSON" + text + Word(buffer.size()) + std::string("BIN\0", 4) + buffer;
    // With 200 bytes of text and 36 of buffer, the chunks take 8 + 200 + 8 + 36 = 252 bytes and
    // the file 264.
    return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
}

}  // namespace testing_support
