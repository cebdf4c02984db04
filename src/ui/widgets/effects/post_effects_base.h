// The base of the camera image effects: finds its shader by name, makes its material on demand, checks once that the
// device can run image effects, and may hold an event scope of its own in which it listens while enabled.
//
//   class Sepia : public PostEffectsBase, public engine::ImageEffect {
//       std::string shaderPath() const override { return "Hidden/Sepia"; }
//       void OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override {
//           Graphics::Blit(source, destination, PostEffectMat());
//       }
//   };

#pragma once

#include "core/runtime/pooled_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {

class PostEffectsBase : public engine::Component {
public:
    /// Looked up by `shaderPath` until it is found.
    engine::Ref<engine::Shader> PostEffectShader();
    /// Made again on every read that finds none; none, with an error logged, while the shader is missing.
    engine::Ref<engine::Material> PostEffectMat();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual std::string shaderPath() const { return {}; }
    /// The dot path of the effect's scope; empty for none.
    virtual std::string ScopePath() const { return {}; }
    virtual void registerEvents() {}
    virtual void callOnEnable() {}
    virtual void callOnDisable() {}
    virtual void callOnStart() {}
    virtual void callOnDestroy() {}

    engine::Ref<engine::Material> CheckShaderAndCreateMaterial(engine::Ref<engine::Shader> shader,
                                                               engine::Ref<engine::Material> mat);
    bool CheckResources();
    bool CheckSupport();
    /// Disables the effect.
    void NotSupported();

    engine::Ref<engine::Camera> currentCamera() const { return camera; }

    engine::Ref<engine::Shader> mShader;
    QVClient::Lease<QVClient::Scope::QVScope> mEvtScope;
    engine::Ref<engine::Material> mMat;
    bool isSupported = true;
    engine::Vec2 mScreenRes{0, 0};

private:
    engine::Ref<engine::Camera> camera;
};

}  // namespace ZR
