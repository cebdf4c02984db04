/*
 * Draws a debug panel over the game and acts on its buttons and keys. `OnGui` lays the panel out
 * and calls the two drawing helpers, whose buttons flip the flags that decide what is drawn, run
 * Lua in the game's VM, or reach `OnClickNumberedButton`. GM commands go out through `DoGmCmd`,
 * which also fills the history that the mouse wheel steps through; the answer comes back
 * separately as an event to `OnReceive`. `gmCmd` is both the text field's content and the place
 * where history entries are put.
 */
#include "boot/diagnostics/game_debug_ui.h"

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_reference.h"
#include "assets/loading/object_reference1.h"
#include "core/app/zr_root.h"
#include "core/debug/debug_lua.h"
#include "core/debug/zr_console.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/os/screen.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "net/login/login_events.h"

namespace ZR::Framework {

namespace {

using engine::Gui;
using engine::Rect;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kStartDebugging = "requireWrapper(\"DebugUtil\");StartDebugging()";

/// Replaces the file under the file root with the text, marked as UTF-8.
void WriteUnderRoot(std::string_view name, std::string_view text) {
    // Joined without a separator, so the name has to bring its leading "/".
    engine::File::Write(AssetManager::fileRootPath() + std::string(name),
                        std::string(kByteOrderMark) + std::string(text));
}

/// Runs Lua text in the game's VM, unless there is none.
void RunLua(std::string_view text) {
    if (const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv()) vm->Run(text, "chunk");
}

}  // namespace

void GameDebugUI::OnCreate() {
    ZRRoot::Instance()->gameEventSystem->AddListener(GameEvent::Name<QVClient::ZRGE_GiveMeFive>(),
                                                     Ref<GameDebugUI>(this));
}

void GameDebugUI::OnDestroy() {
    // The root may already be gone when the component is destroyed, and then there is no event
    // system to leave.
    if (ZRRoot::IsCreated()) ZRRoot::Instance()->gameEventSystem->RemoveListener(Ref<GameDebugUI>(this));
}

void GameDebugUI::OnReceive(Ref<GameEvent> ge) {
    const Ref<QVClient::ZRGE_GiveMeFive> answer = Cast<QVClient::ZRGE_GiveMeFive>(ge);
    if (!answer) return;
    if (answer->isOK) {
        engine::Log::Write(engine::LogType::Info, "GM command OK");
    } else {
        engine::Log::Write(engine::LogType::Error, "GM command error");
    }
}

void GameDebugUI::DoGmCmd() {
    if (gmCmd.empty()) return;
    ZRConsole::Instance()->Send(gmCmd);
    gmCmdHistory.push_back(gmCmd);
    // One past the newest, so that the next step back lands on it: after 3 commands the index is
    // 3, `PrevGmCmd` goes to 2 and `NextGmCmd` wraps to 0, the oldest.
    gmCmdHistoryIndex = static_cast<int32_t>(gmCmdHistory.size());
    gmCmd.clear();
}

void GameDebugUI::PrevGmCmd() {
    if (!showGmCmd || gmCmdHistory.empty()) return;
    // Stepping back from the oldest wraps to the newest. The entry replaces whatever is in the
    // field, typed text included.
    if (--gmCmdHistoryIndex < 0) gmCmdHistoryIndex = static_cast<int32_t>(gmCmdHistory.size()) - 1;
    gmCmd = gmCmdHistory.at(gmCmdHistoryIndex);
}

void GameDebugUI::NextGmCmd() {
    if (!showGmCmd || gmCmdHistory.empty()) return;
    if (++gmCmdHistoryIndex >= static_cast<int32_t>(gmCmdHistory.size())) gmCmdHistoryIndex = 0;
    gmCmd = gmCmdHistory.at(gmCmdHistoryIndex);
}

void GameDebugUI::OnUpdate() {
    using engine::Input, engine::Key;
    const float wheel = Input::Wheel().y;
    if (wheel > 0) PrevGmCmd();
    if (wheel < 0) NextGmCmd();
    // The arrow keys shift the row of numbered buttons that `DrawGmRow` places; the screen's y
    // grows downwards, so Up subtracts.
    if (Input::KeyWentDown(Key::Left)) debugCmdOffsetX -= kRowStep;
    if (Input::KeyWentDown(Key::Right)) debugCmdOffsetX += kRowStep;
    if (Input::KeyWentDown(Key::Up)) debugCmdOffsetY -= kRowStep;
    if (Input::KeyWentDown(Key::Down)) debugCmdOffsetY += kRowStep;
    // `DrawGmRow` can call `DoGmCmd` too. If both do so for one key press the command still goes
    // out once, since the first call clears `gmCmd` and the second finds it empty.
    if (Input::KeyWentDown(Key::Enter)) DoGmCmd();
}

// Numbers 3 to 6 are handled here, and the rest go to the Lua handler with their number. The Lua
// functions are looked up at each click, and where none is found the button does nothing.
void GameDebugUI::OnClickNumberedButton(int32_t number) {
    switch (number) {
        case 3:
            WriteUnderRoot("/BundleReference.txt", BundleReference::DumpBundleReferenceCount());
            WriteUnderRoot("/ObjectReference.txt", ObjectReference1::DumpObjectReferenceCount());
            return;
        case 4:
            WriteUnderRoot("/BundleReferenceDiff.txt", BundleReference::DumpSnapshotReferenceCountDiff());
            WriteUnderRoot("/ObjectReferenceDiff.txt", ObjectReference1::DumpSnapshotObjectReferenceCountDiff());
            return;
        case 5:
            if (const auto begin = DebugLua::Find<LuaSnapshotBegin>("DebugUtil.SnapshotBegin")) begin();
            return;
        case 6:
            if (const auto end = DebugLua::Find<LuaSnapshotEnd>("DebugUtil.SnapshotEnd")) {
                end(AssetManager::fileRootPath() + "/LuaSnapshotDiff.txt");
            }
            return;
        default:
            if (const auto click = DebugLua::Find<LuaOnClickDebugBtn>("DebugUtil.OnClickDebugBtn")) click(number);
    }
}

void GameDebugUI::OnGui() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Stands outside the `showButtons` test, since it is the one control that brings a hidden
    // panel back.
    if (Gui::Button(showButtons ? "-" : "+", {.place = Rect(0, height - 20, 20, 20)})) showButtons = !showButtons;
    if (showButtons) {
        Gui::Area(Rect(0, height - 200, 100, 100), [] {
            Gui::Box(Format("AB ref: {0}", BundleReference::GetBundleReferencesCount()));
            Gui::Box(Format("Obj ref: {0}", ObjectReference1::GetObjectReferencesCount()));
        });
        Gui::Area(Rect(0, height - 150, 50, 200), [&] { DrawButtonColumn(); });
        if (showLuaInput) {
            // On a 1280 by 720 screen the field spans x 50 to 1230 and y 60 to 680, with "Run" to
            // its right.
            Gui::TextArea(inputLuaScript, {.place = Rect(50, 60, width - 100, height - 100)});
            if (Gui::Button("Run", {.place = Rect(width - 50, height - 100, 50, 30), .tooltip = "Run Lua Script"})) {
                RunLua(inputLuaScript);
            }
        }
        if (showGmCmd) DrawGmRow(width, height);
    }
    Gui::Label(Gui::Tooltip(), {.place = Rect(50, height - 140, width - 60, 24)});
}

