// The cut-in player of the battle panel: shows a hero's full-screen cut-in for a time, hides the battle controls and
// switches the battle cameras meanwhile, and replays a cut-in still on screen instead of making a second one.
//
//   ultraCutin->ShowCutin("UI/Battle/Cutin/HeroA", 1.5f, player);

#pragma once

#include <map>
#include <string>

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace QVClient::Battle {
class BattlePlayerData;
}

namespace ZR {

/// One cut-in on screen.
class CutInInfo : public Object {
public:
    std::string path;
    Ref<SceneObject> go;
    Ref<QVClient::Battle::BattlePlayerData> player;
};

class UICutin : public Framework::UIController {
public:
    /// Shows the cut-in for `showTime` seconds; once shown, the battle controls hide until it ends.
    void ShowCutin(std::string blueprintPath, float showTime, Ref<QVClient::Battle::BattlePlayerData> player);
    /// Shows it for the current `showTime`; a template not cached for the battle logs an error and shows nothing.
    void ShowCutin(std::string blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player);
    /// The end of a cut-in's show time: forgets it, shows the battle controls and switches the camera back.
    void OnDestory(Ref<SceneObject> go);
    /// Forgets the cut-in whose instance is `go`, when there is one.
    void HideCutin(Ref<SceneObject> go);

    float showTime = 0;
    /// By template path, while on screen.
    std::map<std::string, Ref<CutInInfo>> cutinDic;

private:
    /// Whether it is on screen now.
    bool Show(const std::string& blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player);
};

}  // namespace ZR
