// Every operation that the facades offer scripts, called with what a faulty script passes: handles that name nothing,
// that outlived their object or that name the wrong kind of object, nil and tables and functions of the wrong shape,
// indexes out of range. Each must answer with its default or a Lua error, and the game must go on. The operations
// come from the bindings themselves, so a facade added later is called too.

#include <set>

#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "binding/internal/class_record.h"
#include "engine/audio/audio.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient {
namespace {

using binding::Kind;

constexpr std::string_view kFacades = "QVClient.LuaInterface.";

// A panel with a label and a picture, so that a handle can name a registered object of the wrong kind.
constexpr auto kPanel = R"({
    "components": {
        "UiTransform": {"sizeDelta": [400, 300]},
        "CanvasGroup": {},
        "QVUIPanelInfoReg": {"Panelname": "Target", "panelRegInfo": {"key": "Target", "sourceGo": "@",
            "m_comRegInfo": ["@:CanvasGroup"],
            "m_childCtlRegInfo": [
                {"key": "Title", "sourceGo": "@Title", "m_comRegInfo": ["@Title:Label"]},
                {"key": "Icon", "sourceGo": "@Icon", "m_comRegInfo": ["@Icon:Image"]}]}}
    },
    "children": [
        {"name": "Title", "components": {"UiTransform": {"sizeDelta": [200, 40]}, "Label": {"text": "Title"}}},
        {"name": "Icon", "components": {"UiTransform": {"sizeDelta": [40, 40]}, "Image": {}}}
    ]})";

// What a faulty script passes for each kind of parameter, one column to a round of calls. The handles are globals
// that the fixture sets: one that names nothing, one whose object was destroyed, one of a label where a toggle, a
// list or a picture is wanted.
constexpr int kRounds = 7;
using Column = std::array<std::string_view, kRounds>;

const Column& BadValues(Kind kind) {
    static const Column integers{"unknown", "stale", "wrong", "-1", "2147483647", "-2147483648", "{}"};
    static const Column numbers{"0", "-1", "1e30", "0/0", "math.huge", "-math.huge", "'x'"};
    static const Column truths{"false", "true", "nil", "true", "false", "true", "{}"};
    static const Column texts{"''", "'no/such/thing'", "'#'", "'\\0\\255'", "string.rep('x', 5000)", "nil", "{}"};
    static const Column enums{"2147483647", "-1", "'NoSuchName'", "0", "nil", "{}", "0.5"};
    static const Column objects{"nil", "destroyed", "engine.Vec3.Up", "{}", "{x = {}}", "'x'", "5"};
    static const Column tables{"nil", "{}", "{1, {}, 'x'}", "{[0] = false, n = -1}", "5", "'x'", "failing"};
    static const Column functions{"nil", "failing", "function(...) return {}, ... end", "function() end", "{}",
                                  "5",   "'x'"};
    static const Column lists{"nil", "{}", "{1, 'x', {}}", "{'a', 'b'}", "{[5] = 1}", "5", "'x'"};
    switch (kind) {
        case Kind::Bool: return truths;
        case Kind::Integer: return integers;
        case Kind::Float:
        case Kind::Double: return numbers;
        case Kind::Enum: return enums;
        case Kind::String:
        case Kind::StringView:
        case Kind::CString:
        case Kind::Bytes:
        case Kind::ByteView: return texts;
        case Kind::Delegate:
        case Kind::Function: return functions;
        case Kind::Table:
        case Kind::Value: return tables;
        case Kind::List:
        case Kind::Span:
        case Kind::Map:
        case Kind::Shared: return lists;
        default: return objects;
    }
}

struct Operation {
    std::string name;  ///< "QVClient.LuaInterface.UIInterface.SetVisible"
    std::vector<Kind> parameters;
};

/// The facades' static operations that take arguments, by the bindings' own tables. What takes nothing cannot be given
/// a bad argument.
std::vector<Operation> FacadeOperations() {
    std::vector<Operation> operations;
    for (const binding::ClassInfo* info : binding::AllClasses()) {
        if (!std::string_view(info->name).starts_with(kFacades)) continue;
        for (const binding::Member& member : std::span(info->members, info->memberCount)) {
            if (member.role != binding::Role::Function || (member.flags & binding::Member::Hidden) || !member.address ||
                !member.type) {
                continue;
            }
            const binding::Signature& signature = *static_cast<const binding::Callable*>(member.type)->signature;
            Operation operation{engine::Format("{0}.{1}", info->name, member.name), {}};
            for (const binding::Parameter& parameter : std::span(signature.parameters, signature.parameterCount)) {
                if (!binding::IsOutput(parameter)) operation.parameters.push_back(parameter.type->kind);
            }
            if (!operation.parameters.empty()) operations.push_back(std::move(operation));
        }
    }
    return operations;
}

