// Flat things of known colour and place, for a camera whose units are pixels.

#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine/render_fixture.h"

namespace engine {

using testing_support::IsColor;

inline constexpr Color kMagenta{1, 0, 1};

inline Ref<Material> Plain(Color color, std::string_view shader = "Unlit/Texture") {
    Ref<Material> material = Make<Material>(Shader::Find(shader));
    material->SetMainColor(color);
    return material;
}

inline Ref<MeshRenderer> Panel(Rect rect, Ref<Material> material, float z = 0, Ref<SceneObject> parent = nullptr) {
    Ref<MeshRenderer> panel = SceneObject::Create("Panel", parent)->AddComponent<MeshRenderer>();
    panel->mesh = Mesh::Quad();
    panel->SetSharedMaterial(material);
    panel->GetTransform()->SetLocalPosition(Vec3(rect.Center(), z));
    panel->GetTransform()->SetLocalScale(Vec3(rect.Size(), 1));
    return panel;
}

/// Red and green in the bottom row, blue and white in the top one.
inline Ref<PixelTexture> Quadrants() {
    Ref<PixelTexture> texture = Make<PixelTexture>(2, 2);
    texture->filter = TextureFilter::Nearest;
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color::Green());
    texture->SetPixel(0, 1, Color::Blue());
    texture->SetPixel(1, 1, Color::White());
    return texture;
}

/// A shader whose passes need only a `Fragment`, which may read `vUv`.
inline Ref<Shader> FlatShader(std::string_view name, std::string_view rest) {
    return Shader::FromText(Format("#pragma shader \"{0}\"\n", name) + R"(VARYING vec2 vUv;
#pragma vertex
vec4 Vertex(VertexIn v) { vUv = v.uv; return ObjectToClip(v.position); }
#pragma fragment
)" + std::string(rest));
}

}  // namespace engine
