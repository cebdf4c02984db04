// The model stage's component: it loads a model of the `InfiModel` table under its tag, places and animates it, and
// renders it into a square render texture as high as the screen. The opening animation hands over to the idle loop
// near its end.
//
//   stage->SetHero(modelId);
//   image->SetTexture(stage->RenderTarget());

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Camera;
class RenderTexture;
}  // namespace engine

namespace Table {
class InfiModelDefine;
}  // namespace Table

namespace ZR {

class InfiModel : public Component {
public:
    /// None before the first `SetHero`.
    Ref<engine::RenderTexture> RenderTarget() const;
    /// Loads the row's model asynchronously; the creation that ends last stays on stage.
    void SetHero(int32_t modelInfoId);
    /// Switches the camera off, discards the texture's contents and destroys the model.
    void DestroyHero();

    /// Switches the camera off unless `debug`.
    void OnStart() override;
    /// Hands the opening animation over to the idle loop.
    void OnFixedUpdate() override;
    /// Releases the render texture.
    void OnDestroy() override;

    AUTHORED Ref<engine::Camera> ModelCamera;
    AUTHORED Ref<Transform> modelTag;
    AUTHORED bool debug = false;

private:
    void OnModelCreated(const Ref<Table::InfiModelDefine>& row, int32_t modelInfoId, Ref<SceneObject> go);

    Ref<SceneObject> curModel;
    Ref<engine::Animator> curAnimator;
    std::string idleTrigger;
    Ref<engine::RenderTexture> m_renderTarget;
};

}  // namespace ZR
