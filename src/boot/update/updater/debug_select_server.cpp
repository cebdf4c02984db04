/*
 * Reads the developer's server list and draws it as a clickable grid that redirects the updater to
 * another server. The list is loaded once into a cache shared by the static lookups and the
 * picker; `Init` then sorts its entries into one column per platform plus one for the rest.
 * Drawing depends on `_curSelectPlatform`: at -1 the grid waits for a click, at any other value
 * the chosen server's details appear instead. A click, or `Skip`, sets that value and calls the
 * updater's `OnDecompressDataPak`, which resumes the run.
 */
#include "boot/update/updater/debug_select_server.h"

#include <algorithm>

#include "boot/data/game_consts.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/io/data_folders.h"
#include "engine/io/path.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "ui/qv_game_utils.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;
using Configs = engine::Map<std::string, Ref<DebugSelectServer::ServerConfig>>;

// Null until a load succeeds. A failed load leaves it null, so the next caller reads the file
// again.
engine::Resettable<Ref<Configs>> _serverConfigs{engine::ResetStage::Game};

constexpr float kAreaTop = 30;
constexpr float kGridFontSize = 14;
constexpr float kLargestFontSize = 100;
constexpr float kTextMargin = 10;
constexpr float kHeaderRoom = 100;
constexpr float kGridShareOfScreen = 0.6f;
// Differs from -1, which means still waiting, and from the column numbers, which start at 0.
constexpr int32_t kChosenBySkip = -2;

// Removes one postfix at most, the first in list order that matches, so longer ones must come
// first: with "-" ahead of "--", "s1--" would become "s1-". The result is a view into `name` and
// lives no longer than its text.
std::string_view WithoutFirstOf(const std::vector<std::string>& postfixes, std::string_view name) {
    for (const std::string& postfix : postfixes) {
        if (name.ends_with(postfix)) return name.substr(0, name.size() - postfix.size());
    }
    return name;
}

/// The column of a key: that of the first platform it ends with, else the last one.
size_t ColumnOf(std::string_view key) {
    // "s1-android" gives 1, and "s1" matches nothing and gives 3, the column for the rest.
    const auto& postfixes = DebugSelectServer::platformPostfix;
    for (size_t at = 0; at < postfixes.size(); ++at) {
        if (key.ends_with(postfixes[at])) return at;
    }
    return postfixes.size();
}

/// None for a file that is no object of server entries.
Ref<Configs> ServerConfigsOf(const engine::Json& json) {
    try {
        // Thrown only to reach the handler below, which treats a wrong kind and a failed
        // conversion alike: the whole list is dropped, not a single entry.
        if (!json.IsObject()) throw engine::Error(Format("the list is {0}, not an object", json.KindName()));
        const auto configs = Make<Configs>();
        for (const engine::JsonMember& member : json.Members()) {
            // Should a key come twice, the later entry replaces the earlier one.
            configs->insert_or_assign(
                member.key, engine::FromJson<DebugSelectServer::ServerConfig>(member.value, {.tolerant = true}));
        }
        return configs;
    } catch (const std::exception& error) {
        QVLog::Error("LoadServerConfigs error: {0}", error.what());
        return nullptr;
    }
}

}  // namespace

const std::vector<std::string> DebugSelectServer::platformPostfix = {"pc", "android", "ios"};
const std::vector<std::string> DebugSelectServer::serverIdIgnorePostfix = {"---", "--", "-", "___", "__", "_"};

bool DebugSelectServer::IsTestingClient(std::string_view servername) {
    for (const std::string& postfix : platformPostfix) {
        // A name that is nothing but a platform is passed over, which also keeps the index below
        // from falling before the first character.
        if (!servername.ends_with(postfix) || postfix.size() >= servername.size()) continue;
        const char before = servername[servername.size() - postfix.size() - 1];
        // "s1android" has '1' before the platform and is a testing client; "s1-android" and
        // "s1_android" are not.
        return before != '-' && before != '_';
    }
    return false;
}

std::string DebugSelectServer::GetServerIdFromName(std::string_view servername) {
    // The platform goes first, since the separator is only at the end once it is gone:
    // "s1__android" becomes "s1__", then "s1". A name with neither comes back unchanged.
    return std::string(WithoutFirstOf(serverIdIgnorePostfix, WithoutFirstOf(platformPostfix, servername)));
}

std::optional<std::string> DebugSelectServer::GetWebServerUrlByServerName(std::string_view servername) {
    const Ref<Configs> configs = LoadServerConfigs();
    if (!configs) return {};
    const auto found = configs->find(servername);
    // An unknown name and an entry that holds null both give none.
    if (found == configs->end() || !found->second) return {};
    return found->second->webServer;
}

