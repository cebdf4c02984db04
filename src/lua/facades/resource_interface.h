// How the game-flow scripts change scenes behind the loading window, play music and interface sounds, and release what
// a screen flow leaves loaded. It keeps nothing and checks no path: the scene and audio layers log what they cannot
// load.
//
//   local Res = QVClient.LuaInterface.ResourceInterface
//   Res.ShowSceneLoading("Main", 5, "UIPanelMain")
//   Res.PlayProcedureBGM("Main/Theme", 1, 1.5)

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QVClient::LuaInterface {

class ResourceInterface {
public:
    ResourceInterface() = delete;

    /// Loads the battlefield for that kind of battle, and answers with its scene; none when there is no battlefield.
    static std::optional<std::string> EnterBattleScene(int32_t battleType);
    /// With a panel's name, the window stays until that panel opens, at most 5 seconds.
    static void ShowSceneLoading(std::string_view sceneName, int32_t loadingType, std::string_view waitOpenPanelName);
    /// With any event text, the window stays until the main scene's hero has loaded, at most 5 seconds.
    static void ShowSceneLoadingWithWaitEvent(std::string_view sceneName, int32_t loadingType,
                                              std::string_view waitOpenEvent);
    /// Does not wait for it.
    static void UnloadScene(std::string_view sceneName);
    /// Plays "Sound/" followed by the path, the previous track fading out over `fadeTime` seconds. Answers with the
    /// audio layer's result code.
    static int32_t PlayProcedureBGM(std::string_view introRelativePath, int32_t loopInt, float fadeTime);
    static int32_t PushUIBGMProc(std::string_view introRelativePath, int32_t loopInt, float fadeTime);
    static void ReleaseBGMRef();
    /// Plays "Sound/UI/" followed by the path each time, also while it still plays.
    static void PlayCommonUISound(std::string_view relativePath);
    static void ReleaseDynamicTexture();
};

}  // namespace QVClient::LuaInterface
