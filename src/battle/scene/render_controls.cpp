#include "battle/scene/render_controls.h"

#include "assets/paths/use_records.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/render_events.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_values.h"

namespace QVClient::Battle {

void QVCharRenderControl::RuntimeRenderInfo::SetLayer(bool) {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::ChangeMaterialOfAllRenderer(Ref<engine::Material>, Ref<List<Ref<engine::Material>>>, bool,
                                                      const std::string&) {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::RevertMaterialsOfAllRenderer(const std::string&) {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::ChangeProperty(Ref<engine::PropertyBlock>) {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::ReleaseShaderRef() {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::OnSetBuffEffect(EventSetBuffEffect&) {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::OnCreate() {
    BATTLE_UNBUILT();
}

void QVCharRenderControl::OnDestroy() {
    BATTLE_UNBUILT();
}

void QVKouPaiRenderControl::ChangePointer(BattlePosPointer pointer) {
    battlePointer = pointer;
}

void QVKouPaiRenderControl::OnCreateGildingEffect(EventCreateGildingEffect&) {
    BATTLE_UNBUILT();
}

void QVKouPaiRenderControl::OnShowGildingEffect(EventShowGildingEffect&) {
    BATTLE_UNBUILT();
}

void QVKouPaiRenderControl::OnCreate() {
    BATTLE_UNBUILT();
}

void QVKouPaiRenderControl::OnDestroy() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
