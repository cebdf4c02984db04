// Has `StringLocal` take the language from here, for as long as this lives.

#pragma once

#include <utility>

#include "tables/string_local.h"

class ChosenLanguage {
public:
    explicit ChosenLanguage(std::string tag) { chosen = std::move(tag); }
    ~ChosenLanguage() { Hooks::translationTag = original; }

private:
    using Hooks = QVClient::LuaInterface::StringLocal::Hooks;

    static inline std::string chosen;
    std::string (*original)() = std::exchange(Hooks::translationTag, +[] { return chosen; });
};
