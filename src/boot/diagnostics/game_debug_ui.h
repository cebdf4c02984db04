// The developer's overlay of development builds: the asset reference counts, a pause button, Lua text to run, the Lua
// debugger and console, reference-count dumps, and a GM command line with a history. It hands its work to the debug
// console, the Lua VM and the reference counters.
//
//   debugScene->AddComponent<GameDebugUI>();
//
// The wheel browses the history, the arrow keys move the numbered row, and Return sends the command.

#pragma once

#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class GameDebugUI : public Component, public GameEventListener {
public:
    using LuaSnapshotBegin = Delegate<void()>;
    using LuaSnapshotEnd = Delegate<void(std::string savePath)>;
    using LuaOnClickDebugBtn = Delegate<void(int32_t btnIndex)>;

    static constexpr int32_t kNumberedButtons = 16;
    static constexpr int32_t kTargetUidLimit = 32;
    static constexpr int32_t kGmCmdLimit = 1000;
    /// Pixels that an arrow key moves the numbered row.
    static constexpr float kRowStep = 10;

    AUTHORED bool showButtons = true;
    AUTHORED bool showLuaInput = false;
    AUTHORED bool showGmCmd = true;
    std::string inputLuaScript;
    std::string gmCmd;
    /// Nothing reads it.
    std::string cmdTargetUid;
    /// Oldest first.
    std::vector<std::string> gmCmdHistory;
    int32_t gmCmdHistoryIndex = 0;
    float debugCmdOffsetX = 0;
    float debugCmdOffsetY = 0;

    /// Sends the command line to the debug console and records it; an empty one is neither.
    void DoGmCmd();
    /// Browse the history, wrapping at either end, while the command row shows.
    void PrevGmCmd();
    void NextGmCmd();
    /// What a numbered button does, from 1 to 16.
    void OnClickNumberedButton(int32_t number);

    void OnReceive(Ref<GameEvent> ge) override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    void DrawButtonColumn();
    void DrawGmRow(float width, float height);
};

}  // namespace ZR::Framework
