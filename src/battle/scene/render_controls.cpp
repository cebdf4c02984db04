/*
 * Drives the look of unit models and of face-down cards in answer to battle events. For a model,
 * `OnEnable` turns the cached renderers into a list of records, one for each material slot;
 * material swaps, reverts, buff tints and the per-frame position work through that list until
 * `OnDisable` hands the records back to their pool. For a card, one event creates hidden gilding
 * effects and another shows the one that matches a card group. Both controls listen in a scope
 * named after their scene node's instance id, opened on creation and removed on destruction.
 */
#include "battle/scene/render_controls.h"

#include "assets/paths/use_records.h"
#include "assets/qv_asset_mgr.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/render_events.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/zr_setting.h"
#include "engine/particles/particle_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

constexpr const char* CONST_BATTLECHARSHADER_ASSETPATH = "Shader/Character/QVBattleCharacter";
constexpr const char* CONST_BATTLECHARSHADER_POSTFIX_BLEND = "_AlphaBlend";
// Compared with the name a shader reports, while the asset path above is what the loader takes;
// the two are not interchangeable.
constexpr const char* CONST_BATTLECHARSHADER_PATHPREFIX = "QVBattle/Character";

// A null material or one without a shader counts as no match, so callers need no null test of
// their own.
bool IsBattleCharMaterial(const Ref<engine::Material>& material) {
    return material && material->GetShader() &&
           material->GetShader()->Name().starts_with(CONST_BATTLECHARSHADER_PATHPREFIX);
}

/// Whether the record's renderer object carries the tag; an empty tag selects every record.
bool Selected(const Ref<QVCharRenderControl::RuntimeRenderInfo>& info, const std::string& tag) {
    if (tag.empty()) return true;
    return info->renderer && info->renderer->GetSceneObject() && info->renderer->GetSceneObject()->Tag() == tag;
}

/// Shadow off and outline on until the game has settings.
std::pair<bool, bool> QualitySwitches() {
    Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    if (!root || !root->setting) return {false, true};
    return {root->setting->enableBattleCharShadow, root->setting->enableBattleOutline};
}

}  // namespace

// Unit models.

void QVCharRenderControl::RuntimeRenderInfo::SetLayer(bool isBlackMask) {
    if (!renderer || !renderer->GetSceneObject()) return;
    // Lifting the mask restores the layer that `OnEnable` recorded, not whichever layer the object
    // had just before the mask.
    renderer->GetSceneObject()->SetLayer(isBlackMask ? engine::Layers::Number(GlobalDataDefine::BATTLE_SPELLCARD_LAYER)
                                                     : layer);
}

// Swaps the material in this record's slot. The flag is false when there is no renderer or the
// slot holds no battle character material; the second value is the material used, which differs
// from `target` when a copy was made. A skipped particle renderer reports true with `target`
// itself, so the caller sees no new copy.
std::pair<bool, Ref<engine::Material>> QVCharRenderControl::RuntimeRenderInfo::ChangeMat(Ref<engine::Material> target,
                                                                                         bool excludeParticleRenderer,
                                                                                         const std::string& goName) {
    RuntimeRenderInfo& info = *this;
    Ref<engine::Material> instance = target;
    if (!info.renderer) return {false, instance};
    if (excludeParticleRenderer && Cast<engine::ParticleRenderer>(info.renderer)) return {true, instance};
    std::vector<Ref<engine::Material>>& slots = info.renderer->materials;
    // Remembers what `RevertMat` puts back. Each swap overwrites it, so a revert goes back one
    // swap and no further.
    info.sharedMatRec = info.rawMatIndex >= 0 && info.rawMatIndex < static_cast<int32_t>(slots.size())
                            ? slots[info.rawMatIndex]
                            : nullptr;
    if (!IsBattleCharMaterial(info.sharedMatRec)) return {false, instance};
    // A renderer with three slots has three records, and each takes its own copy, so the
    // properties set for one slot do not land on its neighbours. With a single slot the target
    // itself goes in.
    if (info.matIndexMat > 1 && target) instance = target->Copy();
    if (instance && GoCacheMgr::Ins()->CopyBattleShaderPropert(instance, info.sharedMatRec)) {
        // The index needs no further test: a slot outside the list would have left `sharedMatRec`
        // null and returned above.
        slots[info.rawMatIndex] = instance;
    } else {
        // The slot keeps its old material on this path, yet the result is still true, so a copy
        // made above reaches the caller's list too.
        QVLog::Error("CopyBattleShaderPropert Failed!! SceneNode : {0}", goName,
                     target ? target->Name() : std::string("Null"),
                     info.sharedMatRec ? info.sharedMatRec->Name() : std::string("Null"));
    }
    return {true, instance};
}

