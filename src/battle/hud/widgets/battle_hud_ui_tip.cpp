/*
 * Shows signed numbers and status texts over entities, with helpers in `detail` that set up, start
 * and time a tip. An event reaches the pool, which takes a vacant tip and sets it up; the tip then
 * registers with the entity manager and either waits there or starts at once. The sign of the
 * tip's clock is its state: negative while it waits, 0 and upwards while it plays. Once the clock
 * passes the lasting time, the tip fires a return event and the pool takes it back.
 */
#include "battle/hud/widgets/battle_hud_ui_tip.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "assets/paths/resource_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/object/utf.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/tower_treasures.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

// `TipTimeIsUp` tests the sign alone, so any negative value would mean waiting.
constexpr float kWaiting = -std::numeric_limits<float>::max();
/// How far above the HUD's own sorting order the tips' canvas sorts: the other widgets' sprites and texts sort some
/// steps above it (a hero's life by ten and more), and the tips stand over them all.
constexpr int32_t kOverTheOtherWidgets = 100;

// The texts of the status tips that name no row.
constexpr int32_t kLosingTargetText = 2078;
constexpr int32_t kOffsetText = 2079;
constexpr int32_t kSpellResText = 2080;

// The scripts map the skill to the treasure in use, and the table gives its description. No row
// gives an empty text, for which `onHUDTipStatusShow` shows no tip.
std::string TreasureText(int32_t skillId) {
    const int32_t treasureId = QVLuaManager::Ins()->InfiGetUsedTreasureInBattleBySkillID(skillId);
    const Ref<Table::TreasureDefine> row = ZRTable::Instance()->card()->GetTreasureByTreasureID(treasureId);
    return row ? row->EffectDescribe() : std::string();
}

}  // namespace

namespace detail {

// The references are taken by value because the routine outlives the call that starts it.
Routine SetBGSizeNextFrame(Ref<engine::Label> text, Ref<engine::Image> background) {
    co_yield TimingMgr::WaitEndOfFrame();
    // `InitWithType` starts this routine even for a tip without a label or background, so the test
    // is made here.
    if (!text || !background) co_return;
    const Ref<engine::UiTransform> box = background->GetUiTransform();
    const Vec2 size = box->SizeDelta();
    // One font size per character, plus half the character spacing once. At size 30 and spacing 4,
    // four characters need 30 * 4 + 2 = 122: a width of 100 grows to 122, one of 200 stays.
    const float fitted =
        text->FontSize() * static_cast<float>(engine::Utf::Length(text->Text())) + text->CharacterSpacing() * 0.5f;
    box->SetSizeDelta({std::max(size.x, fitted), size.y});
}

// A tip can be set up again before its routine has run; the later routine then replaces the
// pending one on the same node.
void StartSetBGSize(const Ref<Component>& widget, Ref<engine::Label> text, Ref<engine::Image> background) {
    TimingMgr::RunBattleFiberSingleton(SetBGSizeNextFrame(std::move(text), std::move(background)),
                                       widget->GetSceneObject(), TagRule::Overwrite);
}

void ApplyBackground(const std::string& spritePath, Vec2 bgSize, float fontSize, const Ref<engine::Label>& text,
                     const Ref<engine::Image>& background, std::optional<std::string>& taken) {
    if (background) {
        // An empty `taken` differs from every path, so the first setup loads its sprite.
        if (taken != spritePath) {
            // The new sprite is loaded before the old one is given back. If loading fails, `taken`
            // ends up empty and the image gets a null sprite, so the next setup tries to load
            // again.
            Ref<engine::Sprite> sprite = ZR::Framework::ResourceManager::LoadSprite(spritePath);
            ReleaseBackground(taken);
            if (sprite) taken = spritePath;
            background->SetSprite(std::move(sprite));
        }
        // Set on each setup, even when the sprite stays: `SetBGSizeNextFrame` only widens, so
        // without this a short text would keep the width of a longer one shown before it.
        background->GetUiTransform()->SetSizeDelta(bgSize);
    }
    if (text && fontSize > 0) text->SetFontSize(fontSize);
}

void ReleaseBackground(std::optional<std::string>& taken) {
    // `exchange` empties `taken` before the release, so a second call gives nothing back twice.
    if (taken) ZR::Framework::ResourceManager::ReleaseSprite(*std::exchange(taken, std::nullopt));
}

// ADD with "3" gives "+3", and any other change gives "-3". The value is appended unchanged, after
// whatever `shown` already holds.
void AppendSignedValue(std::string& shown, EventBattleHPChange::E_TYPE changeType, std::string_view valText,
                       const Ref<engine::Label>& text, Color increase, Color decrease) {
    const bool up = changeType == EventBattleHPChange::E_TYPE::ADD;
    shown += up ? '+' : '-';
    if (text) text->SetColor(up ? increase : decrease);
    shown += valText;
}

void StartTip(Component& tip, float& elapsed, const Ref<engine::ClipPlayer>& anim) {
    elapsed = 0;
    tip.GetSceneObject()->SetActive(true);
    if (anim) {
        anim->Rewind();
        anim->Play();
    }
}

// The comparison is strict: with a lasting time of 1 and steps of 0.25, the fourth step reaches 1
// and gives false, and the fifth gives true. The clock is not reset here, so later calls go on
// giving true until the tip is set up or started again.
bool TipTimeIsUp(float& elapsed, float lastingTime) {
    if (elapsed < 0) return false;
    elapsed += engine::Clock::FixedDeltaTime();
    return elapsed > lastingTime;
}

}  // namespace detail