Ref<engine::Map<std::string, Ref<DebugSelectServer::ServerConfig>>> DebugSelectServer::LoadServerConfigs() {
    if (!*_serverConfigs) {
        std::optional<std::string> error;
        const std::optional<engine::Json> json = GamePatcher::LoadJsonConfigFromFile<engine::Json>(
            engine::Path::Join(engine::DataFolders::Persistent(), GameConsts::serverConfigName), error);
        if (error) QVLog::Warning("LoadServerConfigs: {0}", *error);
        if (json) *_serverConfigs = ServerConfigsOf(*json);
    }
    return *_serverConfigs;
}

void DebugSelectServer::Init(Ref<GameUpdater> gameUpdater) {
    // The three lists share the column index, and the first two also share the entry index, so
    // they are always filled together.
    _serverConfigList.assign(kColumns, {});
    _serverDescList.assign(kColumns, {});
    _curSelectServer.assign(kColumns, -1);
    _gameUpdater = gameUpdater;
    _curSelectPlatform = -1;

    const Ref<Configs> configs = LoadServerConfigs();
    if (!configs || configs->empty()) return;
    for (const auto& [key, config] : *configs) {
        if (!config) continue;
        // `Select` later has only the entry at hand, not its key, so the key is stored in it. The
        // entry belongs to the shared cache, so other users of the list see the name too.
        config->serverName = key;
        // `ColumnOf` returns at most the number of platforms, so `kColumns` must stay one above
        // it: three platforms need four columns. Another platform means raising `kColumns` as
        // well.
        const size_t column = ColumnOf(key);
        _serverConfigList[column].push_back(config);
        _serverDescList[column].push_back(Format("[{0}] {1}\n{2}", key, config->name, config->webServer));
    }
    size_t most = 0;
    for (const auto& column : _serverConfigList) most = std::max(most, column.size());
    // Reached with zero when every entry was null; the division below needs at least one.
    if (most == 0) return;
    // Shares 60% of the screen height among the entries of the longest column. At a height of
    // 1000, 10 entries get 60 each, while 20 would get 30 and so keep the default 50.
    const auto fitting = static_cast<int32_t>(static_cast<float>(engine::Screen::Height()) * kGridShareOfScreen /
                                              static_cast<float>(most));
    _gridItemMinHeight = std::max(_gridItemMinHeight, fitting);
}

void DebugSelectServer::Skip() {
    // Set before the updater goes on, so the picker no longer counts as waiting when the next step
    // starts.
    _curSelectPlatform = kChosenBySkip;
    if (const Ref<GameUpdater> updater = _gameUpdater.Lock()) updater->OnDecompressDataPak();
}

bool DebugSelectServer::HasColumns() const {
    return std::any_of(_serverConfigList.begin(), _serverConfigList.end(),
                       [](const auto& column) { return !column.empty(); });
}

void DebugSelectServer::OnGui() {
    const Rect safe = QVClient::QVGameUtils::GetSafeArea();
    const Rect area(safe.x, safe.y + kAreaTop, safe.width, safe.height);
    // Made at the first drawing and kept, because finding the font size measures many texts.
    if (!_gridStyle) MakeStyles(area);

    engine::Gui::Area(area, [&] {
        std::string current =
            Format("当前选择服务器： [{0}] {1}", GamePatcher::serverName, GamePatcher::webServerUrlWithVersion());
        if (!GamePatcher::serverHost.empty())
            current += Format(" ProxyServer: {0}:{1}", GamePatcher::serverHost, GamePatcher::serverPort);
        engine::Gui::Box(current, {.style = _textStyle});

        const Ref<GameUpdater> updater = _gameUpdater.Lock();
        if (updater && !updater->GetErrorStr().empty()) {
            // A copy made anew for each drawing, so nothing done to it in the text area reaches
            // the updater's own string.
            std::string error = updater->GetErrorStr();
            engine::Gui::TextArea(error, {.style = _textStyle});
        }
        if (_curSelectPlatform != -1) {
            if (updater) engine::Gui::Box(updater->serverInfoJsonStr(), {.style = _textStyle});
            engine::Gui::Box(StaticConfig::mergedStaticConfig.value_or(""), {.style = _textStyle});
        } else if (HasColumns()) {
            engine::Gui::Box("------------------点击选择服务器------------------", {.style = _textStyle});
            DrawColumns(area);
        } else {
            // With nothing to click the run would wait forever, so it goes on by itself. `Skip`
            // changes `_curSelectPlatform`, which keeps this branch from running again at the next
            // drawing.
            QVLog::Error("server list empty.");
            Skip();
        }
    });
}

