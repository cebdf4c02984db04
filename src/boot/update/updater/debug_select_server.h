// The rules for server names, and the server picker of a testing client.
//
// A testing client is a build whose server name ends in a platform right after a letter or digit ("s1android"). Its
// updater pauses after the packaged data and lets the developer choose a server of "serverConfig.json", drawn over
// the update screen; the choice, or the start button, continues the run.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/gui/gui.h"
#include "engine/object/map.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class GameUpdater;

class DebugSelectServer : public Component {
public:
    /// One server of "serverConfig.json".
    class ServerConfig : public Object {
    public:
        AUTHORED std::string name;
        AUTHORED std::string webServer;
        AUTHORED std::string versionLink;
        /// The entry's key, set by the picker.
        AUTHORED std::string serverName;
    };
    using ServerConfigs = engine::OrderedMap<std::string, Ref<ServerConfig>>;

    static const std::vector<std::string> platformPostfix;
    /// What may stand between a server's id and its platform, longest first.
    static const std::vector<std::string> serverIdIgnorePostfix;

    static bool IsTestingClient(std::string_view servername);
    /// "s1" of "s1-android".
    static std::string GetServerIdFromName(std::string_view servername);
    static std::optional<std::string> GetWebServerUrlByServerName(std::string_view servername);
    /// Loaded once from the persistent folder; none while the file is missing, empty or unreadable.
    static Ref<engine::Map<std::string, Ref<ServerConfig>>> LoadServerConfigs();

    void Init(Ref<GameUpdater> gameUpdater);
    /// Goes on with the build's own server.
    void Skip();
    /// None until the first drawing.
    NO_SCRIPT const std::optional<engine::GuiStyle>& textStyle() const { return _textStyle; }
    int32_t CurSelectPlatform() const { return _curSelectPlatform; }

    void OnGui() override;

private:
    static constexpr size_t kColumns = 4;

    bool HasColumns() const;
    void MakeStyles(const Rect& area);
    void DrawColumns(const Rect& area);
    void Select(size_t column, int32_t entry);

    Weak<GameUpdater> _gameUpdater;
    std::vector<std::vector<Ref<ServerConfig>>> _serverConfigList;
    std::vector<std::vector<std::string>> _serverDescList;
    std::vector<int32_t> _curSelectServer;
    int32_t _curSelectPlatform = -1;
    int32_t _gridItemMinHeight = 50;
    std::optional<engine::GuiStyle> _gridStyle;
    std::optional<engine::GuiStyle> _textStyle;
};

}  // namespace ZR::Framework