// `InitWithType` gets a view into `mTextSb` and copies it for the label, so the buffer must not
// change during that call. It is reused, hence the clear.
void BattleHUDUITip::InitHPText(EventBattleHPChange::E_TYPE changeType, std::string_view valText, uint32_t EntityId) {
    mTextSb.clear();
    detail::AppendSignedValue(mTextSb, changeType, valText, textCtl, AddHP, SubHP);
    InitWithType(E_TYPE::NUM, mTextSb, EntityId, true);
}

void BattleHUDUITip::InitStatusText(std::string_view text, uint32_t EntityId, bool followEntity) {
    if (textCtl) textCtl->SetColor(BaseText);
    InitWithType(E_TYPE::STATUS, text, EntityId, followEntity);
}

void BattleHUDUITip::InitWithType(E_TYPE type, std::string_view text, uint32_t EntityId, bool followEntity) {
    const auto kind = static_cast<size_t>(type);
    // A kind with no entry in `bgList` keeps the sprite, size and font size of the tip's last
    // setup.
    if (kind < bgList.size()) {
        const SpriteInfo& background = bgList[kind];
        detail::ApplyBackground(background.spritePath, background.bgSize, background.fontSize, textCtl, ImageCom,
                                mBackgroundTaken);
    }
    FollowEntity = followEntity;
    if (textCtl) {
        textCtl->SetText(std::string(text));
        // The fitted width counts the text as a single row of characters, so it must not wrap.
        textCtl->SetWrap(false);
    }
    detail::StartSetBGSize(Ref<Component>(this), textCtl, ImageCom);
    FollowEntityId = EntityId;
    GetTransform()->SetPosition(EntityManager::Ins()->GetEntityHUDTipPos(EntityId));
    // Registering may start the tip inside the call, so it must already be waiting, and a status tip hidden.
    mElpasedTime = kWaiting;
    // A number tip keeps its current active state while it waits.
    if (type == E_TYPE::STATUS) GetSceneObject()->SetActive(false);
    // On false no queue will start the tip. Without this call its clock would stay negative and it
    // would never fire its return event.
    if (!EntityManager::Ins()->RegisterHUDTipCtl(EntityId, Ref<BattleHUDUITip>(this))) StartPlayHUDAnim();
}

void BattleHUDUITip::StartPlayHUDAnim() {
    detail::StartTip(*this, mElpasedTime, animCtl);
}

Vec3 BattleHUDUITip::GetEntityFollowingPos() {
    return EntityManager::Ins()->GetEntityHUDTipPos(FollowEntityId);
}

void BattleHUDUITip::OnDestroy() {
    detail::ReleaseBackground(mBackgroundTaken);
}

