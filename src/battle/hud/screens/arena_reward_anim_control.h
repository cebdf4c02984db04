// The arena's reward chest: its four authored sequences (first entry, idle, opening, finished) and the reward items
// placed on a circle round the chest, each able to fly along a speed curve while it grows along a scale curve.
//
//   chest->SetRewardData(prizes);      // items made on demand, hidden at the chest
//   chest->StartChestOpenShow();       // the opening sequence; its trigger asks for the burst

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/object/list.h"
#include "engine/scene/component.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Animator;
class ClipSequence;
class Director;
class Image;
class Label;
class ParticleSystem;
class UiTransform;
}  // namespace engine

namespace QVClient {
class ZRPrize;
}

namespace ZR {

/// One reward round the chest.
class ArenaRewardAnimItem : public Framework::UISubController {
public:
    /// The item's icon, count and press tip; an id without an item row leaves them as they are.
    void SetData(int32_t id, int32_t count);
    /// Shows the item at `refStartPos` and flies it towards `relativeTargetPos` (world positions).
    void StartPlay(Vec3 relativeTargetPos, Vec3 refStartPos);

    void OnUpdate() override;

    AUTHORED Ref<engine::Image> ItemIcon;
    AUTHORED Ref<engine::Label> GetCount;
    AUTHORED Ref<engine::UiTransform> myRectTrans;
    /// Over the flown fraction, 0 to 1.
    AUTHORED engine::Curve SpeedCurve;
    AUTHORED engine::Curve ScaleCurve;
    AUTHORED float SpeedAmplify = 1;
    AUTHORED Ref<engine::ParticleSystem> ShowEfx;

    bool pathFinished = true;
    Vec3 m_startPos;
    Vec3 m_targetPos;
    Vec3 m_moveDir;
    float m_totalDis = 0;
};

class ArenaRewardAnimControl : public Component {
public:
    static constexpr const char* ANIMATOR_TAG = "Animator";
    static constexpr const char* TRIGGER_TAG = "ItemBurstTrigger";

    /// Fills the first items with the prizes and puts one circle point per prize; the rest stay hidden.
    void SetRewardData(Ref<List<Ref<QVClient::ZRPrize>>> dataList);
    void StartChestOpenShow();
    void ConfirmChestOpenShow();
    void SetFirstEnterAsset();
    /// The idle sequence, looping.
    void PlayCanReward();
    /// The opening sequence's trigger calls it when it switches its object on; the items do not fly from it.
    void PlayBurstItem();

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

    AUTHORED Ref<engine::UiTransform> CircleIcon;
    AUTHORED Ref<engine::Director> director;
    /// Where the finish fly effect goes; read by the scripts, not by the code.
    AUTHORED Ref<engine::UiTransform> FinishFlyTarget;
    AUTHORED std::string rewardItemBlueprintPath = "UI/PVP/ArenaRewardItem";
    /// Not used by the code.
    AUTHORED Ref<SceneObject> rewardItemBlueprint;
    /// Read by the scripts, not by the code.
    AUTHORED std::string finishRewardFlyEfxPath = "Effect/Common/UItexiao/EXMT_UIInfiGet";
    AUTHORED Ref<engine::Animator> animator;
    AUTHORED Ref<engine::ClipSequence> normalIconAsset;
    AUTHORED Ref<engine::ClipSequence> firstEnterAsset;
    AUTHORED Ref<engine::ClipSequence> openChestAsset;
    AUTHORED Ref<engine::ClipSequence> finishChestAsset;
    AUTHORED Ref<SceneObject> ItemBurstTrigger;
    /// Seconds between two items of a burst or of the finish fly; read by the scripts, not by the code.
    AUTHORED float m_playInterval = 0;

    /// Every item made so far; it never shrinks.
    std::vector<Ref<ArenaRewardAnimItem>> m_rewardItems;
    int32_t m_validItemCnt = 0;
    Ref<List<Vec3>> m_targetPosition = MakeList<Vec3>();

private:
    void PlayAsset(const Ref<engine::ClipSequence>& asset, bool loop, bool bindTrigger);
    Ref<ArenaRewardAnimItem> CreateItem();
};

}  // namespace ZR
