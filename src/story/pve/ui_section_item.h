// One section's node on a chapter map: its picture, the name plate whose sprite shows the section's state, the tap
// collider, the unlock and "new" effects, and the show and hide animations that the avatar drives as the map turns.
//
//   node->SetSection(QVGamePVEDataMgr::Ins()->GetSection(chapter, entry.id));
//   node->RefreshOpenState();   // a newly fightable section waits for its opening

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "engine/object/map.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class BoxCollider;
class ClipPlayer;
class Sprite;
class SpriteRenderer;
class Tween;
class WorldText;
}  // namespace engine

namespace QVClient {
class SectionData;
}  // namespace QVClient

namespace ZR {

class UISectionSelectWindow;

class UISectionItem : public Framework::UISubController {
public:
    /// What the name plate shows.
    enum class SectionShowState : int32_t {
        Main_Lock = 0,
        Main_Normal = 1,
        Main_New = 2,
        Branch_Lock = 3,
        Branch_Normal = 4,
        Branch_New = 5,
    };

    /// The sprite of one state, as the node template lists them.
    struct SectionShowStateData {
        SectionShowState state{};
        std::string spritePath;
    };

    static constexpr const char* EFFECT_PATH = "Effect/Common/EXMT_M_jiesuocgangjingguang";
    static constexpr const char* NEW_EFFECT_PATH = "Effect/Common/EXMT_M_dadituguangzhu";

    void OnInitUI() override;
    void OnDestroyUI() override;

    int32_t Id() const;
    void SetId(int32_t value);
    Ref<QVClient::SectionData> Section() const;
    /// Only a section other than the current one is taken. A cleared section with a map event hides the node.
    void SetSection(Ref<QVClient::SectionData> value);

    /// Starts the opening on the procedure scheduler, unless it runs already.
    void OnOpen();
    /// The opening: a short wait, the unlock effect, then the icon's tweens, after which the state shows.
    Routine PlaySectionOpen();
    /// Ends the opening at once, as if its tweens had completed.
    void StopSectionOpen();
    /// Hands a section that has just become fightable to the window for its opening; otherwise sets the state.
    void RefreshOpenState();
    /// Sets the state.
    void Refresh();
    /// Plays "In" unless it was the last clip played.
    void Appear();
    /// Plays "Out" unless it was the last clip played.
    void DisAppear();
    /// An empty name does nothing.
    void PlayShowAnimation(std::string name);
    void SwitchInSectionObj(bool show);
    /// For the authored "In" clip and the scripts: tells the scripts' guide.
    void OnInComplete();

    AUTHORED Ref<engine::SpriteRenderer> icon;
    AUTHORED Ref<SceneObject> colliderContainer;
    AUTHORED Ref<engine::SpriteRenderer> nameBg;
    Weak<UISectionSelectWindow> uiSectionSelect;
    AUTHORED Ref<engine::WorldText> sectionName;
    /// Shown while the section's visibility condition fails.
    AUTHORED Ref<SceneObject> unuseObj;
    bool isLock = false;
    bool isUnUse = false;
    /// Set by the avatar while the node is in view.
    bool isAppear = false;
    /// Plays "Idle", "In" and "Out".
    AUTHORED Ref<engine::ClipPlayer> simpleAnima;
    /// Shown while the avatar stands in this section.
    AUTHORED Ref<SceneObject> inSectionObj;
    /// Where the avatar stands at this section.
    AUTHORED Ref<Transform> pos;
    /// Seconds before the unlock tweens start.
    float delayTime = 1;
    /// Length of the unlock tweens.
    float durationTime = 2;
    /// Where the unlock effect and the "new" effect are made; the template places them.
    AUTHORED Ref<Transform> effectNode;
    AUTHORED Ref<Transform> newEffNode;
    AUTHORED std::vector<SectionShowStateData> stateList;

private:
    void InitState();
    /// Gives back the state sprites that `InitState` took.
    void ReleaseStates();
    void AddCollider();
    void CheckItemState();
    void SetState();
    void SetNewEffect(bool isShow);
    void PlayAni();
    void OnShowBg();
    void OnUnlockComplete();
    void StopAllCos();
    void KillOpenTweens();

    int32_t id = 0;
    Ref<QVClient::SectionData> section;
    /// The collider's depth, in sprite pixels.
    float colliderZ = 20;
    // The icon material's "_Color" and "_Power" as authored.
    Color defaultColor;
    float defaultPower = 0;
    Ref<SceneObject> effect;
    Ref<SceneObject> new_eff;
    engine::OrderedMap<SectionShowState, Ref<engine::Sprite>> states;
    /// The path of every state sprite loaded, once for each load, so that each reference is given back.
    std::vector<std::string> heldStateSprites;
    Ref<engine::BoxCollider> box;
    engine::RoutineHandle sectionOpenCo;
    // The opening's two tweens of the icon's material, which a skip ends.
    Ref<engine::Tween> colorTween;
    Ref<engine::Tween> powerTween;
    /// The last clip played through `PlayShowAnimation`.
    std::string cacheAnimName;
};

}  // namespace ZR
