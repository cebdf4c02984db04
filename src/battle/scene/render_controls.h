// The components through which material effects reach a unit's model (buff tints, material swaps, transparency) and
// through which a face-down card shows its gilding.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "engine/scene/component.h"
#include "events/qv_scope.h"

namespace engine {
class Material;
class PropertyBlock;
class Renderer;
}  // namespace engine

namespace QVClient {
class ResourceRefInfo;
}

namespace QVClient::Battle {

struct EventCreateGildingEffect;
struct EventSetBuffEffect;
struct EventShowGildingEffect;

class QVCharRenderControl : public engine::Component {
public:
    /// One (renderer, material slot) of the model.
    class RuntimeRenderInfo : public PooledObject {
    public:
        /// Moves the renderer's object to the "BlackMask" layer, or back to the recorded one.
        void SetLayer(bool isBlackMask);
        /// Whether the record took part, and the material that went into its slot: the target itself on a renderer
        /// with one slot, else a copy of it.
        NO_SCRIPT std::pair<bool, Ref<engine::Material>> ChangeMat(Ref<engine::Material> target,
                                                                   bool excludeParticleRenderer,
                                                                   const std::string& goName);
        /// Puts back the material found at the latest swap.
        void RevertMat();
        void ChangeProperty(Ref<engine::PropertyBlock> block);

        Ref<engine::Renderer> renderer;
        int32_t layer = 0;
        int32_t rawMatIndex = 0;
        int32_t matIndexMat = 0;
        /// Found in the slot by the latest swap; none before the first.
        Ref<engine::Material> sharedMatRec;

    protected:
        void OnReturnToPool() override;
    };

    /// Swaps in the material (particle renderers skipped when `excludeEfxRenderer`; only objects with the tag when it
    /// is not empty), adding each new material instance it makes to `listMatIns`.
    void ChangeMaterialOfAllRenderer(Ref<engine::Material> mat, Ref<List<Ref<engine::Material>>> listMatIns,
                                     bool excludeEfxRenderer, const std::string& gameObjTag);
    /// Puts back the materials recorded at the swap.
    void RevertMaterialsOfAllRenderer(const std::string& gameObjTag);
    void ChangeProperty(Ref<engine::PropertyBlock> propertyBlock);
    /// Releases every shader asset it loaded.
    void ReleaseShaderRef();
    void onSetBuffEffect(EventSetBuffEffect& evt);

protected:
    void OnCreate() override;
    /// Records the model's renderers and picks the shader variants for the current quality switches.
    void OnEnable() override;
    /// Feeds the shader the object's world position.
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseShaderVariants();

    Ref<engine::PropertyBlock> renderChangeBlock;
    std::vector<Ref<RuntimeRenderInfo>> mListRenderInfoRec;
    /// "globe.Setting.RenderControl." and the object's instance id.
    Ref<Scope::QVScope> evtScope;
    Ref<ResourceRefInfo> mShaderRefInfo;
};

class QVKouPaiRenderControl : public engine::Component {
public:
    void ChangePointer(BattlePosPointer pointer);
    /// Rebuilds the gilding effects for its position.
    void onCreateGildingEffect(EventCreateGildingEffect& evt);
    /// Shows the effect of a card group.
    void onShowGildingEffect(EventShowGildingEffect& evt);

protected:
    void OnCreate() override;
    /// Hides the shown effect.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideCurrentEffect();
    /// Destroys every effect object.
    void ClearEffectCache();

    /// "globe.Setting.KouPaiRenderControl." and the object's instance id.
    Ref<Scope::QVScope> evtScope;
    /// 0 for none.
    int32_t curGildId = 0;
    BattlePosPointer battlePointer;
    /// One inactive effect object per gilding id.
    std::map<int32_t, Ref<SceneObject>> gildEffectDic;
    /// The child "Rotation/Effect", parent of the effects.
    Ref<SceneObject> gildingEffectNode;
};

}  // namespace QVClient::Battle
