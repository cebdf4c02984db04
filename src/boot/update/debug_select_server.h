// The rules for server names.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZR::Framework {

class DebugSelectServer {
public:
    static const std::vector<std::string> platformPostfix;
    /// What may stand between a server's id and its platform, longest first.
    static const std::vector<std::string> serverIdIgnorePostfix;

    /// "s1" of "s1-android".
    static std::string GetServerIdFromName(std::string_view servername);
};

}  // namespace ZR::Framework
