/*
 * Splits a typed line into words, logs it, and offers it to the handlers in turn until one takes
 * it. The debug parser sees each line that has a word in it first, even one that begins with lua
 * or gm, and only its refusal gives those words their turn. Both script parsers are fetched again
 * for each line, so no delegate is kept between calls.
 */
#include "core/debug/zr_console.h"

#include "core/debug/debug_lua.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"

namespace ZR {

namespace {

constexpr std::string_view kNoDebugModule =
    "No DebugUtil module loaded, set DBG_MODE=1 in DebugDefine.lua or click 'DBG' btn directly.";
/// "lua" and the blank after it.
constexpr size_t kLuaPrefixLength = 4;

std::vector<std::string> Words(std::string_view line) {
    return engine::Strings::Split(line, " ", engine::Strings::EmptyPieces::Drop);
}

}  // namespace

bool ZRConsole::Send(std::string str) {
    std::vector<std::string> words = Words(str);
    if (words.empty()) return false;
    std::string command = std::move(words.front());
    words.erase(words.begin());
    AddCommand(str);
    return ParseCommand(std::move(str), std::move(command), std::move(words));
}

void ZRConsole::AddCommand(std::string str) {
    engine::Log::Write(engine::LogType::Info, "AddCommand: " + str);
}

bool ZRConsole::ParseCommand(std::string str, std::string command, std::vector<std::string> /*paramlist*/) {
    const std::string lowered = engine::Strings::ToLower(command);
    // A missing parser is only reported: the line still goes on to the branches below, so neither
    // word depends on this one function.
    if (const auto debugParser = DebugLua::Find<LuaParseDebugCommand>("DebugUtil.ParseDebugCommand")) {
        if (debugParser(command, str)) return true;
    } else {
        engine::Log::Write(engine::LogType::Error, kNoDebugModule);
    }

    if (lowered == "lua") {
        const std::string chunk = str.size() > kLuaPrefixLength ? str.substr(kLuaPrefixLength) : std::string();
        if (const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv()) vm->Run(chunk, "chunk");
        return true;
    }
    if (lowered != "gm") return false;

    const auto gmParser = DebugLua::Find<LuaParseGMCommand>("DebugUtil.ParserGMCommand");
    if (!gmParser) return false;
    const std::vector<std::string> words = Words(str);
    // The iterator begin() + 2 below needs at least two words. The line "gm win" just passes, and
    // gives the parser "win" and an empty string.
    if (words.size() < 2) return false;
    const std::vector<std::string> rest(words.begin() + 2, words.end());
    return gmParser(words[1], engine::Strings::Join(rest, ","));
}

void ZRConsole::AddContent(std::string /*str*/) {}

}  // namespace ZR
