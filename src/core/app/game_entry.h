// The components with which the client starts.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteAtlas;
struct Resolution;
}  // namespace engine

namespace ZR {

/// The first scene carries it. It starts what the updater needs, and then loads the update scene.
class GameEntry : public Component {
public:
    void OnCreate() override;
    void OnStart() override;

    /// Does its work once in a run.
    static void InitBeforeUpdater();
    /// Answers only for the one atlas that is needed before the update.
    static void OnRequestAtlas(std::string tag, Delegate<void(Ref<engine::SpriteAtlas>)> callback);
    /// The name that the atlas of a "*.sprite.json" with this tag is loaded by, or empty if the game has none for it.
    NO_SCRIPT static std::string SuppliedAtlas(std::string_view tag);
    /// For the desktop: the largest resolution in full screen, unless the player has chosen one.
    void InitResolution();
    /// The window that the player's stored resolution level gives: as high as the level, at the 16:9 of the
    /// program's first window. The standard level, and no stored level, give 1280 x 720.
    NO_SCRIPT static engine::Resolution ChosenWindow();

    /// There is one for each language.
    static std::string UpdateSceneName();

private:
    static void StartCrashReporting();
};

/// Puts the list-based updater's screen on its object.
class ZRStartUpdate : public Component {
public:
    void OnStart() override;

    // A scene may set these; the component itself uses neither.
    AUTHORED Ref<Component> versionDownloader;
    AUTHORED Ref<Component> tip;
};

/// Does nothing; scenes may carry it.
class WebGLStarter : public Component {};

}  // namespace ZR
