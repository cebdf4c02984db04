// The commands that the in-game debug console offers, registered by their first word. Most hand their words to the
// scripts' debug utilities; the rest reach the screen effects, the screenshots, the language and the runtime atlas.
//
//   DebugInterface::AddAllDebugCommand();
//   engine::DebugConsole::Run("setuiblur 3 2");

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/gui/debug_console.h"

namespace ZR {

class DebugInterface {
public:
    using DelegateLuaGMCommand = Delegate<bool(std::string cmd, std::string str)>;
    using DelegateLuaShowAllDebugCommand = Delegate<bool()>;
    using DelegateLuaClearGuideRecord = Delegate<bool()>;

    DebugInterface() = delete;

    /// Registers every command of the console, once, when the console is set up.
    static void AddAllDebugCommand();
    /// Registers one word, whose following words become the function's arguments.
    template <class Result, class... Parameters>
    static void Add(std::string command, std::string description, Result (*function)(Parameters...)) {
        engine::DebugConsole::AddCommand(std::move(command), std::move(description), function);
    }

    /// The scripts' GM parser, with the first word as the command and the rest joined by ",".
    static bool LuaGMCommand(std::vector<std::string> paramArray);
    /// The same for the scripts' debug parser.
    static bool LuaDebugCommand(std::vector<std::string> paramArray);
    static bool ShowAllLuaCommand();
    /// Flips `showMask` on every bloom effect.
    static bool ShowBloomMask();
    /// Flips `Preview` on every bloom effect, and logs each new value.
    static bool ShowBloomPreview();
    static bool ClearGuideRecord();
    /// The first frosted-glass blur's interval and quality; a text that is no number leaves that one.
    static bool SetUIBlur(std::string interval, std::string renderlevel);
    static void SetAVGBGTextureLevel(int32_t level);
    static void SnapShotScreen();
    static void SnapShotScreenSolo();
    static void SetI18N(std::string tag);
    static void OnShowPacker();
    static void OnFindEmptyDTSprite();
    /// Whether the battle data set up a test stage from the two tags.
    static bool TestStage(std::string tag1, std::string tag2);
};

}  // namespace ZR
