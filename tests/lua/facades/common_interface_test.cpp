// The general services that scripts reach: constants, texts, the screen, logging, the list of what they reach and the
// signed Lua patch from the web server.

#include "lua/facades/common_interface.h"

#include <cstdlib>

#include "boot/update/patcher/game_patcher.h"
#include "engine/codec/ascii.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/os/screen.h"
#include "engine/scene/scene_object.h"
#include "lua/facades/lua_export_list.h"
#include "support/engine/http_server.h"
#include "support/engine/project_paths.h"
#include "support/engine/wait_until.h"
#include "support/game/script_fixture.h"
#include "tables/lua_conf_data.h"

namespace QVClient::LuaInterface {
namespace {

using ZR::Framework::GamePatcher;

// The script snippets of this fixture, and of the patch tests built on it, call the facade through
// the global Common.
class CommonInterfaceTest : public testing_support::ScriptFixture {
protected:
    CommonInterfaceTest() {
        BootSample();
        Lua("Common = QVClient.LuaInterface.CommonInterface");
    }
};

TEST_F(CommonInterfaceTest, FixedAnswersAndTheScreensLargestResolution) {
    // HideiOSHomeButton has nothing to observe here; the call only has to pass without an error.
    EXPECT_EQ(Lua<int32_t>("Common.HideiOSHomeButton(true) return Common.GetMaxOperationType()"), 2);
    // A display that lists no modes answers 1920x1080, not its native size. Once modes are listed,
    // the largest of them, 1600x900, is the answer.
    engine::Screen::SetDisplay({.native = {1600, 900}});
    EXPECT_EQ(Lua<std::string>("return table.concat({Common.GetResolution()}, 'x')"), "1920x1080");
    engine::Screen::SetDisplay({.native = {1600, 900}, .modes = {{800, 600}, {1600, 900}}});
    EXPECT_EQ(Lua<std::string>("return table.concat({Common.GetResolution()}, 'x')"), "1600x900");
    Lua("Common.SetResolution(800, 600, false)");
    EXPECT_EQ(std::pair(engine::Screen::Width(), engine::Screen::Height()), std::pair(800, 600));

    const std::string version = Lua<std::string>("return Common.GetGameVersion()");
    // The version must carry no blanks or line ends around it, and asking again has to give the
    // same text.
    EXPECT_EQ(version, std::string(engine::Strings::Trim(version)));
    EXPECT_EQ(Lua<std::string>("return Common.GetGameVersion()"), version);
    EXPECT_TRUE(Lua<bool>("return Common.GetStaticConfig('NoSuchKey') == nil"));
    // Unknown ids have to give empty strings: the concatenation would raise an error if either
    // were nil.
    EXPECT_EQ(Lua<std::string>("return Common.GetLocalString(-5) .. Common.GetTableString(-5)"), "");
}

TEST_F(CommonInterfaceTest, DestroyedObjectsAreNull) {
    // Values that are no engine objects, such as a number or a vector, count as null too.
    EXPECT_TRUE(Lua<bool>("return Common.IsNull(nil) and Common.IsNull(5) and Common.IsNull(engine.Vec3.Up)"));
    Lua("held = engine.SceneObject.Create('Held')");
    EXPECT_FALSE(Lua<bool>("return Common.IsNull(held)"));
    Lua("held:Destroy()");
    // A frame runs before the check, so the test makes no claim that Destroy takes effect at once.
    Step();
    EXPECT_TRUE(Lua<bool>("return Common.IsNull(held)"));
}

TEST_F(CommonInterfaceTest, TableRootsAreOpaqueHandlesThatTheNativeSideChecks) {
    // An unknown name also gives userdata, with a null address, so a script can't detect it by
    // comparing with nil.
    Lua("root, none = Common.GetLuaConfTablePtr('DataTables'), Common.GetLuaConfTablePtr('Nothing')");
    EXPECT_EQ(Lua<std::string>("return type(root) .. ' ' .. type(none)"), "userdata userdata");
    const auto address = Lua("return root").As<binding::LuaValue>().Address();
    EXPECT_EQ(Table::LuaConfData::FindRoot(address), Table::LuaConfData::DataTables());
    EXPECT_EQ(Lua("return none").Address(), nullptr);
    int unrelated = 0;
    // An address that is no table root is answered with null, so the handle is looked up and not
    // simply cast.
    EXPECT_EQ(Table::LuaConfData::FindRoot(&unrelated), nullptr);
}

TEST_F(CommonInterfaceTest, ScriptLinesReachTheLogAsTheyStand) {
    // The braces would be marks in a format string. The lone one in the last line would even be
    // malformed there, so the text has to be logged without formatting.
    Lua("local Debug = QVClient.LuaInterface.LuaDebug Debug.Log('one {0}') Debug.LogWarning('two') "
        "Debug.LogError('three {')");
    EXPECT_TRUE(TakeError("three {"));
}

TEST_F(CommonInterfaceTest, ScriptsReachTheNamedTypesAndNotTheTableLoader) {
    const Ref<List<std::string>> names = LuaExportList::LuaCallHost();
    const auto has = [&](std::string_view name) { return std::ranges::find(*names, name) != names->end(); };
    EXPECT_TRUE(has("QVClient.LuaInterface.TimerInterface") && has("ZR.ZRSetting") && has("Protocol.SettingSimple"));
    EXPECT_FALSE(has("Table.LuaConfData") || has("engine.Vec3"));
    EXPECT_EQ(*LuaExportList::HostCallLua(), *names);
    EXPECT_TRUE(LuaExportList::IsExported("Table.Card") && LuaExportList::IsExported("TesselNetwork.NetBitStream"));
    EXPECT_FALSE(LuaExportList::IsExported("QVClient.MapEditor") || LuaExportList::IsExported("Plain"));
    EXPECT_EQ(LuaExportList::BlackList().size(), 2u);
    // A type that is not exported can't be indexed from a script, so pcall reports failure as its
    // first result.
    EXPECT_FALSE(Lua<bool>("return pcall(function() return Table.LuaConfData.GetTableKeyID('Cards.Cost') end)"));
}

/// A web server that answers "/lua" with what the test sets, and a package that holds the script key.
class LuaPatchTest : public CommonInterfaceTest {
protected:
    // Makes a fresh key pair for each test. The public half goes into the package as Base64, the
    // private half stays in the temporary folder for Signed.
    LuaPatchTest() {
        EXPECT_TRUE(RunTool("keys private public"));
        const engine::Bytes key = engine::File::Read(TempFolder() + "/public");
        WriteKey(engine::Base64::Encode(key));
        GamePatcher::SetwebServerUrlWithVersion(server.Url());
    }

