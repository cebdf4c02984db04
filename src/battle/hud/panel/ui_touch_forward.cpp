#include "battle/hud/panel/ui_touch_forward.h"

#include <optional>
#include <utility>

#include "battle/flow/formation_node.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/math/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/events/ui_events.h"
#include "events/game_event_service.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace ZR {
namespace {

using QVClient::Battle::BattlePosPointer;
using QVClient::Battle::GoCacheMgr;

struct FigureHit {
    BattlePosPointer place;
    float distance = 0;
};

/// Where the figure is drawn: the bounds of its renderers, or none while nothing of it is drawn.
std::optional<engine::Bounds> DrawnBounds(const Ref<SceneObject>& figure) {
    std::optional<engine::Bounds> drawn;
    for (const Ref<engine::Renderer>& renderer : figure->GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const engine::Bounds bounds = renderer->WorldBounds();
        drawn = drawn ? engine::Bounds::FromMinMax(Vec3::Min(drawn->Min(), bounds.Min()),
                                                   Vec3::Max(drawn->Max(), bounds.Max()))
                      : bounds;
    }
    return drawn;
}

/// The board place whose standing figure the pointer meets first where the figure is drawn. A figure rises above
/// its tile and hides part of the tile behind it, so a click on it belongs to the place where it stands, not to
/// whatever tile the ray reaches.
std::optional<FigureHit> FigureUnder(Vec2 position) {
    const Ref<QVClient::Battle::BattleFullField> board = QVClient::Battle::BattleDataManager::Ins()->BattleFullField();
    const Ref<engine::Camera> camera = GoCacheMgr::Ins()->BattleMainCamera();
    if (!board || !camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenToRay(position);
    std::optional<FigureHit> nearest;
    for (const Ref<QVClient::Battle::BaseUnitSlot>& slot : board->GetSlots()) {
        const Ref<QVClient::Battle::Entity> entity = slot ? slot->MainEntity() : nullptr;
        const Ref<SceneObject> figure = entity && entity->Visible() ? entity->EntityGo() : nullptr;
        if (!figure || !figure->IsActiveInHierarchy()) continue;
        const std::optional<engine::Bounds> drawn = DrawnBounds(figure);
        const std::optional<float> distance = drawn ? drawn->Hit(ray) : std::nullopt;
        if (distance && (!nearest || *distance < nearest->distance)) nearest = FigureHit{slot->slotPointer, *distance};
    }
    return nearest;
}

void ClickPlace(BattlePosPointer place, const Ref<engine::PointerEvent>& eventData) {
    if (const Ref<QVClient::Battle::FormationNode> node =
            GoCacheMgr::Ins()->GetFormatioinNode(place.ClientSide(), place.Index())) {
        engine::UiEvents::Send(node->GetSceneObject(), &engine::PointerClickHandler::OnPointerClick, eventData);
    }
}

}  // namespace

void UITouchForward::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    if (!eventData) return;
    mResult.clear();
    Ref<engine::UiEventSystem> events = eventData->GetEventSystem();
    if (!events) events = engine::UiEventSystem::Current();
    if (events) events->RaycastAll(eventData, mResult);
    const int32_t battlefield = QVClient::Battle::GlobalDataDefine::BATTLEFIELD_3D_LAYERINT();
    const Ref<SceneObject> self = GetSceneObject();
    std::optional<FigureHit> figure = FigureUnder(eventData->position);
    // By index, since a receiver may click through this layer again and refill the list.
    for (size_t i = 0; i < mResult.size(); ++i) {
        const Ref<SceneObject> hit = mResult[i].object;
        if (!hit || hit == self || hit->Layer() != battlefield) continue;
        if (figure && figure->distance <= mResult[i].distance) ClickPlace(std::exchange(figure, {})->place, eventData);
        engine::UiEvents::Send(hit, &engine::PointerClickHandler::OnPointerClick, eventData);
    }
    if (figure) ClickPlace(figure->place, eventData);
    if (!eventData->used) QVClient::Scope::GameEventService::Fire(EventTouchBlank{});
}

}  // namespace ZR
