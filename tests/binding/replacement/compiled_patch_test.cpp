/*
 * Takes Lua patches through their whole course: the Python tool makes a key pair and builds a
 * signed patch from source, and LoadCompiledPatch checks it against the public key and puts its
 * functions in place of C++ methods. The fixture makes the keys once per test, and its helpers
 * exchange files with the tool in the temporary folder, so a later run overwrites the fix.lua,
 * fix.bytes and errors of an earlier one. The tests cover how a patch ranks against a script's
 * replacement, which patches are refused and what then stays in force, and what the tool reports.
 */
#include "binding/compiled_patch.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "binding/samples/samples.h"
#include "binding/samples/script_fixture.h"
#include "engine/io/file.h"
#include "support/engine/project_paths.h"

namespace binding {
namespace {

using namespace QVClient::Samples;
using engine::Bytes;
using engine::Format;

// Gives each test a fresh key pair named private and public in the temporary folder. The check in
// the constructor is an EXPECT because the ASSERT macros return from their function, which a
// constructor does not allow.
class CompiledPatchTest : public testing_support::ScriptFixture {
protected:
    CompiledPatchTest() {
        EXPECT_TRUE(RunTool("keys private public"));
        publicKey = engine::File::Read(TempFolder() + "/public");
    }

    // Runs the tool from within the temporary folder, so bare names such as private or fix.lua
    // resolve there. The arguments go to the shell unquoted, which lets a caller pass several
    // words or add a redirection such as >said. What the tool writes to stderr replaces the errors
    // file at each run, and -B keeps Python from leaving bytecode files in the source tree.
    bool RunTool(const std::string& arguments) {
        const std::string tool = testing_support::SourcePath("tools/patch");
        return std::system(Format("cd '{0}' && /usr/bin/python3 -B '{1}' {2} 2>errors", TempFolder(), tool, arguments)
                               .c_str()) == 0;
    }

    /// Empty if the builder refuses the source.
    Bytes Build(std::string_view source, const std::string& methods = testing_support::BuildPath("generated/headers")) {
        // The fixed name matters to the tests that look for it in messages, as in "fix.lua:3:".
        engine::File::Write(TempFolder() + "/fix.lua", source);
        // Returning here also keeps the fix.bytes of an earlier, successful build from being taken
        // for the result of this one.
        if (!RunTool(Format("build --methods '{0}' --key private fix.lua fix.bytes", methods))) return {};
        return engine::File::Read(TempFolder() + "/fix.bytes");
    }