void DebugSelectServer::MakeStyles(const Rect& area) {
    engine::GuiStyle grid;
    grid.fontSize = kGridFontSize;
    if (HasColumns()) {
        std::string widest;
        float widestWidth = -1;
        float heightLimit = -1;
        for (size_t column = 0; column < kColumns; ++column) {
            for (const std::string& text : _serverDescList[column]) {
                // Only the widest text is measured again while the font grows; it starts at -1 so
                // that even a text of no width is taken.
                const float width = engine::Gui::Measure(text, grid).x;
                if (width > widestWidth) widestWidth = width, widest = text;
            }
            const auto count = static_cast<int32_t>(_serverDescList[column].size());
            // The height one entry may take: with an area 1100 high and 10 entries, (1100 - 100) /
            // 10 = 100. The check for zero guards the integer division.
            const float limit =
                count == 0 ? 0 : static_cast<float>(static_cast<int32_t>(area.height - kHeaderRoom) / count);
            heightLimit = heightLimit < 0 ? limit : std::min(heightLimit, limit);
        }
        const float columnWidth = area.width / static_cast<float>(kColumns);
        // Grows the font from 14 in steps of one while the widest text, plus its margin, stays
        // within both limits. In an area 1600 wide a column has 400, so the text must stay under
        // 390. A text that measures no width ends the loop at once, as its width would never stop
        // it.
        while (grid.fontSize <= kLargestFontSize) {
            const Vec2 size = engine::Gui::Measure(widest, grid);
            if (!(size.y + kTextMargin < heightLimit && size.x != 0 && size.x + kTextMargin < columnWidth)) break;
            grid.fontSize += 1;
        }
    }
    _gridStyle = grid;
    // Takes over the font size found above, which `GameUpdater::OnGui` also reads for its start
    // button.
    engine::GuiStyle text = grid;
    text.horizontal = engine::HorizontalAlignment::Left;
    text.vertical = engine::VerticalAlignment::Top;
    text.wrap = true;
    _textStyle = text;
}

void DebugSelectServer::DrawColumns(const Rect&) {
    // Judged by the server now set, not by the device. With "s1android" the columns for "pc" and
    // "ios" are left out; a name ending in neither of these two postfixes shows all columns. The
    // last column has no platform and is always shown.
    const bool onAndroid = GamePatcher::serverName.ends_with("android");
    const bool onIos = GamePatcher::serverName.ends_with("ios");
    std::vector<size_t> shown;
    for (size_t column = 0; column < kColumns; ++column) {
        const bool ofPlatform = column < platformPostfix.size();
        if (ofPlatform && onAndroid && platformPostfix[column] != "android") continue;
        if (ofPlatform && onIos && platformPostfix[column] != "ios") continue;
        shown.push_back(column);
    }
    engine::Gui::Row(static_cast<int32_t>(shown.size()), [&] {
        for (const size_t column : shown) {
            engine::Gui::Column([&] {
                const auto& texts = _serverDescList[column];
                // The height of the whole column, not of one entry: 8 entries of 50 ask for 400.
                const float height = static_cast<float>(_gridItemMinHeight) * static_cast<float>(texts.size());
                const int32_t chosen = engine::Gui::SelectionGrid(_curSelectServer[column], texts, 1,
                                                                  {.minHeight = height, .style = _gridStyle});
                // The grid is drawn again and again and returns the standing choice when nothing
                // was clicked, so only a change counts; -1 stands for no choice yet.
                if (chosen != _curSelectServer[column] && chosen >= 0) Select(column, chosen);
            });
        }
    });
}

void DebugSelectServer::Select(size_t column, int32_t entry) {
    _curSelectServer[column] = entry;
    _curSelectPlatform = static_cast<int32_t>(column);
    // The index comes from the drawn texts and fits here because `Init` appends to both lists in
    // step.
    const Ref<ServerConfig> config = _serverConfigList.at(column).at(static_cast<size_t>(entry));
    // The server's name and address must be in place before `OnDecompressDataPak` below, since
    // that goes on to ask the server for its info.
    GamePatcher::serverName = config->serverName;
    GamePatcher::webServerUrl = config->webServer;
    GamePatcher::SetwebServerUrlWithVersion(std::nullopt);
    if (const Ref<GameUpdater> updater = _gameUpdater.Lock()) {
        updater->SkipBeforeLoginAnim();
        updater->OnDecompressDataPak();
    }
}

}  // namespace ZR::Framework