void QVCharRenderControl::RuntimeRenderInfo::RevertMat() {
    // A record that was never swapped has nothing saved and stays as it is. The saved material is
    // kept after a revert, so a repeated call writes the same one again.
    if (!renderer || !sharedMatRec) return;
    std::vector<Ref<engine::Material>>& slots = renderer->materials;
    if (rawMatIndex >= 0 && rawMatIndex < static_cast<int32_t>(slots.size())) slots[rawMatIndex] = sharedMatRec;
}

void QVCharRenderControl::RuntimeRenderInfo::ChangeProperty(Ref<engine::PropertyBlock> block) {
    if (renderer) renderer->SetPropertyBlock(std::move(block));
}

void QVCharRenderControl::ChangeMaterialOfAllRenderer(Ref<engine::Material> mat,
                                                      Ref<List<Ref<engine::Material>>> listMatIns,
                                                      bool excludeEfxRenderer, const std::string& gameObjTag) {
    const std::string goName = GetSceneObject() ? GetSceneObject()->Name() : std::string();
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) {
        if (!Selected(info, gameObjTag)) continue;
        auto [handled, instance] = info->ChangeMat(mat, excludeEfxRenderer, goName);
        // Passes on fresh copies and leaves out the material the caller handed in, so the list
        // holds just the instances this call made.
        if (handled && instance && instance != mat && listMatIns) listMatIns->push_back(instance);
    }
}

void QVCharRenderControl::RevertMaterialsOfAllRenderer(const std::string& gameObjTag) {
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec)
        if (Selected(info, gameObjTag)) info->RevertMat();
}

void QVCharRenderControl::ChangeProperty(Ref<engine::PropertyBlock> propertyBlock) {
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) info->ChangeProperty(propertyBlock);
}

void QVCharRenderControl::ReleaseShaderRef() {
    if (mShaderRefInfo) mShaderRefInfo->ReleaseAllRes();
}

void QVCharRenderControl::onSetBuffEffect(EventSetBuffEffect& evt) {
    // The event carries the id of one scene node, and a control for another node ignores it. A
    // control without records has nothing to tint and leaves its block untouched.
    if (!GetSceneObject() || evt.SceneNodeInsID != GetSceneObject()->InstanceId() || mListRenderInfoRec.empty()) return;
    // The effect type's number is the suffix of the shader property: a value of 2 writes
    // `_BuffPower2`, `_BuffIntensity2` and `_BuffColor2`.
    const int32_t number = static_cast<int32_t>(evt.effectType);
    if (evt.Active) {
        renderChangeBlock->SetFloat(Format("_BuffPower{0}", number), evt.buffPower);
        renderChangeBlock->SetFloat(Format("_BuffIntensity{0}", number), evt.buffIntensity);
        renderChangeBlock->SetColor(Format("_BuffColor{0}", number), evt.buffColor);
    } else {
        // Black stands for no tint, so switching off writes the colour and leaves power and
        // intensity in the block as they were.
        renderChangeBlock->SetColor(Format("_BuffColor{0}", number), engine::Color::Black());
    }
    const std::string keyword = ContinuedEffectBuilder::GetKeyWordByBuffMatMode(evt.effectType);
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) {
        if (!info->renderer) continue;
        // An effect type may have no keyword; its renderers then get the property block alone. A
        // renderer with several slots comes up once per slot, which sets the same values again.
        if (!keyword.empty())
            for (const Ref<engine::Material>& material : info->renderer->materials)
                if (material) material->SetKeyword(keyword, evt.Active);
        info->renderer->SetPropertyBlock(renderChangeBlock);
    }
}

void QVCharRenderControl::OnCreate() {
    renderChangeBlock = Make<engine::PropertyBlock>();
    // `OnDestroy` builds this path again to remove the scope, so the two formats have to stay the
    // same.
    const std::string path = Format("globe.Setting.RenderControl.{0}", GetSceneObject()->InstanceId());
    evtScope = Scope::QVScope::Create(path);
    evtScope->Listen<EventSetBuffEffect>(Bind(this, &QVCharRenderControl::onSetBuffEffect));
}