    static void WriteKey(std::string_view text) {
        engine::File::Write(engine::DataFolders::Application() + "/texts/ScriptPublicKey.txt", text);
    }

    bool RunTool(const std::string& arguments) {
        const std::string tool = testing_support::SourcePath("tools/patch");
        // The tool runs inside the temporary folder, so the file names in the arguments are
        // relative to it. The -B option keeps Python from writing bytecode into the source tree,
        // and only an exit status of 0 counts as success.
        return std::system(Format("cd '{0}' && /usr/bin/python3 -B '{1}' {2} 2>errors", TempFolder(), tool, arguments)
                               .c_str()) == 0;
    }

    std::string Signed(std::string_view script) {
        engine::File::Write(TempFolder() + "/fix.lua", script);
        EXPECT_TRUE(RunTool("sign --key private fix.lua fix.signed.lua"));
        return std::string(engine::AsText(engine::File::Read(TempFolder() + "/fix.signed.lua")));
    }

    // Compresses first and encodes second, so the client has to undo the two steps in reverse
    // before it can check the signature.
    static std::string Served(std::string_view script) {
        return engine::Base64::Encode(GamePatcher::CompressStringToBytes(script));
    }

    /// What the callback got.
    int32_t Load(std::string_view name = "fix") {
        // The global is cleared first; otherwise the wait below would end at once on the code of
        // an earlier load. The name is placed between single quotes and so must not hold one.
        Lua(Format("code = nil Common.LoadLuaPatch('{0}', function(result) code = result end)", name));
        EXPECT_TRUE(StepUntil([] { return Lua<bool>("return code ~= nil"); }));
        return Lua<int32_t>("return code");
    }

