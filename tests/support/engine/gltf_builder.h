// Writes .glb files for tests.
//
//   GltfBuilder file(R"({"nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})");
//   file.AddFloats("VEC3", {0, 0, 0, 1, 0, 0, 0, 1, 0});   // accessor 0
//   WriteContent("triangle.glb", file.ToGlb());

#pragma once

#include <string>
#include <vector>

#include "engine/codec/json.h"
#include "engine/object/bytes.h"

namespace testing_support {

class GltfBuilder {
public:
    /// Everything but the buffer, its views and the accessors.
    explicit GltfBuilder(std::string_view description);

    // Each adds one buffer view, and the first two an accessor over it. The type is "SCALAR", "VEC3", "MAT4" or the
    // like.
    void AddFloats(std::string_view type, const std::vector<float>& numbers);
    void AddShorts(std::string_view type, const std::vector<uint16_t>& numbers);
    void AddView(engine::ByteView bytes);

    std::string ToGlb() const;

    engine::Json json;

private:
    void AddAccessor(std::string_view type, int componentType, size_t numbers, engine::ByteView bytes);

    std::string buffer;
};

}  // namespace testing_support