void BattleHUDUITip::OnFixedUpdate() {
    BattleHUDUIBase::OnFixedUpdate();
    if (detail::TipTimeIsUp(mElpasedTime, LastingTime))
        Scope::GameEventService::Fire(EventHUDTipReturn{.obj = Ref<BattleHUDUITip>(this)});
}

// The listeners belong to the pool's own scope, so `OnReturnToPool` can clear them without
// touching the parent's.
void BattleHUDTipPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = detail::MakePoolScope(parentScope, poolTag());
    const Ref<Scope::QVScope> scope = thisScope.Lock();
    scope->Listen<EventHUDTipStatusShow>(Bind(this, &BattleHUDTipPool::onHUDTipStatusShow));
    scope->Listen<EventHUDTipNumberShow>(Bind(this, &BattleHUDTipPool::onHUDTipNumberShow));
    scope->Listen<EventHUDTipReturn>(Bind(this, &BattleHUDTipPool::onHUDTipReturn));
}

std::string BattleHUDTipPool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleReHUDTip");
}

std::string BattleHUDTipPool::poolTag() {
    return "BattleHUDTipPool";
}

bool BattleHUDTipPool::createSubCanvas() {
    return true;
}

Ref<Transform> BattleHUDTipPool::hostRoot() {
    // Noted before the base call, which may make the canvas, so that the sorting is set once,
    // right after it is made.
    const bool made = ParentCanvas() != nullptr;
    const Ref<Transform> root = BattleHUDPoolBase::hostRoot();
    if (const Ref<engine::Canvas> canvas = ParentCanvas(); canvas && !made) {
        // The search starts at the parent so that it finds an enclosing canvas and not the pool's
        // own.
        const Ref<engine::Canvas> around = engine::Canvas::Around(root->GetSceneObject()->Parent());
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerId(around ? around->SortingLayerId() : canvas->SortingLayerId());
        // An enclosing canvas at order 20 puts the tips at 120; without one they sort at 100.
        canvas->SetSortingOrder((around ? around->SortingOrder() : 0) + kOverTheOtherWidgets);
    }
    return root;
}

int32_t BattleHUDTipPool::preLoadCnt() {
    return 5;
}

// The meaning of `BuffId` depends on the kind: a card, a passive effect or a skill. The last
// return serves values outside the enum.
std::string BattleHUDTipPool::StatusText(const EventHUDTipStatusShow& evt) {
    using Kind = EventHUDTipStatusShow::E_TYPE;
    switch (evt.Type) {
        case Kind::CARDINFO: return BattleUtils::GetCardName(evt.BuffId);
        case Kind::ACTIVEINFO: return {};
        case Kind::PASSIVEINFO: return BattleUtils::GetPassiveEffectTipDesc(evt.BuffId);
        case Kind::LOSINGTARGET: return TableString::Get(kLosingTargetText);
        case Kind::INFITREASURE: return TreasureText(evt.BuffId);
        case Kind::OFFSET: return TableString::Get(kOffsetText);
        case Kind::SPELLRES: return TableString::Get(kSpellResText);
    }
    return {};
}

void BattleHUDTipPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    detail::ClearPoolScope(thisScope);
}

void BattleHUDTipPool::onHUDTipStatusShow(EventHUDTipStatusShow& evt) {
    // Settled first, so that a kind with nothing to say takes no tip out of the pool.
    const std::string text = StatusText(evt);
    if (text.empty()) return;
    const Ref<BattleHUDUITip> tip = tryGetVacantObj(assetPath);
    if (!tip) return;
    tip->InitStatusText(text, evt.EntityId, evt.FollowEntity);
    // Over the other tips.
    tip->GetTransform()->SetAsLastSibling();
}

// Unlike a status tip, a number always follows its entity and is not moved in front of its
// siblings.
void BattleHUDTipPool::onHUDTipNumberShow(EventHUDTipNumberShow& evt) {
    const Ref<BattleHUDUITip> tip = tryGetVacantObj(assetPath);
    if (!tip) return;
    tip->InitHPText(evt.hpChangeType, ToText(evt.NumberChangeValue), evt.EntityId);
}

void BattleHUDTipPool::onHUDTipReturn(EventHUDTipReturn& evt) {
    if (evt.obj) returnObj(evt.obj);
}

}  // namespace QVClient::Battle
