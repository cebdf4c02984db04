// Checks a game's content with the client's own readers, so that the packer refuses what the client would fail on.
//
//   content_check --bundles out/bundles --scripts out/LuaScripts --json out/Config
//
// Every bundle below --bundles is opened, as the client opens them, and every file in them that the client decodes is
// loaded: templates, scenes, materials and the rest, with whatever they refer to. Every Lua file below --scripts is
// compiled by the client's Lua, never run, and every JSON file below --json is parsed. Each fault is one line on the
// standard output, naming its file; the exit status is 1 if there was any.

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <lua5.3/lua.hpp>

#include "core/app/game_entry.h"
#include "engine/bundle/bundle.h"
#include "engine/codec/json.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"
#include "engine/render/atlas_requests.h"
#include "engine/render/sprite.h"
#include "engine/scene/asset_decoder.h"

namespace {

using engine::Ref;

constexpr int kFaultsFound = 1;
constexpr int kCannotCheck = 2;
/// What comes before a bundle in its file, which the packer writes and the client passes over.
constexpr int64_t kLeadingBytes = 1;

/// Keeps every error that the readers log, in the order they come.
class Faults : public engine::LogListener {
public:
    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view) override {
        if (type == engine::LogType::Info || type == engine::LogType::Warning) return;
        const std::lock_guard lock(mutex);
        if (seen.emplace(text).second) lines.emplace_back(text);
    }

    void Add(std::string line) { OnLogMessage(engine::LogType::Error, line, {}); }

    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        return std::move(lines);
    }

private:
    std::mutex mutex;
    std::set<std::string, std::less<>> seen;
    std::vector<std::string> lines;
};

/// Every file below the folder, by its path from it.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& path : engine::Folder::Files(folder, "*", engine::Folder::Depth::All)) {
        found.push_back(path.substr(folder.size() + 1));
    }
    return found;
}

/// The open bundles, for the atlases that the game supplies by a tag.
std::vector<Ref<engine::Bundle>> bundles;

/// As the client answers, but from the bundles at hand.
void SupplyAtlas(std::string tag, engine::AtlasRequests::Answer answer) {
    const std::string name = ZR::GameEntry::SuppliedAtlas(tag);
    if (name.empty()) return;
    for (const Ref<engine::Bundle>& bundle : bundles) {
        if (!bundle->Contains(name)) continue;
        if (const auto atlas =
                engine::Cast<engine::SpriteAtlas>(bundle->LoadNamed(name, engine::TypeOf<engine::SpriteAtlas>()))) {
            answer(atlas);
        }
        return;
    }
}

void CheckBundles(const std::string& folder, Faults& faults) {
    engine::AtlasRequests::Handlers() += &SupplyAtlas;
    for (const std::string& name : FilesBelow(folder)) {
        try {
            bundles.push_back(engine::Bundle::FromFile(engine::Path::Join(folder, name), kLeadingBytes));
        } catch (const engine::Error& error) {
            faults.Add(engine::Format("{0}: {1}", name, error.what()));
        }
    }
    for (const Ref<engine::Bundle>& bundle : bundles) {
        for (const std::string& path : bundle->Paths()) {
            if (engine::AssetDecoder::For(path)) bundle->Load(path);
        }
    }
    for (const Ref<engine::Bundle>& bundle : bundles) bundle->Unload(true);
    bundles.clear();
    engine::AtlasRequests::Handlers() -= &SupplyAtlas;
}

void CheckScripts(const std::string& folder, Faults& faults) {
    lua_State* state = luaL_newstate();
    for (const std::string& path : FilesBelow(folder)) {
        if (!path.ends_with(".lua")) continue;
        const engine::Bytes bytes = engine::File::Read(engine::Path::Join(folder, path));
        const std::string_view text = engine::AsText(bytes);
        const std::string_view chunk = engine::Utf::WithoutByteOrderMark(text);
        if (luaL_loadbufferx(state, chunk.data(), chunk.size(), ("@" + path).c_str(), "t") != LUA_OK) {
            const char* message = lua_tostring(state, -1);
            faults.Add(message ? message : path + ": it cannot be compiled");
        }
        lua_settop(state, 0);
    }
    lua_close(state);
}

/// The packs' settings, which the client reads with the same parser.
void CheckJson(const std::string& folder, Faults& faults) {
    for (const std::string& path : FilesBelow(folder)) {
        if (!path.ends_with(".json")) continue;
        try {
            engine::Json::Parse(engine::AsText(engine::File::Read(engine::Path::Join(folder, path))));
        } catch (const engine::Error& error) {
            faults.Add(engine::Format("\"{0}\" cannot be read: {1}", path, error.what()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a game's bundles and scripts with the client's own readers."};
    std::string bundleFolder, scripts, json;
    app.add_option("--bundles", bundleFolder, "a folder of bundles, all of which are opened together");
    app.add_option("--scripts", scripts, "a folder of Lua scripts, which are compiled and not run");
    app.add_option("--json", json, "a folder of JSON files, which are parsed");
    CLI11_PARSE(app, argc, argv);

    Faults faults;
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddListener(faults);
    try {
        if (!bundleFolder.empty()) CheckBundles(bundleFolder, faults);
        if (!scripts.empty()) CheckScripts(scripts, faults);
        if (!json.empty()) CheckJson(json, faults);
    } catch (const std::exception& exception) {
        engine::Log::RemoveListener(faults);
        std::fprintf(stderr, "content_check: %s\n", exception.what());
        return kCannotCheck;
    }
    engine::ResetAll();
    engine::Log::RemoveListener(faults);
    const std::vector<std::string> lines = faults.Take();
    for (const std::string& line : lines) std::puts(line.c_str());
    return lines.empty() ? 0 : kFaultsFound;
}
