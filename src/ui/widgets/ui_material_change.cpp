/*
 * Switches listed graphics and labels between their normal and greyed look. Graphics need no saved
 * state, since a null material undoes any change, while label colours are recorded in textColorDic
 * and restored from there. The two halves are independent: greying both takes a call to Change and
 * one to ChangeTMPGray. MatAnim stands apart and pushes its own fields into its graphic's material
 * on each update.
 */
#include "ui/widgets/ui_material_change.h"

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"

namespace ZR::Framework {

void UIMaterialChange::OnCreate() {
    CacheTextColor();
}

// The result points into textColorDic, so use it before anything is added there: growing the
// vector can move its entries.
const Color* UIMaterialChange::Remembered(const Ref<engine::Label>& label) const {
    for (const auto& [known, colour] : textColorDic)
        if (known == label) return &colour;
    return nullptr;
}

void UIMaterialChange::CacheTextColor() {
    // The first recorded colour wins. Calling this again after greying does not record grey as the
    // colour to restore.
    for (const Ref<engine::Label>& label : textList)
        if (label && !Remembered(label)) textColorDic.emplace_back(label, label->GetColor());
}

void UIMaterialChange::Change(bool needGray) {
    Change(needGray ? gmat : nullptr);
}

void UIMaterialChange::Change(Ref<engine::Material> mat) {
    for (const Ref<engine::Graphic>& graphic : changeList) {
        if (!graphic) continue;
        if (mat)
            AddMaterial(graphic, mat);
        else
            graphic->SetMaterial(nullptr);
    }
}

void UIMaterialChange::AddMaterial(Ref<engine::Graphic> graphic, Ref<engine::Material> mat) {
    graphic->SetMaterial(std::move(mat));
}

void UIMaterialChange::ChangeTMPGray(bool needGray) {
    for (const Ref<engine::Label>& label : textList) {
        if (!label) continue;
        if (needGray) {
            // Catches labels put in textList after creation; their colour has to be read before
            // the next line overwrites it.
            if (!Remembered(label)) textColorDic.emplace_back(label, label->GetColor());
            label->SetColor(grayColor);
        } else if (const Color* colour = Remembered(label)) {
            // A label that was never recorded has nothing to restore and keeps its current colour.
            label->SetColor(*colour);
        }
    }
}

void UIMaterialChange::OnDestroy() {
    for (const Ref<engine::Graphic>& graphic : changeList)
        if (graphic) graphic->SetMaterial(nullptr);
}

void MatAnim::OnStart() {
    graphicComponent = GetComponent<engine::Graphic>();
}

void MatAnim::OnUpdate() {
    if (!graphicComponent) return;
    // The material it uses, shared or not: that is what the animation means to change.
    const Ref<engine::Material> material = graphicComponent->GetMaterial();
    if (!material) return;
    if (useColor) material->SetColor("_Color", color);
    if (useTintColor) material->SetColor("_TintColor", TintColor);
    if (useMainTexOffset) {
        material->SetTextureOffset("_MainTex", mainTextureOffset);
        graphicComponent->MarkMeshDirty();
    }
}

}  // namespace ZR::Framework
