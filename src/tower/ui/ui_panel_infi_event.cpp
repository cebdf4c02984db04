/*
 * Shows one tower event and, after a choice, its outcome in the same labels and items.
 * SetPanelData reads the current event from InfiEventService, fills the texts, the option items
 * and the picture or model, and goes on to the outcome if an option has already been selected.
 * Otherwise the outcome waits for the selection message that OnShowUI subscribes to and OnReceive
 * filters. Both ways meet in SetAfterSelect, which replaces the texts and hands the button text to
 * SetLeaveBtn. The option items survive disabling and are destroyed with the panel.
 */
#include "tower/ui/ui_panel_infi_event.h"

#include "assets/qv_asset_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "engine/math/rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_event_service.h"
#include "tower/infi_ui_messages.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/qv_game_model_service.h"
#include "ui/windows/ui_resource_ctrl.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

/// Shown and hidden objects stay active; hidden ones are transparent and cannot be touched.
constexpr float kShownAlpha = 1;
/// The values of a picture's UV rectangle: x, y, width, height.
constexpr size_t kPictureRectValues = 4;

/// Index into the story-or-other pairs of the panel.
size_t LayoutIndex(const Ref<Table::InfiEventDefine>& row) {
    return row->EventType() == Table::EventType::Story ? 0 : 1;
}

/// Moves `child` under element `index` of `parents`, at its origin; a missing element leaves it where it is.
void PlaceUnder(const Ref<Transform>& child, const std::vector<Ref<Transform>>& parents, size_t index) {
    // The index check lets a panel with fewer authored parents than layouts keep its own
    // placement.
    if (!child || index >= parents.size() || !parents[index]) return;
    child->SetParent(parents[index], false);
    child->SetLocalPosition({});
}

void Show(const Ref<SceneObject>& go, bool shown) {
    if (go) Framework::UIUtil::SetActive(go, shown, kShownAlpha);
}

template <class T>
Ref<SceneObject> ObjectOf(const Ref<T>& component) {
    // Passes a missing component on as a missing object, which `Show` ignores, so optional parts
    // need no check at the call.
    return component ? component->GetSceneObject() : nullptr;
}

}  // namespace

void UIPanelInfiEvent::OnShowUI() {
    ZRRoot::Instance()->gameEventSystem->AddListener(Framework::GameEvent::Name<ZRGE_InfiSelMSG>(),
                                                     Ref<UIPanelInfiEvent>(this));
}

void UIPanelInfiEvent::SetPanelData() {
    const Ref<InfiEventService> events = InfiEventService::Instance();
    const Ref<Table::InfiEventDefine> row = ZRTable::Instance()->card()->GetInfiEventByID(events->CurEventId());
    if (!row) return;
    if (QuestionText) QuestionText->SetText(events->FormatStringByCharInfo(row->QuestionText()));
    if (ContentText) ContentText->SetText(events->FormatStringByCharInfo(row->Describe()));
    AddOptionItem();
    SetPanelShow(row);
    // This comes last because the outcome overwrites the question, the description and the items
    // filled above. It matters when the panel is filled after the choice was made, as no further
    // message may come; a negative index means that nothing is selected yet.
    if (events->CurSelectedIndex() >= 0) SetAfterSelect(events->CurSelectedIndex());
}

void UIPanelInfiEvent::OnReceive(Ref<Framework::GameEvent> ge) {
    const Ref<ZRGE_InfiSelMSG> msg = Cast<ZRGE_InfiSelMSG>(ge);
    if (!msg || msg->type != ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT) return;
    // The message only says that a selection happened; which option it was is read from the
    // service.
    SetAfterSelect(InfiEventService::Instance()->CurSelectedIndex());
}

void UIPanelInfiEvent::OnDisableUI() {
    QVGameModelService::Instance()->DeleteHero();
    ZRRoot::Instance()->gameEventSystem->RemoveListener(Ref<UIPanelInfiEvent>(this));
}

void UIPanelInfiEvent::OnDestroyUI() {
    PanelInfiTowerBase::OnDestroyUI();
    for (const Ref<InfiEventOption>& item : optionItems) {
        if (const Ref<SceneObject> go = ObjectOf(item)) QVClient::QVAssetMgr::DestroyUIGo(go->InstanceId());
    }
    optionItems.clear();
}

