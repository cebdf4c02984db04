/*
 * Reduces a server name to its id by cutting at most one platform ending and then at most one
 * separator ending.
 */
#include "boot/update/debug_select_server.h"

namespace ZR::Framework {
namespace {

std::string_view WithoutFirstOf(const std::vector<std::string>& postfixes, std::string_view name) {
    for (const std::string& postfix : postfixes) {
        if (name.ends_with(postfix)) return name.substr(0, name.size() - postfix.size());
    }
    return name;
}

}  // namespace

const std::vector<std::string> DebugSelectServer::platformPostfix = {"pc", "android", "ios"};
// The first match ends the search: with "-" ahead of "---", the name "s1---" would keep "--".
const std::vector<std::string> DebugSelectServer::serverIdIgnorePostfix = {"---", "--", "-", "___", "__", "_"};

std::string DebugSelectServer::GetServerIdFromName(std::string_view servername) {
    return std::string(WithoutFirstOf(serverIdIgnorePostfix, WithoutFirstOf(platformPostfix, servername)));
}

}  // namespace ZR::Framework