void QVCharRenderControl::OnEnable() {
    Component::OnEnable();
    // Both tints start at black, so a model that is enabled again does not show the colour of an
    // earlier buff.
    renderChangeBlock->SetColor("_BuffColor1", engine::Color::Black());
    renderChangeBlock->SetColor("_BuffColor2", engine::Color::Black());
    const std::vector<BattleModelCache::RendererInfoCache> cached =
        GoCacheMgr::Ins()->ForEachRenderInfo(GetSceneObject()->InstanceId());
    if (!cached.empty()) {
        // The old records go back before new ones are drawn, or a renderer would be listed twice.
        // An empty cache skips this step and keeps the list as it is.
        for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) info->ReturnToPool();
        mListRenderInfoRec.clear();
        for (const BattleModelCache::RendererInfoCache& entry : cached) {
            if (!entry.renderer) continue;
            entry.renderer->SetPropertyBlock(renderChangeBlock);
            const int32_t slots = static_cast<int32_t>(entry.renderer->materials.size());
            // A renderer with two materials gives two records, with `rawMatIndex` 0 and 1. In
            // both, `matIndexMat` is 2: it holds the slot count, which `ChangeMat` uses to decide
            // whether to copy.
            for (int32_t i = 0; i < slots; ++i) {
                Ref<RuntimeRenderInfo> info = MemObjPool<RuntimeRenderInfo>::GetObj();
                info->renderer = entry.renderer;
                info->layer = entry.renderer->GetSceneObject() ? entry.renderer->GetSceneObject()->Layer() : 0;
                info->rawMatIndex = i;
                info->matIndexMat = slots;
                mListRenderInfoRec.push_back(info);
            }
        }
    }
    renderChangeBlock->Clear();
    // Has to follow the rebuild, because it walks the records just made.
    ChooseShaderVariants();
}

// Picks a shader by quality: shadow gives High whatever the outline switch says, outline alone
// gives Normal, and neither gives Low. Renderers that are not skinned, and materials outside the
// battle character family, keep their shaders.
void QVCharRenderControl::ChooseShaderVariants() {
    const auto [shadow, outline] = QualitySwitches();
    const char* level = shadow ? "High" : outline ? "Normal" : "Low";
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) {
        if (!Cast<engine::SkinnedRenderer>(info->renderer)) continue;
        for (const Ref<engine::Material>& material : info->renderer->materials) {
            if (!material) continue;
            // Read before the shader changes and written back afterwards, so the material keeps
            // its place in the draw order.
            const int32_t queue = material->Queue();
            if (!IsBattleCharMaterial(material)) continue;
            // With outline alone, a shader whose name contains `_AlphaBlend` leads to
            // `Shader/Character/QVBattleCharacterNormal_AlphaBlend`. At Low the suffix is left off
            // even for a blended shader.
            const bool blended = (shadow || outline) && material->GetShader()->Name().find(
                                                            CONST_BATTLECHARSHADER_POSTFIX_BLEND) != std::string::npos;
            const std::string path = std::string(CONST_BATTLECHARSHADER_ASSETPATH) + level +
                                     (blended ? CONST_BATTLECHARSHADER_POSTFIX_BLEND : "");
            Ref<engine::Shader> shader = QVAssetMgr::Load<engine::Shader>(path);
            if (!mShaderRefInfo) mShaderRefInfo = ResourceRefInfo::Create();
            // Each load is recorded, found or not, for `ReleaseShaderRef` to release later.
            mShaderRefInfo->RecordResPath(path);
            if (shader) {
                material->SetShader(shader);
                material->SetQueue(queue);
            } else {
                QVLog::Error("Load Battle Char Shader {0} Failed!!!", path);
            }
        }
    }
}

void QVCharRenderControl::OnUpdate() {
    if (!GetTransform()) return;
    const Vec3 position = GetTransform()->Position();
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) {
        if (!info->renderer) continue;
        // Reading the renderer's block first keeps the values it already carries, such as buff
        // tints, when the position is added and the block is written back.
        info->renderer->GetPropertyBlock(renderChangeBlock);
        renderChangeBlock->SetVector("_WorldPos", Vec4(position, 0));
        info->renderer->SetPropertyBlock(renderChangeBlock);
    }
}

// After this the list is empty, so a material revert has to run before the control is disabled;
// later it would find no records.
void QVCharRenderControl::OnDisable() {
    for (const Ref<RuntimeRenderInfo>& info : mListRenderInfoRec) info->ReturnToPool();
    mListRenderInfoRec.clear();
    Component::OnDisable();
}

void QVCharRenderControl::OnDestroy() {
    if (evtScope) {
        evtScope = nullptr;
        Scope::QVScope::Remove(Format("globe.Setting.RenderControl.{0}", GetSceneObject()->InstanceId()));
    }
}

