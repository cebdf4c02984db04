/*
 * Shows one section on the chapter map: its name plate, locked or open look, tap area and effects,
 * all derived from the player's progress. `SetSection` fills the node and ends in
 * `CheckItemState`, which hands a newly reached section to the window and otherwise redraws
 * through `SetState`. `OnOpen` starts the opening: a fiber waits, shows the effect and calls
 * `PlayAni`, whose tweens end in `OnUnlockComplete`, which redraws again. `StopSectionOpen` jumps
 * to that same end. The plate sprites are loaded by path and held until the node is destroyed.
 */
#include "story/pve/ui_section_item.h"

#include <utility>

#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/text/world_text.h"
#include "engine/tween/tweens.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/pve/ui_section_select_window.h"
#include "tables/rows/pve.h"
#include "ui/windows/ui_resource_ctrl.h"
#include "ui/windows/ui_util.h"

namespace ZR {

using QVClient::QVLog;

namespace {

using Framework::UIUtil;
using QVClient::QVGamePVEDataMgr;
using QVClient::QVLuaManager;
using QVClient::TimingMgr;
using State = UISectionItem::SectionShowState;

constexpr float kOpenWait = 0.5f;
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kPower = "_Power";

/// A copy of the effect's template under `parent`, at its origin and on its layer.
Ref<SceneObject> MakeEffect(const Ref<Framework::UIResourceCtrl>& resources, std::string_view path,
                            const Ref<Transform>& parent, bool takeLayer) {
    const Ref<SceneObject> original = resources ? Cast<SceneObject>(resources->Load(std::string(path))) : nullptr;
    if (!original || !parent) {
        QVLog::Error("section node : no effect {0}", path);
        return nullptr;
    }
    const Ref<SceneObject> made = engine::Instantiate(original, parent->GetSceneObject());
    if (!made) return nullptr;
    made->GetTransform()->SetLocalPosition({});
    made->GetTransform()->SetLocalRotation(Quat::Identity());
    made->GetTransform()->SetLocalScale({1, 1, 1});
    if (takeLayer) {
        const int32_t layer = parent->GetSceneObject()->Layer();
        // The layer is set object by object through the whole copy, inactive children included,
        // and not on its root alone.
        for (const Ref<Transform>& each : made->GetComponentsInChildren<Transform>(true)) {
            each->GetSceneObject()->SetLayer(layer);
        }
    }
    return made;
}

}  // namespace

void UISectionItem::OnInitUI() {
    UISubController::OnInitUI();
    InitState();
}

void UISectionItem::OnDestroyUI() {
    UISubController::OnDestroyUI();
    cacheAnimName.clear();
    if (simpleAnima) simpleAnima->Stop();
    // The opening is ended before the sprites are released: its completion calls `SetState`, which
    // would load them again on finding `states` empty.
    StopAllCos();
    KillOpenTweens();
    ReleaseStates();
}

int32_t UISectionItem::Id() const {
    return id;
}

void UISectionItem::SetId(int32_t value) {
    id = value;
}

Ref<QVClient::SectionData> UISectionItem::Section() const {
    return section;
}

void UISectionItem::SetSection(Ref<QVClient::SectionData> value) {
    // Setting the section it already has does nothing; `RefreshOpenState` is the way to redraw
    // after progress changes. A null section is stored, but the node keeps its last look.
    if (value == section) return;
    section = std::move(value);
    if (!section) return;
    if (icon && resctl) resctl->SetSpirteRenderer(icon, section->sectionInfo->mapImagePath());
    // The box is sized from the icon's sprite, so this follows the line that sets it.
    AddCollider();
    // A map event that is already cleared has nothing left to show, so the node hides and the
    // rest, state check included, is skipped.
    if (section->IsClear() && section->GetMapEvent()) {
        GetSceneObject()->SetActive(false);
        return;
    }
    if (icon) {
        // The icon's starting colour and power serve as the locked look. They are read before
        // `CheckItemState`, because `SetState` overwrites them with white and 0 on an unlocked
        // section.
        const Ref<engine::Material> material = icon->OwnMaterial();
        defaultColor = material->GetColor(kColor);
        defaultPower = material->GetFloat(kPower);
    }
    if (sectionName) sectionName->text = section->sectionInfo->name();
    if (simpleAnima) {
        if (simpleAnima->IsPlaying()) simpleAnima->Stop();
        simpleAnima->Play("Idle");
    }
    CheckItemState();
}

void UISectionItem::OnOpen() {
    if (sectionOpenCo.IsRunning()) return;
    sectionOpenCo = TimingMgr::RunProcedureFiber(PlaySectionOpen());
}

Routine UISectionItem::PlaySectionOpen() {
    co_yield TimingMgr::ProcedureWaitTime(kOpenWait, false);
    // The effect is made on the first opening and kept; later openings replay its particles
    // instead of adding another copy.
    if (!effect) {
        effect = MakeEffect(resctl, EFFECT_PATH, effectNode, true);
    } else if (const Ref<engine::ParticleSystem> particles = effect->GetComponent<engine::ParticleSystem>()) {
        particles->Play(true);
    }
    PlayAni();
}

// Both the fiber and the tweens are ended because either may be the one under way: during the wait
// there are no new tweens yet, and after it the fiber has done its work. The last call then leaves
// the node as a finished opening would.
void UISectionItem::StopSectionOpen() {
    StopAllCos();
    // Only this node's own tweens: others belong to animations that must go on.
    KillOpenTweens();
    OnUnlockComplete();
}

void UISectionItem::RefreshOpenState() {
    CheckItemState();
}

// Redraws without the test for a newly reached section, so unlike `RefreshOpenState` it does not
// hand the node to the window.
void UISectionItem::Refresh() {
    SetState();
}

void UISectionItem::Appear() {
    // The remembered name keeps repeated calls from restarting the clip; "In" plays again only
    // after another name, such as "Out", has been played through `PlayShowAnimation`.
    if (cacheAnimName != "In") PlayShowAnimation("In");
}

void UISectionItem::DisAppear() {
    if (cacheAnimName != "Out") PlayShowAnimation("Out");
}

void UISectionItem::PlayShowAnimation(std::string name) {
    if (name.empty()) return;
    if (simpleAnima && simpleAnima->IsPlaying()) simpleAnima->Stop();
    cacheAnimName = name;
    if (simpleAnima) simpleAnima->Play(name);
}

void UISectionItem::SwitchInSectionObj(bool show) {
    if (inSectionObj) inSectionObj->SetActive(show);
}

void UISectionItem::OnInComplete() {
    QVLuaManager::GuideChapterMapItemInComplete();
}

void UISectionItem::InitState() {
    for (const SectionShowStateData& entry : stateList) {
        const Ref<engine::Sprite> sprite = Framework::ResourceManager::LoadSprite(entry.spritePath);
        // One path is noted per successful load, so a sprite shared by two states is released
        // twice, matching its two loads. A failed load leaves a null entry for its state and
        // nothing to release.
        if (sprite) heldStateSprites.push_back(entry.spritePath);
        states[entry.state] = sprite;
    }
}

void UISectionItem::ReleaseStates() {
    states.clear();
    // The list is emptied as it is taken, so a second call releases nothing twice.
    for (const std::string& path : std::exchange(heldStateSprites, {})) {
        Framework::ResourceManager::ReleaseSprite(path);
    }
}

void UISectionItem::AddCollider() {
    if (!colliderContainer) return;
    if (!box) box = colliderContainer->GetOrAddComponent<engine::BoxCollider>();
    const Ref<engine::Sprite> sprite = icon ? icon->sprite : nullptr;
    if (!sprite) return;
    const Ref<Transform> parent = icon->GetTransform()->Parent();
    const float scaleX = parent ? parent->LocalScale().x : 1;
    // Turns pixels into the units of the box, with the parent's x scale applied to all three axes,
    // `colliderZ` included.
    const float s = scaleX / sprite->PixelsPerUnit();
    const Rect rect = sprite->GetRect();
    const Vec4 border = sprite->Border();  // left, bottom, right, top
    const float w = rect.width - border.x - border.z;
    const float h = rect.height - border.y - border.w;
    // The box covers the sprite without its borders. At a scale of 1 and 100 pixels per unit, a
    // 200 by 100 sprite with borders left 20, bottom 10, right 40 and top 10 gives `w` 140 and `h`
    // 80, so a size of 1.4 by 0.8. The centre is at x (200 - 140) / 2 - 40 = -10 pixels, or -0.1,
    // and at y 0.4, so the box stands on the origin.
    box->size = Vec3{w, h, colliderZ} * s;
    box->center = Vec3{(rect.width - w) * 0.5f - border.z, h * 0.5f, 0} * s;
    box->isTrigger = true;
}

void UISectionItem::CheckItemState() {
    if (!section) return;
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    const int32_t current = progress->currentCanFightSection();
    if (current == section->sectionInfo->ID() && current != progress->LastFightSection()) {
        // Recorded before the window is told, so that a refresh it sets off does not hand the node
        // over again. With 12 current and 11 recorded, this stores 12; the next check finds them
        // equal and goes on to `SetState`.
        progress->SetLastFightSection(current);
        if (const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock()) {
            window->SetCurrentOpenItem(Ref<UISectionItem>(this));
        }
        return;
    }
    SetState();
}

void UISectionItem::SetState() {
    if (!section) return;
    const Ref<Table::SectionDefine> info = section->sectionInfo;
    // The unlock check takes the row's `SectionID`, while the comparison with the current fight
    // below takes its `ID`; the two are not interchangeable.
    const bool unlocked = QVLuaManager::Ins()->CheckSectionUnlock(info->SectionID());
    if (icon) {
        const Ref<engine::Material> material = icon->OwnMaterial();
        // White and 0 are also where the tweens of `PlayAni` end, so the redraw after an opening
        // causes no jump on an unlocked section.
        material->SetColor(kColor, unlocked ? Color::White() : defaultColor);
        material->SetFloat(kPower, unlocked ? 0 : defaultPower);
    }
    isLock = !unlocked;

    isUnUse = !QVGamePVEDataMgr::CheckCond(info->CondVisible());
    if (unuseObj) unuseObj->SetActive(isUnUse);

    // An ordinary section is shown and a cleared map event is hidden; a map event still open keeps
    // whatever activity it had.
    if (!QVGamePVEDataMgr::IsMapEventBySectionData(section)) {
        GetSceneObject()->SetActive(true);
    } else if (section->IsClear()) {
        GetSceneObject()->SetActive(false);
    }

    // A section may be set before `OnInitUI` has loaded the sprites.
    if (states.empty()) InitState();

    // The order of the tests matters: a cleared section gets a normal plate even if it is the
    // current one, and the current one gets `Main_New` and the effect even if it is a branch. A
    // section of another type that is neither keeps the plate it has.
    std::optional<State> plate;
    bool showNew = false;
    const Table::SectionType type = info->sectionType();
    if (section->IsClear()) {
        plate = type == Table::SectionType::Main ? State::Main_Normal : State::Branch_Normal;
    } else if (info->ID() == QVLuaManager::Ins()->GetCurrentCanFightSection()) {
        plate = State::Main_New;
        showNew = true;
    } else if (type == Table::SectionType::Main) {
        // Only a locked section shows the lock: one that is open behind the furthest, whose fight is won while a
        // story of it is left, shows what it holds, as a branch does.
        plate = !unlocked ? State::Main_Lock : section->CheckBranchSectionNew() ? State::Main_New : State::Main_Normal;
    } else if (type == Table::SectionType::Branch) {
        plate = !unlocked                          ? State::Branch_Lock
                : section->CheckBranchSectionNew() ? State::Branch_New
                                                   : State::Branch_Normal;
    }
    if (plate && nameBg) {
        const auto found = states.find(*plate);
        if (found != states.end()) {
            nameBg->sprite = found->second;
        } else {
            QVLog::Error("section node : no sprite for state {0}", static_cast<int32_t>(*plate));
        }
    }
    SetNewEffect(showNew);
}

void UISectionItem::SetNewEffect(bool isShow) {
    if (newEffNode) UIUtil::SetActive(newEffNode->GetSceneObject(), isShow, 1);
    if (!isShow) {
        if (new_eff) new_eff->SetActive(false);
        return;
    }
    // The effect is made on the first show and then only switched; if making it failed, the next
    // show tries again.
    if (new_eff) {
        new_eff->SetActive(true);
    } else {
        new_eff = MakeEffect(resctl, NEW_EFFECT_PATH, newEffNode, false);
    }
}

// The tap area is off while the opening plays, and `OnUnlockComplete` turns it on again. Each way
// out of here must therefore lead to that call, which is why a node without an icon makes it at
// once.
void UISectionItem::PlayAni() {
    if (box) box->SetEnabled(false);
    if (nameBg) {
        const auto found = states.find(State::Main_New);
        if (found != states.end()) nameBg->sprite = found->second;
    }
    if (!icon) {
        OnUnlockComplete();
        return;
    }
    const Ref<engine::Material> material = icon->OwnMaterial();
    const engine::Tweened<Color> color{material, [material] { return material->GetColor(kColor); },
                                       [material](Color value) { material->SetColor(kColor, value); }};
    const engine::Tweened<float> power{material, [material] { return material->GetFloat(kPower); },
                                       [material](float value) { material->SetFloat(kPower, value); }};
    const Ref<UISectionItem> self(this);
    colorTween = engine::Tweens::To(color, Color::White(), durationTime);
    colorTween->SetDelay(delayTime);
    // The "new" effect waits for the delay to pass and appears as the colour starts to change. The
    // power tween has the same delay and length, so its completion closes the opening for both.
    colorTween->onStart = Bind(self, &UISectionItem::OnShowBg);
    powerTween = engine::Tweens::To(power, 0.f, durationTime);
    powerTween->SetDelay(delayTime);
    powerTween->onComplete = Bind(self, &UISectionItem::OnUnlockComplete);
}

void UISectionItem::OnShowBg() {
    SetNewEffect(true);
}

void UISectionItem::OnUnlockComplete() {
    // Replaces the plate and effect forced during the opening with those the progress calls for.
    SetState();
    if (box) box->SetEnabled(true);
}

// Covers only the wait before the opening; tweens already running need `KillOpenTweens`.
void UISectionItem::StopAllCos() {
    sectionOpenCo.Kill();
}

void UISectionItem::KillOpenTweens() {
    if (colorTween) colorTween->Kill();
    if (powerTween) powerTween->Kill();
    colorTween = powerTween = nullptr;
}

}  // namespace ZR
