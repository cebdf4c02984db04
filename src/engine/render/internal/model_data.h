// What a model file holds, in the engine's space and as plain data, so that a worker may read it.

#pragma once

#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/texture.h"

namespace engine {

struct ModelData {
    struct Geometry {
        std::string name;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<IndexRange> submeshes;
        Skin skin;
        std::vector<BlendShape> blendShapes;
        bool lacksNormals = false;
    };

    struct Picture {
        std::string name;
        /// Relative to the model's folder, for a picture that is a file of its own.
        std::string path;
        Bitmap pixels;
        /// Why there are no pixels, if it is broken.
        std::string problem;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Repeat;
    };

    struct Surface {
        enum class Alpha { Ignored, Cutout, Blend };

        std::string name = "Default";
        Color color = Color::White();
        Color emission = Color::Black();
        /// Indices into the pictures, or -1.
        int32_t colorPicture = -1;
        int32_t emissionPicture = -1;
        float smoothness = 0;
        Alpha alpha = Alpha::Ignored;
        float cutoff = 0.5f;
        bool doubleSided = false;
        bool unlit = false;
    };

    /// Throws `Error` for a file that is broken.
    static ModelData FromGltf(Bytes bytes);

    std::vector<ModelNode> nodes;
    std::vector<Geometry> meshes;
    std::vector<Picture> pictures;
    std::vector<Surface> materials;
    std::vector<ModelAnimation> animations;
};

}  // namespace engine
