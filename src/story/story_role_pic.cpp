/*
 * Drives one 2D role picture, a portrait image with an expression image over it, from story
 * events. OnCreate subscribes to them; the show event is matched by the scene object's instance id
 * and stores the stage position, and the other five are matched by that position, so a picture has
 * to be shown before they can find it. A fade is only set up in its handler and then runs in
 * OnUpdate, while timed moves and turns are handed to tweens. Both textures go through
 * ShowTexture, which records the path to release when it is replaced or in OnDestroy.
 */
#include "story/story_role_pic.h"

#include <utility>

#include "assets/asset_manager.h"
#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/raw_image.h"
#include "events/qv_scope.h"
#include "story/dialog_manager.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"

namespace ZR {

namespace {

constexpr std::string_view kGreyMaterial = "Material/CardIconUnused";
// Compared for equality with a move's duration: -1 applies the move and the turn within the call,
// while other values, 0 included, go to the tweens.
constexpr float kAtOnce = -1;

void SetAlpha(const Ref<engine::RawImage>& image, float alpha) {
    if (image) image->SetColor(Color::White().WithAlpha(alpha));
}

void SetMaterial(const Ref<engine::RawImage>& image, const Ref<engine::Material>& material) {
    if (image) image->SetMaterial(material);
}

// Expressions count from 1. An index of 0 or 5 gives an empty path, which SetExpress takes as no
// overlay.
std::string ExpressPath(const Ref<::Table::Unit2DDefine>& info, int32_t index) {
    switch (index) {
        case 1: return info->Express1();
        case 2: return info->Express2();
        case 3: return info->Express3();
        case 4: return info->Express4();
        default: return "";
    }
}

}  // namespace

StoryRolePic::StoryRolePic() = default;

void StoryRolePic::OnCreate() {
    const Ref<QVClient::Scope::QVScope> scope =
        QVClient::Scope::QVScope::Create("globe.Story.StoryRolePic_" + std::to_string(GetSceneObject()->InstanceId()));
    qv = scope;
    if (!scope) return;
    scope->Listen<StoryEventShow2DRole>(Bind(this, &StoryRolePic::onShow2DRole));
    scope->Listen<StoryEventHide2DRole>(Bind(this, &StoryRolePic::onHide2DRole));
    scope->Listen<StoryEventMove2DRole>(Bind(this, &StoryRolePic::onMove2DRole));
    scope->Listen<StoryEvent2DRoleExpress>(Bind(this, &StoryRolePic::onExpress2DRole));
    scope->Listen<StoryEventGray2DRole>(Bind(this, &StoryRolePic::onGray2DRole));
    scope->Listen<StoryEventFade2DRole>(Bind(this, &StoryRolePic::onFade2DRole));
}

// With a fadeDuration of 2 and 0.5 left, t is (2 - 0.5) / 2 = 0.75, so a fade-in stands at alpha
// 0.75. The check comes before the subtraction, so the frame in which the time runs out still
// writes an alpha.
void StoryRolePic::OnUpdate() {
    if (fadeElaspedTime <= 0) return;
    fadeElaspedTime -= engine::Clock::DeltaTime();
    float t = fadeDuration > 0 ? (fadeDuration - fadeElaspedTime) / fadeDuration : 1.f;
    float alpha = engine::Math::Lerp(startAlphaValue, endAlphaValue, t);
    SetAlpha(roleImage, alpha);
    SetAlpha(expressImage, alpha);
}

void StoryRolePic::OnDestroy() {
    // The scope is named after this picture: cleared only, it would stay in the tree once the picture is gone.
    if (Ref<QVClient::Scope::QVScope> scope = qv.Lock()) scope->Remove();
    qv = nullptr;
    for (std::optional<std::string>* taken : {&portraitTaken, &expressTaken}) {
        if (*taken) Framework::ResourceManager::Release(*std::exchange(*taken, std::nullopt));
    }
}

void StoryRolePic::ShowTexture(const Ref<engine::RawImage>& image, const std::string& path, bool nativeSize,
                               std::optional<std::string>& taken) {
    // Each texture set takes a reference: a picture that changes its expression, or leaves, gives the last one back.
    std::optional<std::string> before = std::exchange(taken, std::nullopt);
    // The slot is filled only on success, so a path that took no reference is never released.
    if (Framework::ResourceManager::_SetRawImage(image, path, nativeSize)) taken = path;
    // Released last: when the same path is set again, its count goes up before it goes down and
    // doesn't touch zero in between.
    if (before) Framework::ResourceManager::Release(*before);
}

void StoryRolePic::onShow2DRole(StoryEventShow2DRole& evt) {
    if (evt.insID != GetSceneObject()->InstanceId()) return;
    if (!evt.info) {
        QVClient::QVLog::Error("StoryRolePic: a 2D role shown without its row");
        return;
    }
    ShowTexture(roleImage, evt.info->Portrait(), true, portraitTaken);
    SetExpress(evt.expressIndex, evt.info);
    position = evt.position;
}

void StoryRolePic::onHide2DRole(StoryEventHide2DRole& evt) {
    if (evt.position != position) return;
    // A picture that the asset layer made goes back to it, which destroys it and releases its template; destroyed
    // alone, it would stay in the asset layer's registry for good.
    const Ref<SceneObject> picture = GetSceneObject();
    if (Framework::AssetManager::GetSceneNodeByID(picture->InstanceId()) == picture) {
        Framework::AssetManager::DestroySceneNode(picture->InstanceId());
    } else {
        picture->Destroy();
    }
}

void StoryRolePic::onFade2DRole(StoryEventFade2DRole& evt) {
    if (evt.position != position) return;
    // The remaining time counts down from the full length. A second fade overwrites a running one
    // and starts from 0 or 1, not from the alpha reached.
    fadeElaspedTime = fadeDuration = evt.fadeTime;
    startAlphaValue = evt.isFadeIn ? 0.f : 1.f;
    endAlphaValue = evt.isFadeIn ? 1.f : 0.f;
    // A fade of no length lands on its end at once; its start would leave a role that came in invisible.
    float alpha = evt.fadeTime > 0 ? startAlphaValue : endAlphaValue;
    SetAlpha(roleImage, alpha);
    SetAlpha(expressImage, alpha);
}

void StoryRolePic::onMove2DRole(StoryEventMove2DRole& evt) {
    if (evt.position != position) return;
    const Ref<Transform> transform = GetTransform();
    const Vec3 current = transform->LocalRotation().ToEuler();
    // Only the y angle is replaced: an angle of 180 on a rotation of (10, 0, 5) gives (10, 180,
    // 5).
    const Vec3 facing{current.x, static_cast<float>(evt.angle), current.z};
    if (evt.duration == kAtOnce) {
        if (evt.isMove) transform->SetLocalPosition(evt.tarPos);
        // Here rotateTime is only a switch: any value but 0 turns the role at once.
        if (evt.rotateTime != 0) transform->SetLocalRotation(engine::Quat::FromEuler(facing));
        return;
    }
    if (evt.isMove) engine::TransformTweens::MoveLocal(transform, evt.tarPos, evt.duration);
    if (evt.rotateTime != 0) {
        engine::TransformTweens::RotateLocal(transform, facing, evt.rotateTime, engine::RotateMode::Shortest);
    }
}

void StoryRolePic::onExpress2DRole(StoryEvent2DRoleExpress& evt) {
    if (evt.position != position) return;
    const Ref<::Table::Unit2DDefine> row = ZRTable::Instance()->card()->GetUnit2DByID(evt.roleId);
    if (!row) {
        QVClient::QVLog::Error("StoryRolePic: no Unit2D row {0}", evt.roleId);
        return;
    }
    SetExpress(evt.expressIndex, row);
}

void StoryRolePic::onGray2DRole(StoryEventGray2DRole& evt) {
    if (evt.position != position) return;
    // Stays null when the grey is switched off, so both images then get a null material in place
    // of the grey one.
    Ref<engine::Material> material;
    if (evt.isGrayIn) {
        material = Cast<engine::Material>(Framework::ResourceManager::Load(kGreyMaterial));
        DialogManager::Ins()->RegisterResourceLoad(std::string(kGreyMaterial));
    }
    SetMaterial(roleImage, material);
    SetMaterial(expressImage, material);
}

void StoryRolePic::SetExpress(int32_t index, Ref<::Table::Unit2DDefine> info) {
    if (!expressImage) return;
    // Hidden first, so a null row, an unknown index or an empty path leaves no old expression in
    // view. In those cases expressTaken still holds its texture, until the next expression or
    // OnDestroy gives it back.
    expressImage->GetSceneObject()->SetActive(false);
    const std::string path = info ? ExpressPath(info, index) : "";
    if (!path.empty()) {
        expressImage->GetSceneObject()->SetActive(true);
        ShowTexture(expressImage, path, false, expressTaken);
    }
    expressImage->SetNativeSize();
}

}  // namespace ZR
