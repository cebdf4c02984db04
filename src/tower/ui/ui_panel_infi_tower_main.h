// The host part of the tower's main screen, parent of the inner panels. It plays the flights of gained assets that
// the map show service schedules, one kind at a time and never during a battle; it reacts to the tower's UI messages
// and to the start of a tower battle; and when it is disabled it clears the run's display flags and the hero model.
//
//   // authored on the screen's template; nothing to call

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "tower/infi_ui_messages.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class RawImage;
class UiTransform;
}  // namespace engine

namespace ZR {
class EfxCurve;
}  // namespace ZR

namespace ZR {

class UIPanelInfiTowerMain : public Framework::UIController, public Framework::GameEventListener {
public:
    using UIInfiCallBack = Delegate<void(Ref<ZRGE_InfiUIMSG>)>;

    void OnInitUI() override;
    /// Adds the message handlers, once.
    void OnStartUI() override;
    /// Deactivates the pooled flights and listens for the tower's messages and the battle start.
    void OnEnableUI() override;
    /// Hides the hero model, stops listening and clears the map flags.
    void OnDisableUI() override;
    void OnDestroyUI() override;
    void OnUpdateUI() override;
    void OnTitleBack() override;
    void OnUpdate() override;
    void OnReceive(Ref<Framework::GameEvent> ge) override;

    void OnReceivePanelRefresh(Ref<ZRGE_InfiUIMSG> msg);
    void OnPopDeckView(Ref<ZRGE_InfiUIMSG> msg);
    /// Opens the treasure panel as an ordinary view.
    void OnPopTreasure(Ref<ZRGE_InfiUIMSG> msg);
    void RefreshProcedure();

    /// Not used by host code.
    AUTHORED Ref<engine::RawImage> BGImage;
    /// Not used by host code.
    AUTHORED Ref<Transform> PanelTag;
    /// Not used by host code.
    AUTHORED std::vector<std::string> Panels;
    /// The flight effect; its root carries an `EfxCurve`.
    AUTHORED Ref<SceneObject> efxBlueprint;
    /// Not used by host code.
    AUTHORED float OSD_INTERVAL = 0.8f;
    /// The pause between two flight starts, counted in physics steps of one per rendered frame.
    AUTHORED float GETEFX_INTERVAL = 0;

private:
    void InitInfiEfx();
    void UpdateGetEfx();
    /// Starts the flight of the lowest scheduled kind that has a target.
    void TryPlayEffect();
    void startInfiTask(Ref<ZR::EfxCurve> com, Ref<engine::UiTransform> rectTrans, int32_t m_efxTypeInt);
    bool closeDeckView();

    /// Handlers by message type.
    std::vector<UIInfiCallBack> m_callBack;
    float m_efxIntervalCnt = 0;
    /// One reusable flight per effect kind.
    std::array<Ref<ZR::EfxCurve>, 4> m_fxPool{};
};

}  // namespace ZR