void UIPanelInfiEvent::AddOptionItem() {
    const Ref<List<Ref<InfiEventService::InfiEvtOptData>>> options = InfiEventService::Instance()->CurEventOptions();
    // Covers both the items left from an earlier event and the options of this one. With 4 items
    // and 2 options, items 0 and 1 are filled and 2 and 3 hidden; with 1 item and 3 options, two
    // more are created.
    const size_t count = std::max(optionItems.size(), options->size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= optionItems.size()) {
            const Ref<SceneObject> go = QVClient::QVAssetMgr::CreateUIGo(OptionBlueprintPath, OptionTag, false);
            const Ref<InfiEventOption> item = go ? go->GetComponent<InfiEventOption>() : nullptr;
            if (!item) {
                QVClient::QVLog::Error("[infi] cannt find option item ! path : {0}", OptionBlueprintPath);
                if (go) QVClient::QVAssetMgr::DestroyUIGo(go->InstanceId());
                // Every further item would come from the same blueprint, so the loop ends here;
                // the items before this one are already filled.
                return;
            }
            optionItems.push_back(item);
        }
        // The reference is taken after the `push_back`, which may move the vector's elements.
        const Ref<InfiEventOption>& item = optionItems[i];
        const bool shown = i < options->size();
        Show(ObjectOf(item), shown);
        if (shown) item->SetData(options->at(i));
    }
}

void UIPanelInfiEvent::SetPanelShow(const Ref<Table::InfiEventDefine>& row) {
    QVGameModelService::Instance()->SetActive(true);
    const bool pictured = TrySetEvetnPicture(row);
    // The picture has priority and the model is the fallback, also when a picture is named but its
    // parameters are unusable or it cannot be set.
    if (!pictured) LoadModel3DRes(row->ModelID());
    Show(ObjectOf(EventPicture), pictured);
    Show(ObjectOf(ModelRT), !pictured);
    if (ContentText) PlaceUnder(ContentText->GetTransform(), Tags, pictured ? 1 : 0);

    const size_t k = LayoutIndex(row);
    PlaceUnder(Question, QuestionTags, k);
    if (QuestionText && k < QuestionColors.size()) QuestionText->SetColor(QuestionColors[k]);
    PlaceUnder(Title, TitleTags, k);
    if (Story) Story->SetActive(k == 0);
    if (Noraml) Noraml->SetActive(k != 0);
}

bool UIPanelInfiEvent::TrySetEvetnPicture(const Ref<Table::InfiEventDefine>& row) {
    const std::string texture = row->EventPicture();
    if (texture.empty()) return false;
    const Ref<List<float>> values = row->EventPictureParameter();
    if (!values || values->size() != kPictureRectValues || !resctl) return false;
    // The values 0, 0.5, 1, 0.5 give a rectangle at x 0 and y 0.5 with full width and half height.
    const engine::Rect uv(values->at(0), values->at(1), values->at(2), values->at(3));
    return resctl->SetRawImageRect(EventPicture, texture, uv);
}

void UIPanelInfiEvent::LoadModel3DRes(int32_t modelInfoId) {
    if (!ModelRT) return;
    // Ids below 1 stand for no model. Disabling the image keeps the texture of an earlier event
    // from showing, and the next event with a model enables it again.
    if (modelInfoId < 1) {
        ModelRT->SetEnabled(false);
        return;
    }
    ModelRT->SetEnabled(true);
    QVGameModelService::Instance()->SetRenderTexture(ModelRT, modelInfoId);
}

void UIPanelInfiEvent::SetAfterSelect(int32_t evtIndex) {
    const Ref<InfiEventService> events = InfiEventService::Instance();
    const Ref<InfiEventService::InfiEvtOptData> option = events->GetOptDataByIndex(evtIndex);
    // An index without option data, or an option without a row, leaves the panel as it is, with
    // its options still on offer.
    if (!option) return;
    const Ref<Table::InfiEventOptDefine> row = ZRTable::Instance()->card()->GetInfiEventOptByID(option->eventOptID);
    if (!row) return;
    // One flag selects all three texts, so the title, the description and the leave button always
    // tell the same outcome.
    const bool won = option->succeed;
    if (QuestionText)
        QuestionText->SetText(events->FormatStringByCharInfo(won ? row->AfterChoice() : row->ChoiceAfterFail()));
    if (ContentText) {
        ContentText->SetText(
            events->FormatStringByCharInfo(won ? row->DescribeAfterChoice() : row->DescribeAfterFail()));
    }
    SetLeaveBtn(events->FormatStringByCharInfo(won ? row->FinalChoice() : row->AferFail()));
}

void UIPanelInfiEvent::SetLeaveBtn(std::string content) {
    // Without any item (the event's row was missing when the panel was filled) there is no button to offer.
    if (optionItems.empty()) return;
    for (size_t i = 1; i < optionItems.size(); ++i) Show(ObjectOf(optionItems[i]), false);
    // Item 0 may be hidden, because an event without options hides every item left from an earlier
    // one; it has to be shown before it can serve as the leave button.
    Show(ObjectOf(optionItems[0]), true);
    optionItems[0]->SetLeavingString(std::move(content));
}

}  // namespace ZR
