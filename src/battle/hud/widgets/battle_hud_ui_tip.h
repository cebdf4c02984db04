// A tip over a unit or hero: a heal or damage number, or a status text, that rises and fades. An entity's tips wait
// in its queue and start one after another; the tip pool shows them on the board's tip events.
//
//   BattleAPI::FireEventShowHpChange(entityId, EventBattleHPChange::E_TYPE::SUB, 3);   // "-3" rises over the unit

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
}  // namespace engine

namespace QVClient::Battle {

struct EventHUDTipNumberShow;
struct EventHUDTipReturn;
struct EventHUDTipStatusShow;

class BattleHUDUITip : public BattleHUDUIBase {
public:
    enum class E_TYPE : int32_t {
        STATUS = 0,
        NUM = 1,
    };

    /// The background of one kind of tip.
    struct SpriteInfo {
        std::string spritePath;
        /// Width and height.
        Vec2 bgSize;
        /// 0 or less keeps the label's own size.
        float fontSize = 0;
    };

    /// A signed number that follows the entity; a heal has "+" and `AddHP`, anything else "-" and `SubHP`.
    void InitHPText(EventBattleHPChange::E_TYPE changeType, std::string_view valText, uint32_t EntityId);
    /// A status text, hidden until its turn comes.
    void InitStatusText(std::string_view text, uint32_t EntityId, bool followEntity);
    /// Sets the tip up over the entity and queues it there; an entity the registry does not know starts it at once.
    void InitWithType(E_TYPE type, std::string_view text, uint32_t EntityId, bool followEntity);
    /// Starts the tip's clock from 0, shows it and plays its animation from the start.
    void StartPlayHUDAnim();

    /// The followed entity's tip anchor; the zero vector when the registry has no such entity.
    Vec3 GetEntityFollowingPos() override;
    void OnFixedUpdate() override;
    /// Gives back the background's sprite.
    void OnDestroy() override;

    AUTHORED Color AddHP;
    AUTHORED Color SubHP;
    AUTHORED Color BaseText;
    AUTHORED Ref<engine::Label> textCtl;
    AUTHORED Ref<engine::Image> ImageCom;
    /// By `E_TYPE`.
    AUTHORED std::vector<SpriteInfo> bgList;
    /// Seconds the tip stays after its animation starts.
    AUTHORED float LastingTime = 0;
    AUTHORED Ref<engine::ClipPlayer> animCtl;
    /// The negative of the largest float while the tip waits for its turn, 0 and upwards while it plays.
    float mElpasedTime = 0;
    NO_SCRIPT std::string mTextSb;
    /// The background's sprite, whose reference the tip holds while it lives, as a pooled tip is set up again and
    /// again.
    NO_SCRIPT std::optional<std::string> mBackgroundTaken;
};

/// Shows number and status tips over units and heroes, on a canvas of its own under the 3D HUD root.
class BattleHUDTipPool : public BattleHUDPoolBase<BattleHUDUITip> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    bool createSubCanvas() override;
    int32_t preLoadCnt() override;
    /// The pool's own canvas, sorted over the other widgets of the board's HUD: what is happening (a unit's name as
    /// it turns up, a spell's as it is cast, a change of life) reads over the units' numbers and the heroes' life.
    Ref<Transform> hostRoot() override;

    /// What the status tip of that kind says for that row id; empty when it says nothing.
    static std::string StatusText(const EventHUDTipStatusShow& evt);

    /// Under the HUD's scope, which may be cleared first.
    NO_SCRIPT Lease<Scope::QVScope> thisScope;

protected:
    void OnReturnToPool() override;

private:
    void onHUDTipStatusShow(EventHUDTipStatusShow& evt);
    void onHUDTipNumberShow(EventHUDTipNumberShow& evt);
    void onHUDTipReturn(EventHUDTipReturn& evt);
};

namespace detail {
/// Waits a frame, for the text's layout, then widens `background` to fit `text`; it never narrows it.
Routine SetBGSizeNextFrame(Ref<engine::Label> text, Ref<engine::Image> background);
/// Runs `SetBGSizeNextFrame` as the only such routine of the widget's node.
void StartSetBGSize(const Ref<Component>& widget, Ref<engine::Label> text, Ref<engine::Image> background);
/// Loads the sprite into the image, sizes it and sets the label's font size when one is given. `taken` names the
/// sprite that the widget holds: the same one is not taken again, and another gives it back.
void ApplyBackground(const std::string& spritePath, Vec2 bgSize, float fontSize, const Ref<engine::Label>& text,
                     const Ref<engine::Image>& background, std::optional<std::string>& taken);
/// Gives back the sprite that `taken` names.
void ReleaseBackground(std::optional<std::string>& taken);
/// Appends "+" for an increase, "-" otherwise, then the value, and colours the label to match.
void AppendSignedValue(std::string& shown, EventBattleHPChange::E_TYPE changeType, std::string_view valText,
                       const Ref<engine::Label>& text, Color increase, Color decrease);
/// Starts a tip's clock from 0, shows its node and plays its animation from the start.
void StartTip(Component& tip, float& elapsed, const Ref<engine::ClipPlayer>& anim);
/// Moves a started tip's clock on by a fixed step; whether its time is up. A waiting tip, with a negative clock,
/// stays as it is.
bool TipTimeIsUp(float& elapsed, float lastingTime);
}  // namespace detail

}  // namespace QVClient::Battle
