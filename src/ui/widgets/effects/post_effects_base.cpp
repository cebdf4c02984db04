/*
 * Runs the life cycle of an image effect and hands each stage on to the callOn hooks of the
 * derived class. Shader and material are found on first use and dropped on disable, so the next
 * use after enabling makes them afresh. A derived class that overrides OnEnable or OnStart itself
 * loses the steps made here unless it calls them.
 */
#include "ui/widgets/effects/post_effects_base.h"

#include "core/log/qv_log.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"

namespace ZR {

using namespace engine;
using QVClient::QVLog;
using QVClient::Scope::QVScope;

Ref<Shader> PostEffectsBase::PostEffectShader() {
    if (!mShader) mShader = Shader::Find(shaderPath());
    return mShader;
}

Ref<Material> PostEffectsBase::PostEffectMat() {
    mMat = CheckShaderAndCreateMaterial(PostEffectShader(), mMat);
    return mMat;
}

Ref<Material> PostEffectsBase::CheckShaderAndCreateMaterial(Ref<Shader> shader, Ref<Material> mat) {
    if (!shader || !shader->IsSupported()) {
        QVLog::Error("CheckShaderAndCreateMaterial Failed!! Shader is {0}", shader ? shader->Name() : "NullShader");
        return nullptr;
    }
    if (!mat) mat = Make<Material>(shader);
    if (!mat) {
        QVLog::Error("Create Mat With Shader {0} Failed!!!", shader->Name());
        return nullptr;
    }
    // A material that is already held is moved to the new shader and not made again.
    if (mat->GetShader() != shader) mat->SetShader(shader);
    return mat;
}

bool PostEffectsBase::CheckSupport() {
    if (Graphics::Info().supportsImageEffects) return true;
    QVLog::Warning("This platform does not support image effects or render textures.");
    return false;
}

bool PostEffectsBase::CheckResources() {
    isSupported = CheckSupport();
    if (!isSupported) NotSupported();
    return isSupported;
}

void PostEffectsBase::NotSupported() {
    isSupported = false;
    SetEnabled(false);
}

void PostEffectsBase::OnEnable() {
    if (const std::string path = ScopePath(); !path.empty() && !mEvtScope.Lock()) mEvtScope = QVScope::Create(path);
    // Runs on every enable, since OnDisable gives the scope up; without a scope path there is
    // nothing to register in.
    if (mEvtScope.Lock()) registerEvents();
    if (!camera) camera = GetComponent<Camera>();
    callOnEnable();
}

void PostEffectsBase::OnStart() {
    CheckResources();
    // Runs even when the check has just disabled the effect.
    callOnStart();
}

void PostEffectsBase::OnDisable() {
    // The hook comes first, while the material and the scope are still there for it to use.
    callOnDisable();
    mShader = nullptr;
    if (mMat) mMat->DestroyNow();
    mMat = nullptr;
    // The lease is emptied before the scope is cleared, so code run by the clearing finds no scope
    // here.
    if (Ref<QVScope> scope = std::exchange(mEvtScope, nullptr).Lock()) scope->Clear(false);
}

void PostEffectsBase::OnDestroy() {
    callOnDestroy();
}

}  // namespace ZR
