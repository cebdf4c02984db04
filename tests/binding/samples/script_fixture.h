/*
 * Gives each test a Lua VM of its own, with the sample classes as globals and two checking
 * helpers. The constructor sends the setup through Lua, the same method tests use for their
 * snippets, so a broken setup is reported as a test failure too.
 */
#pragma once

#include "binding/lua_vm.h"
#include "support/game/game_fixture.h"

namespace testing_support {

/// A VM in which the sample classes are globals, and `fails(text, function, ...)` expects an error with that text.
class ScriptFixture : public GameFixture {
protected:
    ScriptFixture() {
        // Level 2 makes an error point at the line that called the helper. The `true` given to
        // find turns patterns off, so brackets and dots in the expected text match literally.
        Lua(R"(
            for name in ("Awkward Card Dealer Deck Price Service Spell Suit"):gmatch("%a+") do
                _G[name] = QVClient.Samples[name]
            end
            function same(actual, expected)
                if actual ~= expected then error(("%s is not %s"):format(actual, expected), 2) end
            end
            function fails(text, action, ...)
                local worked, message = pcall(action, ...)
                if worked then error("no error, where this was expected: " .. text, 2) end
                if not message:find(text, 1, true) then error(("[%s] lacks [%s]"):format(message, text), 2) end
            end
        )");
    }

    // A LuaError is recorded as a failure and the test goes on.
    void Lua(std::string_view text) {
        try {
            vm->Run(text);
        } catch (const binding::LuaError& error) {
            ADD_FAILURE() << error.ToString();
        }
    }

    engine::Ref<binding::LuaVm> vm = engine::Make<binding::LuaVm>();
};

}  // namespace testing_support
