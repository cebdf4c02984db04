// A game world with scripts: the sample's own, or a test's.
//
//   BootSample();
//   RecordEvents();
//   QVLuaManager::PlayOSD("Hello");
//   EXPECT_EQ(TakeEvents(), "ShowOSDContent(Hello)");

#pragma once

#include "binding/lua_vm.h"
#include "support/game/game_fixture.h"

namespace testing_support {

class ScriptFixture : public GameFixture {
protected:
    /// Puts a module where `require` finds it.
    static void InstallScript(std::string_view module, std::string_view source);
    /// The sample's scripts, tables and network settings.
    static void InstallSample();
    /// Installs the sample, and boots and binds it in one call.
    static void BootSample();

    /// Runs Lua text in the game's VM, and answers with its first result.
    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        return FirstResult(text).As<T>();
    }

    /// Notes every event that the host fires into the booted sample from now on, as "Name(1,text,{2})".
    static void RecordEvents();
    /// Those noted so far, with a blank between them.
    static std::string TakeEvents();

private:
    static binding::LuaValue FirstResult(std::string_view text);
};

}  // namespace testing_support
