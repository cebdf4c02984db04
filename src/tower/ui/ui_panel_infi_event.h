// The host part of the tower's event panel: the event's question and description, a picture or a 3D model, and one
// item per option, greyed when the checks refuse it. Once the server has accepted a choice the panel shows the
// option's outcome and turns its first item into the leave button.
//
//   panel->ShowUI();        // listens for the selection message
//   panel->SetPanelData();  // fills from InfiEventService

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "tower/ui/panel_infi_tower_base.h"

namespace engine {
class Label;
class RawImage;
class UiTransform;
}  // namespace engine

namespace Table {
class InfiEventDefine;
}  // namespace Table

namespace ZR {

class InfiEventOption;

class UIPanelInfiEvent : public PanelInfiTowerBase, public Framework::GameEventListener {
public:
    void OnShowUI() override;
    void SetPanelData() override;
    /// Shows the outcome of the accepted option on a `SEL_EVT` selection message; ignores everything else.
    void OnReceive(Ref<Framework::GameEvent> ge) override;
    void OnDisableUI() override;
    void OnDestroyUI() override;

    /// The question, later the outcome title.
    AUTHORED Ref<engine::Label> QuestionText;
    /// The description, later the outcome description.
    AUTHORED Ref<engine::Label> ContentText;
    /// Parents of `ContentText`: 0 when the model shows, 1 when the picture shows.
    AUTHORED std::vector<Ref<Transform>> Tags;
    AUTHORED Ref<Transform> Question;
    /// Parents of `Question`: 0 for story events, 1 for the others.
    AUTHORED std::vector<Ref<Transform>> QuestionTags;
    /// Colours of `QuestionText`: 0 for story events, 1 for the others.
    AUTHORED std::vector<engine::Color> QuestionColors;
    AUTHORED Ref<Transform> Title;
    /// Parents of `Title`: 0 for story events, 1 for the others.
    AUTHORED std::vector<Ref<Transform>> TitleTags;
    AUTHORED Ref<engine::RawImage> EventPicture;
    /// Shows the model stage's render texture.
    AUTHORED Ref<engine::RawImage> ModelRT;
    /// Active for story events only.
    AUTHORED Ref<SceneObject> Story;
    /// Active for the other events.
    AUTHORED Ref<SceneObject> Noraml;
    AUTHORED std::string OptionBlueprintPath = "UI/InfiniteTower/InfiEvent/Option";
    AUTHORED Ref<engine::UiTransform> OptionTag;

private:
    void AddOptionItem();
    void SetPanelShow(const Ref<Table::InfiEventDefine>& row);
    bool TrySetEvetnPicture(const Ref<Table::InfiEventDefine>& row);
    void LoadModel3DRes(int32_t modelInfoId);
    void SetAfterSelect(int32_t evtIndex);
    void SetLeaveBtn(std::string content);

    /// The items made so far, reused while the panel lives.
    std::vector<Ref<InfiEventOption>> optionItems;
};

}  // namespace ZR
