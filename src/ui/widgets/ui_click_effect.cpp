/*
 * Keeps a small pool of touch effects and drives it from the events of a toucher that it creates.
 * A press takes an instance from the pool, shows it and places it under the pointer; a drag moves
 * that instance at each fixed step. A release only marks the pool entry, and the per-frame update
 * then counts until the particle duration has passed and hides the instance for reuse. The
 * handlers do nothing visible until Init has stored a usable template, because PlayEffect checks
 * for it.
 */
#include "ui/widgets/ui_click_effect.h"

#include <limits>

#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/global_toucher.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

constexpr std::string_view kEffectSetting = "ClickOutEffect";
constexpr std::string_view kParticleChild = "SceneNode";
// A pointer beyond this is not on any screen.
constexpr float kFarPointer = 100000;

}  // namespace

// Hides the instance and does not destroy it, so the pool can show it again. Clearing
// isAutoDestroy stops OnUpdate from counting, and a passTime of 0 puts the entry among the first
// to be reused.
void UIClickEffect::EffectObj::Reset() {
    if (effectObj) effectObj->SetActive(false);
    passTime = 0;
    isAutoDestroy = false;
}

Ref<engine::Camera> UIClickEffect::uiCamera() const {
    return QVClient::QVUIManager::Ins()->UICamera();
}

void UIClickEffect::OnStart() {
    Init();
}

// Both the template and its particle system are checked before any field is set or any toucher is
// added, so a failed load leaves nothing half set up.
void UIClickEffect::Init() {
    const std::string path = ZRTable::Instance()->GetGlobalStringValue(kEffectSetting);
    if (path.empty()) return;
    const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(path));
    if (!original) {
        QVLog::Error("UIClickEffect: {0} is not an object template", path);
        return;
    }
    const Ref<SceneObject> child = original->FindChild(kParticleChild);
    const Ref<engine::ParticleSystem> system = child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!system) {
        QVLog::Error("UIClickEffect: {0} has no particle system on its child {1}", path, kParticleChild);
        return;
    }
    effectObj = original;
    particle = system;
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (canvas) canvasRectTransform = engine::UiTransform::Of(canvas->GetSceneObject());

    globalToucher = GetSceneObject()->AddComponent<GlobalToucher>();
    QVClient::QVUIManager::Ins()->SetGlobalToucher(globalToucher);
    globalToucher->onClickUp += Bind(this, &UIClickEffect::OnClickUp);
    globalToucher->onBeginDrag += Bind(this, &UIClickEffect::OnBeginDrag);
    globalToucher->onClickDown += Bind(this, &UIClickEffect::OnClickDown);
    globalToucher->onEndDrag += Bind(this, &UIClickEffect::OnEndDrag);
    // The release countdown lasts as long as the template's particle system, so it follows the
    // asset without a setting of its own.
    duration = particle->duration;
}

void UIClickEffect::OnClickDown() {
    PlayEffect();
}

// The effect stays visible after the release; OnUpdate hides it once the duration is over.
void UIClickEffect::OnClickUp() {
    if (!Enabled() || !curEffectObj) return;
    if (const Ref<EffectObj> entry = GetEffectObj(curEffectObj)) entry->isAutoDestroy = true;
}

void UIClickEffect::OnBeginDrag() {
    isDrag = true;
}

void UIClickEffect::OnEndDrag() {
    isDrag = false;
}

void UIClickEffect::PlayEffect() {
    if (!Enabled() || !effectObj) return;
    curEffectObj = GetCurEffectObj();
    curEffectObj->SetActive(true);
    curEffectObj->SetParent(GetSceneObject());
    if (!PlaceAtPointer(curEffectObj)) return;
    curEffectObj->GetTransform()->SetLocalScale(Vec3::One());
}

void UIClickEffect::MoveEffect() {
    if (Enabled() && curEffectObj) PlaceAtPointer(curEffectObj);
}

bool UIClickEffect::PlaceAtPointer(const Ref<SceneObject>& instance) {
    const Vec2 p = engine::Input::MousePosition();
    // The position is tested before the conversion, so an instance keeps its former place when the
    // pointer is out of range.
    if (p.x >= kFarPointer || p.y >= kFarPointer) return false;
    if (!canvasRectTransform) return true;
    if (const std::optional<Vec3> world = canvasRectTransform->ScreenToWorld(p, uiCamera())) {
        instance->GetTransform()->SetPosition(*world);
    }
    return true;
}

Ref<SceneObject> UIClickEffect::GetCurEffectObj() {
    if (std::ssize(curEffectObjs) < curEffectObjsMax) {
        const Ref<SceneObject> made = engine::Instantiate(effectObj);
        curEffectObjs.push_back(Make<EffectObj>(made));
        return made;
    }
    // The entry released last; among equal ones, the later in the list.
    Ref<EffectObj> chosen;
    float least = std::numeric_limits<float>::infinity();
    for (const Ref<EffectObj>& entry : curEffectObjs) {
        // Entries that are held and entries already put away both stand at 0. With times of 0.2, 0
        // and 0 the third is chosen, since the comparison also accepts an equal time.
        if (entry->passTime <= least) {
            least = entry->passTime;
            chosen = entry;
        }
    }
    // The loop needs at least one entry, so curEffectObjsMax must be 1 or more. An entry whose
    // instance is gone gets a new one and keeps its place in the list.
    if (!chosen->effectObj) chosen->effectObj = engine::Instantiate(effectObj);
    chosen->Reset();
    return chosen->effectObj;
}

Ref<UIClickEffect::EffectObj> UIClickEffect::GetEffectObj(Ref<SceneObject> instance) const {
    for (const Ref<EffectObj>& entry : curEffectObjs) {
        if (entry->effectObj == instance) return entry;
    }
    return nullptr;
}

// Only the instance of the latest press follows the pointer; earlier ones fade where they were
// left.
void UIClickEffect::OnFixedUpdate() {
    if (isDrag && curEffectObj) MoveEffect();
}

void UIClickEffect::OnUpdate() {
    for (size_t i = 0; i < curEffectObjs.size(); ++i) {
        const Ref<EffectObj> entry = curEffectObjs[i];
        if (!entry->effectObj || !entry->isAutoDestroy) continue;
        entry->passTime += engine::Clock::DeltaTime();
        // With a duration of 0.5 and frames of 0.2 s, the time reads 0.2, 0.4 and 0.6, so the
        // entry is put away on the third frame.
        if (entry->passTime >= duration) entry->Reset();
    }
}

}  // namespace ZR::Framework