    std::mutex lock;
    int status = 200;
    std::string body;
    std::string target;
    // Declared after the members that its handler uses, so it starts once they exist and is
    // destroyed before them.
    testing_support::HttpServer server{[this](testing_support::HttpServer::Call& call) {
        std::lock_guard hold(lock);
        target = call.target;
        call.Answer(status, body);
    }};
};

TEST_F(LuaPatchTest, OnlyAScriptSignedWithThePackagesKeyRuns) {
    // The script adds to its own counter, so a value that stays at 42 shows that none of the later
    // loads ran it again.
    const std::string script = Signed("patched = (patched or 0) + 42");
    body = Served(script);
    EXPECT_EQ(Load("fix_mail"), 0);
    EXPECT_EQ(Lua<int32_t>("return patched"), 42);
    EXPECT_EQ(target, Format("/lua?id={0}&k=fix_mail", GamePatcher::serverId()));

    std::string tampered = script;
    tampered.back() = '3';
    body = Served(tampered);
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("LoadLuaPatch error: the script's signature does not verify name: fix"));
    // A script that carries no signature at all is refused in the same way as an altered one.
    body = Served("patched = 1");
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("the script's signature does not verify"));
    EXPECT_EQ(Lua<int32_t>("return patched"), 42);

    // Without a key, or with a malformed one, nothing verifies.
    body = Served(script);
    // The script served is the correctly signed one again, so only the key can cause the refusal.
    // The key's wrong length is logged as well as the failed check.
    WriteKey("c2hvcnQ=");
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("The package's script key has 5 bytes, not 32"));
    EXPECT_TRUE(TakeError("does not verify"));
    EXPECT_EQ(Lua<int32_t>("return patched"), 42);
    // A missing key file also ends in -3. The change shows without a restart, so the key is not
    // kept from the earlier loads.
    engine::File::Delete(engine::DataFolders::Application() + "/texts/ScriptPublicKey.txt");
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("LoadLuaPatch error: the script's signature does not verify name: fix"));
    EXPECT_EQ(Lua<int32_t>("return patched"), 42);
}

// A failed request gives -1 and an empty answer -2. An answer that doesn't decode, doesn't verify
// or raises an error when run gives -3; a script that ran gives 0.
TEST_F(LuaPatchTest, EachFailureHasItsCodeAndLogLine) {
    body = "";
    EXPECT_EQ(Load(), -2);
    EXPECT_TRUE(TakeError("LoadLuaPatch empty text. name: fix"));

    status = 500;
    body = "broken";
    EXPECT_EQ(Load(), -1);
    EXPECT_TRUE(TakeError("LoadLuaPatch error: "));

    status = 200;
    body = "not base64 at all!";
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("Base64StringToString error"));
    EXPECT_TRUE(TakeError("LoadLuaPatch error: the answer does not decode name: fix"));

    // The signature is valid here, so the script does run, and its own error reaches the log while
    // the callback still gets a code.
    body = Served(Signed("error('boom')"));
    EXPECT_EQ(Load(), -3);
    EXPECT_TRUE(TakeError("boom"));

    // A callback is not needed.
    body = "";
    Lua("Common.LoadLuaPatch('fix', nil)");
    // Without a callback there is no code to wait for, so the log line is awaited instead. Its
    // count has to reach 2 because the first load of this test already logged the same text.
    testing_support::RunFramesUntil([&] { return TimesLogged("LoadLuaPatch empty text. name: fix") == 2; });
    EXPECT_TRUE(TakeError("LoadLuaPatch empty text. name: fix"));

    // A name that holds the query's own marks stays one value of it.
    EXPECT_EQ(Load("fix&id=0#x y"), -2);
    EXPECT_EQ(target, Format("/lua?id={0}&k=fix%26id%3D0%23x%20y", GamePatcher::serverId()));
    EXPECT_TRUE(TakeError("LoadLuaPatch empty text. name: fix&id=0#x y"));
}

}  // namespace
}  // namespace QVClient::LuaInterface
