// A dialogue object built by hand with the nodes that the story clips look up, a director to play story sequences
// written as JSON, and the tables those clips read.

#pragma once

#include <string>
#include <string_view>

#include "assets/asset_manager.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/app/zr_root.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/sound_data.h"
#include "support/game/table_data.h"

namespace testing_support {

class DialogScreenFixture : public GameFixture {
protected:
    DialogScreenFixture() {
        UseBundles(
            {SoundBundle(),
             {"story.dat",
              {{"Story/Ann", "story/ann.png", Picture(4, 8), AssetKind::Texture2D},
               {"Story/AnnSmile", "story/ann_smile.png", Picture(2, 2), AssetKind::Texture2D},
               {"Story/AnnCry", "story/ann_cry.png", Picture(2, 2), AssetKind::Texture2D},
               {"Material/CardIconUnused", "grey.material.json", R"({"shader": "Unlit/Texture"})", AssetKind::Material},
               {"Story/RolePic", "story/RolePic.template.json", kRolePic, AssetKind::SceneNode},
               {"Story/Box", "story/Box.template.json", kBox, AssetKind::SceneNode}}}});
        ZR::Framework::AssetManager::Initialize();
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVClient::QVAudioMgr::Ins()->Init();
        // The root's frame updates the framework's timers and the asset layer.
        ZR::ZRRoot::Instance();
        BuildDialog();
    }

    /// A new dialogue object, with its director, animator and the nodes that the clips look up.
    void BuildDialog() {
        dialog = engine::SceneObject::Create("Dialog");
        director = dialog->AddComponent<engine::Director>();
        animator = dialog->AddComponent<engine::Animator>();
        for (std::string_view path :
             {"TalkUI/TalkFram/Text", "TalkUI/TalkName/TalkName", "SelectQuestion/Text", "SelectGrid/Select1/Text",
              "SelectGrid/Select2/Text", "SelectGrid/Select3/Text"}) {
            Node(path)->AddComponent<engine::Label>();
        }
        for (std::string_view path : {"ClickArea", "SelectGrid/Select1/SelectIcon", "SelectGrid/Select2/SelectIcon",
                                      "SelectGrid/Select3/SelectIcon"}) {
            Node(path)->AddComponent<engine::Button>();
        }
        for (std::string_view path : {"TalkUI/TalkIcon/Left", "TalkUI/TalkIcon/Left/Express", "TalkUI/TalkIcon/Right",
                                      "TalkUI/TalkIcon/Right/Express"}) {
            Node(path)->AddComponent<engine::RawImage>();
        }
        for (std::string_view path :
             {"TalkUI/TalkNext", "SelectQuestion/Grid_Alpha2", "SelectQuestion/Grid_Alpha3", "Character/Hero/NodeLeft",
              "Character/Hero/NodeMid", "Character/2DHero/NodeLeft", "Character/2DHero/NodeMid"}) {
            Node(path);
        }
    }

    /// Tables with these extra rows; the texts "L1" to "L3", "Q", "A1" to "A3" and the speaker "Ann" are always there,
    /// and so are the 2D role 1 ("Story/Ann" with the expressions 1 and 3) and the 3D role 2 ("Story/Box").
    void LoadTables(std::string settings = "", std::map<std::string, std::string> moreTables = {}) {
        std::string cn =
            R"({ Cn = "L1", Text = "abcdefgh" }, { Cn = "L2", Text = "second" }, { Cn = "L3", Text = "third" },
            { Cn = "Q", Text = "Which way?" }, { Cn = "A1", Text = "Left" }, { Cn = "A2", Text = "Right" },
            { Cn = "A3", Text = "Back" }, { Cn = "Ann", Text = "Ann" })";
        std::map<std::string, std::string> tables{
            {"Cn", cn},
            {"GlobalDefines",
             R"({ Key = "TextDisplaySpeedSwitch", Value = "0" }, { Key = "AutoAvgWaitTime", Value = "1" })" +
                 (settings.empty() ? "" : ", " + settings)}};
        tables.emplace("Unit2D", R"({ ID = 1, Portrait = "Story/Ann", Express1 = "Story/AnnSmile",
            Express3 = "Story/AnnCry", Icon = "Story/Ann", IconExpress1 = "Story/AnnSmile" })");
        tables.emplace("Unit", R"({ ID = 2, TalkModel = "Story/Box", Position = { 1, 2, 3 } })");
        tables.at("GlobalDefines") += R"(, { Key = "StoryRolePicPath", Value = "Story/RolePic" })";
        for (auto& [name, rows] : moreTables) tables[name] = rows;
        InstallTables(tables);
        testing_support::LoadTables();
    }

    /// A node under the dialogue object, made with the nodes above it when it is new.
    engine::Ref<engine::SceneObject> Node(std::string_view path) {
        engine::Ref<engine::SceneObject> at = dialog;
        size_t begin = 0;
        while (begin <= path.size()) {
            size_t end = path.find('/', begin);
            if (end == std::string_view::npos) end = path.size();
            std::string_view name = path.substr(begin, end - begin);
            engine::Ref<engine::SceneObject> child = at->FindChild(name);
            at = child ? child : engine::SceneObject::Create(std::string(name), at);
            begin = end + 1;
        }
        return at;
    }

    template <class T>
    engine::Ref<T> At(std::string_view path) {
        return dialog->FindChild(path)->GetComponent<T>();
    }

    /// Plays the tracks, given as the JSON of their clips, one track each.
    engine::Ref<engine::ClipSequence> Play(std::initializer_list<std::string_view> tracks) {
        std::string json = R"({"tracks": [)";
        int index = 0;
        for (std::string_view clips : tracks) {
            if (index) json += ", ";
            json += R"({"$type": "CustomTrack", "name": "Story)" + std::to_string(++index) + R"(", "clips": [)";
            json += clips;
            json += "]}";
        }
        json += "]}";
        const std::string path = "story" + std::to_string(++sequences) + ".sequence.json";
        WriteContent(path, json);
        engine::Ref<engine::ClipSequence> sequence = Content()->Load<engine::ClipSequence>(path);
        director->Play(sequence);
        return sequence;
    }

    void Tap(std::string_view path) { At<engine::Button>(path)->onClick(); }

    static constexpr auto kRolePic = R"({"children": [{"name": "Role", "components": {"RawImage": {}}},
        {"name": "Express", "components": {"RawImage": {}}}],
        "components": {"ZR.StoryRolePic": {"roleImage": "@Role:RawImage", "expressImage": "@Express:RawImage"}}})";
    static constexpr auto kBox = R"({"children": [{"name": "Root", "children": [{"name": "Body"},
        {"name": "Face", "components": {"MeshRenderer": {}}}]}]})";

    engine::Ref<engine::SceneObject> dialog;
    engine::Ref<engine::Director> director;
    engine::Ref<engine::Animator> animator;
    int sequences = 0;
};

}  // namespace testing_support