    Bytes publicKey;
};

TEST_F(CompiledPatchTest, RunsInItsOwnVmAndGoesBeforeAScriptsReplacement) {
    // This replacement lies beneath the patch. Host.Original in the patch still reaches the C++
    // method: Sum(1, 2) is 3 + 100 = 103, where going through the script would give -1 + 100 = 99.
    Lua("Host.Replace(Dealer, 'Sum', function() return -1 end)");
    LoadCompiledPatch(Build(R"lua(
        local sum = Host.Original(QVClient.Samples.Dealer, "Sum")
        inPatch = true
        return {
            ["QVClient.Samples.Dealer.Sum"] = function(a, b) return sum(a, b) + 100 end,
            ["QVClient.Samples.Dealer.Pick(int)"] = function() return "patched" end,
        })lua"),
                      publicKey);
    // The patch set inPatch as a global, but in its own VM, so the fixture's VM sees nil.
    Lua("same(inPatch, nil)  same(Dealer.Sum(1, 2), 103)");
    // Only the int overload was named, so the float one still answers for itself.
    EXPECT_EQ(Dealer::Pick(1) + Dealer::Pick(1.f), "patchedfloat");

    // Unloading uncovers what lay beneath: the script's -1 for Sum, and the C++ method for Pick.
    UnloadCompiledPatch();
    EXPECT_EQ(Dealer::Sum(1, 2), -1);
    EXPECT_EQ(Dealer::Pick(1), "integer");
}

// The guide's patch mends a method of the client, which this program does not hold: the documents' test plays it in
// the client. Here it must build against the client's methods.
TEST_F(CompiledPatchTest, TheGuidesPatchBuildsAgainstTheClientsMethods) {
    const std::string guide = engine::File::ReadText(testing_support::SourcePath("docs/scripting.md"));
    const size_t section = guide.find("### Compiled patches");
    ASSERT_NE(section, std::string::npos);
    // The source is the text that the guide's shell block writes into its file.
    constexpr std::string_view Opening = "<<'END'\n";
    const size_t start = guide.find(Opening, section);
    ASSERT_NE(start, std::string::npos);
    const size_t body = start + Opening.size();
    const std::string source = guide.substr(body, guide.find("\nEND\n", body) - body);
    // Guards against having cut some other block out of the guide.
    EXPECT_THAT(source, testing::HasSubstr("= function"));
    EXPECT_FALSE(Build(source).empty());
}

TEST_F(CompiledPatchTest, NothingOfADamagedOrForeignPatchRuns) {
    // The patch sets Card.burnt as soon as its chunk runs, before any method is called, so the
    // check at the end would notice even a load that ran the code and then threw.
    const Bytes patch =
        Build(R"(QVClient.Samples.Card.burnt = 1 return {["QVClient.Samples.Dealer.Sum"] = function() end})");
    ASSERT_FALSE(patch.empty());
    // Every seventh position is tried in two ways: with the lowest bit of that byte flipped, and
    // with the patch cut off just before it. Position 0 makes the second case an empty patch.
    for (size_t at = 0; at < patch.size(); at += 7) {
        Bytes changed = patch;
        changed[at] ^= 1;
        EXPECT_THROW(LoadCompiledPatch(changed, publicKey), engine::Error);
        EXPECT_THROW(LoadCompiledPatch(std::span(patch).first(at), publicKey), engine::Error);
    }
    // The first key has the length of an Ed25519 public key but the wrong content; the second is
    // empty.
    EXPECT_THROW(LoadCompiledPatch(patch, Bytes(32, 7)), engine::Error);
    EXPECT_THROW(LoadCompiledPatch(patch, Bytes()), engine::Error);
    EXPECT_EQ(Card::burnt, 0);
    EXPECT_EQ(Dealer::Sum(1, 2), 3);
}

TEST_F(CompiledPatchTest, PatchForAnotherBuildLeavesTheOneBeforeInPlace) {
    LoadCompiledPatch(Build(R"(return {["QVClient.Samples.Dealer.Sum"] = function() return 7 end})"), publicKey);
    // The builder is pointed at the temporary folder, so it knows the method from this list alone
    // and accepts the name. The patch is signed with the right key, so the refusal comes from its
    // method, which this program does not have.
    engine::File::Write(TempFolder() + "/other.methods.txt", "12345 ZR.Gone.Run()\n");
    const Bytes foreign = Build(R"(return {["ZR.Gone.Run"] = function() end})", TempFolder());
    ASSERT_FALSE(foreign.empty());
    EXPECT_THROW(LoadCompiledPatch(foreign, publicKey), engine::Error);
    EXPECT_EQ(Dealer::Sum(1, 2), 7);
}

TEST_F(CompiledPatchTest, MethodsKeepTheirNumbersFromBuildToBuild) {
    // A patch that has been shipped names its methods by these numbers.
    const std::string methods =
        engine::File::ReadText(testing_support::BuildPath("generated/headers/binding_samples.methods.txt"));
    // The newline in front pins the match to the start of a line, so a longer number ending in the
    // same digits does not pass.
    EXPECT_THAT(methods, testing::HasSubstr("\n12253316894139434579 QVClient.Samples.Dealer.Sum(int, int)\n"));
    EXPECT_THAT(methods, testing::HasSubstr("\n1393409113929885075 QVClient.Samples.Card.Describe() const\n"));
}

TEST_F(CompiledPatchTest, BuilderRefusesWhatItCannotPlace) {
    for (const auto& [source, message] :
         {std::pair{R"(return {["ZR.Gone.Run"] = function() end})", "is no method"},
          {R"(return {["QVClient.Samples.Dealer.Pick"] = function() end})", "is overloaded"},
          {R"(return {["QVClient.Samples.Dealer.Sum"] = function() })", "unexpected symbol"},
          // A fault of the source is reported at its own line in its own file.
          {"local a = 1\n\nreturn {[\"QVClient.Samples.Dealer.Sum\"] = function() }",
           "fix.lua:3: unexpected symbol"}}) {
        EXPECT_TRUE(Build(source).empty());
        EXPECT_THAT(engine::File::ReadText(TempFolder() + "/errors"), testing::HasSubstr(message));
    }
}

TEST_F(CompiledPatchTest, BuilderSaysWhatItWroteAndNamesAKeyThatCannotSign) {
    engine::File::Write(TempFolder() + "/fix.lua", R"(return {["QVClient.Samples.Dealer.Sum"] = function() end})");
    const std::string methods = testing_support::BuildPath("generated/headers");
    // The tool is called directly, not through Build, because its standard output has to be caught
    // in the file said.
    ASSERT_TRUE(RunTool(Format("build --methods '{0}' --key private fix.lua fix.bytes >said", methods)));
    EXPECT_EQ(engine::File::ReadText(TempFolder() + "/said"),
              Format("fix.bytes: the code patch of 1 method (QVClient.Samples.Dealer.Sum), {0} bytes, signed with "
                     "private\n",
                     engine::File::Read(TempFolder() + "/fix.bytes").size()));
    engine::File::Write(TempFolder() + "/text.pem", "not a key\n");
    for (const auto& [key, holds] :
         {std::pair{"public", "public holds a public key"}, {"text.pem", "text.pem holds no Ed25519 private key"}}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(RunTool(Format("build --methods '{0}' --key {1} fix.lua other.bytes", methods, key)));
        const std::string errors = engine::File::ReadText(TempFolder() + "/errors");
        EXPECT_THAT(errors, testing::HasSubstr(holds));
        // Besides naming the fault, the message must show what form of key is wanted, and it must
        // do so in the tool's own words rather than those of the library beneath.
        EXPECT_THAT(errors, testing::HasSubstr("BEGIN PRIVATE KEY"));
        EXPECT_THAT(errors, testing::Not(testing::HasSubstr("OpenSSL")));
        EXPECT_FALSE(engine::File::Exists(TempFolder() + "/other.bytes"));
    }
    // A pair is made once: the tool replaces neither half of one that is there.
    ASSERT_TRUE(RunTool("keys second second.pub >said"));
    EXPECT_THAT(engine::File::ReadText(TempFolder() + "/said"),
                testing::StartsWith("second: the private key, readable by its owner alone"));
    // Each pair has one half that exists: first the private file, then the public one. Either must
    // stop the tool before it writes, which is why no other.pub may appear.
    for (const std::string_view pair : {"private other.pub", "other public"}) {
        EXPECT_FALSE(RunTool(Format("keys {0}", pair)));
        EXPECT_THAT(engine::File::ReadText(TempFolder() + "/errors"), testing::HasSubstr("is there already"));
    }
    EXPECT_EQ(engine::File::Read(TempFolder() + "/public"), publicKey);
    EXPECT_FALSE(engine::File::Exists(TempFolder() + "/other.pub"));
}

}  // namespace
}  // namespace binding