/// Whether a Lua error is one that a script should get: a refused argument, an error of its own callback, or the
/// operation's own refusal. A fault of the host (a null object used, an index out of range) is none of these.
bool IsAnswer(std::string_view message) {
    for (std::string_view fault : {"An absent", "out of range", "out_of_range", "vector", "bad_", "nullptr"}) {
        if (message.find(fault) != std::string_view::npos) return false;
    }
    return true;
}

class BadArgumentsTest : public testing_support::ScriptFixture {
protected:
    BadArgumentsTest() {
        BootSample();
        ui = testing_support::StartUiRoot(
            {{"target.dat", {{"UI/Target", "ui/Target.template.json", kPanel}}}, testing_support::SoundBundle()});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
        const auto make = [&] {
            const Ref<engine::SceneObject> panel =
                QVAssetMgr::CreateUIGo("UI/Target", ui->GetRootCanvas(E_UICanvasType::Noraml), false);
            EXPECT_TRUE(
                panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Target", true, E_UICanvasType::Noraml, "", 0));
            return panel->InstanceId();
        };
        const int32_t gone = make();
        EXPECT_TRUE(QVUIGoCacheMgr::Ins()->Destroy(gone, 1));
        Step();
        const int32_t live = make();
        Lua(engine::Format(R"(
            unknown, stale, live = 987654321, {0}, {1}
            wrong = QVClient.QVUIGoCacheMgr.Ins:GetChild(live, "Title")
            destroyed = engine.SceneObject.Create("Gone")
            destroyed:Destroy()
            failing = function() error("a faulty script") end
            -- A reconnection needs the game's connection, which this world has not; the reason reaches it as given.
            Host.Replace(QVClient.QVNetManager, "StartReconnect", function() end))",
                           gone, live));
        Step();
        TakeErrors();
    }

    Ref<QVUIManager> ui;
};

TEST_F(BadArgumentsTest, EveryOperationAnswersWithItsDefaultOrALuaError) {
    const std::vector<Operation> operations = FacadeOperations();
    std::set<std::string> classes;
    for (const Operation& operation : operations) {
        classes.insert(operation.name.substr(0, operation.name.rfind('.')));
    }
    // Each facade that is built is among them.
    for (std::string_view facade : {"UIInterface", "NetInterface", "CommonInterface", "ResourceInterface",
                                    "TimerInterface", "StringLocal", "LuaDebug"}) {
        EXPECT_TRUE(classes.contains(std::string(kFacades) + std::string(facade))) << facade;
    }
    ASSERT_GT(operations.size(), 250u);

    int errors = 0;
    for (const Operation& operation : operations) {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::string> arguments;
            arguments.reserve(operation.parameters.size());
            for (Kind kind : operation.parameters) arguments.emplace_back(BadValues(kind)[round]);
            const std::string call = engine::Format("{0}({1})", operation.name, engine::Strings::Join(arguments, ", "));
            SCOPED_TRACE(call);
            const std::string answer = Lua<std::string>(engine::Format(
                "local done, message = pcall(function() return {0} end) return done and '' or tostring(message)",
                call));
            if (!answer.empty()) ++errors;
            EXPECT_TRUE(IsAnswer(answer)) << answer;
            // What an operation logs must be its own clear line, never an exception that escaped it.
            for (const std::string& logged : TakeErrors()) EXPECT_TRUE(IsAnswer(logged)) << logged;
        }
        Step();
        for (const std::string& logged : TakeErrors()) EXPECT_TRUE(IsAnswer(logged)) << operation.name << logged;
    }
    // Wrong kinds of Lua values are refused as errors, so some calls must have raised one.
    EXPECT_GT(errors, static_cast<int>(operations.size()));

    // The game goes on, and the live panel still answers by its handle.
    StepSeconds(1);
    TakeErrors();
    EXPECT_EQ(Lua<std::string>("return QVClient.QVUIGoCacheMgr.Ins:GetSceneNodeName(live)"), "UI/Target");
}

using AudioStoppedTest = testing_support::ScriptFixture;

// The main scene's end silences the voices; with the audio system not started, or stopped, there is nothing to silence.
TEST_F(AudioStoppedTest, TheMainSceneEndsWithNothingToSilence) {
    BootSample();
    Lua("QVClient.LuaInterface.UIInterface.MainEnd()");
    QVAudioMgr::StopAllCommonSFX();
    QVAudioMgr::StopAllHeroVoice();
}

}  // namespace
}  // namespace QVClient