void GameDebugUI::DrawButtonColumn() {
    // A stopped clock goes to 1 and a running one to 0.
    if (Gui::Button("暂停")) engine::Clock::SetTimeScale(engine::Clock::TimeScale() <= 0 ? 1.0f : 0.0f);
    if (Gui::Button("LUA", {.tooltip = "Show Lua script input field"})) showLuaInput = !showLuaInput;
    if (Gui::Button("CMD", {.tooltip = "Show GM command input field"})) showGmCmd = !showGmCmd;
    if (Gui::Button("DBG", {.tooltip = "Start Lua Debugging"})) RunLua(kStartDebugging);
    if (Gui::Button("Log", {.tooltip = "Suprise!! MFncker"})) QVClient::QVLuaManager::FireEventToLua("SwitchConsole");
}

void GameDebugUI::DrawGmRow(float width, float height) {
    Gui::Area(Rect(50, height - 76, 110, 50), [&] {
        // The caption stands at the box's top, above the field inside it.
        Gui::Box("target UID",
                 {.place = Rect(0, 0, 110, 50), .style = engine::GuiStyle{.vertical = engine::VerticalAlignment::Top}});
        Gui::TextField(cmdTargetUid, {.place = Rect(5, 24, 100, 24), .limit = kTargetUidLimit});
    });
    // At 1280 by 720 with no offset the row starts at x 160, where the UID box ends, and covers y
    // 676 to 696, where the command field begins.
    Gui::Area(Rect(160 + debugCmdOffsetX, height - 44 + debugCmdOffsetY, width - 160, 20), [&] {
        Gui::Row(kNumberedButtons, [&] {
            for (int32_t number = 1; number <= kNumberedButtons; ++number) {
                if (Gui::Button(Format("{0}", number))) OnClickNumberedButton(number);
            }
        });
    });
    if (Gui::TextField(gmCmd, {.place = Rect(50, height - 24, width - 50, 24), .limit = kGmCmdLimit})) DoGmCmd();
}

}  // namespace ZR::Framework
