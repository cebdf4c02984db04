// A code patch that an update delivers in the Mendo pack, as a release ships it: the one that the game's key signs
// mends the client from the start on; a tampered or unsigned one never runs, and the game starts all the same.

#include <gmock/gmock.h>

#include "binding/compiled_patch.h"
#include "binding/lua_vm.h"
#include "boot/update/updater/game_updater.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/project_paths.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using engine::Bytes;
using engine::Format;
using ZR::Framework::GameUpdater;
using Stage = GameUpdater::UpdateStage;

enum class Delivered { Signed, Tampered, Unsigned, ForeignKey };

class CodePatchTest : public ClientFixture, public testing::WithParamInterface<Delivered> {
protected:
    ~CodePatchTest() override { binding::UnloadCompiledPatch(); }

    void Run(const std::string& command) {
        std::string output;
        ASSERT_EQ(RunProgram({"/bin/bash", "-c", command}, &output), 0) << command << "\n" << output;
    }

    /// The code patch as the release delivers it, built by the patch tool with the game's key.
    Bytes Patch(Delivered delivered) {
        BuiltSample(true);  // which makes the game's script pair in the build's key folder when it holds none
        const std::string folder = TempFolder(), source = folder + "/fix.lua";
        engine::File::Write(source, R"lua(return {
            ["ZR.Framework.GameUpdater.Calculatedsize"] = function() return "patched" end,
        })lua");
        const std::string keys(engine::Strings::Trim(engine::File::ReadText(BuildPath("generated/key_folder.txt"))));
        std::string key = keys + "/script_key.pem";
        if (delivered == Delivered::ForeignKey) {
            key = folder + "/foreign.pem";
            Run(Format("{3} {0} keys {1} {2}", ShellQuoted(SourcePath("tools/patch")), ShellQuoted(key),
                       ShellQuoted(folder + "/foreign.pub"), PythonCommand()));
        }
        Run(Format("{5} {0} build --methods {1} --key {2} {3} {4}", ShellQuoted(SourcePath("tools/patch")),
                   ShellQuoted(BuildPath("generated/headers")), ShellQuoted(key), ShellQuoted(source),
                   ShellQuoted(folder + "/fix.bytes"), PythonCommand()));
        Bytes patch = engine::File::Read(folder + "/fix.bytes");
        if (delivered == Delivered::Tampered) patch.at(patch.size() / 2) ^= 1;
        if (delivered == Delivered::Unsigned) patch.resize(patch.size() - 64);
        return patch;
    }

    /// The update from the packaged version to one whose Mendo pack holds the patch, laid out by the release tool; a
    /// patch that the game's key did not sign, which the tool refuses to ship, is laid out without its checks.
    std::string Release(engine::ByteView patch, bool signedByTheGame) {
        const std::string folder = TempFolder(), data = BuiltSample(true).data;
        const std::string oldVersion = folder + "/v1.0.0", newVersion = folder + "/v1.0.1", release = folder + "/www";
        Run(
            Format("mkdir -p {0} {1} && cp -r {2}/Pak {0}/ && cp -r {2}/. {1}/ && rm -f {1}/Pak/Mendo.pak "
                   "{1}/checksums.json",
                   ShellQuoted(oldVersion), ShellQuoted(newVersion), ShellQuoted(data)));
        engine::File::Write(newVersion + "/Mendo/MainAssembly.patch.bytes", patch);
        const std::string keyFile = ShellQuoted(BuildPath("generated/pack_key.txt"));
        if (signedByTheGame) {
            Run(
                Format("{5} {0} release {1} {2} {3} --versions 1.0.0 1.0.1 --app-version 0.1.0 "
                       "--cdn http://127.0.0.1 --key-file {4}",
                       ShellQuoted(SourcePath("tools/pack")), ShellQuoted(oldVersion), ShellQuoted(newVersion),
                       ShellQuoted(release), keyFile, PythonCommand()));
        } else {
            Run(Format("{5} {0} {1} {2} {3} --key-file {4}", ShellQuoted(SourcePath("tests/e2e/unchecked_release.py")),
                       ShellQuoted(oldVersion), ShellQuoted(newVersion), ShellQuoted(release), keyFile,
                       PythonCommand()));
        }
        return release;
    }
};

std::string DeliveredName(const testing::TestParamInfo<Delivered>& info) {
    constexpr const char* kNames[] = {"Signed", "Tampered", "Unsigned", "ForeignKey"};
    return kNames[static_cast<int>(info.param)];
}

TEST_P(CodePatchTest, OnlyTheCodePatchThatTheGamesKeySignsIsInForceAndTheGameStartsEither) {
    const Bytes patch = Patch(GetParam());
    ASSERT_FALSE(patch.empty());
    ServeRelease(Release(patch, GetParam() == Delivered::Signed));
    ASSERT_NO_FATAL_FAILURE(StartToTheLoginProcedure());

    const std::vector<std::string> errors = TakeErrors();
    const std::string scripts = Lua<std::string>("return ZR.Framework.GameUpdater.Calculatedsize(2)");
    if (GetParam() == Delivered::Signed) {
        EXPECT_EQ(GameUpdater::Calculatedsize(2), "patched");
        EXPECT_EQ(scripts, "patched");
        EXPECT_THAT(errors, testing::Not(testing::Contains(testing::HasSubstr("TryLoadFix"))));
    } else {
        EXPECT_EQ(GameUpdater::Calculatedsize(2), "2.0MB");
        EXPECT_EQ(scripts, "2.0MB");
        EXPECT_THAT(errors, testing::Contains(
                                testing::HasSubstr("TryLoadFix error: The code patch's signature does not verify")));
    }
}

INSTANTIATE_TEST_SUITE_P(Delivered, CodePatchTest,
                         testing::Values(Delivered::Signed, Delivered::Tampered, Delivered::Unsigned,
                                         Delivered::ForeignKey),
                         &DeliveredName);

}  // namespace
}  // namespace testing_support
