/*
 * Shows the dialogue log as a scrolling list. Each opening rebuilds the list: the old entries are
 * destroyed, then the log's records are instantiated from the template for their type and fill in
 * their own labels. Leaving the window fires the event for the option buttons, closes it, and
 * tells the button bar on the parent object, which may then go back to auto mode.
 */
#include "story/ui_avg_review.h"

#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "core/util/util.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/table_string_manager.h"
#include "story/ui_talk_option.h"
#include "tables/table_string.h"

namespace ZR {

namespace {

constexpr int32_t kBranchText = 147;

}  // namespace

UIAVGReview::UIAVGReview() : objList(MakeList<Ref<SceneObject>>()) {}

void UIAVGReview::OnInitUI() {
    if (backBtn) backBtn->onClick += engine::Bind(this, &UIAVGReview::OnBack);
}

void UIAVGReview::Open() {
    OpenThis();
    Sel();
}

void UIAVGReview::Sel() {
    // The scripts may have taken the list away.
    if (!objList) objList = MakeList<Ref<SceneObject>>();
    // `objList` is the only record of what hangs in the grid, so it is emptied together with the
    // objects; otherwise a second opening would show the old lines again above the new ones.
    for (const Ref<SceneObject>& shown : *objList) {
        if (shown) shown->Destroy();
    }
    objList->clear();
    const Ref<List<Ref<DialogLog>>> logs = DialogManager::Ins()->dialogLogManager->GetList();
    for (size_t i = 0; i < logs->size(); ++i) {
        const Ref<DialogLog> log = logs->at(i);
        if (!log) continue;
        const Ref<SceneObject>& blueprint =
            log->type == DialogLog::DialogLogType::Option ? reviewOptionBlueprint : reviewTextBlueprint;
        if (!blueprint) {
            QVClient::QVLog::Error("The review window has no template for entry {0}", log->index);
            continue;
        }
        Ref<SceneObject> entry = engine::Instantiate(blueprint, Vec3{0, 0, 0}, Quat::Identity(),
                                                     grid ? grid->GetSceneObject() : GetSceneObject());
        if (!entry) continue;
        entry->GetTransform()->SetLocalScale({1, 1, 1});
        entry->GetTransform()->SetLocalPosition({0, 0, 0});
        if (Ref<UIAVGReviewItem> item = entry->GetComponent<UIAVGReviewItem>()) item->Sel(log);
        objList->push_back(entry);
    }
    // The newest entry is at the end.
    if (scrollRect) scrollRect->SetNormalizedPosition({0, 0});
}

void UIAVGReview::OnBack() {
    QVClient::Battle::BattleAPI::FireEventShowOptionBtn();
    CloseThis();
    // The bar finds this window as its own child, so the way back to it is the parent; without
    // this call auto mode would stay off after reading.
    const Ref<SceneObject> parent = GetSceneObject()->Parent();
    if (const Ref<UITalkOption> bar = parent ? parent->GetComponent<UITalkOption>() : nullptr) bar->OnReviewClosed();
}

void UIAVGReviewItem::Sel(Ref<Framework::DialogLog> log) {
    if (!log) return;
    const Ref<TableStringManager> texts = TableStringManager::Instance();
    if (titleText) titleText->SetText(log->title.empty() ? std::string() : texts->Get(log->title));
    if (ContentText) ContentText->SetText(texts->Get(log->content));
    // `optionIndex` counts from zero, so index 0 is shown as number one.
    if (log->type == DialogLog::DialogLogType::Option && brunchText) {
        brunchText->SetText(TableString::Get(kBranchText) + Util::NumberToChinese(log->optionIndex + 1));
    }
    // Entries 0 and 2 show the backing, 1 and 3 hide it.
    if (backObj) backObj->SetActive(log->index % 2 == 0);
}

}  // namespace ZR