void QVCharRenderControl::RuntimeRenderInfo::OnReturnToPool() {
    // Drops the references so that a pooled record does not hold on to a renderer or material. The
    // layer and slot count are left alone, since `OnEnable` fills them for each record it draws.
    renderer = nullptr;
    rawMatIndex = 0;
    sharedMatRec = nullptr;
    PooledObject::OnReturnToPool();
}

// Face-down cards.

void QVKouPaiRenderControl::ChangePointer(BattlePosPointer pointer) {
    // Both event handlers compare their pointer with this one, so a card answers gilding events
    // for its new position from here on. Effects already created stay with the card.
    battlePointer = pointer;
}

void QVKouPaiRenderControl::onCreateGildingEffect(EventCreateGildingEffect& evt) {
    if (!evt.pointer.IsEqualTo(battlePointer)) return;
    // A new list replaces the former one: the old effects are destroyed before the map is filled
    // again.
    ClearEffectCache();
    for (int32_t id : evt.gildIdList) {
        Ref<Table::GildingDefine> row = ZRTable::Instance()->card()->GetGildingByID(id);
        if (!row) {
            QVLog::Error("Create Gild Effect Fail!! Id: {0}", id);
            continue;
        }
        const std::string path = row->BackEffectPath();
        // A row without a path ends the whole list, while a missing row or a failed load skips
        // just its own id. If the second of three ids has no path, the first alone gets an effect.
        if (path.empty()) break;
        Ref<SceneObject> effect =
            BattleUtils::InstantiateGo(path, gildingEffectNode ? gildingEffectNode->GetTransform() : nullptr);
        if (!effect) {
            QVLog::Error("Creat Gild Effect Fail!! Can't Find Effect!! Path: {0}", path);
            continue;
        }
        effect->GetTransform()->SetLocalPosition(Vec3{});
        effect->GetTransform()->SetLocalRotation(Quat{});
        // Created hidden; `onShowGildingEffect` switches it on when its card group comes up.
        effect->SetActive(false);
        gildEffectDic[id] = effect;
    }
}

void QVKouPaiRenderControl::onShowGildingEffect(EventShowGildingEffect& evt) {
    if (!evt.pointer.IsEqualTo(battlePointer)) return;
    // Hiding comes before the lookup, so one effect at most is visible, and a card group without
    // an effect leaves the card plain.
    HideCurrentEffect();
    // The key is a gilding id worked out from the side and card group, and it has to match the ids
    // under which the create event stored its effects.
    const int32_t key = BattleUtils::GetGildingId(battlePointer.ClientSide(), evt.cardGroupId);
    auto found = gildEffectDic.find(key);
    if (found == gildEffectDic.end()) return;
    if (found->second) found->second->SetActive(true);
    curGildId = key;
}

void QVKouPaiRenderControl::HideCurrentEffect() {
    auto found = gildEffectDic.find(curGildId);
    if (found == gildEffectDic.end()) return;
    // The effect is switched off but stays in the map, so a later show event can use it again
    // without a load.
    if (found->second) found->second->SetActive(false);
    curGildId = 0;
}

void QVKouPaiRenderControl::ClearEffectCache() {
    std::map<int32_t, Ref<SceneObject>> effects;
    // The map is emptied before any node is destroyed, so nothing can look up an effect that is on
    // its way out.
    effects.swap(gildEffectDic);
    for (const auto& [id, effect] : effects)
        if (effect.Identity()) QVAssetMgr::DestroySceneNode(effect->InstanceId());
    curGildId = 0;
}

void QVKouPaiRenderControl::OnCreate() {
    const std::string path = Format("globe.Setting.KouPaiRenderControl.{0}", GetSceneObject()->InstanceId());
    evtScope = Scope::QVScope::Create(path);
    evtScope->Listen<EventCreateGildingEffect>(Bind(this, &QVKouPaiRenderControl::onCreateGildingEffect));
    evtScope->Listen<EventShowGildingEffect>(Bind(this, &QVKouPaiRenderControl::onShowGildingEffect));
    gildingEffectNode = GetSceneObject()->FindChild("Rotation/Effect");
}

void QVKouPaiRenderControl::OnDisable() {
    // A card that is enabled again therefore shows no gilding until the next show event.
    HideCurrentEffect();
    Component::OnDisable();
}

void QVKouPaiRenderControl::OnDestroy() {
    // The scope goes first, so that no create event can refill the map once it has been cleared
    // below.
    if (evtScope) {
        evtScope = nullptr;
        Scope::QVScope::Remove(Format("globe.Setting.KouPaiRenderControl.{0}", GetSceneObject()->InstanceId()));
    }
    ClearEffectCache();
}

}  // namespace QVClient::Battle
