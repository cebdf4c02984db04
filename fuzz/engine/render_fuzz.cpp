// The readers of models, pictures and shaders. A file's first bytes choose which.

#include "engine/object/error.h"
#include "engine/render/internal/model_data.h"
#include "engine/render/internal/shader_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    const ByteView input(data, size);
    const std::string_view text = AsText(input);
    try {
        if (text.starts_with("glTF") || text.starts_with('{')) {
            ModelData::FromGltf(ToBytes(input));
        } else if (text.starts_with('#')) {
            ShaderSource::Parse(text).Assemble(0, ShaderSource::Stage::Vertex, ~0u, true);
        } else {
            Bitmap::Decode(input).BleedEdges();
        }
    } catch (const Error&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}
